/*
 * Lets the user pick an occasion and step through its verses while a preview page shows the
 * current one. FillOccasions collects the folders, TakeFolder turns a list item into m_strFolder,
 * CountVerses sets the scroll range, and LoadVerse reads the verse at m_nVerse and refreshes
 * texts, preview and counter. The folder must therefore be set before counting, and the verse
 * number before loading. The dialog also changes the zoom of the global page view for its preview
 * and puts the old one back in OnClose.
 */
#include "CSentimentDlg.h"

#include "CDataExchange.h"
#include "CFile.h"
#include "LibraryFolders.h"
#include "CPageView.h"
#include "CProject.h"
#include "CTextFieldRequest.h"
#include "DrawUtil.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "WinFile.h"

#include <algorithm>

namespace {

// The setting is read in OnInitDialog and written in OnSelchangeOccasion, so both must use the
// same names.
constexpr const char* kSettings = "Settings";
constexpr const char* kLastSentiment = "LastSentimentType";

} // namespace

// A negative maxLines reads up to the first empty line; otherwise reading stops after that many
// lines.
std::vector<CString> ReadVerseLines(const CString& folder, int maxLines, bool* pOpened)
{
    std::vector<CString> lines;
    CFile file;
    // An empty folder counts as not opened; without the check the path would be "\phrase.txt" in
    // the root of the current drive.
    const bool opened = !folder.IsEmpty() && file.Open(folder + "\\phrase.txt", CFile::modeRead);
    if (pOpened)
        *pOpened = opened;
    if (!opened)
        return lines;
    while (maxLines < 0 || int(lines.size()) < maxLines) {
        CString line = ReadLine(&file);
        if (line.IsEmpty())
            break;
        // Windows edit boxes need a carriage return and a line feed to break a line.
        line.Replace("/", "\r\n");
        lines.push_back(line);
    }
    return lines;
}

CSentimentDlg::CSentimentDlg(CProject* pPreviewPage, CWnd* pParent) : CDialog(IDD, pParent), m_pPreviewPage(pPreviewPage)
{
    m_preview.m_pProject = pPreviewPage;
    // The preview's texts are fitted as on the page.
    m_preview.m_bExactText = 1;
    MapControl(CBN_SELCHANGE, IDC_OCCASION, &CSentimentDlg::OnSelchangeOccasion);
    MapCommand(IDC_PREV_VERSE, &CSentimentDlg::OnPrevVerse);
    MapCommand(IDC_NEXT_VERSE, &CSentimentDlg::OnNextVerse);
    MapCommand(IDC_HELP_BUTTON, &CSentimentDlg::OnHelp);
}

void CSentimentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VERSES, m_scroll);
    DDX_Control(pDX, IDC_COUNTER, m_counter);
    DDX_Control(pDX, IDC_NEXT_VERSE, m_btnNext);
    DDX_Control(pDX, IDC_PREV_VERSE, m_btnPrev);
    DDX_Control(pDX, IDC_PREVIEW, m_preview);
    DDX_Control(pDX, IDC_OCCASION, m_occasions);
    DDX_Text(pDX, IDC_FRONT, m_strFront);
    DDX_Text(pDX, IDC_INSIDE, m_strInside);
    DDX_Text(pDX, IDC_COUNTER, m_strCounter);
    DDX_Scroll(pDX, IDC_VERSES, m_nScrollPos);
}

BOOL CSentimentDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nVerses = 0;
    m_nVerse = 0;
    m_strFolder.Empty();
    FillOccasions();

    if (g_pPageView) {
        CRect button;
        m_preview.GetClientRect(&button);
        const CSize ppi = g_pPageView->GetPixelsPerInch();
        CDoubleRect frame = m_pPreviewPage ? m_pPreviewPage->GetFrameRect() : CDoubleRect();
        const double fw = frame.right - frame.left;
        const double fh = frame.bottom - frame.top;
        // The smaller ratio lets the whole frame fit. A 192 by 240 pixel button and a 4 by 6 frame
        // at 96 pixels per inch give 0.5 and about 0.42, so 0.42 is used.
        if (fw > 0 && fh > 0 && ppi.cx > 0 && ppi.cy > 0)
            m_dPreviewZoom = std::min(button.Width() / (ppi.cx * fw), button.Height() / (ppi.cy * fh));
        // The old zoom must be saved before it is overwritten, as OnClose restores it.
        m_dSavedZoom = g_pPageView->GetZoomFactor();
        g_pPageView->SetZoomFactor(m_dPreviewZoom);
    }

    if (m_occasions.GetCount() > 0) {
        m_occasions.SetCurSel(0);
        // The first occasion is loaded step by step, because OnSelchangeOccasion would write 0
        // over the stored choice before it is read below.
        TakeFolder(0);
        CountVerses();
        LoadVerse();
        // The occasion last chosen, when it still names one.
        const int last = int(GetProfileInt(kSettings, kLastSentiment, 0));
        if (last >= 0 && last < m_occasions.GetCount()) {
            m_occasions.SetCurSel(last);
            // SetCurSel sends no change notification, so the handler is called directly.
            OnSelchangeOccasion();
        }
    } else {
        UpdateCounter();
    }
    return TRUE;
}

void CSentimentDlg::FillOccasions()
{
    const CString greets = g_strProgramDir + "\\Template\\Greets";
    for (const CString& library : LibrarySubFolders(greets)) {
        CString name;
        // A library without a readable display name is passed over with all its occasions; the
        // name itself isn't used.
        if (ReadDisplayName(greets + "\\" + library, name))
            AddLibraryOccasions(library);
    }
}

