/*
 * Moves one paper style record between the controls and the caller's record, with no working copy
 * in between. Each exchange loads the members from the record, runs DDX over them and writes them
 * back, so one function serves both directions: filling the controls leaves the record as it was,
 * and saving stores what the controls hold. The button handlers change the record first and then
 * call UpdateData(FALSE) to show it. The record must outlive the dialog.
 */
#include "CAddPaperStyleDlg.h"

#include "CDataExchange.h"
#include "CFilename.h"
#include "CPageView.h"
#include "CPaperStyle1.h"
#include "DefaultPaperStyles.h"

namespace {

// The record's m_nCategory is used directly as the list index, so 3 selects the calendar entry.
// Reordering the entries would change what existing records mean.
const char* const kProjectTypes[] = {
    "8.5 x 11.0 Generic", "11.0 x 8.5 Generic", "40 x 8.5 Banenr",      "8.5 x 11.0 Calendar",
    "8.5 x 11.0 Sign",    "5.0 x 5.0 Invitation", "Greeting Card", "T-Shirt 8.5x11",
};

// Descriptions and patterns alternate between single bars, semicolons part several patterns of one
// entry, and the double bar ends the list.
const char* const kBrowseFilter =
    "All Files (*.*)|*.*|Windows Metafile (*.wmf)|*.wmf|Windows Bitmap (*.bmp)|*.bmp|GEM Image (*.img)|*.img|"
    "GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg;*.jff;*.jtf|Macintosh PICTURE (*.pct)|*.pct|MacPaint (*.mac)|*.mac|"
    "Microsoft Paint (*.msp)|*.msp|PCX (*.pcx)|*.pcx|PostScript Raster (*.eps)|*.eps|SUN Raster (*.ras)|*.ras|"
    "TGA (*.tga)|*.tga|TIF (*.tif)|*.tif||";

} // namespace

CAddPaperStyleDlg::CAddPaperStyleDlg(const CRuntimeClass* pClass, CPaperStyle1* pStyle, CWnd* pParent)
    : CDialog(kAddPaperStyleDialog, pParent), m_pClass(pClass), m_pStyle(pStyle)
{
    MapCommand(1003, &CAddPaperStyleDlg::OnBrowse);
    MapCommand(3, &CAddPaperStyleDlg::OnReset);
    MapCommand(1143, &CAddPaperStyleDlg::OnSetCols);
}

void CAddPaperStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    CPaperStyle1& style = *m_pStyle;
    m_dPageLeft = style.m_rcPage.left;
    m_dPageTop = style.m_rcPage.top;
    m_dPageRight = style.m_rcPage.right;
    m_dPageBottom = style.m_rcPage.bottom;
    m_dMarginLeft = style.m_rcMargins.left;
    m_dMarginTop = style.m_rcMargins.top;
    m_dMarginRight = style.m_rcMargins.right;
    m_dMarginBottom = style.m_rcMargins.bottom;
    m_nColumns = style.m_nColumns;
    m_nRows = style.m_nRows;
    m_dSpaceX = style.m_ptSpacing.x;
    m_dSpaceY = style.m_ptSpacing.y;
    m_strPartNumber = style.m_strPartNumber;
    // The first exchange runs inside CDialog::OnInitDialog, before the lists are attached and
    // filled. Without this test the read-back at the end would store an empty selection over the
    // record's category and page index.
    if (m_bControlsReady) {
        m_cboProjectType.SetCurSel(style.m_nCategory);
        m_cboProjectPage.SetCurSel(style.m_nPageIndex);
    }

    DDX_Control(pDX, 1052, m_cboProjectPage);
    DDX_Control(pDX, 1135, m_edtPartNumber);
    DDX_Control(pDX, 1134, m_edtSource);
    DDX_Control(pDX, 1040, m_edtShortName);
    DDX_Control(pDX, 1025, m_edtPath);
    DDX_Control(pDX, 1046, m_chkLandscape);
    DDX_Control(pDX, 1003, m_btnBrowse);
    DDX_Control(pDX, 1051, m_cboProjectType);

    DDX_Text(pDX, 1102, m_nColumns);
    DDX_Text(pDX, 1103, m_nRows);
    DDX_Text(pDX, 1032, m_dSpaceX);
    DDX_Text(pDX, 1104, m_dSpaceY);
    DDX_Text(pDX, 1034, m_dMarginLeft);
    DDX_Text(pDX, 1035, m_dMarginTop);
    DDX_Text(pDX, 1036, m_dMarginRight);
    DDX_Text(pDX, 1037, m_dMarginBottom);
    DDX_Text(pDX, 1053, m_dPageLeft);
    // Equal limits pin the left and top edges to 0, so the right and bottom edges, held to 2
    // through 50, are the page's width and height.
    DDV_MinMaxDouble(pDX, m_dPageLeft, 0.0, 0.0);
    DDX_Text(pDX, 1054, m_dPageTop);
    DDV_MinMaxDouble(pDX, m_dPageTop, 0.0, 0.0);
    DDX_Text(pDX, 1028, m_dPageRight);
    DDV_MinMaxDouble(pDX, m_dPageRight, 2.0, 50.0);
    DDX_Text(pDX, 1055, m_dPageBottom);
    DDV_MinMaxDouble(pDX, m_dPageBottom, 2.0, 50.0);

    DDX_Text(pDX, 1135, m_strPartNumber);
    // This text and the two after it are bound straight to the record, so they need no copy back
    // below.
    DDX_Text(pDX, 1134, style.m_strDatabaseFile);
    DDX_Text(pDX, 1040, style.m_strName);
    DDX_Text(pDX, 1025, style.m_strPicturePath);
    // DDX_Check takes an int by reference, so the record's flags pass through locals.
    int printArt = style.m_bPrintArt;
    int editable = style.m_bEditable;
    int landscape = style.m_bLandscape;
    DDX_Check(pDX, 1004, printArt);
    DDX_Check(pDX, 1185, editable);
    DDX_Check(pDX, 1046, landscape);
    style.m_bPrintArt = printArt;
    style.m_bEditable = editable;
    style.m_bLandscape = landscape;

    style.m_rcPage = CDoubleRect(m_dPageLeft, m_dPageTop, m_dPageRight, m_dPageBottom);
    style.m_rcMargins = CDoubleRect(m_dMarginLeft, m_dMarginTop, m_dMarginRight, m_dMarginBottom);
    style.m_nColumns = m_nColumns;
    style.m_nRows = m_nRows;
    style.m_ptSpacing = CDoublePoint(m_dSpaceX, m_dSpaceY);
    style.m_strPartNumber = m_strPartNumber;
    if (m_bControlsReady) {
        style.m_nCategory = m_cboProjectType.GetCurSel();
        style.m_nPageIndex = m_cboProjectPage.GetCurSel();
    }
}

