#pragma once
// The drawing layer's fast paths and caches, and the switch that turns them
// off. Every fast path draws exactly the pixels of the general path it
// stands in for; the general paths stay selectable so that tests can render
// the same page both ways and compare.

#include <functional>

namespace gdi {

enum FastPath : unsigned {
    kFastBlit = 1u << 0,      // block transfers: row loops instead of the per-pixel stretch
    kFastFonts = 1u << 1,     // device fonts, metrics and advances kept by logical font
    kFastTextFit = 1u << 2,   // a text's fitted size kept until what it depends on changes
    kFastPictures = 1u << 3,  // decoded pictures and metafile bytes kept by path, size and time
    kFastPageBitmap = 1u << 4, // the view's page bitmap kept while its size stays
    kFastClientSurface = 1u << 5, // a shown window's client picture read from its backing store
    kFastTextRuns = 1u << 6,  // the pixels of a text drawn before at the same place within a pixel, kept
    kFastGradients = 1u << 7, // an element's graded fill picture kept by its size, place and shading
    kFastSpans = 1u << 8,     // region fills a row run at a time instead of a raster operation per pixel
    kFastScanConversion = 1u << 9, // a polygon's rows try only the edges that cross them, not every edge
    kFastCoverage = 1u << 10, // a polygon's covered pixels kept by its exact points, rule and rows
    kFastHeadlines = 1u << 11, // a headline's warped outline kept by its text, font, mapping and curves
    kFastPageRepaint = 1u << 12, // a full redraw repaints only the page when nothing around it changed
    kFastFaces = 1u << 13,   // a font of a new height measured by its face's font made before, set to that size
    kFastSweeps = 1u << 14,  // a pie's or chord's row cut where its radials or chord cross it, not tested per pixel
    kFastPageInWindow = 1u << 15, // the view's page drawn straight into the window's picture where it shows whole
    kFastPathFills = 1u << 16, // a filled path's covered pixels kept by its points as recorded, curves not flattened again
    kFastHeadlineCurves = 1u << 17, // a headline's edge curves kept while its shape, frame and mapping stay
    kFastJpegRows = 1u << 18, // a colour photo decoded straight into 32-bit rows, not through Qt's 24-bit rows
    kFastShownPart = 1u << 19, // a page larger than the window drawn where it shows, the rest as it comes into view
    kFastAll = ~0u,
};

// Which fast paths are on (all by default).
[[nodiscard]] unsigned FastPaths();
[[nodiscard]] inline bool UseFast(FastPath path) { return (FastPaths() & path) != 0; }
void SetFastPaths(unsigned mask);

// Empties every drawing cache (fonts, fitted texts, pictures): the next
// render starts cold. Caches above this layer register their clearing here.
void ClearDrawingCaches();
void RegisterDrawingCache(std::function<void()> clear);

// Puts the fast paths back as they were when a scope ends.
class ScopedFastPaths {
public:
    explicit ScopedFastPaths(unsigned mask) : m_saved(FastPaths()) { SetFastPaths(mask); }
    ~ScopedFastPaths() { SetFastPaths(m_saved); }
    ScopedFastPaths(const ScopedFastPaths&) = delete;
    ScopedFastPaths& operator=(const ScopedFastPaths&) = delete;

private:
    unsigned m_saved;
};

} // namespace gdi
