#include "CGreetEnvelopeBackProject.h"

#include "CAnnotation.h"
#include "CPaperStyle1.h"
#include "CardLayout.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CGreetEnvelopeBackProject, CProject, 0)

namespace {

// The depth of the flap's point as a fraction of the page height.
constexpr double kFlapDepth = 0.2;

} // namespace

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CGreetEnvelopeBackProject::CGreetEnvelopeBackProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CGreetEnvelopeBackProject));
}

CGreetEnvelopeBackProject::CGreetEnvelopeBackProject(const CGreetEnvelopeBackProject& other) : CProject(other) {}

CGreetEnvelopeBackProject::~CGreetEnvelopeBackProject() = default;

void CGreetEnvelopeBackProject::Serialize(CArchive& ar)
{
    CProject::Serialize(ar);
}

CPageElement* CGreetEnvelopeBackProject::Clone() const
{
    return new CGreetEnvelopeBackProject(*this);
}

void CGreetEnvelopeBackProject::InitNewProject(CNewProjectParams*)
{
    const CDoubleRect frame = GetFrameRect();
    const double w = frame.Width();
    const double h = frame.Height();
    AddElement(MakeAnnotationLine(0, 0, 0.5 * w, kFlapDepth * h));
    AddElement(MakeAnnotationLine(0.5 * w, kFlapDepth * h, w, 0));
}

CString CGreetEnvelopeBackProject::GetTypeName() const
{
    return "GC Envelope Back";
}
