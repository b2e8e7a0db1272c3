/*
 * Turns a copy of a letterhead into a business card by moving its keyed fields into two columns,
 * and builds the sheet of repeated cards for printing. The letterhead constructor copies first,
 * fits the copy to the card's paper and then places the fields, and these steps depend on that
 * order. For printing, the grid travels from the effective paper style into the print record, and
 * from there into the sheet project.
 */
#include "CBusinessCardProject.h"

#include "CBusinessCardPrintPrj.h"
#include "CPaperStyle1.h"
#include "CPrintParams.h"
#include "CText.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"
#include "LetterheadConversion.h"
#include "MessageBox.h"

#include <new>

IMPLEMENT_SERIAL(CBusinessCardProject, CProject, 0)

namespace {

// More copies than this on one sheet come only from a damaged paper style.
constexpr long long kMostPrintedCards = 1000;

constexpr double kRightColumnX = 2.0;

} // namespace

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CBusinessCardProject::CBusinessCardProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CBusinessCardProject));
}

CBusinessCardProject::CBusinessCardProject(const CBusinessCardProject& other) : CProject(other) {}

CBusinessCardProject::CBusinessCardProject(CProject* letterhead) : CProject(*letterhead)
{
    FitToOwnPaper(this);
    CLetterheadConversion card(this);
    // The bottom of each placed field becomes the top of the next, so a tall company name pushes
    // the rest of the column down.
    CDoubleRect r = card.PlaceField("CompanyName", 0, 0, TEXT_HALIGN_LEFT, 12);
    for (const char* key : {"YourName", "Title", "Address"})
        r = card.PlaceField(key, 0, r.bottom, TEXT_HALIGN_LEFT, 9);
    card.PlaceField("Message", 0, r.bottom, TEXT_HALIGN_LEFT, 9);

    r = card.PlaceField("Phone1", kRightColumnX, 0, TEXT_HALIGN_LEFT, 9);
    for (const char* key : {"Phone2", "Fax", "EMail"})
        r = card.PlaceField(key, kRightColumnX, r.bottom, TEXT_HALIGN_LEFT, 9);
    AdjustToContent(FALSE);
}

CBusinessCardProject::~CBusinessCardProject() = default;

CPageElement* CBusinessCardProject::Clone() const { return new CBusinessCardProject(*this); }

void CBusinessCardProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CText, "Developer: Revert to letterhead!", CDoubleRect(0.5, 0.5, 3, 1), 9);
}

CString CBusinessCardProject::GetTypeName() const { return "Business Card"; }

CProject* CBusinessCardProject::CreatePrintProject(CPrintParams* params)
{
    // Stands in when the caller passes no record. It lives only until this call returns, so the
    // sheet must take what it needs while it is constructed.
    CPrintParams local;
    if (!params)
        params = &local;
    const CPaperStyle1& style = GetEffectivePaperStyle();
    params->m_nCols = style.m_nColumns;
    params->m_nRows = style.m_nRows;
    params->m_dSpacingX = style.m_ptSpacing.x;
    params->m_dSpacingY = style.m_ptSpacing.y;
    // Widened before multiplying, because two large counts could overflow an int: 100000 by 100000
    // is ten thousand million.
    const long long cards = (long long)params->m_nCols * (long long)params->m_nRows;
    // 40 by 25 gives exactly 1000 and passes; 40 by 26 gives 1040 and is refused. The sign tests
    // keep two negative counts, whose product is positive, from being reported as too many.
    if (params->m_nCols > 0 && params->m_nRows > 0 && cards > kMostPrintedCards) {
        CString message;
        message.Format("The paper style asks for %d by %d business cards on one sheet; at most %d can be printed.",
                       params->m_nCols, params->m_nRows, int(kMostPrintedCards));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // A failed allocation of the sheet object answers null, as a refused grid does, so callers
    // have to test the result.
    return new (std::nothrow) CBusinessCardPrintPrj(this, params);
}
