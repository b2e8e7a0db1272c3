/*
 * Holds the common behaviour of page elements: copying, the stored record, geometry, place in the
 * tree and text bound to a profile entry. Geometry is kept in local coordinates, and the context's
 * current matrix turns it into a device frame. Hit testing, bounding rectangles, device scale and
 * device angle read the frame recorded by the last drawing, so they describe the device as it was
 * then. An element owns its background picture but merely points at its parent. While a file
 * loads, the busy and claimed marks keep an object from landing in two owning slots.
 */
#include "CPageElement.h"

#include "CArchive.h"
#include "CContainer.h"
#include "LoadedValues.h"
#include "CDrawContext.h"
#include "CPageView.h"
#include "CTransformMatrix.h"
#include "CVector2.h"
#include "Profile.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The longest object tag the archive writes for a reference to an object it
// has already numbered (WORD 0x7FFF and a DWORD index).
constexpr ULONGLONG kLongestReferenceTag = 6;

CPoint RoundedVertex(const CPolygonBase& polygon, int index)
{
    return polygon.GetPoint(index).ToPoint();
}

// The bottom edge of a device frame (vertex 3 to vertex 2, each rounded).
CVector2 BottomEdge(const CPolygonBase& frame)
{
    CVector2 v;
    v.FromPoints(RoundedVertex(frame, 3), RoundedVertex(frame, 2));
    return v;
}

// GetDeviceFrame builds five points, the four corners and the first one again, so a smaller count
// means there is no such frame to measure.
bool HasFrameShape(const CPolygonBase& frame)
{
    return frame.GetCount() >= 5;
}

} // namespace

// Walks from the object's own class up through its bases and compares names exactly, case
// included. A null object is of no kind.
BOOL IsKindOfClassNamed(const CObject* object, LPCSTR className)
{
    if (object == nullptr)
        return FALSE;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass) {
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return TRUE;
    }
    return FALSE;
}

// Starts at 1, so 0 is not handed out in practice. The counter is atomic, so elements made on
// different threads still get different numbers.
unsigned long long CPageElement::NextSerial()
{
    static std::atomic<unsigned long long> s_next{1};
    return s_next++;
}

CPageElement::CPageElement() = default;

// Members left out of the list take their defaults from the class: a fresh serial, cleared marks
// and cleared load flags. The picture is cloned because both elements will delete their own.
CPageElement::CPageElement(const CPageElement& other)
    : CObject(),
      m_frame(other.m_frame),
      m_pivot(other.m_pivot),
      m_insets(other.m_insets),
      m_position(other.m_position),
      m_scale(other.m_scale),
      m_angle(other.m_angle),
      m_deviceFrame(other.m_deviceFrame),
      m_backgroundShading(other.m_backgroundShading),
      m_fillShading(other.m_fillShading),
      m_shadow(other.m_shadow),
      m_pen(other.m_pen),
      m_pBackgroundPicture(other.m_pBackgroundPicture ? other.m_pBackgroundPicture->Clone() : nullptr),
      m_field(other.m_field),
      m_pParent(other.m_pParent),
      m_bVisible(other.m_bVisible),
      m_dwFlags(other.m_dwFlags)
{
}

CPageElement::~CPageElement()
{
    delete m_pBackgroundPicture;
}

void CPageElement::CopyFrom(const CPageElement& other)
{
    if (&other == this)
        return;
    // Cloned before the old picture goes: the source may be that very picture.
    CPageElement* picture = other.m_pBackgroundPicture ? other.m_pBackgroundPicture->Clone() : nullptr;
    m_frame = other.m_frame;
    m_pivot = other.m_pivot;
    m_angle = other.m_angle;
    m_scale = other.m_scale;
    m_position = other.m_position;
    m_deviceFrame = other.m_deviceFrame;
    m_insets = other.m_insets;
    m_backgroundShading = other.m_backgroundShading;
    m_fillShading = other.m_fillShading;
    m_pen = other.m_pen;
    m_shadow = other.m_shadow;
    m_field = other.m_field;
    m_bVisible = other.m_bVisible;
    m_dwFlags = other.m_dwFlags;
    m_pParent = other.m_pParent;
    // The target keeps its own serial, load flags and device pivot; the selection state is reset
    // because it belonged to the old look.
    m_bMark = FALSE;
    m_bHandlesShown = FALSE;
    delete m_pBackgroundPicture;
    m_pBackgroundPicture = picture;
}

