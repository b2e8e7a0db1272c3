#pragma once
// A device the view draws or measures on: its device context (not owned
// unless the owner says so) and its resolution.

#include "CObject.h"

class CDC;

class CDeviceInfo : public CObject {
public:
    CDeviceInfo() = default;
    CDeviceInfo(CDC* pDC, int cxPerInch, int cyPerInch) : m_pDC(pDC), m_cxPerInch(cxPerInch), m_cyPerInch(cyPerInch) {}
    ~CDeviceInfo() override = default;

    CDC* m_pDC = nullptr;
    int m_cxPerInch = 0;
    int m_cyPerInch = 0;
};
