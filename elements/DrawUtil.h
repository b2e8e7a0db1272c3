#pragma once
// Free functions several subsystems share: a raster picture file drawn into a
// device context, 3-D frames, lines and filled boxes in the system colours,
// reading a text line from a file, replacing text inside a string, and the
// file tests. They keep no state of their own.

#include "CDC.h"
#include "CString.h"

class CFile;

// Draws a raster picture file stretched into the rectangle, turned upside
// down for any angle but 0; FALSE (and at most one warning a run) when the
// file cannot be loaded. A non-zero raster option tries the short load first.
BOOL DrawImageFile(CDC* dc, const RECT& rect, const CString& fileName, double angle, int rasterOption);

// A raised frame for style 1, a sunken one otherwise; styles 2 and 3 leave
// out the outer line.
void Draw3dFrame(CDC* dc, int style, const RECT& rect);
// One line with a solid pen of width 1; the end point is not painted.
void DrawLine(CDC* dc, const POINT& from, const POINT& to, COLORREF colour);
void DrawSunkenEdges(CDC* dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// penColour 1 means no outline; brushStyle 0 solid, 2 backward-diagonal
// hatch, any other value no fill.
void DrawFilledBox(CDC* dc, const RECT& rect, COLORREF penColour, COLORREF brushColour, int brushStyle,
                   int penWidth);

// One line of the file without its end: a carriage return and a line feed
// after it end the line, and so do a lone carriage return (the byte after
// it is kept for the next line) and a lone line feed.
CString ReadLine(CFile* file);

// The first occurrence (case-sensitive) of from in target replaced by to.
void ReplaceFirst(CString& target, LPCTSTR from, LPCTSTR to);
// Every occurrence, searching again from the start each round; to must not
// contain from.
void ReplaceAll(const CString& from, const CString& to, CString& target);

// TRUE when the path names something that is not a folder.
BOOL FileExists(const CString& path);
// Both accept every file.
BOOL IsValidFile(const CString& path);
BOOL IsValidClipartFile(const CString& path);