// --- the element record ----------------------------------------------------------

BOOL CPageElement::IsClaimable(const CPageElement* element)
{
    return element != nullptr && !element->m_bLoadBusy && !element->m_bLoadClaimed;
}

void CPageElement::ClaimLoaded(CPageElement* element)
{
    // Refuses null as well as a busy or claimed element, so a caller with an optional slot must
    // deal with null first.
    if (!IsClaimable(element))
        AfxThrowArchiveException(CArchiveException::generic);
    element->m_bLoadClaimed = TRUE;
}

// Unlike ClaimLoaded this never throws: it marks the element whatever its state, and null or
// another kind of object fails the cast and is passed over.
void CPageElement::ClaimLoadedSlot(CObject* object)
{
    if (auto* element = dynamic_cast<CPageElement*>(object))
        element->m_bLoadClaimed = TRUE;
}

void CPageElement::Serialize(CArchive& ar)
{
    // The attribute values go the same way in both directions.
    m_frame.Serialize(ar);
    // The order of these calls is the file format. Moving, adding or dropping one makes existing
    // files read wrongly from that point on.
    m_pivot.Serialize(ar);
    m_insets.Serialize(ar);
    m_position.Serialize(ar);
    m_scale.Serialize(ar);
    m_backgroundShading.Serialize(ar);
    m_fillShading.Serialize(ar);
    m_pen.Serialize(ar);
    m_shadow.Serialize(ar);
    m_field.Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pParent);
        ar << m_angle;
        ar << BYTE(m_bVisible);
        ar << DWORD(m_dwFlags);
        ar.WriteObject(m_pBackgroundPicture);
        return;
    }

    // The parent has always been written before its children, so its slot
    // holds a reference to an object already read; a whole object there, or
    // the element itself, is a damaged file.
    CObject* parent = nullptr;
    {
        // Busy, so that a stray object read here can never claim this element.
        LoadBusyScope busy(this);
        // The bytes used tell a reference from a whole object: a null or a reference takes at most
        // 6, so anything longer was built by this very call.
        const ULONGLONG before = ar.GetBytesRemaining();
        parent = ar.ReadObject(RUNTIME_CLASS(CContainer));
        if (parent != nullptr && before - ar.GetBytesRemaining() > kLongestReferenceTag) {
            delete parent; // read whole here, so it belongs to nobody
            AfxThrowArchiveException(CArchiveException::generic);
        }
    }
    // A reference to this element is short and passes the byte test, so it needs its own check.
    // GetOwningProject follows parents until null and would loop for ever on an element that is
    // its own parent.
    if (parent == this)
        AfxThrowArchiveException(CArchiveException::generic);
    m_pParent = static_cast<CContainer*>(parent);

    ar >> m_angle;
    CheckLoadedValue(m_angle);
    BYTE visible = 0;
    ar >> visible;
    m_bVisible = visible;
    ar >> m_dwFlags;
    ReadBackgroundPicture(ar);
}

