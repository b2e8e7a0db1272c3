// The Preferences command and the personal fields of a stationery page.

#include "CMainView.h"

#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CPersonalInfoDlg.h"
#include "CPrefsDlg.h"
#include "CProject.h"
#include "CTextFieldRequest.h"
#include "Profile.h"

namespace {

// Grid steps are stored as whole sixteenths, and this factor turns them into the view's fractional
// step.
constexpr double kSnapUnit = 0.0625;
constexpr const char* kWorkingSection = "Temp";
constexpr int kFieldFontHeight = 12;

// A stored step of 0 would divide by zero where the grid is used.
double SnapStep(const char* key)
{
    // A missing entry counts as 4, which gives a step of 4 * 0.0625 = 0.25; a stored 0 is raised
    // to 1 and gives 0.0625.
    const UINT sixteenths = GetProfileInt("Preference", key, 4);
    return double(sixteenths < 1 ? 1u : sixteenths) * kSnapUnit;
}

} // namespace

void CMainView::OnPreferences()
{
    // The handles stay hidden while the dialog is open. Both OK and Cancel reach the call at the
    // end that shows them again.
    ShowSelectionHandles(FALSE);
    CPrefsDlg dialog(this);
    if (dialog.DoModal() == IDOK) {
        // The brush member is reused, so its old GDI brush is released before a new one is created
        // in it.
        m_brDesktop.DeleteObject();
        m_brDesktop.CreateSolidBrush(COLORREF(GetProfileInt("Preference", "DesktopColor", int(kDefaultDesktopColour))));
        // The old state is kept because the remainder is cleared only when snapping goes from off
        // to on. A new grid size while snapping stays on leaves the remainder alone.
        const BOOL wasSnapping = m_bSnapTo;
        m_bSnapTo = BOOL(GetProfileInt("Preference", "SnapTo", 0));
        m_ptSnapGrid = CDoublePoint(SnapStep("SnapWidth"), SnapStep("SnapHeight"));
        if (!wasSnapping && m_bSnapTo)
            m_ptSnapRemainder = POINT{0, 0};
        // Units are set before the rulers repaint and the view redraws, so that both run with the
        // new setting.
        SetUnits(int(GetProfileInt("Preference", "Units", 0)));
        if (CMainFrame* frame = GetViewFrame(); frame != nullptr && frame->IsRulerOn())
            frame->RepaintRulers();
        Redraw(FALSE, nullptr);
        if (m_hWnd)
            Invalidate(TRUE);
    }
    ShowSelectionHandles(TRUE);
}

// --- personal fields ------------------------------------------------------------------

void CMainView::OnUpdatePersonalInformation(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pProject != nullptr && m_pProject->UsesPersonalInfo());
}

void CMainView::OnPersonalInformation()
{
    CPersonalInfoDlg dialog(kWorkingSection, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    // The page's bound elements show the values just typed.
    page->RefreshFieldText(kWorkingSection);
    // The first anchor is a rectangle of no size at the page centre. Each later anchor is the
    // bottom edge of the field before it, so the fields form a column: a field placed at (2, 3, 4,
    // 3.5) puts the next one at (2, 3.5).
    const CDoublePoint centre = page->GetFrameRect().CenterPoint();
    CDoubleRect anchor(centre.x, centre.y, centre.x, centre.y);
    for (int n = 0; n < CPersonalInfoDlg::kFieldCount; ++n) {
        const CDoubleRect placed = PlacePersonalField(page, CPersonalInfoDlg::FieldKey(n), anchor);
        anchor = CDoubleRect(placed.left, placed.bottom, placed.right, placed.bottom);
    }
    SetModified();
    Redraw(FALSE, nullptr);
}

// Returns the rectangle the field takes up, which the caller uses to place the next one. An
// element already on the page stays where it is, and the column goes on below it.
CDoubleRect CMainView::PlacePersonalField(CContainer* pPage, const CString& strKey, const CDoubleRect& anchor)
{
    CString key = strKey;
    CPageElement* element = pPage->FindElement(&FindByFieldKey, &key, TRUE);
    const CString value = GetProfileText(kWorkingSection, strKey, "");
    if (element != nullptr) {
        // An element whose value is empty shows its key as a placeholder, so the key "City" would
        // read "<<City>>".
        if (value.IsEmpty()) {
            element->SetText("<<" + strKey + ">>");
            KeepFieldText(element);
        }
        element->AdjustToContent(FALSE);
        CDoubleRect rect = element->GetFrameRect();
        rect.OffsetRect(element->GetPosition());
        return rect;
    }
    // With neither an element nor a value nothing is created. Returning the anchor unchanged means
    // the skipped field leaves no gap in the column.
    if (value.IsEmpty())
        return anchor;
    CTextFieldRequest request;
    request.section = kWorkingSection;
    request.key = strKey;
    request.text = value;
    request.anchor = CDoublePoint(anchor.left, anchor.top);
    request.horzAlign = 0;
    request.underline = 0.0;
    request.fontHeight = kFieldFontHeight;
    return CreateTextField(pPage, request);
}
