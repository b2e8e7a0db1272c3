#pragma once
// The sheet of business cards that exists only while printing: copies of one
// card laid out in the grid of its paper style, centred on a letter sheet.
// Never stored.

#include "CProject.h"

class CBusinessCardProject;
class CPrintParams;

class CBusinessCardPrintPrj : public CProject {
    DECLARE_DYNAMIC(CBusinessCardPrintPrj)
public:
    CBusinessCardPrintPrj();
    CBusinessCardPrintPrj(const CBusinessCardPrintPrj& other);
    // Lays out columns × rows copies of the card with the record's spacing.
    // The card is left exactly as it was.
    CBusinessCardPrintPrj(CBusinessCardProject* card, CPrintParams* params);
    ~CBusinessCardPrintPrj() override;

    [[nodiscard]] CPageElement* Clone() const override;
    [[nodiscard]] CString GetTypeName() const override;
};
