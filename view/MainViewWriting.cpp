// The editing view's writing tools: a card's text in the Edit Text dialog.
#include "CEditTextDlg.h"
#include "CMainView.h"
#include "CPageElement.h"
#include "CProject.h"
#include "CSentimentDlg.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "MessageBox.h"
#include "RectFunctions.h"

#include <memory>
#include <string>

void CMainView::EditCardText(CPageElement* pElement)
{
    CEditTextDlg dlg(this);
    const CString old = pElement->GetText();
    dlg.m_strText = old;
    if (dlg.DoModal() != IDOK)
        return;
    pElement->SetText(dlg.m_strText);
    KeepFieldText(pElement);
    CRect rect;
    pElement->GetBoundingRect(&rect);
    if (dlg.m_strText != old) {
        // The frame follows the new text.
        pElement->AdjustToContent(FALSE);
        CRect after;
        pElement->GetBoundingRect(&after);
        UnionRect(&rect, &rect, &after);
    }
    if (m_hWnd) {
        CRect window;
        GetWindowRect(&window);
        UnionRect(&rect, &rect, &window);
    }
    if (g_pMainView)
        g_pMainView->Redraw(TRUE, &rect);
}

// --- Insert > Sentiments -----------------------------------------------------------

namespace {

constexpr const char* kFrontVerse = "Sentiment1";
constexpr const char* kInsideVerse = "Sentiment3";

CPageElement* FindVerse(CProject* project, const char* key)
{
    CString field = key;
    return project->FindElement(FindByFieldKey, &field, TRUE);
}

CText* NewVerse(const char* key, const CString& text)
{
    auto* verse = new CText;
    verse->SetField("Personal", key, text, -1);
    verse->SetText(text);
    return verse;
}

// The page's frame moved to where the page stands.
CDoubleRect PlacedRect(CPageElement* page)
{
    CDoubleRect rect = page->GetFrameRect();
    const CDoublePoint at = page->GetPosition();
    rect.OffsetRect(at);
    return rect;
}

} // namespace

void CMainView::MapWritingCommands() { MapCommand(ID_INSERT_SENTIMENTS, &CMainView::OnInsertSentiments); }

void CMainView::OnInsertSentiments()
{
    if (m_pProject == nullptr) {
        MessageBeep(0);
        return;
    }
    DeselectAll();
    CProject* front = m_pProject->GetPage(0);
    if (front == nullptr) {
        RefreshAll();
        return;
    }
    std::unique_ptr<CPageElement> preview(front->Clone());
    CString frontText;
    CString insideText;
    {
        CSentimentDlg dlg(dynamic_cast<CProject*>(preview.get()));
        if (dlg.DoModal() != IDOK) {
            RefreshAll();
            return;
        }
        frontText = dlg.m_strFront;
        insideText = dlg.m_strInside;
    }

    // The front verse, at the top of the front panel.
    const CDoubleRect frontPage = front->GetPageRect();
    const double fw = frontPage.right - frontPage.left;
    const double fh = frontPage.bottom - frontPage.top;
    const CDoubleRect frontRect(0.25, 0.5, fw - 0.25, fh / 3 + 0.5);
    CPageElement* frontVerse = FindVerse(m_pProject, kFrontVerse);
    if (frontVerse != nullptr) {
        frontVerse->SetText(frontText);
        frontVerse->SetFrameRect(frontRect);
        frontVerse->AdjustToContent(FALSE);
    } else {
        frontVerse = NewVerse(kFrontVerse, frontText);
        frontVerse->SetFrameRect(frontRect);
        frontVerse->SetAlignment(0, 0);
        CDoubleRect placed = PlacedRect(front);
        frontVerse->AlignToRect(9, placed);
        placed.top += 0.25;
        frontVerse->AlignToRect(2, placed);
        front->AddElement(frontVerse);
    }

    // The inside verse, on the inside spread: the lower half of an upright
    // spread, the right half of a wide one.
    CProject* inside = m_pProject->GetPage(1);
    CPageElement* insideVerse = nullptr;
    if (inside != nullptr) {
        insideVerse = FindVerse(m_pProject, kInsideVerse);
        if (insideVerse != nullptr) {
            insideVerse->SetText(insideText);
        } else {
            insideVerse = NewVerse(kInsideVerse, insideText);
            inside->AddElement(insideVerse);
        }
        const CDoubleRect page = inside->GetPageRect();
        const double w = page.right - page.left;
        const double h = page.bottom - page.top;
        CDoubleRect placed = PlacedRect(inside);
        const double W = placed.right - placed.left;
        const double H = placed.bottom - placed.top;
        insideVerse->SetAlignment(0, 0);
        if (H >= W) {
            insideVerse->SetFrameRect(CDoubleRect(0.25, 0.25, w - 0.25, h / 3 + 0.25));
            insideVerse->AlignToRect(9, placed);
            placed.top += H / 2 + 0.25;
            insideVerse->AlignToRect(2, placed);
        } else {
            insideVerse->SetFrameRect(CDoubleRect(0.25, 0.25, w / 2 - 0.25, 0.8 * h));
            insideVerse->AlignToRect(8, placed);
            placed.left += W / 2 + 0.25;
            insideVerse->AlignToRect(1, placed);
        }
    }

    // A blank verse goes, also one the card had before.
    auto removeIfBlank = [this](CPageElement*& verse) {
        if (verse == nullptr || !CText::IsBlank(verse->GetText()))
            return;
        if (CContainer* parent = verse->GetParent())
            parent->RemoveElement(verse);
        // The undo buffer may still name it.
        DiscardUndo();
        delete verse;
        verse = nullptr;
    };
    removeIfBlank(frontVerse);
    removeIfBlank(insideVerse);
    if (frontVerse != nullptr && insideVerse != nullptr)
        insideVerse->CopyFormat(*frontVerse);
    // The verses may stand on pages not shown: "Temp" takes the card's new
    // texts (and loses a verse that went), so entering those pages shows them.
    HoldProjectFieldTexts();
    SetModified();
    RefreshAll();
}
