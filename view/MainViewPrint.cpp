// The editing view's print path: File > Print in one run or sheet by sheet,
// the print loop's overrides, the drawing of one printed page with its feed
// and alignment offsets, and the test prints of the printer dialogs.

#include "CMainView.h"

#include "CCommonDialogs.h"
#include "CPrintDialog.h"
#include "CDC.h"
#include "CDocument.h"
#include "CDrawContext.h"
#include "CFont.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGreetingCardProject.h"
#include "CMainFrame.h"
#include "CPrintInsertDlg.h"
#include "CPrintParams.h"
#include "CProject.h"
#include "DefaultPrinter.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ProcessValues.h"
#include "ResourceIds.h"
#include "UnitConversion.h"

#include <cmath>
#include <cstdlib>

// Printing works on a separate print project, held here, and not on the project being edited. A
// single run creates it in OnPreparePrinting and deletes it in OnEndPrinting; a sheet-by-sheet run
// creates it in OnFilePrint, keeps it through one print job per sheet and deletes it after the
// last. The base class print loop calls the overrides in between, and they report back through
// m_nPrintRunResult, which decides whether the next sheet is offered. Test prints take the same
// path, steered by flags in the settings.
CProject* g_pPrintProject = nullptr;
// Goes up in TakePrintProject for a non-null project and down in DeletePrintProject, so it stays
// at 0 or 1 as long as the old project is deleted before a new one is taken.
int g_nPrintProjectsAlive = 0;

