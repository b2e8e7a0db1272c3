#pragma once
// The start-up picture: a borderless pop-up covered by one owner-drawn
// button that paints ".\splash.bmp" of the program folder.

#include "CDialog.h"

#include <QImage>

class CSplashDlg : public CDialog {
public:
    CSplashDlg() = default;
    BOOL Create(CWnd* pParent);
    BOOL OnInitDialog() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) override;
    void DoDataExchange(CDataExchange* pDX) override;

    [[nodiscard]] bool HasPicture() const { return !m_picture.isNull(); }

private:
    CWnd* m_pPicture = nullptr;
    QImage m_picture;
};
