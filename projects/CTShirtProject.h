/*
 * Differs from a plain CProject in its zero-margin default paper, one starting text, its cloning
 * and its type name.
 */
#pragma once
// A T-shirt design.

#include "CProject.h"

class CTShirtProject : public CProject {
    DECLARE_SERIAL(CTShirtProject)
public:
    CTShirtProject();
    CTShirtProject(const CTShirtProject& other);
    ~CTShirtProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
