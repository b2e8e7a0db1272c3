#include "CSymbolProject.h"

#include "CPaperStyle1.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CSymbolProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CSymbolProject::CSymbolProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CSymbolProject));
}

CSymbolProject::CSymbolProject(const CSymbolProject& other) : CProject(other) {}

CSymbolProject::~CSymbolProject() = default;

CPageElement* CSymbolProject::Clone() const { return new CSymbolProject(*this); }

// A new symbol starts empty: its elements come from the symbol file.
void CSymbolProject::InitNewProject(CNewProjectParams*) {}

CString CSymbolProject::GetTypeName() const { return "Symbol"; }
