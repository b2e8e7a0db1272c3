/*
 * Behaves as a plain CProject except for its default paper, one starting headline, its cloning and
 * its type name.
 */
#pragma once
// A sign.

#include "CProject.h"

class CSignProject : public CProject {
    DECLARE_SERIAL(CSignProject)
public:
    CSignProject();
    CSignProject(const CSignProject& other);
    ~CSignProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
