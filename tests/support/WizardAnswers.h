#pragma once
// Answers for the new-card wizard that a program without a start-up file
// runs after its first paint: the opening dialog's "Construct Your Own Card"
// and, in the card type dialog, the fold button given (quarter fold
// portrait unless told).

#include "CUiSeam.h"

#include <QCoreApplication>

inline void QueueConstructedCard(unsigned foldButton = 1176)
{
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            CUiSeam::Click(r.pDialog, 1037);
            return 1037;
        },
        SeamKind::Dialog);
    CUiSeam::QueueAction(
        [foldButton](CSeamRequest& r) {
            CUiSeam::Click(r.pDialog, foldButton);
            return 1;
        },
        SeamKind::Dialog);
}

// Delivers posted messages (the start-up wizard runs from one).
inline void PumpPosted(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}
