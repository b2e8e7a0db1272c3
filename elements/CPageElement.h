#pragma once
// The abstract base of every page element, container and project: geometry in
// inches relative to the parent, the attributes, the device shape of the last
// drawing, the place in the container tree, and the one interface through
// which the view, the selection, containers, projects and dialogs handle every
// kind of element alike.

#include "CDoublePoint.h"
#include "CDoubleRect.h"
#include "CFieldInfo.h"
#include "CObject.h"
#include "CPenInfo.h"
#include "CPolygonBase.h"
#include "CShading.h"
#include "CShadow.h"
#include "CString.h"
#include "WinTypes.h"

class CArchive;
class CContainer;
class CDrawContext;
class CPageView;
class CProject;
class CPageElement;

// The tree-walk callback of ForEachElement and FindElement: non-zero means yes.
using ElementCallback = BOOL (*)(CPageElement* element, void* data);

// Bits of the element's flag word.
constexpr DWORD ELEMENT_FLAG_RASTER = 0x4;    // a raster picture: no rotation handle
constexpr DWORD ELEMENT_FLAG_CONTAINER = 0x8; // set by every container constructor

// The record handed to ScaleChildCallback by the edge drags.
struct ScaleChildRecord {
    CPageElement* element = nullptr; // the element being resized, skipped
    CDoublePoint ratio{1.0, 1.0};    // new width / old width, new height / old height
};

class CPageElement : public CObject {
public:
    CPageElement();
    // The copy names the same parent but is not in its list; the mark and the
    // handles-shown state are cleared and the device pivot is left for the next
    // drawing. A background picture is cloned.
    CPageElement(const CPageElement& other);
    CPageElement& operator=(const CPageElement&) = delete;
    ~CPageElement() override;

    // --- the element interface -------------------------------------------------

    // The element record; every concrete class writes this part first.
    void Serialize(CArchive& ar) override;
    // Turns the context's current matrix by the angle about the pivot.
    virtual void ApplyRotation(CDrawContext& dc);
    [[nodiscard]] virtual CDoubleRect GetShapeRect() const;
    [[nodiscard]] virtual CDoublePoint GetContentScale() const;
    [[nodiscard]] virtual CDoublePoint GetContentOffset() const;
    // A rectangle in the parent's coordinates: the position becomes its
    // top-left, the frame the rectangle moved to (0, 0).
    virtual void SetFrameRect(const CDoubleRect& rect);
    // Records the device frame and pivot, then paints the layers when visible
    // and the context's drawing is on.
    virtual void Draw(CDrawContext& dc);
    virtual void DrawContent(CDrawContext& dc) = 0;
    virtual void DrawFrameFill(CDrawContext& dc);
    virtual void DrawBackgroundPicture(CDrawContext& dc);
    virtual void DrawShadow(CDrawContext& dc);
    // Where the shadow's farthest copy lies on the device now.
    void UpdateShadowBounds(CDrawContext& dc);
    // Shadow steps that land on the same device pixels as the nearer step
    // drawn after them are covered by it and skipped (on by default); off
    // draws every step, with the same pixels.
    static void SetShadowStepSkipping(BOOL bSkip);
    virtual void DrawFilledContent(CDrawContext& dc);
    virtual void DrawOutline(CDrawContext& dc);
    // The plain and solid content fills; FALSE for the graded kinds.
    virtual BOOL DrawSimpleFill(CDrawContext& dc);
    // Device pixels as last drawn, the shadow's cached rectangle included when
    // the shadow is on.
    virtual void GetBoundingRect(RECT* out) const;
    virtual CPageElement* HitTest(const POINT& pt);
    virtual void AdjustToContent(BOOL force);
    virtual void GetContentRect(CDoubleRect& out, BOOL force);
    // 1 to 9 for the frame handles, 0 for none; the scroll position is only
    // used by the polygon kinds.
    [[nodiscard]] virtual int HitTestHandle(const POINT& pt, const POINT& scroll) const;
    [[nodiscard]] virtual CPolygonBase GetDeviceFrame(CDrawContext& dc) const;
    [[nodiscard]] virtual CDoublePoint GetDevicePivot(CDrawContext& dc) const;
    // The pivot in local coordinates (the frame's left and top not added).
    [[nodiscard]] virtual CDoublePoint GetPivotPoint() const;
    virtual void DrawMargins(CDrawContext& dc);
    virtual void DrawClipped(CDrawContext& dc, const RECT& clip);
    [[nodiscard]] virtual double GetAngle() const;
    // Assigns the copy in place; copying an element onto itself changes nothing.
    virtual void CopyFrom(const CPageElement& other);
    // A new object of the concrete class made by its copy constructor.
    [[nodiscard]] virtual CPageElement* Clone() const = 0;
    virtual void DeleteBackgroundPicture();
    // Takes ownership of the picture (a CClipart) after deleting the old one.
    virtual void SetBackgroundPicture(CPageElement* picture);
    // Draws or removes the selection frame and handles by inversion.
    virtual void DrawSelection(CDrawContext& dc, BOOL show);
    virtual void CopyFormat(const CPageElement& other);
    [[nodiscard]] virtual CDoubleRect GetPageRect() const;
    [[nodiscard]] virtual CDoubleRect GetPageExtent() const;
    [[nodiscard]] virtual BOOL IsAnnotation() const;
    [[nodiscard]] virtual int CountElements() const;
    [[nodiscard]] virtual BOOL IsProjectRoot() const;
    virtual void Show();
    virtual void Hide();
    virtual BOOL ForEachElement(ElementCallback callback, void* data);
    virtual CPageElement* FindElement(ElementCallback callback, void* data, BOOL fromBottom);
    virtual void SetText(const CString& text);
    [[nodiscard]] virtual int GetVerticalAlignment() const;
    [[nodiscard]] virtual int GetHorizontalAlignment() const;
    virtual void SetAlignment(int vertical, int horizontal);
    // The element to select after activation; the base answers itself.
    virtual CPageElement* Activate(CPageView* view, BOOL edit);
    virtual void RefreshFieldText(const CString& section);
    virtual void StoreFieldText(const CString& section);

