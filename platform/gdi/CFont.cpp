#include "CFont.h"
#include "CDC.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct FaceEntry {
    const char* face;
    const char* family;
};

// Liberation was made metric-compatible with these faces, so text set on the
// original fonts measures the same here.
constexpr FaceEntry kFaceTable[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

void CopyFace(LOGFONT& lf, LPCSTR face)
{
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

// The cell height (ascent + descent) of a family at a pixel size of 1.
double CellPerEm(const QFont& font)
{
    QFont probe(font);
    probe.setPixelSize(1000);
    const QFontMetricsF m(probe);
    const double cell = m.ascent() + m.descent();
    return cell > 0 ? cell / 1000.0 : 1.0;
}

// A logical font's height brought to the device (pixels).
double ScaledHeight(const LOGFONT& lf, double yScale) { return lf.lfHeight * std::abs(yScale); }

// The pixel size of a font of a character height (pixels).
int EmPixels(double em) { return std::max(1, int(std::lround(em))); }

} // namespace

QString MapFaceToFamily(const QString& faceName)
{
    for (const FaceEntry& e : kFaceTable)
        if (faceName.compare(QLatin1String(e.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e.family);
    return faceName;
}

QStringList FontTableFaceNames()
{
    QStringList names;
    for (const FaceEntry& e : kFaceTable)
        names << QString::fromLatin1(e.face);
    return names;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    CopyFace(lf, faceName);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return FALSE;
    m_log = *logFont;
    m_log.lfFaceName[LF_FACESIZE - 1] = 0;
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize10, LPCSTR faceName, CDC* dc)
{
    // Without a device the screen's 96 pixels per inch.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    LOGFONT lf;
    lf.lfHeight = -int(std::lround(pointSize10 * dpi / 720.0));
    lf.lfWeight = FW_NORMAL;
    CopyFace(lf, faceName);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    if (!m_hObject || !logFont)
        return 0;
    *logFont = m_log;
    return int(sizeof(LOGFONT));
}

CFont* CFont::MakeStockFont(LPCSTR face, int height, BYTE pitch)
{
    auto* font = new CFont;
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = pitch;
    CopyFace(lf, face);
    font->CreateFontIndirect(&lf);
    return font;
}

QFont MakeDeviceFont(const LOGFONT& lf, double pixelHeight)
{
    QFont font(MapFaceToFamily(QString::fromLatin1(lf.lfFaceName)));
    if (lf.lfFaceName[0] == 0)
        font.setFamily(QStringLiteral("Liberation Sans"));
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH)
        font.setStyleHint(QFont::TypeWriter);
    font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    if (lf.lfWeight > 0 && lf.lfWeight != FW_NORMAL && lf.lfWeight != FW_BOLD)
        font.setWeight(QFont::Weight(std::clamp(int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    // Each character is drawn with its own glyph, as it is measured and as
    // the platform draws text: no shaping joins letters into ligatures.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferOutline | QFont::PreferNoShaping));
    font.setHintingPreference(QFont::PreferNoHinting);

    double h = pixelHeight;
    if (h == 0)
        h = 16; // the platform's default cell height
    font.setPixelSize(EmPixels(h < 0 ? -h : h / CellPerEm(font)));
    if (lf.lfWidth > 0) {
        // A given average width stretches the face against its own average.
        QFont probe(font);
        const double avg = QFontMetricsF(probe).averageCharWidth();
        if (avg > 0) {
            const double widthPx = lf.lfWidth;
            font.setStretch(std::clamp(int(std::lround(100.0 * widthPx / avg)), 1, 4000));
        }
    }
    return font;
}

QFont MakeScaledFont(const LOGFONT& lf, double yScale, double xScale)
{
    // The height follows the vertical factor and a given width the
    // horizontal one: text stretched sideways with its picture.
    LOGFONT scaled = lf;
    scaled.lfWidth = LONG(std::lround(lf.lfWidth * std::abs(xScale)));
    return MakeDeviceFont(scaled, ScaledHeight(lf, yScale));
}

int ScaledCharacterPixels(const LOGFONT& lf, double yScale)
{
    const double h = ScaledHeight(lf, yScale);
    return h < 0 ? EmPixels(-h) : 0;
}
