// Text output and measuring of the device context: fonts through the face
// table, the reference point by the text alignment, the background box of
// opaque text, justification, rotation by escapement, text into paths, and
// the multi-line formatting of DrawText.

#include "CDC.h"
#include "DcState.h"
#include "FastPaths.h"
#include "GdiPath.h"
#include "LruCache.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Code page 1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

int Length(LPCSTR text, int count)
{
    if (!text)
        return 0;
    return count < 0 ? int(std::strlen(text)) : count;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

QString TextFromCp1252(const char* text, int count)
{
    const int n = Length(text, count);
    QString out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

QByteArray TextToCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == u && u != 0xFFFD)
                mapped = char(0x80 + i);
        out.append(mapped);
    }
    return out;
}

namespace {

// Outlines kept a font (the headlines' texts and their letters).
constexpr size_t kMostGlyphPaths = 1024;

// A device font with its metrics and the advances of the characters
// measured so far. Kept by logical font and scale while the font cache is on;
// made afresh for every call when it is off.
// An outline face's font as the font configuration set it up for one
// logical font, and whether it is of fixed pitch: the measures of the same
// logical font at any other height are those of a copy set to that pixel
// size (the same face, hinting, emboldening and slant), got without asking
// the font configuration again.
struct FaceMeasures {
    // The face's font at a pixel size, made once.
    [[nodiscard]] const QRawFont& At(int pixelSize)
    {
        if (const auto found = sizes.find(pixelSize); found != sizes.end())
            return found->second;
        if (sizes.size() >= kMostSizes)
            sizes.clear();
        QRawFont sized = raw;
        sized.setPixelSize(pixelSize);
        return sizes.emplace(pixelSize, sized).first->second;
    }

    static constexpr size_t kMostSizes = 256;
    QRawFont raw;
    bool fixedPitch = false;
    std::unordered_map<int, QRawFont> sizes;
};

struct DeviceText {
    explicit DeviceText(const QFont& f) : pixelSize(f.pixelSize()), made(std::in_place, f)
    {
        ascent = std::round(made->metrics.ascent());
        descent = std::round(made->metrics.descent());
    }

    // The font f measured by the face's copy at f's pixel size.
    DeviceText(const QFont& f, FaceMeasures& face)
        : pixelSize(f.pixelSize()), raw(face.At(f.pixelSize())), made(std::in_place, f)
    {
        FromFace(face);
    }

    // A logical font of a pixel size measured by the face's copy at that
    // size; its own font is set up when first asked for (to draw, or to
    // measure what the face does not answer).
    DeviceText(const LOGFONT& lf, double ys, double xs, int pixels, FaceMeasures& face)
        : logFont(lf), yScale(ys), xScale(xs), pixelSize(pixels), raw(face.At(pixels))
    {
        FromFace(face);
    }

    [[nodiscard]] const QFont& Font() { return Made().font; }
    [[nodiscard]] const QFontMetricsF& Metrics() { return Made().metrics; }

    [[nodiscard]] double Advance(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= 256)
            return Metrics().horizontalAdvance(c);
        if (!known[u]) {
            advances[u] = OwnAdvance(c);
            known[u] = true;
        }
        return advances[u];
    }

    // The whole-font measures GetTextMetrics reports, found once.
    void Measures(double& leading, double& average, double& widest)
    {
        if (!measured) {
            measuredLeading = raw.isValid() ? raw.leading() : Metrics().leading();
            measuredAverage = raw.isValid() ? raw.averageCharWidth() : Metrics().averageCharWidth();
            measuredWidest = raw.isValid() ? raw.maxCharWidth() : Metrics().maxWidth();
            measured = true;
        }
        leading = measuredLeading;
        average = measuredAverage;
        widest = measuredWidest;
    }

    [[nodiscard]] bool FixedPitch()
    {
        if (fixedPitch < 0)
            fixedPitch = QFontInfo(Font()).fixedPitch() ? 1 : 0;
        return fixedPitch != 0;
    }