namespace {

// How a print run ended.
enum {
    kPrintRunNone = 0,      // not run
    kPrintRunPrinted = 1,   // every page went to the printer
    kPrintRunCancelled = 2, // the user gave up (print or file dialog)
    kPrintRunFailed = 3,    // no printer, or the job failed
};


// Shows the wait cursor for one scope, so that early returns end it too. Copying is forbidden
// because a copy would end the cursor a second time.
class CPrintWait {
public:
    explicit CPrintWait(CCmdTarget* target) : m_target(target) { m_target->BeginWaitCursor(); }
    ~CPrintWait() { m_target->EndWaitCursor(); }
    CPrintWait(const CPrintWait&) = delete;
    CPrintWait& operator=(const CPrintWait&) = delete;

private:
    CCmdTarget* m_target;
};

// Sets a settings flag to 1 for one scope and back to 0 on every way out.
class CFlagScope {
public:
    CFlagScope(const char* section, const char* entry) : m_section(section), m_entry(entry)
    {
        WriteProfileInt(m_section, m_entry, 1);
    }
    ~CFlagScope() { WriteProfileInt(m_section, m_entry, 0); }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    // Only the pointers are kept, so both strings must outlive the scope; the callers pass
    // literals.
    const char* m_section;
    const char* m_entry;
};

int ProfileInt(const char* section, const char* entry) { return int(GetProfileInt(section, entry, 0)); }

BOOL IsTestPrint1() { return ProfileInt("PrintConfig", "TestPrint1") != 0; }
// Reads "TestPrint" in the "PrintConfig" section. The alignment test has a flag of the same name
// in "PrintAlign", which is a different setting.
BOOL IsTestPrint2() { return ProfileInt("PrintConfig", "TestPrint") != 0; }

// A decimal number of inches from the settings; a text that is no number
// reads as 0.
double ProfileInches(const char* section, const char* entry)
{
    const CString text = GetProfileString(section, entry, "0.0");
    return std::atof(text.GetString());
}

// Takes ownership but does not delete a project already held, so callers make sure that the
// pointer is null first. A null project is stored without being counted.
void TakePrintProject(CProject* pProject)
{
    g_pPrintProject = pProject;
    if (pProject != nullptr)
        ++g_nPrintProjectsAlive;
}

// Clears the pointer after deleting, so a second call finds null and does nothing.
void DeletePrintProject()
{
    if (g_pPrintProject == nullptr)
        return;
    delete g_pPrintProject;
    g_pPrintProject = nullptr;
    --g_nPrintProjectsAlive;
}

void ReportPrintFailure(const PrintJobOutcome* outcome = nullptr)
{
    CString text = "The printer could not print this sheet. Nothing more is printed.";
    // The print system's own words are added only when there are some; a failure before the job
    // started is reported without an outcome.
    if (outcome != nullptr && !outcome->error.isEmpty())
        text += "\n\nThe print system says: " + CString::FromQString(outcome->error);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Draws one line of a test print in the test face: 40 units of a 300 dots
// per inch printer high (0.133 inch), whatever the device's resolution, so
// that it can be read.
void DrawTestText(CDC* pDC, int x, int y, const char* text)
{
    CFont font;
    // Adding 150 before dividing by 300 rounds to the nearest pixel: 72 dots per inch gives 3030 /
    // 300 = 10, where 9.6 is the exact height.
    const int height = (40 * pDC->GetDeviceCaps(LOGPIXELSY) + 150) / 300;
    font.CreateFont(height, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Arial");
    CFont* old = pDC->SelectObject(&font);
    // With centred alignment x is the middle of the text, not its left edge.
    const UINT oldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(x, y, text);
    pDC->SetTextAlign(oldAlign);
    // The old font goes back before the local font is destroyed, since a font must not be deleted
    // while a DC has it selected.
    pDC->SelectObject(old);
}

} // namespace

// --- feed offsets ---------------------------------------------------------------------------

int ComputeFeedOffsetY(int nPhysWidth, int nPhysHeight, const CDoublePoint& extent)
{
    (void)nPhysWidth;
    const int paper = ProfileInt("Print", "Paper");
    const int manual = ProfileInt("Print", "Manual");
    const int face = ProfileInt("Print", "Face");
    const int setup = ProfileInt("Print", "Setup");
    // The vertical room left between the sheet and the page, in device pixels. A sheet of 3300 and
    // a page of 2550 leave 750. It is negative when the page is taller than the sheet.
    const double uy = nPhysHeight - extent.y;
    double y = 0;
    if (manual < 0 || manual > 2)
        return 0;
    // For paper 0 the manual value gives all of the room, half of it or none, and the face swaps
    // the two ends; setup 7 is the mirror image of setup 1. For other papers setups 3 and 9 mirror
    // each other and ignore the face. A combination not listed keeps an offset of 0. With 750 to
    // spare, manual 1 gives 375 in each listed setup.
    if (paper == 0 && setup == 1)
        y = manual == 0 ? (face == 0 ? uy : 0) : manual == 1 ? uy / 2 : (face == 0 ? 0 : uy);
    else if (paper == 0 && setup == 7)
        y = manual == 0 ? (face == 0 ? 0 : uy) : manual == 1 ? uy / 2 : (face == 0 ? uy : 0);
    else if (paper != 0 && setup == 3)
        y = manual == 0 ? 0 : manual == 1 ? uy / 2 : uy;
    else if (paper != 0 && setup == 9)
        y = manual == 0 ? uy : manual == 1 ? uy / 2 : 0;
    // Halves are cut towards zero, so 375.5 becomes 375 and -375.5 becomes -375.
    return int(std::trunc(y));
}

int ComputeFeedOffsetX(int nPhysWidth, int nPhysHeight, const CDoublePoint& extent)
{
    (void)nPhysHeight;
    const int setup = ProfileInt("Print", "Setup");
    // Setups 1 and 3 feed from the left edge. Every other value, including the 0 of a missing
    // setting, shifts the page by the whole spare width, whereas the vertical offset is 0 for such
    // unlisted setups.
    if (setup == 1 || setup == 3)
        return 0;
    return int(std::trunc(nPhysWidth - extent.x));
}

short PrintPaperCode(CProject* pPrint)
{
    if (pPrint == nullptr)
        return DMPAPER_LETTER;
    const CDoubleRect page = pPrint->GetPageRect();
    const double w = page.Width();
    const double h = page.Height();
    auto near = [](double a, double b) { return std::fabs(a - b) <= 0.01; };
    // The page is compared both upright and turned, with a tolerance of 0.01 because the sizes are
    // fractions: 8.275 by 11.69 still counts as A4. Other sizes use the code the project itself
    // gives.
    if ((near(w, 8.27) && near(h, 11.69)) || (near(w, 11.69) && near(h, 8.27)))
        return DMPAPER_A4;
    return short(pPrint->GetPrinterPaperSize());
}

// The flags live in the settings, so one left set would turn the next ordinary print into a test
// print. This resets all three, whichever dialog set them.
void ClearTestPrintFlags()
{
    WriteProfileInt("PrintAlign", "TestPrint", 0);
    WriteProfileInt("PrintConfig", "TestPrint", 0);
    WriteProfileInt("PrintConfig", "TestPrint1", 0);
}

// --- commands --------------------------------------------------------------------------------

void CMainView::MapPrintCommands()
{
    MapCommand(ID_FILE_PRINT, &CMainView::OnFilePrint);
    MapCommand(ID_PRINTER_CONFIGURATION, &CMainView::OnPrinterConfiguration);
    MapUpdateCommandUI(ID_PRINTER_CONFIGURATION, &CMainView::OnUpdatePrinterConfiguration);
    MapCommand(ID_PRINT_ALIGN, &CMainView::OnPrintAlign);
    MapCommand(ID_CARD_SETUP, &CMainView::OnCardSetup);
}

// Decides between one run and sheet by sheet. Only a greeting card with a fold from 2 to 5, or one
// showing its envelope front, goes sheet by sheet; everything else is handed to the base class as
// a single job.
void CMainView::OnFilePrint()
{
    if (m_pProject == nullptr) {
        MessageBeep(0);
        return;
    }
    // These members outlive the command, so the state of the previous print is reset first.
    m_bMultiPass = FALSE;
    m_nPrintRunResult = kPrintRunNone;
    int nFold = -1;
    BOOL bEnvelopeShown = FALSE;
    auto* card = m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject))
                     ? static_cast<CGreetingCardProject*>(m_pProject)
                     : nullptr;
    if (card != nullptr) {
        nFold = card->GetFold();
        if (nFold >= 2 && nFold <= 5)
            m_bMultiPass = TRUE;
        CProject* page = card->GetCurrentPage();
        if (page != nullptr && page->IsKindOf(RUNTIME_CLASS(CGreetEnvelopeFrontProject))) {
            bEnvelopeShown = TRUE;
            m_bMultiPass = TRUE;
        }
    }
    // A test print is a single sheet of its own, so it overrides the choice made from the fold or
    // the envelope.
    if (IsTestPrint2() || IsTestPrint1())
        m_bMultiPass = FALSE;
    if (!m_bMultiPass || card == nullptr) {
        m_bMultiPass = FALSE;
        CScrollView::OnFilePrint();
        return;
    }