void CPageElement::ReadBackgroundPicture(CArchive& ar)
{
    // The picture class is looked up by name: it lives above the base.
    const CRuntimeClass* clipart = CRuntimeClass::FromName("CClipart");
    // Busy during the read, so that a picture whose own picture slot refers back to this element
    // is refused instead of forming a ring of owners.
    LoadBusyScope busy(this);
    const ULONGLONG before = ar.GetBytesRemaining();
    CObject* object = ar.ReadObject(clipart);
    if (object == nullptr) {
        SetBackgroundPicture(nullptr);
        return;
    }
    auto* picture = dynamic_cast<CPageElement*>(object);
    // Two failures meet here: an object that is no page element, and an element that is still
    // loading or already has an owner. The latter is not deleted, since its owner will free it.
    if (picture == nullptr || !IsClaimable(picture)) {
        // Only an object read whole here belongs to nobody else.
        if (picture == nullptr && before - ar.GetBytesRemaining() > kLongestReferenceTag)
            delete object;
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    ClaimLoaded(picture);
    // A picture has a parent only while it is drawn.
    picture->m_pParent = nullptr;
    // Ownership passes here, after the checks, so a refused object never replaces the present
    // picture.
    SetBackgroundPicture(picture);
}

// --- geometry ----------------------------------------------------------------------

void CPageElement::ApplyRotation(CDrawContext& dc)
{
    // Moving to the pivot, turning and moving back leaves the pivot where it was and turns the
    // rest around it.
    const CDoublePoint p = GetPivotPoint();
    dc.Translate(p);
    dc.Rotate(m_angle);
    dc.Translate(-p);
}

CDoubleRect CPageElement::GetShapeRect() const
{
    return m_frame;
}

CDoublePoint CPageElement::GetContentScale() const
{
    return CDoublePoint(1.0, 1.0);
}

CDoublePoint CPageElement::GetContentOffset() const
{
    return CDoublePoint(0.0, 0.0);
}

// A rectangle from (2, 3) to (5, 7) gives position (2, 3) and frame (0, 0, 3, 4). The pivot is
// held as fractions, so it keeps its relative place when the size changes.
void CPageElement::SetFrameRect(const CDoubleRect& rect)
{
    m_position = CDoublePoint(rect.left, rect.top);
    m_frame = CDoubleRect(0.0, 0.0, rect.right - rect.left, rect.bottom - rect.top);
}

// The inverse of SetFrameRect; angle and scale are not applied.
CDoubleRect CPageElement::GetParentRect() const
{
    CDoubleRect r = m_frame;
    r.OffsetRect(m_position);
    return r;
}

void CPageElement::GetBoundingRect(RECT* out) const
{
    CRect rect = m_deviceFrame.GetBoundingBox().ToRect();
    // The union gets a copy of the rectangle as its source because the result is written over the
    // original.
    if (m_shadow.m_bOn)
        rect.UnionRect(CRect(rect), &m_shadow.m_rcCache);
    *out = rect;
}

// Switches the flag off and calls the virtual GetBoundingRect, so a derived class's own bounds are
// still respected. The flag is put back afterwards, which is why the method cannot be const.
CRect CPageElement::GetBoundingRectNoShadow()
{
    const BOOL on = m_shadow.m_bOn;
    m_shadow.m_bOn = FALSE;
    CRect rect;
    GetBoundingRect(&rect);
    m_shadow.m_bOn = on;
    return rect;
}

CPageElement* CPageElement::HitTest(const POINT& pt)
{
    if (!m_bVisible || IsProjectRoot())
        return nullptr;
    // An element without a device frame has not been placed on the device and cannot be hit.
    if (m_deviceFrame.GetCount() == 0 || !m_deviceFrame.PtInPolygon(CDoublePoint(pt)))
        return nullptr;
    return this;
}

void CPageElement::AdjustToContent(BOOL)
{
}

void CPageElement::GetContentRect(CDoubleRect& out, BOOL)
{
    out = m_frame;
}

CPolygonBase CPageElement::GetDeviceFrame(CDrawContext& dc) const
{
    const CTransformMatrix* top = dc.GetTransform();
    const CTransformMatrix m = top ? *top : CTransformMatrix();
    // Corners run top left, top right, bottom right, bottom left. BottomEdge relies on vertices 3
    // and 2, and GetUnrotatedDeviceRect on 0 and 2, so the order must stay.
    const CDoublePoint corners[5] = {
        {m_frame.left, m_frame.top},     {m_frame.right, m_frame.top}, {m_frame.right, m_frame.bottom},
        {m_frame.left, m_frame.bottom}, {m_frame.left, m_frame.top},
    };
    CPolygonBase frame(5);
    for (int i = 0; i < 5; ++i)
        frame.SetPoint(m.Transform(corners[i]), i);
    return frame;
}

CDoublePoint CPageElement::GetDevicePivot(CDrawContext& dc) const
{
    const CTransformMatrix* top = dc.GetTransform();
    const CDoublePoint p = GetPivotPoint();
    return top ? top->Transform(p) : p;
}

CDoublePoint CPageElement::GetPivotPoint() const
{
    // A frame 4 wide and 2 high with the default pivot (0.5, 0.5) gives (2, 1).
    return CDoublePoint(m_frame.Width() * m_pivot.x, m_frame.Height() * m_pivot.y);
}

double CPageElement::GetAngle() const
{
    return m_angle;
}

// A frame of 2 by 1 inches drawn 192 by 96 pixels gives (96, 96). A frame without area or device
// corners gives (0, 0) instead of a division by zero, so callers must not divide by the result
// unchecked.
CDoublePoint CPageElement::GetDeviceScale() const
{
    const double w = m_frame.Width();
    const double h = m_frame.Height();
    if (w == 0.0 || h == 0.0 || m_deviceFrame.GetCount() < 4)
        return CDoublePoint(0.0, 0.0);
    return CDoublePoint(m_deviceFrame.GetWidth() / w, m_deviceFrame.GetHeight() / h);
}

double CPageElement::GetDeviceAngle() const
{
    if (!HasFrameShape(m_deviceFrame))
        return 0.0;
    CVector2 v = BottomEdge(m_deviceFrame);
    // The rounded corners of a tiny element can fall on one pixel, and such an edge has no
    // direction to normalize.
    if (v.Length() == 0.0)
        return 0.0;
    v.Normalize();
    // The arc cosine yields 0 to 180 without a sign, so the sign comes from y, which grows
    // downwards on the device. A bottom edge rising from (0, 100) to (100, 0) has direction
    // (0.707, -0.707) and gives +45; one falling equally gives -45.
    const double angle = std::acos(v.x) * kDegreesPerRadian;
    return v.y <= 0.0 ? angle : -angle;
}

CDoubleRect CPageElement::GetUnrotatedDeviceRect()
{
    double turn = 0.0;
    if (HasFrameShape(m_deviceFrame)) {
        CVector2 v = BottomEdge(m_deviceFrame);
        if (v.Length() != 0.0) {
            v.Normalize();
            turn = CVector2(1.0, 0.0).AngleTo(v);
        }
    }
    // Without a turn the bounding box already is the answer. The exact comparison works because
    // the edge comes from rounded corners, so a level edge has a y of exactly zero.
    if (turn == 0.0) {
        const CRect r = GetBoundingRectNoShadow();
        return CDoubleRect(r.left, r.top, r.right, r.bottom);
    }
    const CDoublePoint c = m_deviceFrame.GetCentroid();
    const CTransformMatrix m = CTransformMatrix::Rotation(GetDeviceAngle() * kRadiansPerDegree);
    // Turning the top left and bottom right corners back about the centre is enough, as these two
    // fix an upright rectangle.
    const CDoublePoint tl = c + m.Transform(m_deviceFrame.GetPoint(0) - c);
    const CDoublePoint br = c + m.Transform(m_deviceFrame.GetPoint(2) - c);
    return CDoubleRect(RoundToInt(tl.x), RoundToInt(tl.y), RoundToInt(br.x), RoundToInt(br.y));
}

// --- the rest of the element interface ----------------------------------------

void CPageElement::DrawClipped(CDrawContext& dc, const RECT&)
{
    Draw(dc);
}

void CPageElement::DeleteBackgroundPicture()
{
    // The pointer is cleared as well, so that the destructor or a later call does not delete the
    // picture twice.
    delete m_pBackgroundPicture;
    m_pBackgroundPicture = nullptr;
}

void CPageElement::SetBackgroundPicture(CPageElement* picture)
{
    // Setting the present picture again must stop here, or it would be deleted and then kept as a
    // dangling pointer.
    if (picture == m_pBackgroundPicture)
        return;
    DeleteBackgroundPicture();
    m_pBackgroundPicture = picture;
}

void CPageElement::CopyFormat(const CPageElement&)
{
}

CDoubleRect CPageElement::GetPageRect() const
{
    return CDoubleRect(0.0, 0.0, 0.0, 0.0);
}

CDoubleRect CPageElement::GetPageExtent() const
{
    return CDoubleRect(0.0, 0.0, 0.0, 0.0);
}

BOOL CPageElement::IsAnnotation() const
{
    return FALSE;
}

int CPageElement::CountElements() const
{
    return 1;
}

BOOL CPageElement::IsProjectRoot() const
{
    return FALSE;
}

void CPageElement::Show()
{
    m_bVisible = TRUE;
}

void CPageElement::Hide()
{
    m_bVisible = FALSE;
}

BOOL CPageElement::ForEachElement(ElementCallback callback, void* data)
{
    // A single element is its own whole walk, and the callback's answer is passed on unchanged.
    return callback(this, data);
}

CPageElement* CPageElement::FindElement(ElementCallback callback, void* data, BOOL)
{
    return callback(this, data) ? this : nullptr;
}

void CPageElement::SetText(const CString& text)
{
    m_field.m_strText = text;
}

int CPageElement::GetVerticalAlignment() const
{
    return 0;
}

int CPageElement::GetHorizontalAlignment() const
{
    return 0;
}

void CPageElement::SetAlignment(int, int)
{
}

CPageElement* CPageElement::Activate(CPageView*, BOOL)
{
    return this;
}

// --- tree ------------------------------------------------------------------------------

CProject* CPageElement::GetOwningProject()
{
    CPageElement* root = this;
    while (root->m_pParent != nullptr)
        root = root->m_pParent;
    if (root->IsProjectRoot())
        return root->AsProject();
    // The top of the chain is no project, so the element is not yet placed in one. The result is
    // null when there is no page view either.
    CPageView* view = GetPageView();
    return view ? view->GetCurrentPage() : nullptr;
}

void CPageElement::MoveForward(BOOL allTheWay)
{
    // Without a parent there is no list to reorder, and the call does nothing.
    if (m_pParent != nullptr)
        m_pParent->ChangeZOrder(this, TRUE, allTheWay);
}

void CPageElement::MoveBackward(BOOL allTheWay)
{
    if (m_pParent != nullptr)
        m_pParent->ChangeZOrder(this, FALSE, allTheWay);
}

void CPageElement::CopyAttributesFrom(const CPageElement& other)
{
    CopyBackgroundShading(other);
    CopyFillShading(other);
    CopyPen(other);
    CopyShadow(other);
}

// --- fields ----------------------------------------------------------------------------

void CPageElement::ClearField()
{
    m_field.m_strKey.Empty();
    m_field.m_strDefault.Empty();
    m_field.m_nMaxLength = -1;
}

void CPageElement::SetField(const CString& section, const CString& key, const CString& defaultText,
                            int maxLength)
{
    m_field.m_strKey = key;
    // The default goes in first because RefreshFieldText returns at once on an empty key; the
    // element then still shows the default. With a key, the profile text replaces it.
    m_field.m_strText = defaultText;
    m_field.m_strDefault = defaultText;
    m_field.m_nMaxLength = maxLength;
    RefreshFieldText(section);
}

// Elements not bound to a key keep their text. For the others the virtual SetText runs before
// AdjustToContent, so that a kind which fits itself to its text measures the new one.
void CPageElement::RefreshFieldText(const CString& section)
{
    if (m_field.m_strKey.IsEmpty())
        return;
    SetText(GetProfileText(section, m_field.m_strKey, m_field.m_strDefault));
    AdjustToContent(FALSE);
}

// The counterpart of RefreshFieldText: writes the current text under the same key, and nothing for
// an unbound element.
void CPageElement::StoreFieldText(const CString& section)
{
    if (m_field.m_strKey.IsEmpty())
        return;
    WriteProfileText(section, m_field.m_strKey, m_field.m_strText);
}