    // The advance of a character of the face; one the face has no glyph for
    // (another font stands in) and a combining mark are measured as a
    // font's.
    [[nodiscard]] double OwnAdvance(QChar c)
    {
        if (!raw.isValid() || c.category() == QChar::Mark_NonSpacing)
            return Metrics().horizontalAdvance(c);
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(c));
        if (glyphs.size() != 1 || glyphs[0] == 0)
            return Metrics().horizontalAdvance(c);
        const QList<QPointF> advance = raw.advancesForGlyphIndexes(glyphs);
        return advance.size() == 1 ? advance[0].x() : Metrics().horizontalAdvance(c);
    }

    // The outlines of a text placed at a point, as QPainterPath::addText
    // gives them; kept for the texts asked for again when keep is set.
    [[nodiscard]] QPainterPath GlyphPath(QPointF at, const QString& text, bool keep)
    {
        if (!keep) {
            QPainterPath path;
            path.addText(at, Font(), text);
            return path;
        }
        QString key = text;
        key.append(QChar(0));
        const double xy[2] = {at.x(), at.y()};
        constexpr int kChars = int(2 * sizeof(double) / sizeof(QChar));
        key.append(QString(reinterpret_cast<const QChar*>(xy), kChars));
        if (const QPainterPath* found = glyphPaths.Find(key))
            return *found;
        QPainterPath path;
        path.addText(at, Font(), text);
        glyphPaths.Insert(key, path, 1);
        return path;
    }

    // The logical font and scales its own font is set up from when it is
    // not set up yet.
    LOGFONT logFont;
    double yScale = 0;
    double xScale = 0;
    // The pixel size of its own font.
    int pixelSize = 0;
    // The face's font at this pixel size when it measures, instead of the
    // font itself.
    QRawFont raw;
    // The font's own number among those the cache made, never used again;
    // 0 for one made for a single call.
    unsigned long long serial = 0;
    // The outlines of the texts asked for most recently.
    gdi::LruCache<QString, QPainterPath> glyphPaths{kMostGlyphPaths};
    double ascent = 0;
    double descent = 0;
    int fixedPitch = -1;
    bool measured = false;
    double measuredLeading = 0;
    double measuredAverage = 0;
    double measuredWidest = 0;
    std::array<double, 256> advances{};
    std::bitset<256> known;

private:
    struct OwnFont {
        explicit OwnFont(const QFont& f) : font(f), metrics(font) {}
        QFont font;
        QFontMetricsF metrics;
    };

    void FromFace(const FaceMeasures& face)
    {
        ascent = std::round(raw.ascent());
        descent = std::round(raw.descent());
        fixedPitch = face.fixedPitch ? 1 : 0;
    }

    OwnFont& Made()
    {
        if (!made)
            made.emplace(MakeScaledFont(logFont, yScale, xScale));
        return *made;
    }

    std::optional<OwnFont> made;
};

// The horizontal scale, which a font with a width of its own depends on.
double WidthScale(const gdi::DcState& s)
{
    if (s.font.lfWidth == 0 || s.windowExt.cx == 0)
        return 0;
    return double(s.viewportExt.cx) / s.windowExt.cx;
}

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// A logical font and the scales, as a key of the font caches. Scales are
// the same when their bits are.
struct FontKey {
    FontKey(const LOGFONT& lf, double ys, double xs) : font(lf), yScale(ys), xScale(xs) {}

    bool operator==(const FontKey& o) const
    {
        return SameFont(font, o.font) && std::memcmp(&yScale, &o.yScale, sizeof yScale) == 0 &&
               std::memcmp(&xScale, &o.xScale, sizeof xScale) == 0;
    }

    LOGFONT font;
    double yScale;
    double xScale;
};

