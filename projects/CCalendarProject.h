#pragma once
// A calendar page that draws its own grid of numbered day cells, with header
// bands over chosen cells. Fifteen preset layouts set the grid; the cell and
// header colours live in two text attribute objects the calendar owns.

#include "CProject.h"
#include "CText.h"

// Carries the day cells' colour (its fill's start colour); draws nothing.
class CHolderInfo : public CText {
    DECLARE_SERIAL(CHolderInfo)
public:
    CHolderInfo() = default;
    CHolderInfo(const CHolderInfo& other) = default;
    ~CHolderInfo() override;
    // Every text attribute of the other info.
    CHolderInfo& operator=(const CHolderInfo& other);

    void DrawContent(CDrawContext& dc) override;
    [[nodiscard]] CPageElement* Clone() const override;
};

// Carries the header bands' colour (its fill's start colour); draws nothing.
class CHeaderInfo : public CText {
    DECLARE_SERIAL(CHeaderInfo)
public:
    CHeaderInfo() = default;
    CHeaderInfo(const CHeaderInfo& other) = default;
    ~CHeaderInfo() override;
    CHeaderInfo& operator=(const CHeaderInfo& other);

    void DrawContent(CDrawContext& dc) override;
    [[nodiscard]] CPageElement* Clone() const override;
};

// Line attributes of the grid: stored and copied, not used by the drawing.
class CGridInfo : public CPageElement {
    DECLARE_SERIAL(CGridInfo)
public:
    CGridInfo() = default;
    CGridInfo(const CGridInfo& other) = default;
    ~CGridInfo() override;
    // Every element attribute of the other info.
    CGridInfo& operator=(const CGridInfo& other);

    void Serialize(CArchive& ar) override;
    void DrawContent(CDrawContext& dc) override;
    [[nodiscard]] CPageElement* Clone() const override;
};

// The layout index of a calendar whose grid matches no preset layout (a new
// calendar before its first layout, or one read from a file with a grid of
// its own): setting it keeps the grid as it is.
constexpr int kCalendarOwnLayout = -1;
constexpr int kCalendarLayoutCount = 15;

class CCalendarProject : public CProject {
    DECLARE_SERIAL(CCalendarProject)
public:
    // No cells until a layout is set.
    CCalendarProject();
    CCalendarProject(const CCalendarProject& other);
    ~CCalendarProject() override;

    // The layout index is not stored: loading takes the lowest preset whose
    // grid and header mode match what was read, or kCalendarOwnLayout.
    void Serialize(CArchive& ar) override;
    void DrawContent(CDrawContext& dc) override;
    // The grid is drawn whole whatever the clip.
    void DrawClipped(CDrawContext& dc, const RECT& clip) override;
    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] BOOL CanChangeTemplate() const override { return FALSE; }
    [[nodiscard]] CString GetTypeName() const override;

    // 0 to 14, the types "Day 1" to "Other 3". Any other index leaves no
    // cells, except kCalendarOwnLayout, which keeps the grid.
    void SetLayout(int index);
    [[nodiscard]] int GetLayout() const { return m_nLayout; }
    // The lowest preset with exactly that grid and header mode, or
    // kCalendarOwnLayout.
    [[nodiscard]] static int FindLayout(int rows, int columns, int headerMode);

    // The row and column are not used; callers pass -1 and -1.
    [[nodiscard]] COLORREF GetHeaderColor(int row, int column) const;
    void SetHeaderColor(COLORREF colour, int row, int column);
    [[nodiscard]] COLORREF GetHolderColor(int row, int column) const;
    void SetHolderColor(COLORREF colour, int row, int column);
    // Day numbers are drawn in the device context's text colour: the day
    // font colour is always black and cannot be set.
    [[nodiscard]] COLORREF GetDayFontColor(int row, int column) const;
    void SetDayFontColor(COLORREF colour, int row, int column);

    // The frame divided by the columns and rows; 0 for a count of 0.
    [[nodiscard]] double GetCellWidth(int row, int column) const;
    [[nodiscard]] double GetCellHeight(int row, int column) const;
    [[nodiscard]] CDoublePoint GetCellOffset(int row, int column) const;
    // The cell in the calendar's coordinates, offset included.
    [[nodiscard]] CDoubleRect GetCellRect(int row, int column) const;
    // Which grids are drawn at all: at least one row and column and no more
    // than the largest preset has, so a damaged file cannot ask for millions.
    [[nodiscard]] BOOL IsDrawableGrid() const;

    [[nodiscard]] int GetRows() const { return m_nRows; }
    [[nodiscard]] int GetColumns() const { return m_nColumns; }
    [[nodiscard]] int GetHeaderMode() const { return m_nHeaderMode; }
    [[nodiscard]] const CHolderInfo& GetHolderInfo() const { return m_holder; }
    [[nodiscard]] const CHeaderInfo& GetHeaderInfo() const { return m_header; }
    [[nodiscard]] const CGridInfo& GetGridInfo() const { return m_grid; }

protected:
    void DrawHeaders(CDrawContext& dc);

    int m_nLayout = kCalendarOwnLayout;
    int m_nHeaderMode = 3;
    CHolderInfo m_holder;
    CHeaderInfo m_header;
    CGridInfo m_grid;
    int m_nRows = 0;
    int m_nColumns = 0;
};