    // Sheet by sheet: this command owns the print project.
    CPrintParams params;
    // CreatePrintProject gets this flag, which depends on the page index. The insert dialog's flag
    // is wider and also covers a current page of the envelope front class.
    params.m_bEnvelope = (card->IsCurrentPage(kCardEnvelopeFront) || card->IsCurrentPage(kCardEnvelopeBack)) ? 1 : 0;
    // The instruction shows what actually goes through the printer.
    const BOOL bEnvelope = bEnvelopeShown || params.m_bEnvelope;
    // TakePrintProject overwrites the pointer, so a project still held has to go first.
    DeletePrintProject();
    TakePrintProject(card->CreatePrintProject(&params));
    if (g_pPrintProject == nullptr)
        return; // the card has said why
    const int nSheets = g_pPrintProject->GetPageCount();
    m_nPrintSheets = nSheets;
    // Each sheet is a print job of its own, with an insert dialog before it. Two sheets mean two
    // dialogs and two calls of the base class; cancelling the second dialog leaves the first sheet
    // printed.
    for (int i = 0; i < nSheets; ++i) {
        CPrintInsertDlg dlg(i, g_pPrintProject->GetPrinterOrientation(), bEnvelope, nFold, nullptr);
        if (dlg.DoModal() != IDOK)
            break;
        // The page is chosen here because OnPrint does not change pages in a multi-pass run: each
        // job has the single page number 1.
        g_pPrintProject->GoToPage(i);
        m_nPrintSheet = i;
        // Without this reset, the success of the previous sheet would still stand if the base
        // class returned before the new job ended.
        m_nPrintRunResult = kPrintRunNone;
        CScrollView::OnFilePrint();
        if (m_nPrintRunResult != kPrintRunPrinted || g_pPrintProject == nullptr)
            break;
    }
    m_nPrintSheets = 0;
    DeletePrintProject();
}

// Tries the file's title, then the document's title without its extension, then "Untitled".
CString CMainView::PrintDocumentName() const
{
    CString title = m_fnCurrentFile.GetTitle();
    if (title.IsEmpty())
        if (CDocument* doc = GetDocument(); doc != nullptr && !doc->GetTitle().IsEmpty()) {
            title = doc->GetTitle();
            // Only the last extension goes, so "Party.v2.crd" becomes "Party.v2". A name that
            // merely starts with a dot is kept whole.
            if (const int dot = title.ReverseFind('.'); dot > 0)
                title = title.Left(dot);
        }
    return title.IsEmpty() ? CString("Untitled") : title;
}

