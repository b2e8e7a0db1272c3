/*
 * Paints pictures, frames, lines and boxes into a device context, and offers small helpers that
 * read a text line, replace text and test a path. The drawing functions select their own pen,
 * brush or palette only for the call and put the previous one back before theirs is destroyed.
 * Draw3dFrame builds on DrawLine and DrawSunkenEdges, then adds an outer line with whatever pen
 * the caller has selected. A picture is obtained through the picture cache, painted and freed
 * within one call. Whether the missing-picture warning was already given is remembered in the
 * profile, not in a variable here.
 */
#include "DrawUtil.h"

#include "CFile.h"
#include "ImageLibrary.h"
#include "MessageBox.h"
#include "PictureCache.h"
#include "ProcessValues.h"
#include "Profile.h"

#include <cstring>
#include <memory>

namespace {

constexpr UINT kMissingClipartMessage = 108;
constexpr const char* kMissingClipartText =
    "Cannot find clipart file.  If you did a partial install of Vellumore, please insert the "
    "Vellumore CD into you CD-ROM drive.";

// The warning comes at most once a run: start-up writes the setting back to 1.
void WarnMissingPicture()
{
    if (GetProfileInt("Preference", "WarnMissingClipart", 1) == 0)
        return;
    // Cleared before the box opens: the box runs its own message loop, so a repaint behind it can
    // come back here and must find the warning already spent.
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    MessageBeep(0);
    // The string resource is preferred; the built-in wording stands in when it is absent or empty.
    CString text;
    if (!text.LoadString(kMissingClipartMessage) || text.IsEmpty())
        text = kMissingClipartText;
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

} // namespace

BOOL DrawImageFile(CDC* dc, const RECT& rect, const CString& fileName, double angle, int rasterOption)
{
    // The library takes the name in a buffer of 1024 bytes; a longer name is
    // cut there, and so names no file.
    char name[1024];
    std::strncpy(name, fileName, sizeof(name) - 1);
    // strncpy writes no terminator when the name fills the buffer, so the last byte is set by
    // hand.
    name[sizeof(name) - 1] = 0;

    auto handle = std::make_unique<IMAGEHANDLE>();
    ImageInitBitmap(handle.get());
    // A picture decoded before, whose file has not changed, is not read again.
    const bool loaded = picture_cache::LoadImage(CString(name), rasterOption != 0 ? 1 : 0, handle.get(),
                                                 [&](IMAGEHANDLE* h) {
                                                     IMAGEFILEINFO info;
                                                     // The file information comes first because the full
                                                     // load needs its loadValue; without it neither load
                                                     // is tried.
                                                     if (ImageFileInfo(name, &info) != IMAGE_SUCCESS)
                                                         return false;
                                                     // A failed short load is no error: it falls through
                                                     // to the full load on the same handle.
                                                     if (rasterOption != 0 && ImageLoadShort(name, h) == IMAGE_SUCCESS)
                                                         return true;
                                                     return ImageLoad(name, h, info.loadValue, 1) == IMAGE_SUCCESS;
                                                 });
    if (!loaded) {
        // The handle was initialised above, so it is released on this path as well as after
        // painting.
        ImageFree(handle.get());
        WarnMissingPicture();
        return FALSE;
    }
    // May be null, in which case the picture is painted with the palette already in the context.
    std::unique_ptr<CPalette> palette(ImagePalette(dc, handle.get()));
    CPalette* oldPalette = nullptr;
    if (palette && dc) {
        oldPalette = dc->SelectPalette(palette.get(), FALSE);
        dc->RealizePalette();
    }
    // A negative zero counts as 0; any other angle is a half turn.
    if (angle != 0.0)
        ImageRotate(handle.get(), 18000, 1, 0xFFFFFF);
    RECT dest = rect;
    ImagePaint(dc, handle.get(), nullptr, nullptr, &dest, nullptr, SRCCOPY);
    if (palette && dc)
        dc->SelectPalette(oldPalette, FALSE);
    // By now the old palette is back in the context, so the picture's own palette is no longer
    // selected when the unique_ptr destroys it on return.
    ImageFree(handle.get());
    return TRUE;
}

void DrawLine(CDC* dc, const POINT& from, const POINT& to, COLORREF colour)
{
    if (!dc)
        return;
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(from);
    dc->LineTo(to);
    // The pen must leave the context before its destructor deletes it at the end of this function.
    dc->SelectObject(old);
}

void DrawSunkenEdges(CDC* dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    // The bottomRight pair is drawn last and so wins the pixels both pairs touch: for a rectangle
    // 0, 0, 10, 5 the pixels (9, 0) and (0, 4) end up in bottomRight.
    DrawLine(dc, POINT{r.left, r.top}, POINT{r.right, r.top}, topLeft);
    DrawLine(dc, POINT{r.left, r.top}, POINT{r.left, r.bottom}, topLeft);
    DrawLine(dc, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1}, bottomRight);
    DrawLine(dc, POINT{r.left, r.bottom - 1}, POINT{r.right - 1, r.bottom - 1}, bottomRight);
}

