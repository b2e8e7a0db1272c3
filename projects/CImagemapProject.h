/*
 * Declares a serializable, cloneable single page that starts with one default headline and answers
 * FALSE when asked whether its template can be changed.
 */
#pragma once
// One image-map page of a web site.

#include "CProject.h"

class CImagemapProject : public CProject {
    DECLARE_SERIAL(CImagemapProject)
public:
    CImagemapProject();
    CImagemapProject(const CImagemapProject& other);
    ~CImagemapProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
    [[nodiscard]] BOOL CanChangeTemplate() const override { return FALSE; }
};
