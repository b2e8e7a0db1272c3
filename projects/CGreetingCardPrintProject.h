#pragma once
// The projects printed in place of a greeting card: its panels copied onto
// printer sheets, moved and turned so that the printed sheet folds into the
// card, or a copy of its envelope front. They exist only while printing,
// have run-time records without dynamic creation and are never archived.

#include "CMultiProject.h"

class CGreetingCardProject;
class CPaperStyle1;
class CPrintParams;

// Copies the style's geometry, flags, database file, print grid, spacing,
// spare number, category and page index into the project's own style (its
// name, part number and picture path stay), then sets the project's frame
// from the page and its insets from the margins. The background picture is
// not rebuilt. A project without a style of its own is left alone.
void CopyPaperStyle(CProject* project, const CPaperStyle1* style);

// One printer sheet carrying panel copies.
class CGCPrintPage : public CProject {
    DECLARE_DYNAMIC(CGCPrintPage)
public:
    explicit CGCPrintPage(int fold);
    CGCPrintPage(const CGCPrintPage&) = delete;
    CGCPrintPage& operator=(const CGCPrintPage&) = delete;
    ~CGCPrintPage() override;

    [[nodiscard]] int GetPrinterOrientation() const override;
    [[nodiscard]] CString GetTypeName() const override;

    LONG m_nFold;
};

// The card's sheets: one for the quarter folds, the outside and the inside
// for the others. Panels the card lacks are left off, and a sheet left with
// no panel is not made.
class CGreetingCardPrintProject : public CMultiProject {
    DECLARE_DYNAMIC(CGreetingCardPrintProject)
public:
    // The params are not read.
    CGreetingCardPrintProject(CGreetingCardProject* card, CPrintParams* params);
    CGreetingCardPrintProject(const CGreetingCardPrintProject&) = delete;
    CGreetingCardPrintProject& operator=(const CGreetingCardPrintProject&) = delete;
    ~CGreetingCardPrintProject() override;

    [[nodiscard]] int GetPrinterOrientation() const override;
    [[nodiscard]] CString GetTypeName() const override;

    LONG m_nFold;
};

// One sheet: a copy of the envelope front (none when the card lacks it).
class CGCEnvelopePrintProject : public CMultiProject {
    DECLARE_DYNAMIC(CGCEnvelopePrintProject)
public:
    // The params are not read.
    CGCEnvelopePrintProject(CGreetingCardProject* card, CPrintParams* params);
    CGCEnvelopePrintProject(const CGCEnvelopePrintProject&) = delete;
    CGCEnvelopePrintProject& operator=(const CGCEnvelopePrintProject&) = delete;
    ~CGCEnvelopePrintProject() override;

    [[nodiscard]] int GetPrinterOrientation() const override;
    [[nodiscard]] CString GetTypeName() const override;
};
