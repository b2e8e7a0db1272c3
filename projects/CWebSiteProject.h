#pragma once
// A web site of image-map pages.

#include "CMultiProject.h"

class CWebSiteProject : public CMultiProject {
    DECLARE_SERIAL(CWebSiteProject)
public:
    // One image-map page, current.
    CWebSiteProject();
    CWebSiteProject(const CWebSiteProject& other);
    ~CWebSiteProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    // The site's own name, whatever its current page is.
    [[nodiscard]] CString GetTypeName() const override;
    // Every page gets its own copy of the style; the site's own style stays.
    void ApplyPaperStyle(const CPaperStyle1* style) override;
};
