/*
 * Fills a list with picture files or paper styles, paints the rows as thumbnails and turns a
 * press, drag and release into a call on the editing view. The rows hold only text; painting and
 * dropping both turn it back into a file through GetItemFile. The mouse handlers share
 * g_nArtDragCount with DrawItem: a press zeroes it, paints raise it, and a release outside the
 * list is a drop only once it exceeds 2. Drops go through g_pArtDropTarget, which is checked for
 * null first.
 */
#include "CArtListBox.h"

#include "CBitmap.h"
#include "CClipart.h"
#include "CCursorTable.h"
#include "CDrawContext.h"
#include "CPageView.h"
#include "CPaperStyle1.h"
#include "PictureResource.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ResourceIds.h"
#include "WinFile.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

CArtDropTarget* g_pArtDropTarget = nullptr;
int g_nArtDragCount = 0;

namespace {

constexpr UINT kSystemNoCursor = 32648;

} // namespace

void CArtListBox::OnAttached()
{
    // The drag handlers hear every move over the items, button down or not.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_hWnd))
        area->viewport()->setMouseTracking(true);
    // Items of one height are measured once, when the list takes its window
    // (a template's list has its size by then); items of their own height
    // are measured as each is added.
    if ((GetStyle() & LBS_OWNERDRAWFIXED) && !(GetStyle() & LBS_OWNERDRAWVARIABLE)) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_LISTBOX;
        mis.itemID = 0;
        MeasureItem(&mis);
        SetItemHeight(0, mis.itemHeight);
    }
}

void CArtListBox::SetStyle(int bPaperMode, int bFrameMode)
{
    m_bPaperMode = bPaperMode;
    m_bFrameMode = bFrameMode;
}

int CArtListBox::AddItem(const CString& text)
{
    // The row is added before it is measured, because its height is set by the index that
    // AddString answers.
    const int index = AddString(text);
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTBOX;
    mis.itemID = UINT(index);
    MeasureItem(&mis);
    SetItemHeight(index, mis.itemHeight);
    return index;
}

// Gives every row a fifth of the window's height, whatever its itemID: a list 403 pixels high gets
// rows of 80.
void CArtListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CRect rect;
    GetWindowRect(&rect);
    lpMIS->itemHeight = UINT(rect.Height() / 5);
}

