// The other developer commands of the editing view: the random-text stress
// test, the printer's TrueType option, a stationery page made again, Fix
// Databases, Make Stamps, and the print project shown in place of the open
// one. No menu, key or button of the program sends them.

#include "CMainView.h"

#include "CBusinessCardProject.h"
#include "CCmdUI.h"
#include "CEnvelopeProject.h"
#include "CFaxProject.h"
#include "CFrameWnd.h"
#include "CGreetingCardProject.h"
#include "CHeadline.h"
#include "CMainFrame.h"
#include "CPaperStyle1.h"
#include "CPrintParams.h"
#include "CProject.h"
#include "CStationeryProject.h"
#include "CText.h"
#include "DrawUtil.h"
#include "ImageLibrary.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "WinFile.h"
#include "WinPath.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

namespace {

// The generator of the stress test: integers from 0 to 32767.
unsigned long g_devRandomState = 1;

// Steps the state and returns its bits 16 to 30. From state 1 the new state is 2745024, which
// gives 41. The bits returned do not depend on whether unsigned long has 32 or 64 bits.
int DevRand()
{
    g_devRandomState = g_devRandomState * 214013UL + 2531011UL;
    return int((g_devRandomState >> 16) & 0x7FFF);
}

// Compared with the whole text of an element, so a label must match exactly, case and colon
// included. The search stops at the first match, so the repeated "Fax Number:" makes no
// difference.
const char* const kFaxLabels[] = {"From:", "Phone:", "Fax Number:", "FAX",      "Date:",    "Time:",
                                  "Number of Pages:", "(including cover)", "To:", "Company:", "Fax Number:",
                                  "Message:"};

// The random-text pass over the current page's texts.
struct CRandomTextPass {
    // The union of the bounds of the changed texts, in the coordinates that GetBoundingRect gives
    // and Redraw takes.
    CRect dirty;
};

BOOL RandomTextElement(CPageElement* element, void* data)
{
    if (!element->IsKindOf(RUNTIME_CLASS(CText)))
        return TRUE;
    element->SetText(MakeRandomText());
    RECT bounds{};
    // Measured after the text is set, so that the area covers the new text.
    element->GetBoundingRect(&bounds);
    auto* pass = static_cast<CRandomTextPass*>(data);
    pass->dirty.UnionRect(&pass->dirty, &bounds);
    return TRUE;
}

// Fix Databases' step: a text's frame fitted to its personal value, or a
// fax cover label's to its marked form.
BOOL FixElement(CPageElement* element, void* /*data*/)
{
    if (!element->IsKindOf(RUNTIME_CLASS(CText)))
        return TRUE;
    CString label;
    // A text with a field key is always fitted. One without a key is passed over unless it is a
    // fax label; "label" stays empty for keyed texts, which the end of the function relies on.
    if (element->GetFieldInfo().m_strKey.IsEmpty()) {
        for (const char* each : kFaxLabels) {
            if (element->GetText() == each) {
                label = each;
                break;
            }
        }
        if (label.IsEmpty())
            return TRUE;
        // The label is widened for the measuring, "Date:" becoming "mmDate:mm", so the fitted
        // frame has room to spare. The real text is put back at the end.
        element->SetText("mm" + label + "mm");
    }
    // The fitting is done on a clone, so the element keeps its own field text and takes over no
    // more than the frame. The clone is filled from the "Personal" values that OnFixDatabases has
    // just written.
    CPageElement* clone = element->Clone();
    clone->RefreshFieldText("Personal");
    clone->AdjustToContent(FALSE);
    CDoubleRect fitted = clone->GetFrameRect();
    CDoubleRect own = element->GetFrameRect();
    const CDoublePoint cp = clone->GetPosition();
    const CDoublePoint ep = element->GetPosition();
    // Edges are compared with the position added in, so the two frames are measured from the same
    // origin. Each beep stands for one frame that was changed.
    if (fitted.left + cp.x != own.left + ep.x || fitted.top + cp.y != own.top + ep.y ||
        fitted.right + cp.x != own.right + ep.x || fitted.bottom + cp.y != own.bottom + ep.y) {
        element->SetFrameRect(fitted);
        MessageBeep(0);
    }
    delete clone;
    if (!label.IsEmpty())
        element->SetText(label);
    return TRUE;
}

// The picture again as a JPEG of that quality with its stamp; the file is
// replaced only when both are written.
BOOL StampPicture(const CString& path, int quality)
{
    // Qt and rename need the Linux form of the path, while ImageWriteStamp is given the Windows
    // form.
    const QString file = AfxWinPathToLinux(path);
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull())
        return FALSE;
    // The new picture is written beside the old one, so the rename stays within one folder and can
    // replace the file in a single step.
    const QString temp = file + ".stamping";
    {
        // The block makes sure the file is closed before the stamp is written to it and it is
        // renamed. If opening or encoding fails the partial file is removed.
        QFile out(temp);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.save(&out, "JPEG", quality)) {
            out.remove();
            return FALSE;
        }
        out.close();
    }
    // The order matters: the rename is not tried unless the stamp was written, so a failure at
    // either step leaves the original picture in place and removes the temporary one.
    if (ImageWriteStamp(AfxLinuxPathToWin(temp), 128) != IMAGE_SUCCESS ||
        std::rename(temp.toLocal8Bit().constData(), file.toLocal8Bit().constData()) != 0) {
        QFile::remove(temp);
        return FALSE;
    }
    return TRUE;
}

} // namespace

