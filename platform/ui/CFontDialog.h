#pragma once
// The font dialog: a list of the faces by family, their styles and sizes,
// and with effects the strike-out and underline boxes and a colour box of
// the sixteen standard colours and a custom one, over a sample of the font
// as chosen. It answers the chosen font and what the user changed in it.

#include "CString.h"
#include "CWnd.h"
#include "GdiTypes.h"

class CDC;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QListWidget;

struct CHOOSEFONT {
    LOGFONT* lpLogFont = nullptr;
    int iPointSize = 0; // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
};
constexpr DWORD CF_SCREENFONTS = 0x1;
constexpr DWORD CF_PRINTERFONTS = 0x2;
constexpr DWORD CF_BOTH = 0x3;
constexpr DWORD CF_EFFECTS = 0x100; // colour, underline and strike-out
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;

class CFontDialog : public CWnd {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFontDialog() override;

    // Shows the dialog; IDOK takes what it shows. While it is up, a queued
    // action of the interface seam (a test) works its controls.
    virtual int DoModal();

    [[nodiscard]] CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    // Tenths of a point.
    [[nodiscard]] int GetSize() const { return m_cf.iPointSize; }
    [[nodiscard]] BOOL IsBold() const { return m_lf.lfWeight >= 700; }
    [[nodiscard]] BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    [[nodiscard]] BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    [[nodiscard]] BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    [[nodiscard]] COLORREF GetColor() const { return m_cf.rgbColors; }
    void GetCurrentFont(LPLOGFONT lplf) const { *lplf = m_lf; }

    // What OK changed against the font the dialog started from.
    enum Change : UINT {
        kChangedFace = 0x1,
        kChangedSize = 0x2,
        kChangedBold = 0x4,
        kChangedItalic = 0x8,
        kChangedUnderline = 0x10,
        kChangedStrikeOut = 0x20,
        kChangedColor = 0x40,
    };
    [[nodiscard]] UINT GetChanges() const { return m_nChanges; }

    // The sixteen standard colours of the colour box, in its order, and
    // their names.
    [[nodiscard]] static const COLORREF* StandardColors();
    [[nodiscard]] static const char* const* StandardColorNames();
    static constexpr int kStandardColors = 16;

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

private:
    QDialog* BuildDialog(QWidget* parent);
    void SelectColor(COLORREF colour);
    void OnColorChosen(int index);
    void UpdateSample();
    void TakeControls();

    CWnd* m_pParentWnd;
    LOGFONT m_lfStart;
    int m_nStartSize = 0;
    COLORREF m_clrStart = 0;
    COLORREF m_clrShown = 0;
    UINT m_nChanges = 0;
    bool m_bEnded = false;
    int m_nResult = IDCANCEL;

    QListWidget* m_pFaces = nullptr;
    QListWidget* m_pStyles = nullptr;
    QComboBox* m_pSizes = nullptr;
    QCheckBox* m_pStrikeOut = nullptr;
    QCheckBox* m_pUnderline = nullptr;
    QComboBox* m_pColors = nullptr;
    QLabel* m_pSample = nullptr;
};