struct FontKeyHash {
    size_t operator()(const FontKey& k) const
    {
        const LOGFONT& lf = k.font;
        size_t h = std::hash<std::string_view>()(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
        const auto mix = [&h](unsigned long long v) { h ^= size_t(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix((unsigned long long)(unsigned(lf.lfHeight)) << 32 | unsigned(lf.lfWidth));
        mix((unsigned long long)(unsigned(lf.lfEscapement)) << 32 | unsigned(lf.lfOrientation));
        mix((unsigned long long)(unsigned(lf.lfWeight)) << 32 | unsigned(lf.lfItalic) | unsigned(lf.lfUnderline) << 8 |
            unsigned(lf.lfStrikeOut) << 16 | unsigned(lf.lfCharSet) << 24);
        mix(unsigned(lf.lfOutPrecision) | unsigned(lf.lfClipPrecision) << 8 | unsigned(lf.lfQuality) << 16 |
            unsigned(lf.lfPitchAndFamily) << 24);
        unsigned long long bits[2];
        std::memcpy(&bits[0], &k.yScale, sizeof bits[0]);
        std::memcpy(&bits[1], &k.xScale, sizeof bits[1]);
        mix(bits[0]);
        mix(bits[1]);
        return h;
    }
};

std::shared_ptr<DeviceText> FindDeviceText(const gdi::DcState& s, double yScale);

// No page uses more than a few dozen fonts; past this many the fonts used
// least recently go.
constexpr size_t kMostFonts = 4096;

using FontCache = gdi::LruCache<FontKey, std::shared_ptr<DeviceText>, FontKeyHash>;

FontCache& Fonts()
{
    static gdi::DrawingCache<FontKey, std::shared_ptr<DeviceText>, FontKeyHash> cache(kMostFonts);
    return cache;
}

// The pixels a text covers when drawn at a place within a pixel, as
// one-pixel-high rows relative to a corner; none when the text did not fit
// the picture it was drawn on to find them.
struct Run {
    bool valid = false;
    int drawnAlone = 0; // times drawn the general way while its pixels were not found yet
    std::vector<QRect> rows;
    QRect box; // the rows' bounding box
};

// The kept text pixels of every font, by font, text and place, bounded in
// memory; the least recently drawn go first.
constexpr size_t kMostRunBytes = size_t(64) << 20;

using RunCache = gdi::LruCache<std::string, Run>;

RunCache& Runs()
{
    static gdi::DrawingCache<std::string, Run> cache(kMostRunBytes);
    return cache;
}

// The fonts asked for last: a text's layout goes back and forth between a
// few (its measuring font, its device font, the font of its lines), and asks
// for each again and again.
struct LastFont {
    FontKey key{LOGFONT{}, 0, 0};
    std::shared_ptr<DeviceText> text;
};

struct LastFonts {
    static constexpr int kCount = 8;
    LastFont fonts[kCount];
    int next = 0; // the one to give way to the next font asked for
};

LastFonts& Last()
{
    static LastFonts last;
    static const bool registered = (gdi::RegisterDrawingCache([] {
                                        for (LastFont& f : Last().fonts)
                                            f.text.reset();
                                    }),
                                    true);
    (void)registered;
    return last;
}

std::shared_ptr<DeviceText> MakeDeviceText(const gdi::DcState& s, double yScale)
{
    const double xScale = WidthScale(s);
    if (!gdi::UseFast(gdi::kFastFonts))
        return std::make_shared<DeviceText>(MakeScaledFont(s.font, yScale, xScale));
    const FontKey key(s.font, yScale, xScale);
    LastFonts& recent = Last();
    for (const LastFont& last : recent.fonts) {
        if (last.text && last.key == key)
            return last.text;
    }
    LastFont& last = recent.fonts[recent.next];
    recent.next = (recent.next + 1) % LastFonts::kCount;
    last.text = FindDeviceText(s, yScale);
    last.key = key;
    return last.text;
}

// The outline faces measured so far, by logical font without its height.
// Like the font configuration's own fonts they stay for the process: they
// hold no drawing, only what the font configuration would answer again.
constexpr size_t kMostFaces = 256;

gdi::LruCache<FontKey, std::shared_ptr<FaceMeasures>, FontKeyHash>& Faces()
{
    static gdi::LruCache<FontKey, std::shared_ptr<FaceMeasures>, FontKeyHash> cache(kMostFaces);
    return cache;
}

// A device font of a logical font: measured by a copy of its face's font
// when one of another height was made before, else set up by the font
// configuration (and its face kept when it is an outline one). A font of a
// width of its own is stretched against its own average, so it is always
// set up afresh.
std::shared_ptr<DeviceText> MakeFaceText(const LOGFONT& lf, double yScale, double xScale)
{
    if (lf.lfWidth != 0)
        return std::make_shared<DeviceText>(MakeScaledFont(lf, yScale, xScale));
    LOGFONT any = lf;
    any.lfHeight = 0;
    const FontKey key(any, 0, 0);
    auto& faces = Faces();
    if (const std::shared_ptr<FaceMeasures>* face = faces.Find(key)) {
        // A character height gives the pixel size without the font.
        if (const int pixels = ScaledCharacterPixels(lf, yScale); pixels > 0)
            return std::make_shared<DeviceText>(lf, yScale, xScale, pixels, **face);
        return std::make_shared<DeviceText>(MakeScaledFont(lf, yScale, xScale), **face);
    }
    const QFont font = MakeScaledFont(lf, yScale, xScale);
    auto made = std::make_shared<DeviceText>(font);
    auto fresh = std::make_shared<FaceMeasures>();
    fresh->raw = QRawFont::fromFont(font);
    const bool outline = fresh->raw.isValid() &&
                         (!fresh->raw.fontTable("glyf").isEmpty() || !fresh->raw.fontTable("CFF ").isEmpty());
    if (outline) {
        fresh->fixedPitch = made->FixedPitch();
        faces.Insert(key, fresh, 1);
    }
    return made;
}

std::shared_ptr<DeviceText> FindDeviceText(const gdi::DcState& s, double yScale)
{
    FontCache& cache = Fonts();
    const double xScale = WidthScale(s);
    const FontKey key(s.font, yScale, xScale);
    if (const std::shared_ptr<DeviceText>* found = cache.Find(key))
        return *found;
    auto made = gdi::UseFast(gdi::kFastFaces) ? MakeFaceText(s.font, yScale, xScale)
                                               : std::make_shared<DeviceText>(MakeScaledFont(s.font, yScale, xScale));
    static unsigned long long madeSoFar = 0;
    made->serial = ++madeSoFar;
    cache.Insert(key, made, 1);
    return made;
}

// The x positions (device units, from the reference point) of each character
// and the total advance, with character extra, justification and given widths.
// Without a position list only the total is worked out.
double CharPositions(const QString& text, DeviceText& dt, const gdi::DcState& s, double xScale, const int* widths,
                     std::vector<double>* positions)
{
    if (positions)
        positions->reserve(size_t(text.size()));
    double x = 0;
    int breaksLeft = s.breakCount;
    double extraLeft = s.breakExtra * std::abs(xScale);
    for (int i = 0; i < text.size(); ++i) {
        if (positions)
            positions->push_back(x);
        if (widths) {
            x += widths[i] * std::abs(xScale);
            continue;
        }
        x += dt.Advance(text[i]) + s.charExtra * std::abs(xScale);
        if (text[i] == QLatin1Char(' ') && breaksLeft > 0) {
            // The platform spreads the extra as evenly as whole pixels allow.
            const double share = std::floor(extraLeft / breaksLeft);
            const double add = breaksLeft == 1 ? extraLeft : share;
            x += add;
            extraLeft -= add;
            --breaksLeft;
        }
    }
    return x;
}

bool NeedsPerCharacter(const gdi::DcState& s, const int* widths)
{
    return widths || s.charExtra != 0 || (s.breakCount > 0 && s.breakExtra != 0);
}

} // namespace

CTextMeasure::CTextMeasure(const CDC& dc)
{
    const gdi::DcState& s = *dc.m_state;
    // Break characters without extra space to spread measure as any other.
    m_exact = dc.m_hDC != nullptr && (s.breakCount <= 0 || s.breakExtra == 0);
    if (!m_exact)
        return;
    m_font = MakeDeviceText(s, dc.ScaleY());
    m_xScale = dc.ScaleX();
    m_extra = s.charExtra * std::abs(m_xScale);
}

CTextMeasure::~CTextMeasure() = default;

double CTextMeasure::FirstStep(unsigned char byte)
{
    const QChar one = byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
    m_steps[byte] = static_cast<DeviceText*>(m_font.get())->Advance(one) + m_extra;
    m_known[byte] = true;
    return m_steps[byte];
}

namespace {

// The painter's largest glyph drawn from a picture of it (pixels).
constexpr int kLargestKeptGlyph = 64;

// A clear picture the texts of larger glyphs are drawn on at the target's own
// places, only ever as large as the largest target: it is cleared again
// wherever a text was drawn on it.
QImage& Scratch(QSize atLeast)
{
    static QImage scratch;
    static const bool registered = (gdi::RegisterDrawingCache([] { scratch = QImage(); }), true);
    (void)registered;
    if (scratch.width() < atLeast.width() || scratch.height() < atLeast.height()) {
        scratch = QImage(std::max(scratch.width(), atLeast.width()), std::max(scratch.height(), atLeast.height()),
                         QImage::Format_ARGB32_Premultiplied);
        scratch.fill(0);
    }
    return scratch;
}

// Draws a text kept as the pixels it covers. The text is drawn once onto a
// clear picture, its pixels found in a box around it and then set in the
// text colour wherever the clip lets them through. Glyphs the painter draws
// from its pictures of them (up to 64 pixels) are drawn in a picture of the
// box whose corner lies a whole number of pixels from the target's origin,
// with the painter at the same point within a pixel as on the target, and
// are kept for any place at that point within a pixel. Larger glyphs are
// filled as outlines, whose pixels change as the place moves: they are drawn
// with the target's own placing (place) on a picture of the target's size,
// and kept for that place only. False when the text cannot be drawn this way
// (the general drawing then does it).
bool DrawKeptRun(QImage& image, const QRegion& clip, DeviceText& dt, const QString& text, QPointF ref, double dx,
                 double baseline, double advance, COLORREF colour, const QTransform& place)
{
    const int em = std::max(1, dt.pixelSize);
    const bool large = em > kLargestKeptGlyph;
    // The painter's largest glyph drawn from a picture can be changed only
    // through the environment, read once.
    static const bool ownGlyphSize = qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE");
    if (ownGlyphSize)
        return false;
    // Underlines and strike-outs are filled rectangles placed the same way.
    if (dt.Font().underline() || dt.Font().strikeOut())
        return false;
    const int margin = em + 4;
    const double left = ref.x() + dx;
    const double top = ref.y() + baseline - dt.ascent;
    if (!std::isfinite(left) || !std::isfinite(top) || std::abs(left) > 1e6 || std::abs(top) > 1e6)
        return false;
    const int ox = int(std::floor(left)) - margin;
    const int oy = int(std::floor(top)) - margin;
    QRect area(ox, oy, int(std::ceil(std::max(advance, 0.0))) + 2 * margin + 2,
               int(std::ceil(dt.ascent + dt.descent)) + 2 * margin + 2);
    const QPointF within(ref.x() - ox, ref.y() - oy);
    if (large) {
        // Drawn at the target's own places: only the part of the box on the
        // target is looked at, and ink may reach the target's edges.
        area &= image.rect();
        if (area.isEmpty())
            return false;
    } else if (within.x() + ox != ref.x() || ref.x() - within.x() != ox || within.y() + oy != ref.y() ||
               ref.y() - within.y() != oy) {
        // The place relative to the corner must be the exact difference.
        return false;
    }
    // Kept by font, text and place; a font made for one call keeps nothing,
    // and the general drawing is then the quicker.
    if (dt.serial == 0)
        return false;
    const int w = area.width();
    const int h = area.height();
    const double at[4] = {large ? ref.x() : within.x(), large ? ref.y() : within.y(), dx, baseline};
    // A large text's pixels hold for its place on a target of this size.
    const int sized[3] = {large ? 1 : 0, large ? image.width() : 0, large ? image.height() : 0};
    std::string key(reinterpret_cast<const char*>(&dt.serial), sizeof dt.serial);
    key.append(reinterpret_cast<const char*>(sized), sizeof sized);
    key.append(reinterpret_cast<const char*>(at), sizeof at);
    key.append(reinterpret_cast<const char*>(text.constData()), size_t(text.size()) * sizeof(QChar));
    const size_t keyCost = key.size() + 64;
    Run* found = Runs().Find(key);
    // A text's pixels are found the third time it is drawn at a place:
    // finding them costs more than drawing the text, and a page drawn once
    // (a card just opened) draws a shadowed text twice, its shadow and
    // itself at the same point within a pixel.
    constexpr int kDrawnBeforeKept = 2;
    if (found == nullptr) {
        Run seen;
        seen.drawnAlone = 1;
        Runs().Insert(key, std::move(seen), keyCost);
        return false;
    }
    if (found->drawnAlone > 0 && found->drawnAlone < kDrawnBeforeKept) {
        ++found->drawnAlone;
        return false;
    }
    Run made;
    if (found->drawnAlone > 0) {
        Run& run = made;
        QImage box;
        QImage* picture = nullptr;
        QPoint corner;
        if (large) {
            picture = &Scratch(image.size());
            corner = area.topLeft();
        } else {
            box = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
            box.fill(0);
            picture = &box;
        }
        {
            QPainter mp(picture);
            mp.setRenderHint(QPainter::Antialiasing, false);
            mp.setRenderHint(QPainter::TextAntialiasing, false);
            if (large) {
                // Only the box is drawn (the clip leaves the pixels within it
                // as they are), so that the picture stays clear outside it.
                mp.setClipRect(area);
                mp.setTransform(place);
            } else {
                QTransform t;
                t.translate(within.x(), within.y());
                mp.setTransform(t);
            }
            mp.setFont(dt.Font());
            mp.setPen(Qt::black);
            mp.drawText(QPointF(dx, baseline), text);
        }
        // The box's edges past which ink may have gone (not the target's own).
        const bool openLeft = large && area.left() == 0, openTop = large && area.top() == 0;
        const bool openRight = large && area.right() == image.width() - 1;
        const bool openBottom = large && area.bottom() == image.height() - 1;
        run.valid = true;
        const auto inked = [](QRgb v) { return qAlpha(v) != 0; };
        int left = w;
        int right = -1;
        int top = h;
        int bottom = -1;
        for (int yy = 0; yy < h && run.valid; ++yy) {
            const auto* row = reinterpret_cast<const QRgb*>(picture->constScanLine(corner.y() + yy)) + corner.x();
            const QRgb* at = std::find_if(row, row + w, inked);
            while (at != row + w) {
                const QRgb* end = std::find_if_not(at, row + w, inked);
                const int start = int(at - row);
                const int xx = int(end - row);
                // Ink on the edge may have gone past it: not kept.
                if ((start == 0 && !openLeft) || (xx == w && !openRight) || (yy == 0 && !openTop) ||
                    (yy == h - 1 && !openBottom)) {
                    run.valid = false;
                    break;
                }
                run.rows.emplace_back(start, yy, xx - start, 1);
                left = std::min(left, start);
                right = std::max(right, xx - 1);
                top = std::min(top, yy);
                bottom = std::max(bottom, yy);
                at = std::find_if(end, row + w, inked);
            }
        }
        if (right >= left)
            run.box = QRect(QPoint(left, top), QPoint(right, bottom));
        if (large) {
            for (int yy = 0; yy < h; ++yy) {
                auto* row = reinterpret_cast<QRgb*>(picture->scanLine(corner.y() + yy)) + corner.x();
                std::fill(row, row + w, 0u);
            }
        }
        if (!run.valid)
            run.rows.clear();
        const size_t cost = run.rows.size() * sizeof(QRect) + keyCost;
        found = cost <= kMostRunBytes ? Runs().Insert(key, std::move(made), cost) : &made;
    }
    if (!found->valid)
        return false;
    const QRgb pixel = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto set = [&](const QRect& c) {
        auto* drow = reinterpret_cast<QRgb*>(bits + c.top() * stride);
        std::fill(drow + c.left(), drow + c.right() + 1, pixel);
    };
    const QRect box = found->box.translated(area.topLeft());
    // A text inside a clip of one rectangle (the common case) is set row by
    // row as it stands.
    if (clip.rectCount() == 1 && clip.boundingRect().contains(box)) {
        for (const QRect& r0 : found->rows)
            set(r0.translated(area.topLeft()));
        return true;
    }
    const QRect bounds = clip.boundingRect();
    for (const QRect& part : clip) {
        if (!part.intersects(box))
            continue;
        for (const QRect& r0 : found->rows) {
            const QRect r = r0.translated(area.topLeft());
            if (!bounds.intersects(r))
                continue;
            const QRect c = r & part;
            if (!c.isEmpty())
                set(c);
        }
    }
    return true;
}

} // namespace

BOOL CDC::DrawTextRun(int x, int y, const QString& text, const int* widths, UINT options, LPCRECT rect)
{
    if (!m_hDC)
        return FALSE;
    gdi::DcState& s = *m_state;
    const bool updateCp = (s.textAlign & TA_UPDATECP) != 0;
    if (updateCp) {
        x = s.position.x;
        y = s.position.y;
    }
    const std::shared_ptr<DeviceText> shared = MakeDeviceText(s, ScaleY());
    DeviceText& dt = *shared;
    std::vector<double> pos;
    const double advance = CharPositions(text, dt, s, ScaleX(), widths, &pos);

    const double angle = s.font.lfEscapement / 10.0;
    const QPointF ref = ToDevice(x, y);
    double dx = 0;
    const UINT h = s.textAlign & (TA_CENTER | TA_RIGHT);
    if (h == TA_CENTER)
        dx = -advance / 2.0;
    else if (h == TA_RIGHT)
        dx = -advance;
    double baseline = dt.ascent; // TA_TOP
    const UINT v = s.textAlign & (TA_BASELINE | TA_BOTTOM);
    if (v == TA_BASELINE)
        baseline = 0;
    else if (v == TA_BOTTOM)
        baseline = -dt.descent;

    QTransform place;
    place.translate(ref.x(), ref.y());
    place.rotate(-angle);

    if (updateCp) {
        // The current position moves along the baseline by the advance.
        const double a = angle * M_PI / 180.0;
        const double ax = (h == TA_RIGHT ? -advance : advance);
        const QPointF end(ref.x() + ax * std::cos(a), ref.y() - ax * std::sin(a));
        POINT lp{LONG(std::lround(end.x())), LONG(std::lround(end.y()))};
        DPtoLP(&lp, 1);
        if (h != TA_CENTER)
            s.position = CPoint(lp);
    }

    if (m_path && m_path->IsOpen()) {
        QPainterPath glyphs;
        if (NeedsPerCharacter(s, widths)) {
            for (int i = 0; i < text.size(); ++i)
                glyphs.addText(QPointF(dx + pos[size_t(i)], baseline), dt.Font(), QString(text[i]));
        } else {
            glyphs = dt.GlyphPath(QPointF(dx, baseline), text, gdi::UseFast(gdi::kFastFonts));
        }
        m_path->AddPath(place.map(glyphs));
        return TRUE;
    }

    QImage* image = GetImage();
    const bool perCharacter = NeedsPerCharacter(s, widths);
    // The pieces placed apart: with justification alone only the breaks
    // move what follows them, so each word with the break after it is drawn
    // at its first character's place, its characters at their advances from
    // there as in any text; else every character is placed on its own.
    struct Piece {
        int start;
        int length;
    };
    std::vector<Piece> pieces;
    if (perCharacter) {
        const bool byWords = !widths && s.charExtra == 0;
        for (int i = 0; i < text.size();) {
            int end = i + 1;
            if (byWords) {
                while (end < text.size() && text[end - 1] != QLatin1Char(' '))
                    ++end;
            }
            pieces.push_back({i, end - i});
            i = end;
        }
    }
    auto pieceAdvance = [&](const Piece& piece) {
        const size_t last = size_t(piece.start + piece.length - 1);
        return pos[last] - pos[size_t(piece.start)] + dt.Advance(text[int(last)]);
    };
    // Pieces drawn one by one that the kept pixels have drawn already; each
    // piece's pixels are set in the one text colour, so which of them are
    // drawn which way does not change the picture.
    std::vector<char> kept;
    if (image && options == 0 && !rect && s.bkMode != OPAQUE && place.type() <= QTransform::TxTranslate &&
        image->format() == QImage::Format_RGB32 && gdi::UseFast(gdi::kFastTextRuns)) {
        const QRegion clip = DeviceClip();
        if (!perCharacter) {
            if (DrawKeptRun(*image, clip, dt, text, ref, dx, baseline, advance, s.textColour, place))
                return TRUE;
        } else {
            kept.assign(pieces.size(), 0);
            bool all = true;
            for (size_t k = 0; k < pieces.size(); ++k) {
                const Piece& piece = pieces[k];
                kept[k] = DrawKeptRun(*image, clip, dt, text.mid(piece.start, piece.length), ref,
                                      dx + pos[size_t(piece.start)], baseline, pieceAdvance(piece), s.textColour,
                                      place)
                              ? 1
                              : 0;
                all = all && kept[k];
            }
            if (all)
                return TRUE;
        }
    }
    std::unique_ptr<QPainter> own;
    QPainter* p = m_painter;
    if (image) {
        own = std::make_unique<QPainter>(image);
        p = own.get();
    }
    if (!p)
        return FALSE;
    if (image) {
        p->save();
        p->setClipRegion(DeviceClip());
    } else {
        SavePainter(*p);
    }
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, false);
    const QRect optRect = rect ? QRect(ToDevicePoint(rect->left, rect->top),
                                       ToDevicePoint(rect->right, rect->bottom) - QPoint(1, 1))
                               : QRect();
    if ((options & ETO_OPAQUE) && rect)
        p->fillRect(optRect.normalized(), ToQColor(s.bkColour));
    if ((options & ETO_CLIPPED) && rect)
        p->setClipRect(optRect.normalized(), Qt::IntersectClip);
    p->setTransform(place, true);
    if (s.bkMode == OPAQUE && !(options & ETO_OPAQUE))
        p->fillRect(QRectF(dx, baseline - dt.ascent, advance, dt.ascent + dt.descent), ToQColor(s.bkColour));
    p->setFont(dt.Font());
    p->setPen(ToQColor(s.textColour));
    if (perCharacter) {
        for (size_t k = 0; k < pieces.size(); ++k)
            if (kept.empty() || !kept[k])
                p->drawText(QPointF(dx + pos[size_t(pieces[k].start)], baseline),
                            text.mid(pieces[k].start, pieces[k].length));
    } else {
        p->drawText(QPointF(dx, baseline), text);
    }
    p->restore();
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count)
{
    return DrawTextRun(x, y, TextFromCp1252(text, count), nullptr, 0, nullptr);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text)
{
    return TextOut(x, y, text, -1);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, text, text.GetLength());
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(LPCSTR(text), text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(LPCSTR(text), text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const int* widths)
{
    return DrawTextRun(x, y, TextFromCp1252(text, int(count)), widths, options, rect);
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const
{
    const QString s = TextFromCp1252(text, count);
    const std::shared_ptr<DeviceText> shared = MakeDeviceText(*m_state, ScaleY());
    DeviceText& dt = *shared;
    const double advance = CharPositions(s, dt, *m_state, ScaleX(), nullptr, nullptr);
    const double w = advance / std::abs(ScaleX());
    const double h = (dt.ascent + dt.descent) / std::abs(ScaleY());
    return CSize(int(std::lround(w)), int(std::lround(h)));
}

CSize CDC::GetTextExtent(LPCSTR text) const
{
    return GetTextExtent(text, -1);
}

CSize CDC::GetOutputTextExtent(LPCSTR text, int count) const
{
    return GetTextExtent(text, count);
}

namespace {

void PutHeights(const DeviceText& dt, double ys, TEXTMETRIC& tm)
{
    tm = TEXTMETRIC();
    tm.tmAscent = LONG(std::lround(dt.ascent / ys));
    tm.tmDescent = LONG(std::lround(dt.descent / ys));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - LONG(std::lround(dt.pixelSize / ys)));
}

} // namespace

BOOL CDC::GetTextHeights(LPTEXTMETRIC tm) const
{
    if (!tm)
        return FALSE;
    PutHeights(*MakeDeviceText(*m_state, ScaleY()), std::abs(ScaleY()), *tm);
    return TRUE;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    if (!tm)
        return FALSE;
    const gdi::DcState& s = *m_state;
    const std::shared_ptr<DeviceText> shared = MakeDeviceText(s, ScaleY());
    DeviceText& dt = *shared;
    const double ys = std::abs(ScaleY()), xs = std::abs(ScaleX());
    PutHeights(dt, ys, *tm);
    double leading = 0, average = 0, widest = 0;
    dt.Measures(leading, average, widest);
    tm->tmExternalLeading = LONG(std::lround(std::max(0.0, leading) / ys));
    tm->tmAveCharWidth = LONG(std::lround(average / xs));
    tm->tmMaxCharWidth = LONG(std::lround(widest / xs));
    tm->tmWeight = s.font.lfWeight ? s.font.lfWeight : FW_NORMAL;
    tm->tmItalic = s.font.lfItalic;
    tm->tmUnderlined = s.font.lfUnderline;
    tm->tmStruckOut = s.font.lfStrikeOut;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    // The fixed-pitch bit of the platform is set for variable-pitch fonts;
    // every face here is an outline (TrueType) face.
    const bool fixed = dt.FixedPitch();
    tm->tmPitchAndFamily = BYTE((fixed ? 0 : 1) | 0x02 | 0x04 | (s.font.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = s.font.lfCharSet;
    tm->tmDigitizedAspectX = m_dpiX;
    tm->tmDigitizedAspectY = m_dpiY;
    return TRUE;
}

int CDC::GetTextFace(int count, LPSTR faceName) const
{
    const char* face = m_state->font.lfFaceName;
    const int n = int(std::strlen(face));
    if (!faceName || count <= 0)
        return n + 1;
    const int copy = std::min(n, count - 1);
    std::memcpy(faceName, face, size_t(copy));
    faceName[copy] = 0;
    return copy;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const
{
    if (!widths || last < first || last > 0xFF)
        return FALSE;
    const std::shared_ptr<DeviceText> shared = MakeDeviceText(*m_state, ScaleY());
    const QFontMetricsF& m = shared->Metrics();
    for (UINT c = first; c <= last; ++c) {
        const char b = char(c);
        const QString s = TextFromCp1252(&b, 1);
        widths[c - first] = int(std::lround(m.horizontalAdvance(s) / std::abs(ScaleX())));
    }
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !size)
        return FALSE;
    *size = dc->GetTextExtent(text, count);
    return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    return GetTextExtentPoint32(hdc, text, count, size);
}

// --- DrawText ---------------------------------------------------------------

namespace {

// Removes the mnemonic marks: "&&" is one ampersand, "&x" is x.
QByteArray StripPrefix(const QByteArray& text)
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == '&') {
            continue;
        }
        out.append(text[i]);
    }
    return out;
}

QList<QByteArray> SplitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    QByteArray current;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.append(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        current.append(c);
    }
    lines.append(current);
    return lines;
}

} // namespace