int CArtListBox::FillFromFolder(const CString& folder, LPCSTR pattern)
{
    // A folder set here makes GetItemFile join it to the row's text. It stays set even when no
    // file matches and the list is left empty.
    m_strFolder = folder;
    ResetContent();
    const CString search = folder + "\\*." + pattern;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(search, &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do {
        const CString name(data.cFileName);
        if (name == "." || name == "..")
            continue;
        CFilename file(folder + "\\" + name);
        AddItem(file.GetRelativePath(folder));
        ++count;
    } while (FindNextFile(find, &data));
    FindClose(find);
    return count;
}

// Adds one row per loaded style and stops early at the first null one. GetItemFile reads these
// rows as papers only while m_strFolder is empty.
int CArtListBox::FillFromPapers(int nCategory, int nPageIndex)
{
    ResetContent();
    const int loaded = g_pArtDropTarget ? g_pArtDropTarget->GetLoadedPaperStyleCount() : 0;
    CPaperKind kind;
    kind.nCategory = nCategory;
    kind.nPageIndex = nPageIndex;
    for (int n = 0; n < loaded && g_pPageView; ++n) {
        CPaperStyle1* style = g_pPageView->GetPaperStyle(n, kind);
        if (!style)
            break;
        // Mid(1) drops the leading dot but keeps what follows, so "./a.wmf" becomes the artwork
        // folder plus "/a.wmf".
        CString path = style->m_strPicturePath;
        if (!path.IsEmpty() && path[0] == '.')
            path = g_strArtworkDir + path.Mid(1);
        // Backgrounds are drawn in bulk here; one missing picture must not
        // bring up a warning for each of them.
        if (path.Find("No Path") < 0 && GetProfileInt("Preference", "WarnMissingClipart", 1) != 0)
            WriteProfileInt("Preference", "WarnMissingClipart", 0);
        CString item;
        // The semicolon parts the path from the style's index; GetItemFile cuts the text there.
        item.Format("%s;%d", LPCSTR(path), n);
        AddItem(item);
    }
    return loaded;
}

CFilename CArtListBox::GetItemFile(int nIndex) const
{
    CString text;
    GetText(nIndex, text);
    const int semi = text.Find(';');
    if (semi >= 0)
        text = text.Left(semi);
    if (!m_strFolder.IsEmpty())
        return CFilename(m_strFolder + "\\" + text);
    // A path that lacks the artwork folder gets it in front. A "No Path" entry does too, so
    // DrawItem looks for those words anywhere in the path.
    if (text.Find(g_strArtworkDir) < 0)
        text = g_strArtworkDir + text;
    return CFilename(text);
}

void CArtListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (int(lpDIS->itemID) == -1 || !lpDIS->pDC)
        return;
    ++g_nArtDragCount;
    const CRect item(lpDIS->rcItem);
    const int width = item.Width();
    const int height = item.Height();
    CDC memDC;
    memDC.CreateCompatibleDC(lpDIS->pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(lpDIS->pDC, width, height);
    CBitmap* oldBitmap = memDC.SelectObject(&bitmap);
    // Any state bit at all, not just selection, gives the cyan background.
    memDC.FillSolidRect(0, 0, width, height, lpDIS->itemState == 0 ? RGB(255, 255, 255) : RGB(0, 255, 255));

    // For an item 99 wide and 80 high, right is 100 and margin 5, so the box spans 5 to 95 and 2
    // to 78.
    const double right = width + 1;
    const double margin = 0.05 * right;
    CRect box(RoundHalfUp(margin), RoundHalfUp(2.0), RoundHalfUp(right - margin), RoundHalfUp(height - 2.0));
    if (m_bFrameMode) {
        CGdiObject* oldFill = memDC.SelectStockObject(NULL_BRUSH);
        memDC.Rectangle(&box);
        memDC.SelectObject(oldFill);
        // Keeps the picture inside the outline just drawn.
        box.DeflateRect(1, 1);
    }
    CString file = GetItemFile(int(lpDIS->itemID)).GetPath();
    if (file.Find("No Path") >= 0)
        file = g_strProgramDir + "\\nopaper.wmf";
    {
        CClipart picture(file);
        picture.m_nRasterOption = 1;
        CDrawContext dc(&memDC);
        dc.DrawPreview(&picture, CDoubleRect(box.left, box.top, box.right, box.bottom));
    }
    lpDIS->pDC->BitBlt(item.left, item.top, width, height, &memDC, 0, 0, SRCCOPY);
    // The bitmap is destroyed before memDC, so it must be selected out first.
    memDC.SelectObject(oldBitmap);
}

bool CArtListBox::IsOutside(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return !client.PtInRect(point);
}

void CArtListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Zeroed before the base class handles the press, so paints that the press causes already
    // count towards a drag.
    g_nArtDragCount = 0;
    // Without the capture, a release outside the list would not reach OnLButtonUp.
    SetCapture();
    SetCursorById(m_bPaperMode ? IDC_DRAG_PAPER : IDC_DRAG_ART);
    CListBox::OnLButtonDown(nFlags, point);
}

void CArtListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // An exact comparison: with Shift or Ctrl held as well, the move goes to the base class and
    // the drag cursor is left alone.
    if (nFlags != MK_LBUTTON) {
        CListBox::OnMouseMove(nFlags, point);
        return;
    }
    // The same test as in OnLButtonUp, so the "no" cursor shows where a release would drop
    // nothing.
    if (g_nArtDragCount > 2 && IsOutside(point))
        SetCursorById(m_bPaperMode ? IDC_DRAG_PAPER : IDC_DRAG_ART);
    else
        SetCursorById(kSystemNoCursor);
}

void CArtListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::ReleaseCapture();
    AfxEndCursor(this);
    CListBox::OnLButtonUp(nFlags, point);
    if (g_nArtDragCount > 2 && IsOutside(point) && g_pArtDropTarget) {
        const int selected = GetCurSel();
        if (m_bPaperMode) {
            g_pArtDropTarget->SetPaperStyle(selected);
        } else if (selected >= 0) {
            // ClientToScreen changes its argument, and DropClipart wants screen coordinates.
            CPoint screen(point);
            ClientToScreen(&screen);
            g_pArtDropTarget->DropClipart(GetItemFile(selected), screen);
        }
    }
    if (g_pArtDropTarget)
        g_pArtDropTarget->FocusView();
}
