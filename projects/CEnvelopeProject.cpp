/*
 * Turns a copy of a letterhead into an envelope. The copy is fitted to the envelope's paper first,
 * and its keyed fields are then moved or deleted through CLetterheadConversion.
 */
#include "CEnvelopeProject.h"

#include "CPaperStyle1.h"
#include "CText.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"
#include "LetterheadConversion.h"

IMPLEMENT_SERIAL(CEnvelopeProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CEnvelopeProject::CEnvelopeProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CEnvelopeProject));
}

CEnvelopeProject::CEnvelopeProject(const CEnvelopeProject& other) : CProject(other) {}

CEnvelopeProject::CEnvelopeProject(CProject* letterhead) : CProject(*letterhead)
{
    FitToOwnPaper(this);
    CLetterheadConversion envelope(this);
    CDoubleRect r = envelope.PlaceField("CompanyName", 0, 0, TEXT_HALIGN_LEFT, 16);
    // Each line of the return address starts at the bottom of the one before, so the block stays
    // together whatever the height of the company name.
    r = envelope.PlaceField("YourName", 0, r.bottom, TEXT_HALIGN_LEFT, 12);
    envelope.PlaceField("Address", 0, r.bottom, TEXT_HALIGN_LEFT, 12);
    // A fixed height, so the message does not move with the length of the return address.
    envelope.PlaceField("Message", 0, 3.5, TEXT_HALIGN_LEFT, 12);
    // These fields came over with the copy and have no place on an envelope.
    for (const char* key : {"Phone1", "Phone2", "Fax", "Title", "EMail"})
        envelope.DeleteField(key);
}

CEnvelopeProject::~CEnvelopeProject() = default;

CPageElement* CEnvelopeProject::Clone() const { return new CEnvelopeProject(*this); }

void CEnvelopeProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CText, "Developer: Revert to letterhead!", CDoubleRect(0.5, 0.5, 3, 1), 24);
}

CString CEnvelopeProject::GetTypeName() const { return "Envelope"; }
