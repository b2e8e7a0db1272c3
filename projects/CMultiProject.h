#pragma once
// A project made of pages, each itself a project, with one current page.
// Leaving a page stores its field texts in "Temp" and entering one refreshes
// it from there, so a field edited on one page shows on every page entered
// afterwards. Only the project the view shows does so: "Temp" holds that
// project's own texts, and another project looked at (a design, a print
// project) neither takes them nor leaves its own there.

#include "CObArray.h"
#include "CProject.h"

class CMultiProject : public CProject {
    DECLARE_SERIAL(CMultiProject)
public:
    CMultiProject();
    // Every page cloned; the clone of the current page is current.
    CMultiProject(const CMultiProject& other);
    ~CMultiProject() override;

    void Serialize(CArchive& ar) override;
    void AdjustToContent(BOOL force) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // Asks the pages in order; the project itself is not offered.
    CPageElement* FindElement(ElementCallback callback, void* data, BOOL fromBottom) override;

    void InitNewProject(CNewProjectParams* params) override;
    CProject* GetCurrentPage() override;
    // A page that is not in the list leaves the current page as it is.
    void SetCurrentPage(CProject* page) override;
    [[nodiscard]] CString GetTypeName() const override;
    // An index that is no page changes nothing and answers 0.
    BOOL GoToPage(int index) override;
    [[nodiscard]] int GetPageCount() const override;
    [[nodiscard]] int GetCurrentPageIndex() const override;
    [[nodiscard]] BOOL IsMultiPage() const override;
    // Refuses (0) a page that is not in the list, and the only page.
    BOOL DeletePage(CProject* page) override;
    BOOL AppendPageCopy(CProject* page) override;
    [[nodiscard]] BOOL IsValidPageIndex(int index) const override;
    CProject* GetPage(int index) override;
    [[nodiscard]] BOOL CanAddPage() const override;
    [[nodiscard]] BOOL CanRemovePage() const override;
    [[nodiscard]] BOOL CanGoFirstPage() const override;
    [[nodiscard]] BOOL CanStepPages() const override;
    [[nodiscard]] BOOL IsPageRemovalBlocked() const override;
    [[nodiscard]] BOOL IsCurrentPage(int index) const override;

    // The index of the page (pointer compare), -1 when it is not a page.
    [[nodiscard]] int FindPage(const CProject* page) const;
    // Takes the page itself (and its ownership) as the new last page and
    // goes to it.
    BOOL AddPage(CProject* page);

    int m_nPageCount = 0;
    CObArray m_arPages;  // entries 0 to m_nPageCount - 1 are the owned pages

private:
    [[nodiscard]] CProject* PageAt(int index) const;
    // Whether page changes pass field texts through "Temp": the view shows
    // this project, or no project at all (or there is no view).
    [[nodiscard]] BOOL MovesFieldTexts() const;
    void ReadPages(CArchive& ar);
    void ReadPageCount(CArchive& ar);
    void DeleteAllPages();
};