BOOL CMainView::AskPrintOutputFile(CPrintInfo* pInfo)
{
    CString name;
    // The sheet index starts at 0, so the first sheet is offered as "Untitled sheet 1.pdf" when
    // there is no title. The folder is joined without a separator and has to end with one itself.
    name.Format("%s%s sheet %d.pdf", PrintFileFolder().GetString(), PrintDocumentName().GetString(),
                m_nPrintSheet + 1);
    CFileDialog dlg(FALSE, "pdf", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF Files (*.pdf)|*.pdf||");
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return FALSE;
    pInfo->m_strOutput = dlg.GetPathName();
    return TRUE;
}

// Reads m_nPrintRunResult, so OnEndPrinting sets that first. A failure gets a message box, a
// success a line in the frame's message text, and other results stay silent.
void CMainView::ReportPrintOutcome(const CPrintInfo* pInfo)
{
    const PrintJobOutcome& outcome = pInfo->m_jobOutcome;
    if (m_nPrintRunResult == kPrintRunFailed) {
        ReportPrintFailure(&outcome);
        return;
    }
    if (m_nPrintRunResult != kPrintRunPrinted)
        return;
    CString text;
    if (outcome.toFile) {
        text = "Printed to " + CString::FromQString(outcome.outputFile);
    } else {
        text.Format("Sent to %s", CString::FromQString(outcome.printer).GetString());
        // A paused printer has still accepted the job, so the run counts as printed and the next
        // sheet may follow; the user is told why no paper comes out.
        if (outcome.printerPaused) {
            CString paused;
            paused.Format("The printer %s is paused: the sheet waits in its queue and prints when the printer "
                          "is resumed.",
                          CString::FromQString(outcome.printer).GetString());
            AfxMessageBox(paused, MB_OK | MB_ICONINFORMATION);
        }
    }
    if (CMainFrame* frame = GetViewFrame())
        frame->SetMessageText(text);
}

// Makes sure there is a print project, sets the page range, job name, paper and orientation, and
// then asks the base class for the printer. Returning FALSE ends the run before any page is drawn,
// with m_nPrintRunResult saying why.
BOOL CMainView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CPrintWait wait(this);
    DeselectAll();
    // In a multi-pass run OnFilePrint has already made the project, so only a single run creates
    // one here and later deletes it.
    if (!m_bMultiPass && g_pPrintProject == nullptr && m_pProject != nullptr) {
        CPrintParams params;
        // A card printed in one run has exactly one page. Other projects offer all pages of the
        // print project as the range.
        if (m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject))) {
            TakePrintProject(m_pProject->CreatePrintProject(&params));
            pInfo->SetMinPage(1);
            pInfo->SetMaxPage(1);
        } else if (CProject* page = GetCurrentPage()) {
            TakePrintProject(page->CreatePrintProject(&params));
            pInfo->SetMinPage(1);
            pInfo->SetMaxPage(g_pPrintProject ? UINT(g_pPrintProject->GetPageCount()) : 1);
        }
    }
    // Reached when there is no page to print or CreatePrintProject returned null. The result is
    // cancelled, not failed, so no printer error is shown.
    if (g_pPrintProject == nullptr) {
        m_nPrintRunResult = kPrintRunCancelled;
        return FALSE;
    }
    if (m_bMultiPass) {
        pInfo->SetMinPage(1);
        pInfo->SetMaxPage(1);
    }
    // A paper the user chose in a print dialog or Print Setup stays.
    if (!IsPrinterPaperChosen())
        SetPrinterPaperSize(PrintPaperCode(g_pPrintProject));
    pInfo->m_strJobName = PrintDocumentName();
    // The job name tells the sheets apart in the print queue, for example "Untitled - sheet 1 of
    // 2".
    if (m_bMultiPass && m_nPrintSheets > 0) {
        CString sheet;
        sheet.Format(" - sheet %d of %d", m_nPrintSheet + 1, m_nPrintSheets);
        pInfo->m_strJobName += sheet;
    }
    pInfo->m_strDefaultFile = PrintFileFolder() + PrintDocumentName() + ".pdf";
    short orientation = short(g_pPrintProject->GetPrinterOrientation());
    if (IsTestPrint1())
        orientation = DMORIENT_PORTRAIT;
    else if (IsTestPrint2())
        orientation = DMORIENT_LANDSCAPE;
    // Paper and orientation are set before DoPreparePrinting, because that call creates the
    // printer DC from the printer settings.
    SetPrinterOrientation(orientation);

    BOOL ok = FALSE;
    if (m_bMultiPass) {
        // With the preview flag set, DoPreparePrinting takes the default printer without showing
        // the Print dialog, which would otherwise appear for every sheet. The flag is cleared
        // straight after, so that the job really prints.
        pInfo->m_bPreview = TRUE;
        ok = DoPreparePrinting(pInfo);
        pInfo->m_bPreview = FALSE;
        // A print system that does not answer has been reported.
        m_nPrintRunResult = ok ? kPrintRunNone : PrintSystemSilent() ? kPrintRunCancelled : kPrintRunFailed;
        if (!ok && m_nPrintRunResult == kPrintRunFailed)
            ReportPrintFailure();
        // The "PDF file" printer needs its file, which a print dialog would
        // have asked for.
        if (ok && pInfo->m_strOutput.IsEmpty() && GetDefaultPrinterInfo().isPdfStandIn && !AskPrintOutputFile(pInfo)) {
            // Closing the file dialog counts as giving up, which also stops the sheet loop in
            // OnFilePrint.
            ok = FALSE;
            m_nPrintRunResult = kPrintRunCancelled;
        }
    } else {
        ok = DoPreparePrinting(pInfo);
        // Here the Print dialog was shown, so a FALSE is taken as the user's cancel and no failure
        // is reported.
        m_nPrintRunResult = ok ? kPrintRunNone : kPrintRunCancelled;
    }
    if (!ok) {
        // Multi-pass printing keeps its project for the command to delete.
        if (!m_bMultiPass)
            DeletePrintProject();
        return FALSE;
    }
    return TRUE;
}

