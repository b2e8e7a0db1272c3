// A card keeps its own field texts (verses, colophon, addresses) whatever
// road made it the view's project and whatever was shown before it: opened,
// every page visited and saved, it gives back exactly the texts it was saved
// with, and none of another card's.
#include "ViewTestSupport.h"

#include "CArchive.h"
#include "CCardRackSheet.h"
#include "CEditTextDlg.h"
#include "CFile.h"
#include "CGreetingCardProject.h"
#include "CGroup.h"
#include "CSentimentDlg.h"
#include "CSymbolProject.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "CUiSeam.h"
#include "CardLibrary.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"
#include "SymbolFile.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One field-bound text: its page, its key and its text.
using FieldText = std::tuple<int, std::string, std::string>;
using FieldTexts = std::vector<FieldText>;

struct CardTexts {
    std::string front, inside, colophon, recipient;
};

const CardTexts kCardA{"Happy birthday, Ann", "Another year of laughter...", "Made by Bo", "Ann Smith\r\n1 High St"};
const CardTexts kCardB{"Happy Anniversary", "Twenty years together", "From the Jones family",
                       "Cy Jones\r\n9 Low Rd"};

BOOL CollectField(CPageElement* element, void* data)
{
    auto* out = static_cast<std::pair<int, FieldTexts*>*>(data);
    if (!element->GetFieldKey().IsEmpty())
        out->second->emplace_back(out->first, LPCSTR(element->GetFieldKey()), LPCSTR(element->GetText()));
    return TRUE;
}

// The field texts of every page, looked at without entering any page.
FieldTexts TextsOf(CProject* project)
{
    FieldTexts texts;
    for (int i = 0; project != nullptr && i < project->GetPageCount(); ++i) {
        std::pair<int, FieldTexts*> data{i, &texts};
        if (CProject* page = project->GetPage(i))
            page->ForEachElement(&CollectField, &data);
    }
    return texts;
}

// The field texts a project file holds, read by an archive of its own.
FieldTexts TextsInFile(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return {};
    CArchive ar(&file, CArchive::load);
    if (ReadFileVersion(ar, g_dwFileVersion) == 0)
        return {};
    std::unique_ptr<CObject> project(ar.ReadObject(RUNTIME_CLASS(CProject)));
    ar.Close();
    file.Close();
    return TextsOf(static_cast<CProject*>(project.get()));
}

bool Holds(const FieldTexts& texts, const std::string& text)
{
    for (const FieldText& t : texts)
        if (std::get<2>(t) == text)
            return true;
    return false;
}

class FieldTextsFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        CUiSeam::Reset();
        g_dwFileVersion = kVersionWord;
        m_program = g_strProgramDir;
        SetProgramDir(ScratchPath("Program"));
        m_a = WriteCard("a.crd", kCardA);
        m_b = WriteCard("b.crd", kCardB);
        m_textsA = TextsInFile(m_a);
        m_textsB = TextsInFile(m_b);
        ASSERT_GE(m_textsA.size(), 4u);
    }
    void TearDown() override
    {
        g_strProgramDir = m_program;
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // A four-page card whose front, inside, back and envelope carry the
    // texts, saved through the view.
    CString WriteCard(const std::string& name, const CardTexts& texts)
    {
        auto* card = static_cast<CGreetingCardProject*>(m_view->CreateNewProject(RUNTIME_CLASS(CGreetingCardProject)));
        card->CompleteCard();
        AddVerse(card->GetPage(kCardFront), "Sentiment1", texts.front);
        AddVerse(card->GetPage(kCardInside), "Sentiment3", texts.inside);
        AddVerse(card->GetPage(kCardBack), "Colophon", texts.colophon);
        AddVerse(card->GetPage(kCardEnvelopeFront), "RecipientAddress", texts.recipient);
        m_view->ReplaceProject(card);
        const CString path = ScratchPath(name);
        EXPECT_TRUE(m_view->SaveProjectFile(CFilename(path)));
        m_view->ReplaceProject(nullptr);
        return path;
    }
    // Every page of the shown project entered by the page commands, ending
    // on the first.
    void VisitEveryPage()
    {
        CProject* project = m_view->GetProject();
        ASSERT_NE(project, nullptr);
        for (int i = project->GetPageCount() - 1; i >= 0; --i)
            m_view->SwitchToPage(i, TRUE);
    }
    void Open(const CString& path)
    {
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        VisitEveryPage();
    }
    // Saves the shown project after visiting its pages; what the file holds.
    FieldTexts VisitAndSave(const std::string& name)
    {
        VisitEveryPage();
        const CString path = ScratchPath(name);
        EXPECT_TRUE(m_view->SaveProjectFile(CFilename(path)));
        return TextsInFile(path);
    }
    // The Edit Text dialog answered with the typed text and OK.
    static void AnswerEditText(const char* typed)
    {
        CUiSeam::QueueAction(
            [=](CSeamRequest& r) {
                CUiSeam::Type(r.pDialog, CEditTextDlg::IDC_TEXT, typed);
                CUiSeam::Click(r.pDialog, IDOK);
                return IDCANCEL;
            },
            SeamKind::Dialog);
    }

    CString m_program;
    CString m_a;
    CString m_b;
    FieldTexts m_textsA;
    FieldTexts m_textsB;
    ScopedSettings m_settings{{"Debug", "SKU"}, {"Debug", "DevOnly"}, {"Settings", "LastSentimentType"}};
};

} // namespace

