/*
 * Fills a test shape's frame polygon only when a device context is attached, and lays elements out
 * through a scaled context with painting off.
 */
#include "ElementTestSupport.h"

IMPLEMENT_SERIAL(CElemTestShape, CObject, 0)

void CElemTestShape::DrawContent(CDrawContext& dc)
{
    ++contentCount;
    if (dc.GetDC() != nullptr)
        dc.DrawPolygon(m_deviceFrame, TRUE);
}

void LayOut(CPageElement& element, double pixelsPerInch)
{
    CDrawContext dc(nullptr);
    dc.SetDrawingOn(FALSE);
    dc.PushTransform();
    dc.Scale(CDoublePoint(pixelsPerInch, pixelsPerInch));
    dc.DrawElement(&element);
    dc.PopTransform();
}
