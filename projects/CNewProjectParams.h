#pragma once
// What the new-project roads hand a project when it builds its default
// content: the card fold (-1 leaves a card's fold as it is).

#include "WinTypes.h"

class CNewProjectParams {
public:
    CNewProjectParams() = default;
    explicit CNewProjectParams(int fold) : m_nFold(fold) {}

    LONG m_nFold = 0;
    LONG m_nSpare = 0; // read by no project
};
