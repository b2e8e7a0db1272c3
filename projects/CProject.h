#pragma once
// The base of every document type: a container of one page's elements that
// owns its paper style and knows its current page. A single-page project is
// its own page; a multi-page project holds projects as its pages.

#include "CContainer.h"
#include "CString.h"
#include "WinTypes.h"

class CArchive;
class CPaperStyle1;
class CNewProjectParams;
class CPrintParams;

class CProject : public CContainer {
    DECLARE_SERIAL(CProject)
public:
    CProject();
    CProject(const CProject& other);
    ~CProject() override;

    void Serialize(CArchive& ar) override;

    // Element interface.
    [[nodiscard]] CDoublePoint GetContentScale() const override;
    [[nodiscard]] CDoublePoint GetContentOffset() const override;
    void Draw(CDrawContext& ctx) override;
    void DrawClipped(CDrawContext& ctx, const RECT& clip) override;
    [[nodiscard]] CPageElement* Clone() const override;
    [[nodiscard]] CDoubleRect GetPageRect() const override;
    [[nodiscard]] CDoubleRect GetPageExtent() const override;
    [[nodiscard]] BOOL IsProjectRoot() const override;
    CProject* AsProject() override { return this; }
    [[nodiscard]] CString GetPaperDatabaseFile() const override;

    // Project interface.
    virtual void InitNewProject(CNewProjectParams* params);
    virtual CProject* GetCurrentPage();
    virtual void SetCurrentPage(CProject* page);
    [[nodiscard]] virtual BOOL CanChangeTemplate() const;
    [[nodiscard]] virtual int GetPrinterPaperSize() const;
    // 1 portrait, 2 landscape.
    [[nodiscard]] virtual int GetPrinterOrientation() const;
    [[nodiscard]] virtual CString GetTypeName() const;
    virtual void ApplyPaperStyle(const CPaperStyle1* style);
    virtual BOOL GoToPage(int index);
    [[nodiscard]] virtual int GetPageCount() const;
    [[nodiscard]] virtual int GetCurrentPageIndex() const;
    [[nodiscard]] virtual BOOL IsMultiPage() const;
    virtual BOOL DeletePage(CProject* page);
    virtual BOOL AppendPageCopy(CProject* page);
    [[nodiscard]] virtual BOOL IsValidPageIndex(int index) const;
    // The page at the index; none for an index that is not a page.
    virtual CProject* GetPage(int index);
    [[nodiscard]] virtual BOOL CanAddPage() const;
    [[nodiscard]] virtual BOOL CanRemovePage() const;
    [[nodiscard]] virtual BOOL CanGoFirstPage() const;
    [[nodiscard]] virtual BOOL CanStepPages() const;
    [[nodiscard]] virtual BOOL IsPageRemovalBlocked() const;
    [[nodiscard]] virtual BOOL UsesPersonalInfo() const;
    [[nodiscard]] virtual BOOL IsCurrentPage(int index) const;
    virtual void CompleteCard();
    // The project actually printed; the caller owns and deletes it. A page
    // that would need more than 1000 sheets is refused with a message
    // (NULL).
    virtual CProject* CreatePrintProject(CPrintParams* params);

    // Takes a private copy of the style (the owned style itself is kept as
    // it is), makes the paper's background picture and sets the frame and
    // insets from it. None removes the style and the picture.
    void SetPaperStyle(const CPaperStyle1* style);
    // The owned style, or none.
    [[nodiscard]] CPaperStyle1* GetPaperStyle() const { return m_pPaperStyle; }
    // The owned style, or the reset values when the project has none.
    [[nodiscard]] const CPaperStyle1& GetEffectivePaperStyle() const;

    [[nodiscard]] CString GetName() const { return m_strTemplateName; }
    void SetName(const CString& name) { m_strTemplateName = name; }
    [[nodiscard]] CString GetTone() const { return m_strTone; }
    void SetTone(const CString& tone) { m_strTone = tone; }
    [[nodiscard]] CString GetVolumeName() const { return m_strVolumeName; }
    void SetVolumeName(const CString& volume) { m_strVolumeName = volume; }
    [[nodiscard]] BOOL IsPrintCopy() const { return m_bPrintCopy; }
    void SetPrintCopy(BOOL printCopy) { m_bPrintCopy = printCopy; }

    CString m_strTemplateName;
    CPaperStyle1* m_pPaperStyle = nullptr;  // owned
    CProject* m_pCurrentPage = nullptr;     // not owned
    CString m_strTone;
    CString m_strVolumeName;
    LONG m_bPrintCopy = 0;

protected:
    // Shows the background picture only while "ShowBackground" allows it.
    void ShowOrHideBackground();
    // The loaded project refers to a current page it cannot own or show, or
    // its load failed: a current page that only this record names is
    // deleted (and the load fails).
    void RefuseCurrentPage();
    void DropOrphanCurrentPage();
    void ReadCurrentPage(CArchive& ar);
    // Claims a page read into a slot of a page list; the current page read
    // whole above is released to the list here.
    void ClaimCurrentPageSlot(CProject* page);
    // The style of this project, refused when it is one read before.
    void ReadPaperStyle(CArchive& ar);

    // Transient: the loaded current page was read as a whole object here, so
    // nothing but this record names it until a page list claims it.
    BOOL m_bCurrentPageReadWhole = FALSE;
};

// Counts the sheets a page of width × height needs on sheets of sheetWidth
// × sheetHeight, comparing whole 1/10000 inch.
void CountPrintTiles(double width, double height, double sheetWidth, double sheetHeight, int* columns, int* rows);

// Element walk of the default printing: copies each direct child of the
// printed project onto the tile, moved by the tile's top-left.
int TileCopyCallback(CPageElement* element, void* data);
