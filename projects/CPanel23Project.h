#pragma once
// The inside spread (panels 2 and 3) of a greeting card (page 1).

#include "CProject.h"

class CPanel23Project : public CProject {
    DECLARE_SERIAL(CPanel23Project)
public:
    CPanel23Project();
    CPanel23Project(const CPanel23Project& other);
    ~CPanel23Project() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // The inside verse on the half that faces the reader and a fold line,
    // both placed by the record's fold; a fold that is none of the six (or
    // no record) lays the spread out left to right, as the first fold does.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
