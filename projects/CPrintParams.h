#pragma once
// The record the view's print commands hand a project when they ask for the
// project that is actually printed. A greeting card reads only the envelope
// request and sets the result flag; rows, columns and spacings belong to the
// business-card sheet.

#include "CDoublePoint.h"
#include "WinTypes.h"

class CPrintParams {
public:
    // Set to 1 by a card that answers its envelope's print project.
    int m_bEnvelopeMade = 0;
    // 1 asks a card for its envelope instead of its panels.
    int m_bEnvelope = 0;
    // Two pairs of factors that no project reads.
    CDoublePoint m_scale{1.0, 1.0};
    CDoublePoint m_scale2{1.0, 1.0};
    // Copies on the sheet and the gaps between them, inches.
    int m_nRows = 1;
    int m_nCols = 1;
    double m_dSpacingX = 0.0;
    double m_dSpacingY = 0.0;
};
