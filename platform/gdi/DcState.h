#pragma once
// The drawing state of a device context: what SaveDC keeps and RestoreDC
// takes back.

#include "CBitmap.h"
#include "CFont.h"
#include "CGdiObject.h"

#include <QPainterPath>
#include <QRegion>

class CPalette;

namespace gdi {

struct DcState {
    LOGPEN pen{PS_SOLID, {0, 0}, 0};
    CPen* penObject = nullptr;
    LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    CBrush* brushObject = nullptr;
    LOGFONT font;
    CFont* fontObject = nullptr;
    CPalette* palette = nullptr;
    COLORREF textColour = 0;
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int breakExtra = 0;
    int breakCount = 0;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    CPoint windowOrg;
    CSize windowExt{1, 1};
    CPoint viewportOrg;
    CSize viewportExt{1, 1};
    CPoint position;
    CPoint brushOrg;
    bool hasClip = false;
    QRegion clip; // device units
    // The outline a clip path gave (device units), within outlineBase when
    // outlineHasBase: while the clip is still outlineClip, the pixels that
    // outline gave, a painter that draws in vectors clips to the outline,
    // which is far smaller for a printer than the clip's rows of pixels.
    QPainterPath outline;
    QRegion outlineClip;
    QRegion outlineBase;
    bool outlineHasBase = false;
};

} // namespace gdi
