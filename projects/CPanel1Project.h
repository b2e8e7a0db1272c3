#pragma once
// The front panel of a greeting card (page 0).

#include "CProject.h"

class CPanel1Project : public CProject {
    DECLARE_SERIAL(CPanel1Project)
public:
    CPanel1Project();
    CPanel1Project(const CPanel1Project& other);
    ~CPanel1Project() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // The front verse, centred across the top of the panel.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
