/*
 * Fills a new envelope front with a stamp box and two address texts, and derives the printer
 * orientation from the page's shape. Everything is placed as a fraction of the page as it measures
 * when InitNewProject runs, so one set of constants serves any paper size.
 */
#include "CGreetEnvelopeFrontProject.h"

#include "CAnnotation.h"
#include "CPaperStyle1.h"
#include "CText.h"
#include "CardLayout.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CGreetEnvelopeFrontProject, CProject, 0)

namespace {

constexpr int kAddressPoints = 12;

// The stamp box's corners as fractions of the page.
constexpr double kStampLeft = 0.85;
constexpr double kStampTop = 0.05;
constexpr double kStampRight = 0.95;
constexpr double kStampBottom = 0.15;

// Makes a keyed field text and gives it the address font and frame. The frame is set last, so it
// is the final word on the text's place. The caller receives a new object and has to hand it on;
// both calls pass it directly to AddElement.
CText* MakeAddress(const CString& key, const CString& defaultText, const CDoubleRect& frame)
{
    CText* text = MakeFieldText(key, defaultText, 0, 0);
    text->SetFontHeight(kAddressPoints);
    text->SetFrameRect(frame);
    return text;
}

} // namespace

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CGreetEnvelopeFrontProject::CGreetEnvelopeFrontProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CGreetEnvelopeFrontProject));
}

CGreetEnvelopeFrontProject::CGreetEnvelopeFrontProject(const CGreetEnvelopeFrontProject& other) : CProject(other)
{
}

CGreetEnvelopeFrontProject::~CGreetEnvelopeFrontProject() = default;

void CGreetEnvelopeFrontProject::Serialize(CArchive& ar)
{
    CProject::Serialize(ar);
}

CPageElement* CGreetEnvelopeFrontProject::Clone() const
{
    return new CGreetEnvelopeFrontProject(*this);
}

void CGreetEnvelopeFrontProject::InitNewProject(CNewProjectParams*)
{
    const CDoubleRect page = GetPageRect();
    const double w = page.Width();
    const double h = page.Height();
    // The box is four separate lines: top, left, bottom and right. On a page 10 wide and 4 high it
    // runs from 8.5 to 9.5 across and from 0.2 to 0.6 down.
    AddElement(MakeAnnotationLine(kStampLeft * w, kStampTop * h, kStampRight * w, kStampTop * h));
    AddElement(MakeAnnotationLine(kStampLeft * w, kStampTop * h, kStampLeft * w, kStampBottom * h));
    AddElement(MakeAnnotationLine(kStampLeft * w, kStampBottom * h, kStampRight * w, kStampBottom * h));
    AddElement(MakeAnnotationLine(kStampRight * w, kStampTop * h, kStampRight * w, kStampBottom * h));

    // Ends halfway across the page, well short of the stamp box, which begins at 0.85.
    AddElement(MakeAddress("ReturnAddress",
                           "Return Name\r\nReturn Address 1\r\nReturn Address 2\r\nCity, State   Zip",
                           GetFraction(page, 0.05, 0.05, 0.5, 0.25)));
    // Begins at 0.35 of the height, below both the return address, which ends at 0.25, and the
    // stamp box, which ends at 0.15.
    AddElement(MakeAddress("RecipientAddress",
                           "Recipient Name\r\nRecipient Address 1\r\nRecipient Address 2\r\nCity, State   Zip",
                           GetFraction(page, 0.35, 0.35, 0.95, 0.75)));
}

int CGreetEnvelopeFrontProject::GetPrinterOrientation() const
{
    const CDoubleRect page = GetPageRect();
    // Landscape (2) only when the page is wider than it is high; a square page counts as portrait
    // (1).
    return page.Width() > page.Height() ? 2 : 1;
}

CString CGreetEnvelopeFrontProject::GetTypeName() const
{
    return "GC Envelope Front";
}
