// The editing view's printer settings commands: the two-step printer
// configuration, print alignment, and Card Setup with the rescaling of the
// card to its new sizes.

#include "CMainView.h"

#include "CCardSetupDlg.h"
#include "CCmdUI.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGreetingCardProject.h"
#include "CPaperStyle1.h"
#include "CPolygon.h"
#include "CPrintAlignDlg.h"
#include "CPrintConfigDlg.h"
#include "CProject.h"
#include "MessageBox.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <cstdlib>

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kInchesPerCm = 0.39370078740157477;

double ProfileInches(const char* entry)
{
    // A missing entry or a text that is no number gives 0, which means no shift.
    return std::atof(GetProfileString("PrintAlign", entry, "0.0").GetString());
}

void WriteInches(const char* entry, double value)
{
    CString text;
    // The space in the format puts a blank before a positive number, so 0.25 is stored as "
    // 0.250000". ProfileInches can read this back because atof skips leading blanks.
    text.Format("% 6.6f", value);
    WriteProfileString("PrintAlign", entry, text);
}

} // namespace

// Scales the element's frame about its parent's origin by the factor the
// data points to; a page's paper rectangle follows. Polygons and lines keep
// their own vertices, scaled with the frame.
BOOL RescaleElement(CPageElement* pElement, void* pData)
{
    const CDoublePoint f = *static_cast<const CDoublePoint*>(pData);
    const CDoubleRect frame = pElement->GetFrameRect();
    const CDoublePoint at = pElement->GetPosition();
    // The position is added before scaling, so that the distance from the parent's origin scales
    // along with the size. A frame from 1 to 3 at position 2 with a factor of 0.5 becomes 1.5 to
    // 2.5.
    const CDoubleRect scaled((frame.left + at.x) * f.x, (frame.top + at.y) * f.y, (frame.right + at.x) * f.x,
                             (frame.bottom + at.y) * f.y);
    if (pElement->IsKindOf(RUNTIME_CLASS(CPolygon))) {
        auto* polygon = static_cast<CPolygon*>(pElement);
        // The vertices are scaled in a copy taken before the frame changes and written back after
        // it, so the result does not depend on what SetFrameRect does to them.
        CPolygonBase vertices = polygon->GetVertices();
        for (int i = 0; i < vertices.GetCount(); ++i) {
            const CDoublePoint p = vertices.GetPoint(i);
            vertices.SetPoint(CDoublePoint(p.x * f.x, p.y * f.y), i);
        }
        polygon->SetFrameRect(scaled);
        polygon->SetVertices(vertices);
    } else {
        pElement->SetFrameRect(scaled);
    }
    // The background picture is scaled by the same factor through this function, so its own
    // picture would follow too.
    if (CPageElement* picture = pElement->GetBackgroundPicture())
        RescaleElement(picture, pData);
    if (CProject* page = pElement->AsProject()) {
        // A page without a paper style of its own gets a copy of the one in effect, so that the
        // new paper size has a style of this page to go into.
        if (page->GetPaperStyle() == nullptr) {
            const CPaperStyle1 own = page->GetEffectivePaperStyle();
            page->SetPaperStyle(&own);
        }
        // The paper rectangle takes only the size of the scaled frame and starts at 0, 0, wherever
        // the page lies in its parent.
        if (CPaperStyle1* style = page->GetPaperStyle())
            style->m_rcPage = CDoubleRect(0, 0, scaled.Width(), scaled.Height());
    }
    return TRUE;
}

