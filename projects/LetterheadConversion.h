#pragma once
// The steps the envelope, business card and fax cover share when they are
// made from a letterhead: field placement by key, labels and write-in lines,
// and fitting the copied letterhead to its own paper.

#include "CDoubleRect.h"
#include "CString.h"
#include "CTextFieldRequest.h"
#include "WinTypes.h"

class CProject;

// Field placement through one request that carries the group between calls.
class CLetterheadConversion {
public:
    explicit CLetterheadConversion(CProject* page) : m_pPage(page) {}

    // Moves the text bound to the key so that (x, y) is its top-left,
    // top-right or top-centre (alignment 0, 1, 2); answers its rectangle.
    CDoubleRect PlaceField(const char* key, double x, double y, int alignment, int points);
    void DeleteField(const char* key);
    [[nodiscard]] BOOL IsFieldEmpty(const char* key);
    // A new label without field binding, placed like a field, with a
    // write-in line of the underline's length after it; an empty text makes
    // the line alone. It joins the open group, if any.
    CDoubleRect AddLabel(const char* text, double x, double y, int alignment, int points, double underline = 0.0);

    // Labels made from here on join a new group...
    void BeginGroup();
    // ...which is appended to the page here.
    void EndGroup();

private:
    CProject* m_pPage;
    CTextFieldRequest m_request;
};

// The copy's frame, insets and background picture set from its own paper
// style, then every element centred on its page.
void FitToOwnPaper(CProject* copy);
