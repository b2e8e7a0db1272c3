#include "ElementTestSupport.h"

#include <cstdio>

IMPLEMENT_SERIAL(CElemTestShape, CObject, 0)

void CElemTestShape::DrawContent(CDrawContext& dc)
{
    ++contentCount;
    if (dc.GetDC() != nullptr)
        dc.DrawPolygon(m_deviceFrame, TRUE);
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::string Hex(const Bytes& bytes)
{
    std::string s;
    char buf[4];
    for (BYTE b : bytes) {
        std::snprintf(buf, sizeof(buf), "%02X ", b);
        s += buf;
    }
    return s;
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
