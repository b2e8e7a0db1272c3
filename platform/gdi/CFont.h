#pragma once
// Fonts: the logical font record and the face-name table that maps the faces
// the program names onto installed families with the same metrics.

#include "CGdiObject.h"

#include <QFont>
#include <QString>
#include <QStringList>

class CDC;

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Kind::Font) {}

    // height < 0: the character height without internal leading; > 0: the cell
    // height; 0: the default size. Escapement and orientation are tenths of a
    // degree counter-clockwise; weight 400 is normal, 700 bold.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight,
                    BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                    BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR faceName);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // A size in tenths of a point on the given device (the screen when none).
    BOOL CreatePointFont(int pointSize10, LPCSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const;
    [[nodiscard]] const LOGFONT& GetLog() const { return m_log; }

    [[nodiscard]] static CFont* MakeStockFont(LPCSTR face, int height, BYTE pitch);

private:
    LOGFONT m_log;
};

// The installed family that stands for a face name: Arial and "MS Sans Serif"
// are Liberation Sans, Times New Roman is Liberation Serif, Courier New is
// Liberation Mono (the match ignores case); any other face is left to the
// system's font matching.
[[nodiscard]] QString MapFaceToFamily(const QString& faceName);
// The face names of the table, in the order the font list offers them.
[[nodiscard]] QStringList FontTableFaceNames();

// The Qt font for a logical font whose height is already in device pixels.
[[nodiscard]] QFont MakeDeviceFont(const LOGFONT& logFont, double pixelHeight);
// The Qt font for a logical font: its height scaled by yScale and a given
// width by xScale (device pixels per logical unit each way).
[[nodiscard]] QFont MakeScaledFont(const LOGFONT& logFont, double yScale, double xScale);
// The pixel size MakeScaledFont gives a logical font of a character height
// (a negative height); 0 for a cell height, whose pixel size depends on the
// face.
[[nodiscard]] int ScaledCharacterPixels(const LOGFONT& logFont, double yScale);