void CMainView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) { CScrollView::OnPrepareDC(pDC, pInfo); }

void CMainView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CPrintWait wait(this);
    const UINT n = pInfo->m_nCurPage;
    // Cleared first and set again only while pages remain: of three pages, 1 and 2 set it and 3
    // leaves it FALSE, which ends the loop. A multi-pass run leaves it FALSE after its one page.
    pInfo->m_bContinuePrinting = FALSE;
    // One run prints the page it is asked for (a range may start later).
    if (!m_bMultiPass && g_pPrintProject != nullptr && n >= 1)
        g_pPrintProject->GoToPage(int(n) - 1);
    OnDraw(pDC);
    if (!m_bMultiPass && g_pPrintProject != nullptr && int(n) < g_pPrintProject->GetPageCount())
        pInfo->m_bContinuePrinting = TRUE;
}

void CMainView::OnEndPrinting(CDC*, CPrintInfo* pInfo)
{
    // The result is stored before the report reads it and before OnFilePrint tests it to go on
    // with the next sheet.
    m_nPrintRunResult = pInfo->m_nJobResult > 0 ? kPrintRunPrinted : kPrintRunFailed;
    // A multi-pass run keeps the project, since the next sheet is drawn from it.
    if (!m_bMultiPass)
        DeletePrintProject();
    ReportPrintOutcome(pInfo);
    pInfo->m_bContinuePrinting = FALSE;
    RefreshAll();
}

// --- one printed page -------------------------------------------------------------------------