void Draw3dFrame(CDC* dc, int style, const RECT& rect)
{
    if (!dc)
        return;
    CRect r(rect);
    if (style == 1) {
        // Under the old shell the bevel is pulled in on the left, right and bottom, while the
        // outer line below still follows the full rectangle.
        if (IsOldShell())
            r = CRect(rect.left + 1, rect.top, rect.right - 1, rect.bottom - 1);
        DrawLine(dc, POINT{r.left, r.top}, POINT{r.right, r.top}, g_clrBtnHighlight);
        DrawLine(dc, POINT{r.left, r.top}, POINT{r.left, r.bottom}, g_clrBtnHighlight);
        DrawLine(dc, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1}, g_clrBtnShadow);
        DrawLine(dc, POINT{r.left, r.bottom - 1}, POINT{r.right - 1, r.bottom - 1}, g_clrBtnShadow);
        // DrawLine has restored the caller's pen, so the caller's choice colours this outer line.
        // It runs along rect.bottom and rect.right, just beyond the bevel, whose last row and
        // column are at most bottom - 1 and right - 1.
        dc->MoveTo(rect.left + 1, rect.bottom);
        dc->LineTo(rect.right, rect.bottom);
        dc->LineTo(rect.right, rect.top);
        return;
    }
    if (IsOldShell())
        r = CRect(rect.left + 1, rect.top + 2, rect.right - 1, rect.bottom - 1);
    DrawSunkenEdges(dc, r, g_clrBtnShadow, g_clrBtnHighlight);
    if (style == 2 || style == 3)
        return;
    // Again in the caller's pen. Unless the old shell moved the bevel inwards, this line covers
    // the top and left shadow lines just drawn.
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.left, rect.top);
    dc->LineTo(rect.left, rect.bottom);
}

void DrawFilledBox(CDC* dc, const RECT& rect, COLORREF penColour, COLORREF brushColour, int brushStyle,
                   int penWidth)
{
    if (!dc)
        return;
    // The value 1 means no outline, not the colour RGB(1, 0, 0).
    CPen pen;
    CPen* oldPen = nullptr;
    if (penColour == 1) {
        // With a null pen, GDI makes the filled rectangle one pixel smaller in width and in height
        // than with an outline.
        oldPen = static_cast<CPen*>(dc->SelectStockObject(NULL_PEN));
    } else {
        pen.CreatePen(PS_SOLID, penWidth, penColour);
        oldPen = dc->SelectObject(&pen);
    }
    // Like the pen, declared outside the branches so that it lives until the old object is
    // selected back after the drawing.
    CBrush brush;
    CBrush* oldBrush = nullptr;
    if (brushStyle == 0) {
        brush.CreateSolidBrush(brushColour);
        oldBrush = dc->SelectObject(&brush);
    } else if (brushStyle == 2) {
        brush.CreateHatchBrush(HS_BDIAGONAL, brushColour);
        oldBrush = dc->SelectObject(&brush);
    } else {
        oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    }
    dc->Rectangle(&rect);
    if (oldBrush)
        dc->SelectObject(oldBrush);
    if (oldPen)
        dc->SelectObject(oldPen);
}

CString ReadLine(CFile* file)
{
    // An empty result can mean a null file, the end of the file or a blank line; callers that must
    // tell these apart need another test.
    CString line;
    if (!file)
        return line;
    char c = 0;
    while (file->Read(&c, 1) == 1) {
        if (c == '\n')
            break; // a lone line feed ends a line too
        if (c != '\r') {
            line += c;
            continue;
        }
        // The line feed of a CR LF pair belongs to this line's end; any other
        // byte after a carriage return begins the next line, so it is put back.
        char next = 0;
        // At the end of the file nothing was read, so nothing is put back. For the bytes "ab", CR,
        // "cd" the c is read here and returned to the file; this call answers "ab" and the next
        // one starts at c.
        if (file->Read(&next, 1) == 1 && next != '\n')
            file->Seek(-1, CFile::current);
        break;
    }
    return line;
}

void ReplaceFirst(CString& target, LPCTSTR from, LPCTSTR to)
{
    if (!from || !*from)
        return;
    const int at = target.Find(from);
    if (at < 0)
        return;
    const int length = int(std::strlen(from));
    // Joins the text before the match, the replacement and the text after the match; a null
    // replacement deletes the match.
    target = target.Left(at) + CString(to ? to : "") + target.Mid(at + length);
}

void ReplaceAll(const CString& from, const CString& to, CString& target)
{
    if (from.IsEmpty())
        return;
    // Replacing "a" by "aa" in "aba" moves "aa", then "baa", into done and leaves target empty,
    // which gives "aabaa". Text already moved to done is not searched again.
    if (to.Find(from) >= 0) {
        // Searching again from the start would never end: one pass from the
        // left replaces each occurrence once instead.
        CString done;
        int at;
        while ((at = target.Find(from)) >= 0) {
            done += target.Left(at) + to;
            target = target.Mid(at + from.GetLength());
        }
        target = done + target;
        return;
    }
    // Restarting from the beginning also catches matches that a replacement creates: two spaces
    // replaced by one shrink a run of four spaces to a single space.
    while (target.Find(from) >= 0)
        ReplaceFirst(target, from, to);
}

BOOL FileExists(const CString& path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return FALSE;
    // 0x10 is the directory attribute bit. A path whose status cannot be read has already answered
    // FALSE.
    return (status.m_attribute & 0x10) == 0;
}

BOOL IsValidFile(const CString&)
{
    return TRUE;
}

BOOL IsValidClipartFile(const CString&)
{
    return TRUE;
}
