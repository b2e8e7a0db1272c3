#pragma once
// The back panel of a greeting card (page 2).

#include "CProject.h"

class CPanel4Project : public CProject {
    DECLARE_SERIAL(CPanel4Project)
public:
    CPanel4Project();
    CPanel4Project(const CPanel4Project& other);
    ~CPanel4Project() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // The symbol "default.sym" of the program folder, bound to the colophon
    // and centred near the bottom; without a readable symbol the back stays
    // empty.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
