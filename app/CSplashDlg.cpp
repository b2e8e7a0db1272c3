/*
 * Shows a start-up picture at a fixed 500 by 389 pixels. OnInitDialog loads the image once and
 * gives the dialog and its button the same size; each draw request then stretches the kept image
 * to that size, whatever its own proportions.
 */
#include "CSplashDlg.h"

#include "CDC.h"
#include "MessageBox.h"
#include "WinPath.h"

namespace {
constexpr UINT kSplashTemplate = 106;
constexpr UINT kPictureControl = 1008;
constexpr int kWidth = 500;
constexpr int kHeight = 389;
}

BOOL CSplashDlg::Create(CWnd* pParent) { return CDialog::Create(kSplashTemplate, pParent); }

void CSplashDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    m_pPicture = GetDlgItem(kPictureControl);
}

BOOL CSplashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_picture = QImage(AfxResolveWinPath(".\\splash.bmp"));
    if (m_picture.isNull())
        MessageBeep(0);
    MoveWindow(0, 0, kWidth, kHeight);
    if (CWnd* picture = GetDlgItem(kPictureControl))
        picture->MoveWindow(0, 0, kWidth, kHeight);
    // Centring depends on the window's size, so it follows the resize.
    CenterWindow();
    return TRUE;
}

void CSplashDlg::OnDrawItem(int, LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS->pDC || m_picture.isNull())
        return;
    lpDIS->pDC->StretchImage(m_picture, CRect(0, 0, kWidth, kHeight), m_picture.rect(), SRCCOPY);
}
