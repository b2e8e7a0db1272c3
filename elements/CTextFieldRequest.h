#pragma once
// An order to place a personal-information text on a page, or to add a new
// label with an optional write-in line after it. The free functions below
// carry the order out on the container that holds (or is to hold) the
// elements, and answer the rectangle the text occupies so that callers can
// stack the next request below or beside it.

#include "CDoublePoint.h"
#include "CDoubleRect.h"
#include "CString.h"
#include "WinTypes.h"

class CContainer;
class CGroup;
class CPageElement;

class CTextFieldRequest {
public:
    CTextFieldRequest() = default;

    // The other fields stay as they are.
    CTextFieldRequest& SetPlacement(const CString& fieldKey, CDoublePoint at, int alignment, int points);
    void SetKey(const CString& fieldKey) { key = fieldKey; }
    // Everything but the group and the element.
    CTextFieldRequest& SetField(const CString& fieldSection, const CString& fieldKey, const CString& label,
                                CDoublePoint at, int alignment, double lineLength, int points);

    CGroup* group = nullptr;         // not owned; new elements join it
    CPageElement* element = nullptr; // not owned; found by PlaceTextField
    CString section;                 // "Personal" or "Temp"
    CString key;                     // empty: a plain label
    CString text;                    // empty: no text, a write-in line alone
    CDoublePoint anchor{-1.0, -1.0}; // inches, the container's coordinates
    int horzAlign = -1;              // 0 left, 1 right, 2 centre
    int fontHeight = -1;             // points
    double underline = 0.0;          // inches of write-in line after the text
};

// The search callback: the element's field key equals the string exactly.
BOOL FindByFieldKey(CPageElement* element, void* key);

// Removes the element bound to the request's key from its parent and deletes
// it; nothing happens when no element carries the key.
void DeleteTextField(CContainer* container, const CTextFieldRequest& request);
// No element bound to the key, or that element's text is empty.
BOOL IsTextFieldEmpty(CContainer* container, const CTextFieldRequest& request);
// Finds the element bound to the key, stores it in the request and places it.
CDoubleRect PlaceTextField(CContainer* container, CTextFieldRequest& request);
// Moves the request's element so that the anchor is the top-left, top-right
// or top-centre of its frame (by the alignment) and answers its rectangle in
// the container. Without an element nothing changes and the answer is the
// empty rectangle at the anchor, so that a chain of requests goes on from
// there.
CDoubleRect PositionTextField(CContainer* container, const CTextFieldRequest& request);
// A new label, its format taken from the page's "YourName" text when there
// is one, and a write-in line when the underline is not 0. Answers the label's
// rectangle widened to the end of the line.
CDoubleRect CreateTextField(CContainer* container, const CTextFieldRequest& request);
