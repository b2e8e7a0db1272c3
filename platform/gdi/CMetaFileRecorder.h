#pragma once
// A paint device that records what is painted on it as a placeable
// metafile: paths become polygons (one poly-polygon for a path of several
// figures, holes included) with their pen and brush, a closed path both
// filled and stroked one polygon with both; strokes become polylines with
// the pen's ends and joins, dashes one polyline each; gradients become bands
// of one colour; translucent paint is mixed with what is recorded beneath
// it; text becomes its outline; pictures become stretched bitmaps (those
// with holes a mask and the picture); clipping cuts what it paints.
// Coordinates are device units of the recorder's size.

#include "CMetaFileWriter.h"

#include <QPaintDevice>
#include <memory>

class CMetaFilePaintEngine;

class CMetaFileRecorder : public QPaintDevice {
public:
    CMetaFileRecorder(int cx, int cy, int unitsPerInch);
    ~CMetaFileRecorder() override;

    [[nodiscard]] QPaintEngine* paintEngine() const override;
    [[nodiscard]] const CMetaFileWriter& Writer() const { return m_writer; }
    // Figures recorded (polygons and polylines).
    [[nodiscard]] int FigureCount() const;
    // The units one pixel of the drawing covers at its own size: lines much
    // thinner than that are left out.
    void SetPixelSize(double units);

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    int m_cx;
    int m_cy;
    CMetaFileWriter m_writer;
    std::unique_ptr<CMetaFilePaintEngine> m_engine;
};
