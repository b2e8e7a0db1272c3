#pragma once
// The envelope back of a greeting card (page 4, only in cards read from
// files).

#include "CProject.h"

class CGreetEnvelopeBackProject : public CProject {
    DECLARE_SERIAL(CGreetEnvelopeBackProject)
public:
    CGreetEnvelopeBackProject();
    CGreetEnvelopeBackProject(const CGreetEnvelopeBackProject& other);
    ~CGreetEnvelopeBackProject() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // The flap drawn as a V.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