TEST_F(FieldTextsFixture, AnOpenedCardKeepsItsOwnTextsAfterAnother)
{
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "a restart between the cards" : "one after the other");
        Open(m_b);
        if (restart) {
            // The settings file keeps what the first card left in them.
            DestroyView();
            AfxCloseProfile();
            MakeView(640, 560, false);
        }
        Open(m_a);
        EXPECT_EQ(VisitAndSave("a-again.crd"), m_textsA);
    }
}

TEST_F(FieldTextsFixture, NewCardsShowNoneOfTheCardBefore)
{
    // What a new blank card holds when nothing was shown before it.
    m_view->ReplaceProject(nullptr);
    m_view->NewDefaultCard();
    const FieldTexts blank = TextsOf(m_view->GetProject());
    ASSERT_FALSE(blank.empty());
    Open(m_b);
    m_view->NewDefaultCard();
    EXPECT_EQ(VisitAndSave("blank.crd"), blank);

    // A ready-made design from the card rack.
    const CString occasion = g_strProgramDir + "\\Template\\Greets\\Everyday\\Birthday";
    WriteRawFile(g_strProgramDir + "\\Template\\Greets\\Everyday\\name.txt", "Everyday\r\n");
    WriteOccasion(m_view, occasion, "Birthday\r\n1\r\nAll\r\n", {{"Birthday 1", "Funny", 0, "Front 1", "Inside 1"}});
    WriteProfileString("Debug", "SKU", "Everyday");
    Open(m_b);
    m_view->SetModified(FALSE);
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            auto* sheet = static_cast<CCardRackSheet*>(r.pDialog);
            sheet->ActiveOccasion()->OnPlaceClicked(1012);
            CUiSeam::Click(sheet, IDOK);
            return IDOK;
        },
        SeamKind::Dialog);
    ASSERT_EQ(m_view->RunCardRack(0), 1);
    const FieldTexts design = VisitAndSave("design.crd");
    EXPECT_TRUE(Holds(design, "Front 1"));
    EXPECT_TRUE(Holds(design, "Inside 1"));
    for (const FieldText& t : m_textsB)
        if (!Holds(m_textsA, std::get<2>(t)))
            EXPECT_FALSE(Holds(design, std::get<2>(t))) << std::get<2>(t);

    // A symbol project, then a card again.
    CGroup* group = new CGroup;
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(0, 0, 2, 0.5));
    text->SetText("Symbol words");
    group->AddElement(text);
    group->SetFrameRect(CDoubleRect(0, 0, 2, 0.5));
    const CString symbolPath = ScratchPath("mark.sym");
    ASSERT_TRUE(m_view->WriteSymbolGroup(*group, CFilename(symbolPath)));
    delete group;
    CFilename symbolFile(symbolPath);
    Open(m_b);
    ASSERT_TRUE(m_view->OpenSymbolProject(&symbolFile));
    Open(m_a);
    EXPECT_EQ(VisitAndSave("after-symbol.crd"), m_textsA);
}

TEST_F(FieldTextsFixture, ThePrintProjectShownAndGoneLeavesTheCardsTexts)
{
    WriteProfileInt("Debug", "DevOnly", 1);
    Open(m_b);
    Open(m_a);
    m_view->OnShowPrintingProject();
    ASSERT_NE(m_view->m_pSavedProject, nullptr);
    VisitEveryPage();
    m_view->OnShowRegularProject();
    EXPECT_EQ(VisitAndSave("printed.crd"), m_textsA);
}

TEST_F(FieldTextsFixture, CommandsThatSetAFieldTextShowItOnEveryPageEntered)
{
    // Insert > Sentiments from the front: the inside verse stands on a page
    // not shown, and entering it shows the new verse.
    const QString root = AfxWinPathToLinux(g_strProgramDir + "\\Template\\Greets\\Everyday");
    WriteRawFile(g_strProgramDir + "\\Template\\Greets\\Everyday\\name.txt", "Everyday\r\n");
    WriteRawFile(g_strProgramDir + "\\Template\\Greets\\Everyday\\birthday\\name.txt", "Birthday\r\n");
    WriteRawFile(g_strProgramDir + "\\Template\\Greets\\Everyday\\birthday\\phrase.txt",
                 "New front\r\nNew inside\r\n");
    WriteProfileInt("Settings", "LastSentimentType", 0);
    Open(m_b);
    Open(m_a);
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            CUiSeam::Click(r.pDialog, IDOK);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_view->OnInsertSentiments();
    m_view->SwitchToPage(kCardInside, TRUE);
    CString key = "Sentiment3";
    CPageElement* inside = m_view->GetCurrentPage()->FindElement(&FindByFieldKey, &key, TRUE);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->GetText(), CString("New inside"));
    FieldTexts saved = VisitAndSave("sentiments.crd");
    EXPECT_TRUE(Holds(saved, "New front"));
    EXPECT_TRUE(Holds(saved, "New inside"));
    EXPECT_FALSE(Holds(saved, kCardA.inside));

    // Edit Text on the back, then every page visited.
    m_view->SwitchToPage(kCardBack, TRUE);
    key = "Colophon";
    CPageElement* colophon = m_view->GetCurrentPage()->FindElement(&FindByFieldKey, &key, TRUE);
    ASSERT_NE(colophon, nullptr);
    AnswerEditText("Made with care");
    m_view->EditElementContent(colophon);
    saved = VisitAndSave("edited.crd");
    EXPECT_TRUE(Holds(saved, "Made with care"));
    EXPECT_FALSE(Holds(saved, kCardA.colophon));
    EXPECT_TRUE(Holds(saved, kCardA.recipient));
}
