#include "CFaxProject.h"

#include "CPaperStyle1.h"
#include "CText.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"
#include "LetterheadConversion.h"

IMPLEMENT_SERIAL(CFaxProject, CProject, 0)

namespace {

constexpr int kLeft = TEXT_HALIGN_LEFT;
constexpr int kRight = TEXT_HALIGN_RIGHT;
constexpr int kCentre = TEXT_HALIGN_CENTER;

// Labels end here and the values they name begin at kValueX.
constexpr double kLabelX = 2.75;
constexpr double kValueX = 3.0;
// Where the address and the optional second phone start.
constexpr double kFooterY = 9.5;
// The gap between the chained "Date:", "Time:" and "Number of Pages:".
constexpr double kChainGap = 0.75;
constexpr double kChainY = 2.0;
constexpr double kChainLine = 1.25;

// Who the fax is from: the sender's fields beside their labels. Answers the
// bottom of the "Fax Number:" label, where the message block is measured
// from.
double LayOutSender(CLetterheadConversion& fax)
{
    CDoubleRect r = fax.PlaceField("CompanyName", 0, 0, kLeft, 16);
    fax.PlaceField("Message", 0, r.bottom, kLeft, 12);

    r = fax.PlaceField("YourName", kValueX, 4.5, kLeft, 12);
    const double y1 = r.bottom;
    fax.AddLabel("From:", kLabelX, 4.5, kRight, 14);

    r = fax.PlaceField("Phone1", kValueX, y1, kLeft, 12);
    fax.AddLabel("Phone:", kLabelX, y1, kRight, 14);
    const double y2 = r.bottom;

    fax.PlaceField("Fax", kValueX, y2, kLeft, 12);
    r = fax.AddLabel("Fax Number:", kLabelX, y2, kRight, 14);
    return r.bottom;
}

// The optional fields go to the foot of the page or away.
void LayOutFooter(CLetterheadConversion& fax)
{
    fax.PlaceField("Address", 8.5, kFooterY, kRight, 12);
    fax.DeleteField("Title");
    double bottom = kFooterY;
    if (!fax.IsFieldEmpty("Phone2"))
        bottom = fax.PlaceField("Phone2", 0, kFooterY, kLeft, 12).bottom;
    else
        fax.DeleteField("Phone2");
    if (!fax.IsFieldEmpty("EMail"))
        fax.PlaceField("EMail", 0, bottom, kLeft, 12);
    else
        fax.DeleteField("EMail");
}

// "Date:", "Time:" and "Number of Pages:" side by side, each with its line.
void LayOutDateLine(CLetterheadConversion& fax)
{
    fax.BeginGroup();
    CDoubleRect r = fax.AddLabel("Date:", 0.25, kChainY, kLeft, 14, kChainLine);
    fax.EndGroup();

    fax.BeginGroup();
    r = fax.AddLabel("Time:", r.right + kChainGap, kChainY, kLeft, 14, kChainLine);
    fax.EndGroup();

    fax.BeginGroup();
    r = fax.AddLabel("Number of Pages:", r.right + kChainGap, kChainY, kLeft, 14, kChainLine);
    fax.AddLabel("(including cover)", r.left, r.bottom, kLeft, 10);
    fax.EndGroup();
}

// "To:", "Company:" and "Fax Number:", one under the other, each with a
// write-in line beginning where the sender's values begin.
void LayOutRecipient(CLetterheadConversion& fax)
{
    double y = 3.25;
    for (const char* label : {"To:", "Company:", "Fax Number:"}) {
        fax.BeginGroup();
        const CDoubleRect r = fax.AddLabel(label, kLabelX, y, kRight, 14);
        fax.AddLabel("", kValueX, r.bottom, kLeft, 0, 3.0);
        fax.EndGroup();
        y = r.bottom;
    }
}

void LayOutMessage(CLetterheadConversion& fax, double y3)
{
    fax.BeginGroup();
    fax.AddLabel("Message:", 0.25, y3 + 0.5, kLeft, 14);
    for (int i = 0; i < 5; ++i)
        fax.AddLabel("", 0.25, y3 + 1.5 + 0.5 * i, kLeft, 0, 8.0);
    fax.EndGroup();
}

} // namespace

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CFaxProject::CFaxProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CFaxProject));
}

CFaxProject::CFaxProject(const CFaxProject& other) : CProject(other) {}

CFaxProject::CFaxProject(CProject* letterhead) : CProject(*letterhead)
{
    CLetterheadConversion fax(this);
    const double y3 = LayOutSender(fax);
    LayOutFooter(fax);
    LayOutDateLine(fax);
    fax.AddLabel("FAX", 4.25, 2.5, kCentre, 28);
    LayOutRecipient(fax);
    LayOutMessage(fax, y3);
}

CFaxProject::~CFaxProject() = default;

CPageElement* CFaxProject::Clone() const { return new CFaxProject(*this); }

void CFaxProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CText, "Developer: Revert to letterhead!", CDoubleRect(0.5, 0.5, 3, 1), 24);
}

CString CFaxProject::GetTypeName() const { return "Fax Cover"; }
