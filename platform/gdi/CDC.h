#pragma once
// The device context: everything the program draws goes through it. A CDC
// draws on one of two targets:
//  - a raster target: a 32-bit QImage (a memory device context with a bitmap
//    selected, or an image attached by the window layer). Shapes are scan-
//    converted here with the platform's pixel rules and painted pixel by pixel
//    under the raster operation, never antialiased;
//  - a painter target: a QPainter on a printer, a PDF file or a window, where
//    shapes go to the painter as outlines in device units.
// The pieces live in their own files: ScanConvert (shape coverage by pixel
// centres), RasterOps (pixel operations), CDCDraw (lines and shapes), CDCBlit
// (block transfers), TextOut (text), GdiPath (paths), PrinterDevice (print
// jobs); CMetaFile and ImageLibrary play metafiles and paint raster pictures
// through this class.

#include "CBitmap.h"
#include "CString.h"
#include "CFont.h"
#include "CGdiObject.h"
#include "CRgn.h"
#include "DefaultPrinter.h"
#include "GdiTypes.h"
#include "RectFunctions.h"

#include <QImage>
#include <QRegion>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QPainterPath;
class CPalette;

namespace gdi {
class PathRecorder;
class PrintJob;
struct DcState;
}

class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Names this context while it can draw; none before creation and after
    // DeleteDC.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    // Set by the print-job calls while a document is open, as the class
    // library's printing flag.
    BOOL m_bPrinting = FALSE;

    [[nodiscard]] HDC GetSafeHdc() const { return m_hDC; }
    [[nodiscard]] static CDC* FromHandle(HDC hdc);
    [[nodiscard]] BOOL IsPrinting() const { return m_bPrinting; }

    // --- Creation ---------------------------------------------------------
    // A memory device context with the resolution of dc (the screen's 96
    // pixels per inch when none) and a 1 by 1 bitmap selected.
    BOOL CreateCompatibleDC(CDC* dc);
    // A printer device context on the default printer with its process-wide
    // device mode (or the given one); driver and device are ignored.
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODE* devMode);
    BOOL CreatePrinterDC(const DEVMODE* devMode = nullptr);
    // The same for a document that goes to a PDF file instead of the
    // printer: the file's own geometry (600 pixels per inch, no unprintable
    // border) with the printer's paper and orientation.
    BOOL CreatePrintToFileDC(const DEVMODE* devMode = nullptr);
    // Draws on an image of the caller's (the window layer's back buffers).
    BOOL AttachImage(QImage* image, int dpiX = 96, int dpiY = 96);
    // Draws on an image of the caller's that is asked for only when the
    // context first draws on it or reads it; until then it answers for a
    // device of the given size.
    BOOL AttachImageOnDemand(std::function<QImage*()> make, int width, int height, int dpiX = 96, int dpiY = 96);
    // Draws through a painter of the caller's on a device of the given size.
    BOOL AttachPainter(QPainter* painter, int width, int height, int dpiX = 96, int dpiY = 96);
    BOOL DeleteDC();

    // --- Device -----------------------------------------------------------
    [[nodiscard]] int GetDeviceCaps(int index) const;
    // The printer escapes GETPHYSPAGESIZE and GETPRINTINGOFFSET (POINT out),
    // and QUERYESCSUPPORT; answers 0 for any other escape.
    int Escape(int escape, int inCount, LPCSTR inData, LPVOID outData);
    // The image drawn on (raster target) or none.
    [[nodiscard]] QImage* GetImage() const;
    [[nodiscard]] QPainter* GetPainter() const { return m_painter; }
    [[nodiscard]] bool IsRasterTarget() const { return GetImage() != nullptr; }

    // --- Objects ----------------------------------------------------------
    // Each answers the object that the selection replaced.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    [[nodiscard]] CPen* GetCurrentPen() const;
    [[nodiscard]] CBrush* GetCurrentBrush() const;
    [[nodiscard]] CFont* GetCurrentFont() const;
    [[nodiscard]] CBitmap* GetCurrentBitmap() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();

    // Saves the whole drawing state; RestoreDC(-1) takes back the last saved,
    // RestoreDC(n) the state saved as number n.
    int SaveDC();
    BOOL RestoreDC(int saved);

    // --- Attributes -------------------------------------------------------
    COLORREF SetTextColor(COLORREF colour);
    [[nodiscard]] COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    [[nodiscard]] COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    [[nodiscard]] int GetBkMode() const;
    int SetROP2(int mode);
    [[nodiscard]] int GetROP2() const;
    int SetPolyFillMode(int mode);
    [[nodiscard]] int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    [[nodiscard]] int GetStretchBltMode() const;
    UINT SetTextAlign(UINT flags);
    [[nodiscard]] UINT GetTextAlign() const;
    // The extra space is spread over the break characters of the next text.
    int SetTextJustification(int breakExtra, int breakCount);
    void GetTextJustification(int* breakExtra, int* breakCount) const;
    int SetTextCharacterExtra(int extra);
    [[nodiscard]] int GetTextCharacterExtra() const;
    CPoint SetBrushOrg(int x, int y);

    // --- Mapping ----------------------------------------------------------
    int SetMapMode(int mode);
    [[nodiscard]] int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    [[nodiscard]] CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    [[nodiscard]] CSize GetWindowExt() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    [[nodiscard]] CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    [[nodiscard]] CSize GetViewportExt() const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(SIZE* size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(SIZE* size) const;

    // --- Clipping (regions in device units) -------------------------------
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT rect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT rect);
    // The clip box in logical units.
    int GetClipBox(LPRECT rect) const;
    [[nodiscard]] BOOL PtVisible(int x, int y) const;
    [[nodiscard]] BOOL RectVisible(LPCRECT rect) const;

    // --- Lines ------------------------------------------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // From the current position to (x, y); the end point is not painted.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    [[nodiscard]] CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL PolyBezier(const POINT* points, int count);
    BOOL PolyBezierTo(const POINT* points, int count);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT rect, POINT start, POINT end);

    // --- Filled shapes ----------------------------------------------------
    // The right and bottom edges are outside; with the null pen a shape
    // covers one pixel less on the right and bottom.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT rect);
    // Counter-clockwise from the radial through (x3, y3) to the one through (x4, y4).
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT rect, POINT start, POINT end);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT rect, POINT start, POINT end);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int width, int height);
    BOOL RoundRect(LPCRECT rect, POINT corner);
    // Filled by the polygon fill mode (alternate unless set otherwise).
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygonCount);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL PaintRgn(CRgn* region);
    BOOL InvertRgn(CRgn* region);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF SetPixel(POINT p, COLORREF colour) { return SetPixel(p.x, p.y, colour); }
    [[nodiscard]] COLORREF GetPixel(int x, int y) const;
    [[nodiscard]] COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // --- Block transfers --------------------------------------------------
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // Puts a picture on the block through a mask of the block's size: where
    // a mask bit is clear the picture's, where it is set the destination's
    // ((D and M) or (P and not M)), as BitBlt SRCAND of the mask and then
    // SRCPAINT of the picture ANDed with the inverted mask give it. Both are
    // read from their own logical (0, 0) and left as they are.
    BOOL BlitThroughMask(int x, int y, int width, int height, CDC* picture, CDC* mask);
    // Paints an image stretched into a logical rectangle (device-independent
    // bitmaps of metafiles, raster pictures), with a ternary operation.
    BOOL StretchImage(const QImage& image, const RECT& dest, const QRect& srcRect, DWORD rop);

    // --- Text -------------------------------------------------------------
    BOOL TextOut(int x, int y, LPCSTR text, int count);
    BOOL TextOut(int x, int y, LPCSTR text);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                    const int* widths);
    [[nodiscard]] CSize GetTextExtent(LPCSTR text, int count) const;
    [[nodiscard]] CSize GetTextExtent(LPCSTR text) const;
    [[nodiscard]] CSize GetTextExtent(const CString& text) const;
    [[nodiscard]] CSize GetOutputTextExtent(LPCSTR text, int count) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
    // The selected font's heights alone (ascent, descent, height, internal
    // leading), as GetTextMetrics reports them; every other field is zero.
    BOOL GetTextHeights(LPTEXTMETRIC metrics) const;
    int GetTextFace(int count, LPSTR faceName) const;
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const;
    // Formats text in the rectangle; answers the height of the text drawn.
    // DT_CALCRECT measures only and sets the rectangle's right and bottom.
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    int DrawText(LPCSTR text, LPRECT rect, UINT format) { return DrawText(text, -1, rect, format); }
    int DrawText(const CString& text, LPRECT rect, UINT format);

    // --- Paths ------------------------------------------------------------
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    BOOL FlattenPath();
    BOOL SelectClipPath(int mode);
    // The closed path's points in logical units and their types (PT_MOVETO,
    // PT_LINETO, PT_BEZIERTO, with PT_CLOSEFIGURE or-ed into a figure's last
    // point). count 0 asks only for the number of points; a buffer too small
    // answers -1.
    int GetPath(LPPOINT points, LPBYTE types, int count) const;

    // --- Printing ---------------------------------------------------------
    // A printer device context writes its pages to the PDF file that the
    // document names (lpszOutput) or to the printer itself.
    int StartDoc(const DOCINFO* info);
    int StartDoc(LPCSTR documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    // How the last document of this context ended (EndDoc or AbortDoc).
    [[nodiscard]] const PrintJobOutcome& GetPrintJobOutcome() const { return m_lastJob; }

    // --- Layer internals shared by the pieces -----------------------------
    [[nodiscard]] QPointF ToDevice(double x, double y) const;
    [[nodiscard]] QPoint ToDevicePoint(int x, int y) const;
    [[nodiscard]] double ScaleX() const;
    [[nodiscard]] double ScaleY() const;
    // An object about to be destroyed: the current and saved states that
    // name it name a stock object of its kind instead (their values stay).
    void ForgetObject(CGdiObject* object);
    [[nodiscard]] gdi::DcState& State() { return *m_state; }
    [[nodiscard]] const gdi::DcState& State() const { return *m_state; }

private:
    friend class gdi::PathRecorder;
    friend class CTextMeasure;
    struct Shape;

    void Reset();
    void DrawShape(const Shape& shape);
    void DrawOutlineOnly(const std::vector<QPolygon>& runs, bool closed);
    [[nodiscard]] QRegion DeviceClip() const;
    [[nodiscard]] QRegion ClipToDevice(const QRegion& region) const;
    void PaintFill(const QRegion& region, bool useBrush);
    [[nodiscard]] QRegion PenRegion(const std::vector<QPolygon>& runs, bool closed, QRegion* gaps) const;
    [[nodiscard]] QRegion TracePen(const std::vector<QPolygon>& runs, bool closed, QRegion* gaps) const;
    [[nodiscard]] int DevicePenWidth() const;
    [[nodiscard]] bool HasPen() const;
    // Pixel coverage is worked out only for raster targets outside paths.
    [[nodiscard]] bool NeedsCoverage() const;
    // The pixels scan conversion works on: the device's own and a margin of
    // two on raster targets (the shapes' coverage is only ever painted
    // there), every pixel otherwise.
    [[nodiscard]] QRect CoverageBounds() const;
    [[nodiscard]] bool HasBrush() const;
    // The painter's pen, brush, background and raster operation from the
    // context (in a drawing opened by SavePainter).
    void PainterApplyState(QPainter& p, bool pen, bool brush) const;
    // Opens a drawing on the painter (closed by its restore) with the
    // context's clip.
    void SavePainter(QPainter& p);
    // Whether the painter is the print job's, which keeps the clip between
    // drawings and is given a repeated picture as the one drawn before.
    [[nodiscard]] bool IsPrintJobPainter(const QPainter& p) const;
    // A block of equal size in source and destination, not mirrored, on the
    // fast paths; false when the general path has to do it.
    bool FastBlit(const QRect& dest, const QImage& src, const QRect& srcRect, DWORD rop);
    BOOL DrawTextRun(int x, int y, const QString& text, const int* widths, UINT options, LPCRECT rect);
    void UpdateIsotropic();

    std::unique_ptr<gdi::DcState> m_state;
    std::vector<std::unique_ptr<gdi::DcState>> m_saved;
    std::unique_ptr<gdi::PathRecorder> m_path;

    // Targets.
    mutable QImage* m_attachedImage = nullptr;
    mutable std::function<QImage*()> m_imageOnDemand;
    QPainter* m_painter = nullptr;
    CBitmap* m_bitmap = nullptr;         // selected into a memory DC
    std::unique_ptr<CBitmap> m_defaultBitmap;
    std::unique_ptr<gdi::PrintJob> m_printJob;
    // The clip the print job's painter has between drawings.
    struct PainterClip {
        bool known = false;
        bool on = false;
        bool outline = false; // the clip's outline rather than its pixels
        QRegion region;
    } m_painterClip;
    bool m_memory = false;
    bool m_printer = false;
    int m_width = 0;
    int m_height = 0;
    int m_dpiX = 96;
    int m_dpiY = 96;
    PrinterInfo m_printerInfo;
    PrintJobOutcome m_lastJob;
};