void CMainView::PrintPage(CDC* pDC)
{
    if (pDC == nullptr || g_pPrintProject == nullptr)
        return;
    CPrintWait wait(this);
    // Resolution, zoom and page origin belong to the view and also serve the screen, so they are
    // saved here and put back once the page is drawn.
    const CSize savedResolution = GetPixelsPerInch();
    const double savedZoom = m_dZoom;
    const CDoublePoint savedOrigin = m_ptPageOrigin;
    // The resolution of the device printed to (a print to a file has the
    // file's, whatever the printer's is).
    CSize r(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    // A device that reports no resolution would make every size 0, so the drawing DC's resolution
    // stands in.
    if (r.cx <= 0 || r.cy <= 0)
        r = GetDrawDCResolution();
    POINT offset{0, 0};
    // The distance from the sheet's corner to the printable area, where the DC has its origin. It
    // stays 0 if the driver does not answer the escape.
    pDC->Escape(GETPRINTINGOFFSET, 0, nullptr, &offset);
    CDrawContext ctx(pDC);
    ctx.SetDrawingOn(TRUE);
    ctx.SetDrawMargins(FALSE);
    SetPixelsPerInch(r.cx, r.cy);
    const CDoubleRect pageRect = g_pPrintProject->GetPageRect();
    // The page's size in device pixels: 8.5 by 11 inches at 300 dots per inch is 2550 by 3300.
    // Right and bottom serve as width and height, so the page rectangle has to start at 0, 0.
    const CDoublePoint extent(r.cx * pageRect.right, r.cy * pageRect.bottom);
    POINT phys{0, 0};
    pDC->Escape(GETPHYSPAGESIZE, 0, nullptr, &phys);

    // The two configuration tests draw only their frame or text and nothing of the project. This
    // text is centred in the frame, 3.375 being half of 6.75 inches.
    if (IsTestPrint2()) {
        pDC->Rectangle(0, 0, int(6.75 * r.cx), int(4.75 * r.cy));
        DrawTestText(pDC, int(3.375 * r.cx), int(0.5 * r.cy), "Top of Card");
    } else if (IsTestPrint1()) {
        DrawTestText(pDC, int(0.5 * phys.x), int(0.5 * r.cy), "Top of Page");
    } else {
        CProject* own = m_pProject;
        // For the drawing, the print project takes the place of the view's own. It must be swapped
        // back before leaving, because the print project is deleted when the run ends.
        m_pProject = g_pPrintProject;
        ApplyZoomFactor(1.0);
        CDoublePoint feed(0, 0);
        // A page that fills the sheet exactly has no room to shift in, so the feed stays 0.
        if (double(phys.x) != extent.x || double(phys.y) != extent.y) {
            feed.y = ComputeFeedOffsetY(phys.x, phys.y, extent);
            feed.x = ComputeFeedOffsetX(phys.x, phys.y, extent);
        }
        // The page's origin lands at F + A from the sheet's corner, F + A - O
        // from the printable area's. The background picture draws in its
        // page's frame and moves with the page.
        const double perInch = ConvertUnits(kUnitViewInches, kUnitViewPixels, 1.0);
        // The alignment is stored in inches and converted to pixels here: 0.1 inch at 300 pixels
        // per inch is 30.
        const CDoublePoint align(ProfileInches("PrintAlign", "OffsetX") * perInch,
                                 ProfileInches("PrintAlign", "OffsetY") * perInch);
        // The DC starts at the printable area, so its distance from the sheet's corner is taken
        // off again. With a feed of 0, an alignment of 30 and a printing offset of 75 the page
        // moves by -45.
        const CDoublePoint move(feed.x + align.x - offset.x, feed.y + align.y - offset.y);
        // Margins are printed only for the alignment test or with the debug setting on.
        ctx.SetDrawMargins(ProfileInt("PrintAlign", "TestPrint") != 0 || ProfileInt("Debug", "DevOnly") != 0);
        if (CProject* page = GetCurrentPage()) {
            page->Offset(move);
            ctx.DrawElement(page);
            // A page drawn again lands in the same place.
            page->Offset(CDoublePoint(-move.x, -move.y));
        }
        ctx.SetDC(pDC);
        m_pProject = own;
        // The old resolution goes back before the zoom, so that the zoom is applied at the
        // screen's resolution.
        SetPixelsPerInch(savedResolution.cx, savedResolution.cy);
        ApplyZoomFactor(savedZoom);
    }
    // The test branches skip the restore above, so this one serves every path. The origin comes
    // last, so that nothing done by ApplyZoomFactor can change it afterwards.
    SetPixelsPerInch(savedResolution.cx, savedResolution.cy);
    m_ptPageOrigin = savedOrigin;
}

// --- test prints ---------------------------------------------------------------------------------

void CMainView::TestPrintAlign(BOOL bPreview)
{
    // The flag stays set until OnFilePrint returns, so it holds for every sheet of the run. This
    // test prints the real project with its margins and may therefore go sheet by sheet.
    CFlagScope flag("PrintAlign", "TestPrint");
    if (!bPreview)
        OnFilePrint();
}

void CMainView::TestPrintConfig1()
{
    // The print goes through g_pMainView, and without a main view nothing is printed. The flag
    // selects portrait and the "Top of Page" text.
    CFlagScope flag("PrintConfig", "TestPrint1");
    if (g_pMainView != nullptr)
        g_pMainView->OnFilePrint();
}

void CMainView::TestPrintConfig(BOOL bPreview)
{
    // This flag selects landscape and the card frame in PrintPage. A preview sets and clears it
    // without printing.
    CFlagScope flag("PrintConfig", "TestPrint");
    if (!bPreview)
        OnFilePrint();
}