    // Hooks for the kinds built on this class, behind the interface above.
    // A project answers itself; everything else none.
    virtual CProject* AsProject() { return nullptr; }
    // A project answers the database file of its paper style, which decides
    // whether the paper's art goes to the printer; other elements answer "".
    [[nodiscard]] virtual CString GetPaperDatabaseFile() const { return CString(); }

    // --- geometry ----------------------------------------------------------------
    [[nodiscard]] CDoubleRect GetFrameRect() const { return m_frame; }
    [[nodiscard]] CDoublePoint GetPosition() const { return m_position; }
    void SetPosition(const CDoublePoint& position) { m_position = position; }
    [[nodiscard]] CDoublePoint GetScale() const { return m_scale; }
    void SetScale(const CDoublePoint& scale) { m_scale = scale; }
    void SetAngle(double degrees) { m_angle = degrees; }
    [[nodiscard]] CDoubleRect GetInsets() const { return m_insets; }
    void SetInsets(const CDoubleRect& insets) { m_insets = insets; }
    [[nodiscard]] CDoublePoint GetPivot() const { return m_pivot; }
    void SetPivot(const CDoublePoint& fractions) { m_pivot = fractions; }
    void Offset(const CDoublePoint& vector) { m_position += vector; }
    void Move(const CDoublePoint& vector) { m_position += vector; }

    // --- tree ----------------------------------------------------------------------
    [[nodiscard]] CContainer* GetParent() const { return m_pParent; }
    void SetParent(CContainer* parent) { m_pParent = parent; }
    // The project root at the top of the parent chain, else the view's current
    // page (an element not yet in a project takes the page being edited).
    CProject* GetOwningProject();
    // Ask the parent to change this element's place in its list; the element
    // must have a parent.
    void MoveForward(BOOL allTheWay);
    void MoveBackward(BOOL allTheWay);