// The same seed gives the same run of numbers and so the same random texts, which lets a test be
// repeated.
void SeedDevRandom(unsigned long seed) { g_devRandomState = seed; }

// Scales a number from 0 to 32767 onto the range and cuts off the fraction. Both ends can occur,
// but "hi" comes up only for 32767 itself: for 1 to 30, the value 16383 gives 15.4996 and so 15.
int RandomInRange(int lo, int hi) { return int(double(DevRand()) / 32767.0 * (hi - lo) + lo); }

// Builds 1 to 30 words of 1 to 10 characters and a fixed ending. The codes 65 to 122 take in both
// cases of letters and the six signs between "Z" and "a". The longest text is 30 times 11 plus 8,
// or 338 characters.
CString MakeRandomText()
{
    CString text;
    const int words = RandomInRange(1, 30);
    for (int w = 0; w < words; ++w) {
        const int letters = RandomInRange(1, 10);
        for (int i = 0; i < letters; ++i)
            text += char(RandomInRange(65, 122));
        text += ' ';
    }
    text += " XXXXXXX";
    return text;
}

// --- the random-text stress test ------------------------------------------------------------

void CMainView::OnRandomText()
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    // One pass object serves all twenty rounds and is not emptied between them, so places covered
    // by the texts of earlier rounds are redrawn too.
    CRandomTextPass pass;
    pass.dirty.SetRectEmpty();
    for (int i = 0; i < 20; ++i) {
        page->ForEachElement(&RandomTextElement, &pass);
        Redraw(TRUE, &pass.dirty);
    }
}

void CMainView::OnUpdateRandomText(CCmdUI* pCmdUI)
{
    // The selection decides only whether the command is enabled: one single text that is not a
    // headline. The command itself goes over the texts of the whole current page.
    const CPageElement* only = m_selection.GetElementCount() == 1 ? m_selection.GetFirst() : nullptr;
    pCmdUI->Enable(IsDeveloperMode() && only != nullptr && only->IsKindOf(RUNTIME_CLASS(CText)) &&
                   !only->IsKindOf(RUNTIME_CLASS(CHeadline)));
}

// --- the printer's TrueType option ----------------------------------------------------------