void CMainView::OnUpdatePrinterConfiguration(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMainView::OnPrinterConfiguration()
{
    // The two dialogs work as a wizard: OK in the first opens the second, OK in the second ends
    // the loop, and leaving the second any other way returns to the first. Only a first dialog
    // closed without OK ends it early.
    CPrintConfigDlg step1(nullptr);
    CPrintConfig2Dlg step2(nullptr);
    step1.m_nPaper = int(GetProfileInt("Print", "Paper", 0));
    step1.m_nManual = int(GetProfileInt("Print", "Manual", 0));
    step1.m_nFace = int(GetProfileInt("Print", "Face", 0));
    step1.m_nTextFace = int(GetProfileInt("Print", "TextFace", 0));
    // Without a project: portrait, no envelope.
    step1.m_bEnvelope = 0;
    step1.m_nOrientation = 1;
    if (m_pProject != nullptr) {
        CProject* page = m_pProject->GetCurrentPage();
        // An envelope page can lie differently from its card, so its own orientation is used; for
        // other pages the project's counts.
        if (page != nullptr && page->IsKindOf(RUNTIME_CLASS(CGreetEnvelopeFrontProject))) {
            step1.m_bEnvelope = 1;
            step1.m_nOrientation = page->GetPrinterOrientation();
        } else {
            step1.m_nOrientation = m_pProject->GetPrinterOrientation();
        }
    }
    int result = step1.DoModal();
    // Read once before the loop, so that a return to the first step does not load the stored setup
    // over the one held by the second dialog.
    step2.m_nSetup = int(GetProfileInt("Print", "Setup", 0));
    while (result == IDOK) {
        step2.m_nPaper = step1.m_nPaper;
        step2.m_nManual = step1.m_nManual;
        step2.m_nFace = step1.m_nFace;
        step2.m_nTextFace = step1.m_nTextFace;
        step2.m_nOrientation = step1.m_nOrientation;
        // Paper, manual and face are stored as soon as the first step is accepted. Setup and text
        // face are stored only when the second step is accepted too.
        WriteProfileInt("Print", "Paper", step1.m_nPaper);
        WriteProfileInt("Print", "Manual", step1.m_nManual);
        WriteProfileInt("Print", "Face", step1.m_nFace);
        if (step2.DoModal() == IDOK) {
            WriteProfileInt("Print", "Setup", step2.m_nSetup);
            WriteProfileInt("Print", "TextFace", step2.m_nTextFace);
            break;
        }
        // The text face can change in the second step, so it is handed back; otherwise the next
        // round would overwrite it with the older value.
        step1.m_nTextFace = step2.m_nTextFace;
        result = step1.DoModal();
    }
    RefreshAll();
}

void CMainView::OnPrintAlign()
{
    double x = ProfileInches("OffsetX");
    double y = ProfileInches("OffsetY");
    // The settings hold inches whatever the display unit. With centimetres on, 0.5 is shown as
    // 1.27 and divided by 2.54 again before it is stored.
    const bool cm = GetUnits() == 1;
    if (cm) {
        x *= kCmPerInch;
        y *= kCmPerInch;
    }
    CPrintAlignDlg dlg(nullptr);
    dlg.m_layout.m_offset = CDoublePoint(x, y);
    if (dlg.DoModal() != IDOK)
        return;
    x = dlg.m_layout.m_offset.x;
    y = dlg.m_layout.m_offset.y;
    if (cm) {
        x /= kCmPerInch;
        y /= kCmPerInch;
    }
    WriteInches("OffsetX", x);
    WriteInches("OffsetY", y);
}

void CMainView::OnCardSetup()
{
    auto* card = m_pProject != nullptr && m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject))
                     ? static_cast<CGreetingCardProject*>(m_pProject)
                     : nullptr;
    // All pages from the front to the envelope front must exist, because the code below uses
    // GetPage without testing for null.
    bool complete = card != nullptr && card->GetPageCount() >= 4;
    for (int i = kCardFront; complete && i <= kCardEnvelopeFront; ++i)
        complete = card->IsValidPageIndex(i) && card->GetPage(i) != nullptr;
    if (!complete) {
        MessageBeep(0);
        return;
    }
    // The old sizes are taken before anything is scaled, as they are the base of both factors.
    const CDoubleRect front = card->GetPage(kCardFront)->GetPageRect();
    const CDoubleRect envelope = card->GetPage(kCardEnvelopeFront)->GetPageRect();
    const bool cm = GetUnits() == 1;
    const double shown = cm ? kCmPerInch : 1.0;
    CCardSetupDlg dlg(nullptr);
    dlg.m_dCardWidth = front.Width() * shown;
    dlg.m_dCardHeight = front.Height() * shown;
    dlg.m_dEnvWidth = envelope.Width() * shown;
    dlg.m_dEnvHeight = envelope.Height() * shown;
    if (dlg.DoModal() != IDOK)
        return;
    // The dialog's sizes go back to inches before they are compared with the pages: 12.7
    // centimetres become 5 inches.
    const double back = cm ? kInchesPerCm : 1.0;
    const CDoubleRect newCard(0, 0, dlg.m_dCardWidth * back, dlg.m_dCardHeight * back);
    const CDoubleRect newEnvelope(0, 0, dlg.m_dEnvWidth * back, dlg.m_dEnvHeight * back);
    // RescaleElement multiplies by these factors, so a card going from 5 to 6 inches wide needs
    // 1.2 across. Width and height have separate factors, and so do card and envelope.
    CDoublePoint cardFactor = GetScaleRatio(newCard, front);
    CDoublePoint envelopeFactor = GetScaleRatio(newEnvelope, envelope);
    DeselectAll();
    card->ForEachElement(RescaleElement, &cardFactor);
    for (int i = kCardFront; i <= kCardBack; ++i)
        card->GetPage(i)->ForEachElement(RescaleElement, &cardFactor);
    // The contents of the envelope front follow the envelope's size, while those of the pages from
    // front to back follow the card's.
    card->GetPage(kCardEnvelopeFront)->ForEachElement(RescaleElement, &envelopeFactor);
    card->AdjustToContent(FALSE);
    SetModified();
    RefreshAll();
}
