#pragma once
// A folded greeting card. Its pages are its panels: 0 the front, 1 the
// inside spread, 2 the back, 3 the envelope front and, in cards read from
// files, 4 the envelope back. The fold decides the size of the card's sheet
// and of every panel, the paper database, the printer orientation and how
// the panels are imposed on the printer sheet.

#include "CDoublePoint.h"
#include "CMultiProject.h"

// The card folds.
enum FoldType {
    kFoldQuarterPortrait = 0,
    kFoldQuarterLandscape = 1,
    kFoldPreprinted = 2,
    kFoldHalfPortrait = 3,
    kFoldHalfLandscape = 4,
    kFoldBlankStock = 5,
};

// The card's page indexes.
enum {
    kCardFront = 0,
    kCardInside = 1,
    kCardBack = 2,
    kCardEnvelopeFront = 3,
    kCardEnvelopeBack = 4,
};

// The sizes a fold gives, width x height in inches, for a printer sheet of
// the given size.
struct CFoldSizes {
    CDoublePoint card;     // the card's own page: the printer sheet
    CDoublePoint panel;    // front and back
    CDoublePoint inside;   // the inside spread
    CDoublePoint envelope; // envelope front and back
};

// FALSE for a fold outside 0 to 5, which has no sizes.
BOOL GetFoldSizes(int fold, const CDoublePoint& sheet, CFoldSizes* sizes);
// 1 portrait or 2 landscape for a card (or its print sheets) of that fold
// with that page rectangle.
int GetFoldPrinterOrientation(int fold, const CDoubleRect& page);
// The fold's name from the string table; empty for any other value.
CString GetFoldName(int fold);

class CGreetingCardProject : public CMultiProject {
    DECLARE_SERIAL(CGreetingCardProject)
public:
    // For reading from an archive: no pages, fold 0 until the record sets it.
    CGreetingCardProject();
    // A new card: the front and the inside, the greeting-card paper, fold 0.
    explicit CGreetingCardProject(int unused);
    CGreetingCardProject(const CGreetingCardProject& other);
    ~CGreetingCardProject() override;

    // The multi-page part, then the fold as a 32-bit word.
    void Serialize(CArchive& ar) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // Sizes the card by the record's fold (unless it is -1) and builds the
    // content of the front and the inside.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] int GetPrinterOrientation() const override;
    [[nodiscard]] CString GetTypeName() const override;
    // The style on the card, and on each panel the loaded style of the same
    // name made for that panel; the envelope back keeps its paper.
    void ApplyPaperStyle(const CPaperStyle1* style) override;
    // Adds the back and the envelope front, sizes and fills them, and goes
    // to the front.
    void CompleteCard() override;
    // The envelope's print project when the record asks for the envelope,
    // else the card's sheets. None, after telling the user, when the card
    // has nothing its fold would print.
    CProject* CreatePrintProject(CPrintParams* params) override;

    [[nodiscard]] int GetFold() const { return m_nFold; }
    // Stores the fold and sizes the card and its pages from the default
    // printer's sheet; a fold outside 0 to 5 is only stored.
    void SetFold(int fold);
    // Gives the project's paper style that page and database file and
    // applies the style again. A project without a style is left alone.
    static void SetPagePaper(CProject* project, const CString& databaseFile, const CDoubleRect& page);

    LONG m_nFold = 0;
};
