#pragma once
// The bitmap button: an owner-drawn push button that shows one of four
// pictures from the bitmap resources (normal, pressed, focused, disabled).

#include "CBitmap.h"
#include "CControls.h"

// Loads a bitmap resource of res/ by id or by name; FALSE when there is none.
BOOL AfxLoadBitmapResource(CBitmap& bitmap, UINT nIDResource);
BOOL AfxLoadBitmapResource(CBitmap& bitmap, LPCSTR lpszResourceName);

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;

    BOOL LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel = nullptr,
                     LPCSTR lpszBitmapResourceFocus = nullptr, LPCSTR lpszBitmapResourceDisabled = nullptr);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // Binds the dialog's control nID and loads the pictures named by its
    // caption with "U", "D", "F" and "X" appended; sizes it to them.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // The button takes the size of its normal picture.
    void SizeToContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
