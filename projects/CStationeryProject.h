#pragma once
// A letterhead with the envelope, business card and fax cover made from it,
// always these four pages in this order. Its field texts travel through the
// settings: the view copies them into "Temp" when the set is opened or made
// and into "Personal" when it is saved.

#include "CMultiProject.h"

class CStationeryProject : public CMultiProject {
    DECLARE_SERIAL(CStationeryProject)
public:
    // The four pages in their default forms; the fax cover is current.
    CStationeryProject();
    CStationeryProject(const CStationeryProject& other);
    ~CStationeryProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    // Every page builds its new content, the letterhead first.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
    // The set takes the style; each page takes the loaded style of the same
    // name made for that page, when there is one.
    void ApplyPaperStyle(const CPaperStyle1* style) override;
    [[nodiscard]] BOOL CanAddPage() const override { return FALSE; }
    [[nodiscard]] BOOL CanRemovePage() const override { return FALSE; }
    [[nodiscard]] BOOL IsPageRemovalBlocked() const override { return FALSE; }
    [[nodiscard]] BOOL UsesPersonalInfo() const override { return TRUE; }

    // Makes the current page again from the letterhead, on its type's default
    // paper; the letterhead itself is left alone.
    void RegenerateCurrentPage();

    // The page classes by index.
    static const CRuntimeClass* GetPageClass(int index);
};