    // --- attributes ----------------------------------------------------------------
    [[nodiscard]] CShading GetBackgroundShading() const { return m_backgroundShading; }
    void SetBackgroundShading(const CShading& shading) { m_backgroundShading = shading; }
    void CopyBackgroundShading(const CPageElement& other) { m_backgroundShading = other.m_backgroundShading; }
    [[nodiscard]] CShading GetFillShading() const { return m_fillShading; }
    void SetFillShading(const CShading& shading) { m_fillShading = shading; }
    void CopyFillShading(const CPageElement& other) { m_fillShading = other.m_fillShading; }
    [[nodiscard]] CPenInfo GetPen() const { return m_pen; }
    void SetPen(const CPenInfo& pen) { m_pen = pen; }
    void CopyPen(const CPageElement& other) { m_pen = other.m_pen; }
    [[nodiscard]] CShadow GetShadow() const { return m_shadow; }
    void SetShadow(const CShadow& shadow) { m_shadow = shadow; }
    void CopyShadow(const CPageElement& other) { m_shadow = other.m_shadow; }
    // Background shading, fill shading, pen and shadow, in this order.
    void CopyAttributesFrom(const CPageElement& other);
    // The picture is a CClipart owned by this element, or none.
    [[nodiscard]] CPageElement* GetBackgroundPicture() const { return m_pBackgroundPicture; }

    // --- fields ----------------------------------------------------------------------
    [[nodiscard]] CString GetText() const { return m_field.m_strText; }
    [[nodiscard]] CString GetFieldKey() const { return m_field.m_strKey; }
    // The default text and maximum length are read and written directly.
    CFieldInfo& GetFieldInfo() { return m_field; }
    [[nodiscard]] const CFieldInfo& GetFieldInfo() const { return m_field; }
    // A plain element again: key and default text empty, no length limit; the
    // content string stays.
    void ClearField();
    // Binds the element and refreshes it from the section (Personal for new
    // content).
    void SetField(const CString& section, const CString& key, const CString& defaultText, int maxLength);

    // --- flags -------------------------------------------------------------------------
    [[nodiscard]] BOOL IsVisible() const { return m_bVisible; }
    [[nodiscard]] DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD bits) { m_dwFlags |= bits; }
    void ClearFlags(DWORD bits) { m_dwFlags &= ~bits; }
    void Mark() { m_bMark = TRUE; }
    void Unmark() { m_bMark = FALSE; }
    [[nodiscard]] BOOL IsMarked() const { return m_bMark; }
    [[nodiscard]] BOOL AreHandlesShown() const { return m_bHandlesShown; }
    // A number no other element of this run has had or will have (a copy
    // gets its own): a record that names an element by it can never reach
    // another element made later at the same address. Not stored in files.
    [[nodiscard]] unsigned long long GetSerial() const { return m_nSerial; }

    // --- device shape of the last drawing ----------------------------------------------
    [[nodiscard]] const CPolygonBase& GetLastDeviceFrame() const { return m_deviceFrame; }
    [[nodiscard]] CDoublePoint GetLastDevicePivot() const { return m_devicePivot; }
    // GetBoundingRect with the shadow switched off for the call.
    [[nodiscard]] CRect GetBoundingRectNoShadow();
    // Device pixels per inch along the element's own axes at the last drawing.
    [[nodiscard]] CDoublePoint GetDeviceScale() const;
    // The turn of the element on the device, positive counter-clockwise.
    [[nodiscard]] double GetDeviceAngle() const;
    // The device rectangle the frame covers before its turn.
    [[nodiscard]] CDoubleRect GetUnrotatedDeviceRect();

    // --- handles and geometric editing ---------------------------------------------------
    static CRect GetHandleRect(const CPolygonBase& deviceFrame, int handle);
    // Mode 1 to 10 against a reference rectangle in the parent's coordinates.
    void AlignToRect(int mode, const CDoubleRect& reference);
    // Move one edge of the element's unrotated rectangle (parent coordinates,
    // inches); a drag that leaves less than the minimum size does nothing.
    void DragLeftEdge(double x);
    void DragTopEdge(double y);
    void DragRightEdge(double x);
    void DragBottomEdge(double y);
    static BOOL ScaleChildCallback(CPageElement* element, void* record);
    // Turns the element so that its rotation handle points at the point
    // (inches, parent coordinates).
    void RotateToPoint(const CDoublePoint& point);
    // Marks an element just read into a slot of a list of its own (a design
    // of a template database) as claimed by that slot: no record read after
    // it may take it as a child or page, and free it with itself when that
    // read fails. Any other object is left alone.
    static void ClaimLoadedSlot(CObject* object);