void CSentimentDlg::AddLibraryOccasions(const CString& library)
{
    const CString folder = g_strProgramDir + "\\Template\\Greets\\" + library;
    for (const CString& occasion : LibrarySubFolders(folder)) {
        const CString path = folder + "\\" + occasion;
        CString name;
        if (!ReadDisplayName(path, name))
            continue;
        const int item = m_occasions.AddString(name);
        if (item < 0)
            continue;
        // The item data is the index the path is about to get in m_folders. It goes with the item,
        // so the lookup holds even if the list is sorted.
        m_occasions.SetItemData(item, DWORD(m_folders.size()));
        m_folders.push_back(path);
    }
}

void CSentimentDlg::TakeFolder(int nItem)
{
    // Emptied first, so an item that names no folder leaves none, and ReadVerseLines then reports
    // the file as not opened.
    m_strFolder.Empty();
    if (nItem < 0 || nItem >= m_occasions.GetCount())
        return;
    const DWORD index = m_occasions.GetItemData(nItem);
    // Also catches the error value of GetItemData, which is a huge number as a DWORD.
    if (index < m_folders.size())
        m_strFolder = m_folders[index];
}

void CSentimentDlg::OnSelchangeOccasion()
{
    const int item = m_occasions.GetCurSel();
    if (item < 0)
        return;
    WriteProfileInt(kSettings, kLastSentiment, item);
    TakeFolder(item);
    m_nVerse = 0;
    m_nScrollPos = 0;
    CountVerses();
    LoadVerse();
    // LoadVerse moves the bar only when the file opens, so the bar is set back to the start here
    // as well.
    m_scroll.SetScrollPos(0, TRUE);
}

void CSentimentDlg::CountVerses()
{
    // Two lines make a verse, so an odd last line isn't counted: 7 lines give 3 verses and a
    // scroll range of 0 to 2.
    m_nVerses = int(ReadVerseLines(m_strFolder).size()) / 2;
    m_scroll.SetScrollRange(0, std::max(0, m_nVerses - 1), TRUE);
}

void CSentimentDlg::LoadVerse()
{
    bool opened = false;
    // Reads from the start of the file just far enough: verse 2 needs 6 lines, with its front at
    // index 4 and its inside at 5. A line that isn't there becomes an empty text.
    const std::vector<CString> lines = ReadVerseLines(m_strFolder, 2 * m_nVerse + 2, &opened);
    if (!opened) {
        // The boxes keep what they held; only the counter changes.
        UpdateCounter();
        return;
    }
    const size_t front = size_t(2 * m_nVerse);
    m_strFront = front < lines.size() ? lines[front] : CString();
    m_strInside = front + 1 < lines.size() ? lines[front + 1] : CString();
    UpdatePreview();
    UpdateCounter();
    // Comes last, since it copies the new texts, the counter and the scroll position to the
    // controls.
    UpdateData(FALSE);
}

void CSentimentDlg::UpdatePreview()
{
    if (m_pPreviewPage) {
        const CDoubleRect page = m_pPreviewPage->GetPageRect();
        const double w = page.right - page.left;
        const double h = page.bottom - page.top;
        CString front = "Sentiment1";
        if (CPageElement* e = m_pPreviewPage->FindElement(FindByFieldKey, &front, TRUE)) {
            // The two spaces go only into the preview element; m_strFront, which the caller reads,
            // stays without them.
            e->SetText(m_strFront + "  ");
            // For a page 4 wide and 6 high the arguments are 0.25, 0.25, 3.5 and 2. The frame is
            // set again for each verse, before the text is fitted to it.
            e->SetFrameRect(CDoubleRect(0.25, 0.25, w - 0.5, h / 3));
            e->AdjustToContent(FALSE);
        }
        CString inside = "Sentiment3";
        if (CPageElement* e = m_pPreviewPage->FindElement(FindByFieldKey, &inside, TRUE)) {
            e->SetText(m_strInside + "  ");
            e->AdjustToContent(FALSE);
        }
    }
    if (m_preview.m_hWnd) {
        m_preview.Invalidate(TRUE);
        // Paints at once instead of waiting for the message queue, so the preview keeps up while
        // the thumb is dragged.
        m_preview.UpdateWindow();
    }
}

void CSentimentDlg::UpdateCounter()
{
    m_strCounter.Format("Sentiment %d of %d", m_nVerse + 1, m_nVerses);
    // Written straight to the control because LoadVerse skips the data transfer when the file
    // can't be opened.
    if (m_counter.m_hWnd)
        m_counter.SetWindowText(m_strCounter);
}

void CSentimentDlg::OnPrevVerse()
{
    if (m_nVerse > 0) {
        --m_nVerse;
        LoadVerse();
    }
}

void CSentimentDlg::OnNextVerse()
{
    // With no verses the limit is -1, so nothing happens.
    if (m_nVerse < m_nVerses - 1) {
        ++m_nVerse;
        LoadVerse();
    }
}

// Works out the new position first and loads a verse only if it changed. A page step moves one
// verse, just like a line step.
void CSentimentDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    int pos = m_nScrollPos;
    switch (nSBCode) {
    case SB_LINEUP:
    case SB_PAGEUP:
        if (pos > 0)
            --pos;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (pos < m_nVerses - 1)
            ++pos;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = int(nPos);
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = std::max(0, m_nVerses - 1);
        break;
    default:
        break;
    }
    (void)pScrollBar;
    // Repeated thumb messages for the same position would otherwise read the file again.
    if (pos == m_nScrollPos)
        return;
    m_nScrollPos = pos;
    UpdateData(FALSE);
    m_nVerse = pos;
    LoadVerse();
}

void CSentimentDlg::OnClose()
{
    if (g_pPageView)
        g_pPageView->SetZoomFactor(m_dSavedZoom);
    CDialog::OnClose();
}