short TrueTypeOptionOf(UINT nID)
{
    // The options do not follow the order of the ids: 32924 stands for 4 and 32925 for 3. An id
    // outside the four gives 0, which OnTrueTypeOption takes as "leave the printer alone".
    switch (nID) {
    case 32922: return 1;
    case 32923: return 2;
    case 32924: return 4;
    case 32925: return 3;
    default: return 0;
    }
}

void CMainView::OnTrueTypeOption(UINT nID)
{
    if (const short option = TrueTypeOptionOf(nID))
        SetPrinterTrueTypeOption(option);
}

void CMainView::OnUpdateTrueTypeOption(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDeveloperMode());
    // Works like a group of radio buttons: the check goes to the command whose option equals the
    // printer's present one, and to none when no option matches.
    pCmdUI->SetCheck(GetPrinterTrueTypeOption() == TrueTypeOptionOf(pCmdUI->m_nID) ? 1 : 0);
}

// --- a stationery page made again -------------------------------------------------------

void CMainView::OnRegeneratePage()
{
    // The cast also gives null when no project is open, so one test covers both cases.
    auto* stationery = dynamic_cast<CStationeryProject*>(m_pProject);
    if (stationery == nullptr)
        return;
    // The selection is dropped before the page is made again, since it could otherwise refer to
    // elements that are replaced.
    DeselectAll();
    stationery->RegenerateCurrentPage();
    RefreshAll();
    SetModified();
}

void CMainView::OnUpdateRegeneratePage(CCmdUI* pCmdUI)
{
    // Enabled just for the envelope, business card and fax pages of a stationery project; a
    // project without a current page leaves the command off.
    BOOL enable = FALSE;
    if (IsDeveloperMode() && m_pProject != nullptr && m_pProject->IsKindOf(RUNTIME_CLASS(CStationeryProject))) {
        const CProject* page = m_pProject->GetCurrentPage();
        enable = page != nullptr &&
                 (page->IsKindOf(RUNTIME_CLASS(CEnvelopeProject)) || page->IsKindOf(RUNTIME_CLASS(CBusinessCardProject)) ||
                  page->IsKindOf(RUNTIME_CLASS(CFaxProject)));
    }
    pCmdUI->Enable(enable);
}

// --- Fix Databases -----------------------------------------------------------------------

void CMainView::OnFixDatabases()
{
    if (m_pProject == nullptr)
        return;
    OnZoom100();
    // Sample values of a known length: 29 characters here and 30 with the added "0". The long
    // value has 80, and the address has three lines of 29 and one of 30.
    const char* const kNine = "123456789 123456789 123456789";
    // These values replace the user's "Personal" entries and remain after the command. They must
    // be written before the designs are walked, because FixElement measures the texts with them.
    WriteProfileString("Personal", "Address",
                       "123456789 123456789 123456789\n123456789 123456789 123456789\n"
                       "123456789 123456789 123456789\n123456789 123456789 1234567890");
    const char* const kLong = "123456789 123456789 123456789 123456789 123456789 123456789 123456789 1234567890";
    WriteProfileString("Personal", "EMail", kLong);
    WriteProfileString("Personal", "Message", kLong);
    for (const char* key : {"CompanyName", "Fax", "Phone1", "Phone2", "Title", "YourName"})
        WriteProfileString("Personal", key, CString(kNine) + "0");
    FreeTemplates();
    const CString path = LoadTemplatesFor(m_pProject->GetRuntimeClass());
    // A database that could not be read (or none of a class without a
    // default design) is not written.
    if (path.IsEmpty() || !FileExists(path)) {
        FreeTemplates();
        return;
    }
    // At most the first 1000 designs are fitted; later ones keep their frames.
    for (int i = 0; i < m_nTemplates && i < 1000; ++i) {
        CProject* design = GetTemplate(i);
        design->ForEachElement(&FixElement, nullptr);
        if (design->IsMultiPage()) {
            for (int page = 0; page < design->GetPageCount(); ++page) {
                design->GoToPage(page);
                if (CProject* current = design->GetCurrentPage())
                    current->ForEachElement(&FixElement, nullptr);
            }
            // Going through the pages changes the design's current page, so it is set back to the
            // first before the database is saved.
            design->GoToPage(0);
        }
    }
    SaveTemplates(path);
    FreeTemplates();
}

