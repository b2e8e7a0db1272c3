#include "CPanel23Project.h"

#include "CAnnotation.h"
#include "CNewProjectParams.h"
#include "CPaperStyle1.h"
#include "CText.h"
#include "CardLayout.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CPanel23Project, CProject, 0)

namespace {

// The inset of a fold line from the sheet's edges.
constexpr double kFoldLineInset = 0.125;

// Folds 1 and 4 open top to bottom; every other spread opens left to right.
bool OpensTopToBottom(const CNewProjectParams* params)
{
    return params != nullptr && (params->m_nFold == 1 || params->m_nFold == 4);
}

} // namespace

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CPanel23Project::CPanel23Project()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CPanel23Project));
}

CPanel23Project::CPanel23Project(const CPanel23Project& other) : CProject(other) {}

CPanel23Project::~CPanel23Project() = default;

void CPanel23Project::Serialize(CArchive& ar)
{
    CProject::Serialize(ar);
}

CPageElement* CPanel23Project::Clone() const
{
    return new CPanel23Project(*this);
}

void CPanel23Project::InitNewProject(CNewProjectParams* params)
{
    CText* verse = MakeFieldText("Sentiment3", "Sentiment 2", 0, 2);
    verse->SetFrameRect(CDoubleRect(0, 0, 1, 1));
    AddElement(verse);

    const CDoubleRect frame = GetFrameRect();
    const double w = frame.Width();
    const double h = frame.Height();
    CAnnotationLine* fold = nullptr;
    if (OpensTopToBottom(params)) {
        verse->AlignToRect(7, CDoubleRect(frame.left, frame.top, frame.right, 1.5 * h));
        fold = MakeAnnotationLine(kFoldLineInset, h / 2, w - kFoldLineInset, h / 2);
    } else {
        verse->AlignToRect(7, CDoubleRect(frame.left, frame.top, 1.5 * w, frame.bottom));
        fold = MakeAnnotationLine(w / 2, kFoldLineInset, w / 2, h - kFoldLineInset);
    }
    AddElement(fold);
}

CString CPanel23Project::GetTypeName() const
{
    return "Panel 23";
}
