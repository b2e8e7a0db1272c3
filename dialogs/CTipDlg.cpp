/*
 * Shows one bitmap in a dialog whose size and control places follow from that bitmap. OnInitDialog
 * computes the shared layout first, then places frame, button and check box from it, and OnPaint
 * later reads the same layout for the picture.
 */
#include "CTipDlg.h"

#include "CBitmap.h"
#include "CBitmapButton.h"
#include "CDC.h"
#include "CDataExchange.h"
#include "CPaintDC.h"

namespace {

constexpr UINT kTemplate = 181;
constexpr int kFrame = 1019;
constexpr int kTipsBox = 1002;
constexpr UINT kAboutPicture = 203;
constexpr UINT kTipsPicture = 198;

// One layout for the whole program, all zero until a first box opens and replaced by each later
// one.
CTipLayout s_layout;

void ComputeLayout(UINT nBitmapID)
{
    const bool about = nBitmapID == kAboutPicture;
    // The about picture, 356 by 346, gives 391.6 by 380.6 here and a window of 391 by 429.
    s_layout.dPictureWidth = about ? 356 : 490;
    s_layout.dPictureHeight = about ? 346 : 340;
    s_layout.dWidth = 1.1 * s_layout.dPictureWidth;
    s_layout.dHeight = 1.1 * s_layout.dPictureHeight;
}

} // namespace

const CTipLayout& GetTipLayout() { return s_layout; }

CTipDlg::CTipDlg(UINT nBitmapID, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_nBitmapID(nBitmapID),
      m_bShowTipsBox(nBitmapID == kTipsPicture || nBitmapID == kAboutPicture ? 0 : 1)
{
}

void CTipDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kFrame, m_wndFrame);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, kTipsBox, m_chkTips);
    DDX_Check(pDX, kTipsBox, m_bDisplayTips);
}

BOOL CTipDlg::OnInitDialog()
{
    // Attaches the control members, which must have their windows before they are moved.
    CDialog::OnInitDialog();
    ComputeLayout(m_nBitmapID);
    const CTipLayout& l = s_layout;
    MoveWindow(0, 0, l.WindowWidth(), l.WindowHeight(), TRUE);
    CenterWindow();
    // Margins of 2.5 percent: a width of 391.6 puts the left edge at 9 and the right at 381, so
    // the frame is 372 wide.
    const int frameLeft = int(0.025 * l.dWidth);
    const int frameTop = int(0.025 * l.dHeight);
    m_wndFrame.MoveWindow(frameLeft, frameTop, int(0.975 * l.dWidth) - frameLeft, int(l.dHeight) - frameTop, TRUE);
    CRect button;
    // The rectangle is in screen coordinates, so only its width and height are used.
    m_btnClose.GetWindowRect(&button);
    m_btnClose.MoveWindow((l.WindowWidth() - button.Width()) >> 1, l.WindowHeight() - button.Height() - 8,
                          button.Width(), button.Height(), TRUE);
    if (m_bShowTipsBox) {
        CRect box;
        m_chkTips.GetWindowRect(&box);
        m_chkTips.MoveWindow(int(0.1 * l.dWidth), l.WindowHeight() - button.Height() - 6, box.Width(), box.Height(),
                             TRUE);
    } else {
        m_chkTips.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CTipDlg::OnPaint()
{
    // Made before the early returns: it validates the window, which would otherwise keep receiving
    // paint messages when the bitmap is missing.
    CPaintDC dc(this);
    CBitmap picture;
    if (!AfxLoadBitmapResource(picture, m_nBitmapID))
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    CBitmap* old = memory.SelectObject(&picture);
    const CPoint origin = s_layout.PictureOrigin();
    dc.BitBlt(origin.x, origin.y, int(s_layout.dPictureWidth), int(s_layout.dPictureHeight), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CTipDlg::OnCancel()
{
    // Cancelling does not fetch the controls by itself; this keeps the check box state in
    // m_bDisplayTips for the caller.
    UpdateData(TRUE);
    EndDialog(IDCANCEL);
}

HBRUSH CTipDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pDC != nullptr)
        pDC->SetBkMode(TRANSPARENT);
    return brush;
}