// Has its own profile entry and does not ask for developer mode.
void CMainView::OnUpdateFixDatabases(CCmdUI* pCmdUI) { pCmdUI->Enable(GetProfileInt("Debug", "FixDB12", 0) != 0); }

// --- Make Stamps --------------------------------------------------------------------------

void CMainView::OnMakeStamps()
{
    const CString folder = g_strArtworkDir + "\\backgrnd\\";
    // The JPEG quality can be set in the profile; without an entry it is 20.
    const int quality = GetProfileInt("Debug", "JPEGQuality", 20);
    int count = 0;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(folder + "*.jp*", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString path = folder + data.cFileName;
            ++count;
            CString text;
            text.Format("%s ----> %s with stamp.", LPCSTR(path), LPCSTR(path));
            // A success is shown in the frame's message line so the run goes on by itself, while a
            // failure waits in a message box.
            if (StampPicture(path, quality)) {
                if (CMainFrame* frame = GetViewFrame())
                    frame->SetMessageText(text);
            } else {
                AfxMessageBox(text + "File save failed!!!!!");
            }
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    CString done;
    done.Format("Added stamps to %d files", count);
    AfxMessageBox(done);
}

// --- the print project in place of the open one --------------------------------------------

void CMainView::OnShowPrintingProject()
{
    // A saved project means that a print project is already shown. Going on would overwrite the
    // one pointer kept to the regular project.
    if (m_pProject == nullptr || m_pSavedProject != nullptr)
        return;
    CPrintParams params;
    CProject* print = nullptr;
    if (m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject))) {
        const int current = m_pProject->GetCurrentPageIndex();
        // A greeting card makes its print project as a whole and is told whether an envelope side
        // is showing. Other projects make it from their current page.
        params.m_bEnvelope = (current == kCardEnvelopeFront || current == kCardEnvelopeBack) ? 1 : 0;
        print = m_pProject->CreatePrintProject(&params);
    } else if (CProject* page = GetCurrentPage()) {
        print = page->CreatePrintProject(&params);
    }
    // Nothing in the view has been touched yet, so a project that yields no print project stays
    // open with its selection and undo.
    if (print == nullptr)
        return;
    // The selection and the undo steps belong to the project being put aside, so both go before
    // the pointers change.
    DeselectAll();
    DiscardUndo();
    // The regular project is not deleted but kept here until RestoreRegularProject puts it back.
    // While this pointer is set, m_pProject is the print project.
    m_pSavedProject = m_pProject;
    m_pProject = print;
    HoldProjectFieldTexts();
    if (CPaperStyle1* style = print->GetPaperStyle())
        style->m_bEditable = FALSE;
    RefreshAll();
}

void CMainView::OnUpdateShowPrintingProject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDeveloperMode() && m_pSavedProject == nullptr);
}

void CMainView::OnShowRegularProject()
{
    // Without a print project on show there is nothing to restore and nothing to redraw.
    if (!RestoreRegularProject())
        return;
    RefreshAll();
}

// Undoes OnShowPrintingProject and tells whether there was anything to undo. It does not redraw;
// that is left to the caller.
BOOL CMainView::RestoreRegularProject()
{
    if (m_pSavedProject == nullptr)
        return FALSE;
    DeselectAll();
    DiscardUndo();
    // The guard above makes sure this is the print project and not the regular one.
    delete m_pProject;
    m_pProject = m_pSavedProject;
    // Clearing the pointer marks the regular project as shown again, which enables the printing
    // command and disables this one.
    m_pSavedProject = nullptr;
    HoldProjectFieldTexts();
    return TRUE;
}

void CMainView::OnUpdateShowRegularProject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDeveloperMode() && m_pSavedProject != nullptr);
}