int CDC::DrawText(LPCSTR textIn, int count, LPRECT rect, UINT format)
{
    if (!m_hDC || !rect || !textIn)
        return 0;
    QByteArray text(textIn, Length(textIn, count));
    if (!(format & DT_NOPREFIX))
        text = StripPrefix(text);
    TEXTMETRIC tm;
    GetTextMetrics(&tm);
    if (format & DT_EXPANDTABS)
        text.replace('\t', QByteArray(8, ' '));
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int width = rect->right - rect->left;
    auto measure = [&](const QByteArray& s) { return GetTextExtent(s.constData(), int(s.size())).cx; };

    QList<QByteArray> lines;
    if (format & DT_SINGLELINE) {
        lines.append(text);
    } else {
        for (const QByteArray& para : SplitLines(text)) {
            if (!(format & DT_WORDBREAK)) {
                lines.append(para);
                continue;
            }
            // Break between words; a word wider than the rectangle stands alone.
            QByteArray line;
            int i = 0;
            bool any = false;
            while (i < para.size()) {
                int j = i;
                while (j < para.size() && para[j] == ' ')
                    ++j;
                int k = j;
                while (k < para.size() && para[k] != ' ')
                    ++k;
                const QByteArray candidate = line + para.mid(i, k - i);
                if (!line.isEmpty() && measure(candidate) > width) {
                    lines.append(line);
                    line = para.mid(j, k - j);
                } else {
                    line = candidate;
                }
                any = true;
                i = k;
            }
            while (line.endsWith(' '))
                line.chop(1);
            if (any || para.isEmpty())
                lines.append(line);
        }
    }

    int widest = 0;
    for (const QByteArray& l : lines)
        widest = std::max(widest, measure(l));
    const int total = lineHeight * int(lines.size());
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    const int saved = SaveDC();
    m_state->textAlign = TA_LEFT | TA_TOP;
    if (!(format & DT_NOCLIP))
        IntersectClipRect(rect);
    for (const QByteArray& l : lines) {
        const int w = measure(l);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        DrawTextRun(x, y, TextFromCp1252(l.constData(), int(l.size())), nullptr, 0, nullptr);
        y += lineHeight;
    }
    RestoreDC(saved);
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rect->top : total;
}

