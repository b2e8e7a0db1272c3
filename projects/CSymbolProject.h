#pragma once
// A symbol: a reusable group of elements edited as a page of its own.

#include "CProject.h"

class CSymbolProject : public CProject {
    DECLARE_SERIAL(CSymbolProject)
public:
    CSymbolProject();
    CSymbolProject(const CSymbolProject& other);
    ~CSymbolProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
    [[nodiscard]] BOOL CanChangeTemplate() const override { return FALSE; }
};
