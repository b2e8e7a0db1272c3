#pragma once
// The one text or headline a new project of a simple type starts with.

#include "CDoubleRect.h"
#include "CString.h"

class CProject;
class CText;

// Gives the element its content and frame, aligns it top-left, sets its font
// height when points is not 0, and adds it to the project's current page,
// which owns it from then on.
void AddDefaultText(CProject* project, CText* element, const CString& content, const CDoubleRect& frame,
                    int points = 0);
