#pragma once
// The record the view's print commands hand a project when they ask for the
// project that is actually printed. A greeting card reads only the envelope
// request and sets the result flag; rows, columns and spacings belong to the
// business-card sheet.

#include "CDoublePoint.h"
#include "WinTypes.h"

class CPrintParams {
public:
    LONG m_nResult = 0;
    // 1 while the view prints the envelope of a card.
    LONG m_nEnvelope = 0;
    CDoublePoint m_ptUnused1{1.0, 1.0};
    CDoublePoint m_ptUnused2{1.0, 1.0};
    LONG m_nRows = 1;
    LONG m_nColumns = 1;
    double m_dHorzSpacing = 0.0;
    double m_dVertSpacing = 0.0;
};
