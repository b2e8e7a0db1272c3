#include "CLetterProject.h"

#include "CPaperStyle1.h"
#include "CText.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CLetterProject, CProject, 0)

namespace {

struct LetterField {
    const char* key;
    const char* defaultText;
    CDoubleRect frame;
};

// A column 3 inches wide at a one-inch pitch; the address and the message
// take more room.
const LetterField kLetterFields[] = {
    {"YourName", "Name", CDoubleRect(0, 0, 3, 0.75)},
    {"Title", "Title", CDoubleRect(0, 1, 3, 1.75)},
    {"CompanyName", "Company Name", CDoubleRect(0, 2, 3, 2.75)},
    {"Address", "Address", CDoubleRect(0, 3, 3, 4.5)},
    {"Phone1", "Phone 1", CDoubleRect(0, 5, 3, 5.75)},
    {"Phone2", "Phone 2", CDoubleRect(0, 6, 3, 6.75)},
    {"Fax", "Fax", CDoubleRect(0, 7, 3, 7.75)},
    {"EMail", "E-Mail/Internet", CDoubleRect(0, 8, 3, 8.75)},
    {"Message", "Message", CDoubleRect(0, 9, 3, 10.75)},
};

} // namespace

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CLetterProject::CLetterProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CLetterProject));
}

CLetterProject::CLetterProject(const CLetterProject& other) : CProject(other) {}

CLetterProject::~CLetterProject() = default;

CPageElement* CLetterProject::Clone() const { return new CLetterProject(*this); }

void CLetterProject::InitNewProject(CNewProjectParams*)
{
    for (const LetterField& field : kLetterFields) {
        auto* text = new CText;
        text->SetField("Personal", field.key, field.defaultText, -1);
        text->SetFrameRect(field.frame);
        text->SetAlignment(TEXT_VALIGN_TOP, TEXT_HALIGN_LEFT);
        AddElement(text);
    }
}

CString CLetterProject::GetTypeName() const { return "Letterhead"; }