// --- Font enumeration -------------------------------------------------------

int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC callback, LPARAM data)
{
    if (!callback)
        return 0;
    QStringList names = FontTableFaceNames();
    for (QString f : QFontDatabase::families()) {
        // A family that several foundries supply is listed once per foundry
        // as "Family [foundry]": the user knows it by its family name, which
        // finds it as well.
        const qsizetype bracket = f.indexOf(QLatin1String(" ["));
        if (bracket > 0 && f.endsWith(QLatin1Char(']')))
            f.truncate(bracket);
        if (!names.contains(f, Qt::CaseInsensitive))
            names << f;
    }
    if (family) {
        const QString wanted = TextFromCp1252(family, -1);
        QStringList only;
        for (const QString& n : names)
            if (n.compare(wanted, Qt::CaseInsensitive) == 0)
                only << n;
        names = only;
    }
    int result = 1;
    CDC* dc = CDC::FromHandle(hdc);
    for (const QString& name : names) {
        LOGFONT lf;
        const QByteArray bytes = TextToCp1252(name);
        std::strncpy(lf.lfFaceName, bytes.constData(), LF_FACESIZE - 1);
        lf.lfWeight = FW_NORMAL;
        lf.lfHeight = 16;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfPitchAndFamily = VARIABLE_PITCH;
        TEXTMETRIC tm;
        if (dc) {
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = dc->SelectObject(&font);
            dc->GetTextMetrics(&tm);
            dc->SelectObject(old);
        }
        result = callback(&lf, &tm, TRUETYPE_FONTTYPE, data);
        if (result == 0)
            break;
    }
    return result;
}