BOOL CAddPaperStyleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_cboProjectType.GetCount() == 0)
        for (const char* type : kProjectTypes)
            m_cboProjectType.AddString(type);
    if (m_cboProjectPage.GetCount() == 0)
        for (const char* page : {"0", "1", "2", "3", "4", "5", "6", "7"})
            m_cboProjectPage.AddString(page);
    m_cboProjectType.SetCurSel(m_pStyle->m_nCategory);
    m_cboProjectPage.SetCurSel(m_pStyle->m_nPageIndex);
    // Set once both lists are filled and selected; the UpdateData below is the first exchange to
    // include them.
    m_bControlsReady = TRUE;
    m_cboProjectType.EnableWindow(FALSE);
    m_cboProjectPage.EnableWindow(FALSE);
    m_chkLandscape.EnableWindow(FALSE);
    m_edtSource.EnableWindow(FALSE);
    // The mode is read just once, here, so m_bEditMode must be set before the dialog opens.
    if (m_bEditMode)
        m_edtShortName.EnableWindow(FALSE);
    else
        m_edtPartNumber.EnableWindow(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CAddPaperStyleDlg::OnBrowse()
{
    const CString art = g_pPageView ? g_pPageView->GetArtworkPath() : CString();
    CFileBrowseInfo info;
    info.bOpen = TRUE;
    info.strDefExt = "jpg";
    info.strFilter = kBrowseFilter;
    info.strTitle = "Open Paper Style";
    info.strInitialDir = art + "\\backgrnd";
    CFilename chosen;
    if (!BrowseForFile(info, chosen))
        return;
    // Stored relative to the artwork folder. A cancelled browse has already returned with the
    // record untouched.
    m_pStyle->m_strPicturePath = chosen.GetRelativePath(art);
    m_pStyle->m_strName = chosen.GetTitle();
    UpdateData(FALSE);
}

void CAddPaperStyleDlg::OnReset()
{
    SetDefaultPaperStyle(m_pStyle, m_pClass);
    // Every control is refilled from the record, so typing not yet exchanged gives way to the
    // defaults.
    UpdateData(FALSE);
}

void CAddPaperStyleDlg::OnSetCols()
{
    // Two columns by five rows make ten cells, 0.125 apart both ways; page and margins stay as
    // they are.
    m_pStyle->m_nColumns = 2;
    m_pStyle->m_nRows = 5;
    m_pStyle->m_ptSpacing = CDoublePoint(0.125, 0.125);
    UpdateData(FALSE);
}
