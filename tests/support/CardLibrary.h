#pragma once
// A template library on disk for the card rack and the new-card wizard,
// written by the program's own writers: name.txt files as text, each
// occasion's Greets.tpl through the view's template database.

#include "CGreetingCardProject.h"
#include "CMainView.h"
#include "CProject.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

struct CDesignSpec {
    std::string name;
    std::string tone;
    int fold = 0;
    std::string front;  // the front verse ("Sentiment1"); none when empty
    std::string inside; // the inside verse ("Sentiment3"); none when empty
};

inline void WriteRawFile(const CString& winPath, const std::string& bytes)
{
    const QString path = AfxWinPathToLinux(winPath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), qint64(bytes.size()));
}

// The page's field of that key takes the text; a page without one gets a
// new text element bound to it.
inline void AddVerse(CProject* page, const char* key, const std::string& text)
{
    if (page == nullptr || text.empty())
        return;
    CString wanted = key;
    if (CPageElement* field = page->FindElement(&FindByFieldKey, &wanted, TRUE)) {
        field->SetText(text.c_str());
        return;
    }
    auto* verse = new CText;
    verse->SetFrameRect(CDoubleRect(0.5, 0.5, 3.5, 2.0));
    verse->GetFieldInfo().m_strKey = key;
    verse->SetText(text.c_str());
    page->AddElement(verse);
}

// A finished card design of that fold with its two verses.
inline CProject* MakeDesign(CMainView* view, const CDesignSpec& spec)
{
    auto* card = static_cast<CGreetingCardProject*>(view->CreateNewProject(RUNTIME_CLASS(CGreetingCardProject)));
    card->SetFold(spec.fold);
    card->CompleteCard();
    card->SetName(spec.name.c_str());
    card->SetTone(spec.tone.c_str());
    AddVerse(card->GetPage(kCardFront), "Sentiment1", spec.front);
    AddVerse(card->GetPage(kCardInside), "Sentiment3", spec.inside);
    return card;
}

// An occasion folder: its name.txt (none when the text is empty) and its
// database of those designs.
inline void WriteOccasion(CMainView* view, const CString& folder, const std::string& nameTxt,
                          const std::vector<CDesignSpec>& designs)
{
    QDir().mkpath(AfxWinPathToLinux(folder));
    if (!nameTxt.empty())
        WriteRawFile(folder + "\\name.txt", nameTxt);
    view->FreeTemplates();
    int i = 0;
    for (const CDesignSpec& spec : designs)
        view->m_arTemplates.SetAtGrow(i++, MakeDesign(view, spec));
    view->m_nTemplates = i;
    view->SaveTemplates(folder + "\\Greets.tpl");
    view->FreeTemplates();
}

// n designs named "<prefix> 1" to "<prefix> n" of one fold and tone.
inline std::vector<CDesignSpec> NumberedDesigns(const std::string& prefix, int n, int fold, const std::string& tone)
{
    std::vector<CDesignSpec> designs;
    for (int i = 1; i <= n; ++i)
        designs.push_back({prefix + " " + std::to_string(i), tone, fold, "Front " + std::to_string(i),
                           "Inside " + std::to_string(i)});
    return designs;
}
