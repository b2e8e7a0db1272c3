#pragma once
// The per-element step of the align commands, handed to ForEachElement: it
// lines each element visited up with a coordinate, with a reference element
// or with a project's page.

#include "CPageElement.h"

// What every visited element is aligned to. Without a reference the four
// sides of the reference rectangle all lie at the position.
struct CAlignRecord {
    double position = 0.0;
    CPageElement* reference = nullptr; // not owned
    int mode = 0;                      // a mode of CPageElement::AlignToRect
};

// Answers 1 for every element, so the children of containers are visited
// too. The reference itself is left alone unless the mode fits it to its
// contents (10).
BOOL AlignElementVisitor(CPageElement* element, void* record);

// The rectangle a reference stands for: a project's paper page, any other
// element's frame moved by its position.
CDoubleRect GetAlignReferenceRect(CPageElement* reference);