// Measures many texts in a row in the font selected into a device context
// when it is made, with GetTextExtent's answers: each byte's advance is
// found once, and a text's width is the sum of its bytes' advances. Only for
// contexts without justification pending (Exact() tells); the font and
// scale must stay while it is used.
class CTextMeasure {
public:
    explicit CTextMeasure(const CDC& dc);
    ~CTextMeasure();
    CTextMeasure(const CTextMeasure&) = delete;
    CTextMeasure& operator=(const CTextMeasure&) = delete;

    [[nodiscard]] bool Exact() const { return m_exact; }
    // One byte's advance in device units, character extra included: the
    // step a text's running advance takes for it.
    [[nodiscard]] double Step(unsigned char byte) { return m_known[byte] ? m_steps[byte] : FirstStep(byte); }
    // The width GetTextExtent answers for a text of that running advance.
    [[nodiscard]] int Width(double advance) const { return int(std::lround(advance / std::abs(m_xScale))); }

private:
    [[nodiscard]] double FirstStep(unsigned char byte);

    std::shared_ptr<void> m_font;
    double m_steps[256] = {};
    bool m_known[256] = {};
    double m_extra = 0;
    double m_xScale = 1;
    bool m_exact = false;
};

// A minimal palette: the program selects and realises the imaging library's
// palettes; on 32-bit targets they change nothing.
class CPalette : public CGdiObject {
public:
    CPalette() : CGdiObject(Kind::Palette) {}
    BOOL CreateHalftonePalette(CDC* dc);
    BOOL CreateFromColours(const std::vector<COLORREF>& colours);
    [[nodiscard]] const std::vector<COLORREF>& Colours() const { return m_colours; }

private:
    std::vector<COLORREF> m_colours;
};

// Calls the callback for every point of the line from (x1, y1) to (x2, y2)
// but the last, in the order a line would paint them.
BOOL LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC callback, LPARAM data);

// The handle forms of the measuring calls the code uses.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size);

// Single-byte text (code page 1252) to Qt text and back.
[[nodiscard]] QString TextFromCp1252(const char* text, int count);
[[nodiscard]] QByteArray TextToCp1252(const QString& text);

// The font families the font list offers (EnumFontFamilies of the platform):
// the faces of the font table, then the installed families, each once.
using FONTENUMPROC = int (*)(const LOGFONT* logFont, const TEXTMETRIC* metrics, DWORD fontType,
                             LPARAM data);
int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC callback, LPARAM data);
