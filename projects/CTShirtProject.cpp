#include "CTShirtProject.h"

#include "CPaperStyle1.h"
#include "CText.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CTShirtProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CTShirtProject::CTShirtProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CTShirtProject));
}

CTShirtProject::CTShirtProject(const CTShirtProject& other) : CProject(other) {}

CTShirtProject::~CTShirtProject() = default;

CPageElement* CTShirtProject::Clone() const { return new CTShirtProject(*this); }

void CTShirtProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CText, "T-Shirt", CDoubleRect(1, 1, 7, 9));
}

CString CTShirtProject::GetTypeName() const { return "T-Shirt"; }
