/*
 * Forwards to AfxCaptionedMessageBox; this window itself is not passed on.
 */
#include "CWinApp.h"
#include "CWnd.h"

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    return AfxCaptionedMessageBox(lpszText, lpszCaption, nType);
}