protected:
    // Load-time bookkeeping. While an element reads the objects it will own
    // (its background picture, a container's children) it is busy; an object
    // read into an owning slot must be neither busy (it would contain itself)
    // nor claimed already (it would belong twice). ClaimLoaded refuses such an
    // object as a bad format and otherwise marks it claimed.
    static void ClaimLoaded(CPageElement* element);
    [[nodiscard]] static BOOL IsClaimable(const CPageElement* element);
    class LoadBusyScope {
    public:
        explicit LoadBusyScope(CPageElement* element) : m_pElement(element), m_bWas(element->m_bLoadBusy)
        {
            element->m_bLoadBusy = TRUE;
        }
        ~LoadBusyScope() { m_pElement->m_bLoadBusy = m_bWas; }
        LoadBusyScope(const LoadBusyScope&) = delete;
        LoadBusyScope& operator=(const LoadBusyScope&) = delete;

    private:
        CPageElement* m_pElement;
        BOOL m_bWas;
    };
    void ReadBackgroundPicture(CArchive& ar);
    void ApplyDragRect(const CDoubleRect& newRect, const CDoubleRect& oldRect);
    // The element's frame moved by its position: its rectangle in the parent.
    [[nodiscard]] CDoubleRect GetParentRect() const;
    void DrawGradientFill(CDrawContext& dc);
    // The graded fill as filled shapes clipped to the outline, for printers;
    // FALSE when no clip could be made (the caller composes a picture).
    BOOL DrawGradientShapes(CDrawContext& dc, const CRect& whole);

    CDoubleRect m_frame{0.0, 0.0, 0.0, 0.0};
    CDoublePoint m_pivot{0.5, 0.5};
    CDoubleRect m_insets{0.0, 0.0, 0.0, 0.0};
    CDoublePoint m_position{0.0, 0.0};
    CDoublePoint m_scale{1.0, 1.0};
    double m_angle = 0.0;
    CPolygonBase m_deviceFrame;
    CDoublePoint m_devicePivot;
    CShading m_backgroundShading{FALSE};
    CShading m_fillShading{TRUE};
    CShadow m_shadow;
    CPenInfo m_pen;
    CPageElement* m_pBackgroundPicture = nullptr; // a CClipart, owned
    CFieldInfo m_field;
    CContainer* m_pParent = nullptr; // not owned
    BOOL m_bHandlesShown = FALSE;
    BOOL m_bVisible = TRUE;
    DWORD m_dwFlags = 0;
    BOOL m_bMark = FALSE;
    BOOL m_bLoadBusy = FALSE;    // transient, see LoadBusyScope
    BOOL m_bLoadClaimed = FALSE; // transient, see ClaimLoaded
    unsigned long long m_nSerial = NextSerial();

    static unsigned long long NextSerial();
};

// True when the object's class, or one of its bases, has the run-time record of
// that name: lets this floor recognise kinds built above it (a project, an
// annotation line) without including them.
BOOL IsKindOfClassNamed(const CObject* object, LPCSTR className);

// The one-colour copy used for shadows and masks: no shadow, default pen, a
// solid fill in the fill's start colour, no background. The caller deletes it.
CPageElement* MakeSilhouette(const CPageElement& element);

class CDC;
// Paints the graded fill of the shading into a bitmap of the box's size with
// its origin at (0, 0). Nothing is painted for a band count of zero or less.
// The bands lie over black; onBlack says the box is black already (a new
// bitmap), and the black is not painted again.
void PaintGradient(CDC* memoryDC, const CDoubleRect& box, const CShading& shading, bool onBlack = false);
