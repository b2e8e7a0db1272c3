/*
 * Implements four property pages that work on one page element, whose pointer the constructors
 * place in the preview control inherited from CEditPage. The link page only fills its type list,
 * and the pen page adds nothing to the base. The field page reads the element afresh at each data
 * exchange and stores the result back in it. The shape page copies the geometry once, in its
 * constructor, and afterwards exchanges only those copies.
 */
#include "CHiddenPages.h"

#include "CDataExchange.h"
#include "CPageElement.h"
#include "CPolygon.h"

IMPLEMENT_DYNCREATE(CPenPage, CEditPage)
IMPLEMENT_DYNCREATE(CFieldPage, CEditPage)

namespace {
enum : UINT {
    kContents = 1050,
    kFieldKey = 1164,
    kFieldDefault = 1025,
    kFieldLength = 1026,
    kShapeHeight = 1077,
    kShapeWidth = 1076,
    kShapeY = 1075,
    kShapeX = 1074,
    kShapeAngle = 1029,
    kLinesLabel = 1096,
    kLines = 1095,
    kLinkType = 1004,
};
// A raster picture cannot be turned.
constexpr DWORD kRasterPictureFlag = 0x4;
constexpr UINT kNoLengthLimit = 0xFFFFFFFF;
} // namespace

CLinkPage::CLinkPage(CPageElement* pElement) : CEditPage(308, 0) { m_preview.m_pElement = pElement; }

BOOL CLinkPage::OnInitDialog()
{
    const BOOL result = CEditPage::OnInitDialog();
    // The entries are added only to an empty list, so strings the template already supplies are
    // not doubled. A missing control, or one that is no combo box, is skipped.
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(kLinkType)); types && types->GetCount() == 0) {
        types->AddString("to Page");
        types->AddString("to URL");
    }
    return result;
}

CPenPage::CPenPage() : CEditPage(327, 0) {}

CPenPage::CPenPage(CPageElement* pElement) : CEditPage(327, 0) { m_preview.m_pElement = pElement; }

// --- Field Info -----------------------------------------------------------------------

CFieldPage::CFieldPage() : CEditPage(311, 0)
{
    // One handler serves both notifications: EN_UPDATE follows the typing, EN_KILLFOCUS catches
    // the moment the field is left.
    MapControl(EN_KILLFOCUS, kContents, &CFieldPage::OnContentsChanged);
    MapControl(EN_UPDATE, kContents, &CFieldPage::OnContentsChanged);
}

// Delegates to the default constructor so that the two notifications are mapped here as well.
CFieldPage::CFieldPage(CPageElement* pElement) : CFieldPage() { m_preview.m_pElement = pElement; }

void CFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CEditPage::DoDataExchange(pDX);
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return;
    // The same code serves both directions. When loading, the locals go out to the controls and
    // return to the element unchanged; when saving, DDX replaces them first.
    CString text = element->GetText();
    CString key = element->GetFieldKey();
    CString defaultText = element->GetFieldInfo().m_strDefault;
    // A stored -1 becomes 0xFFFFFFFF here, equal to kNoLengthLimit, and the cast at the end turns
    // it back into -1.
    UINT length = UINT(element->GetFieldInfo().m_nMaxLength);
    DDX_Text(pDX, int(kContents), text);
    DDX_Text(pDX, int(kFieldKey), key);
    DDX_Text(pDX, int(kFieldDefault), defaultText);
    DDX_Text(pDX, int(kFieldLength), length);
    // The no-limit value lies outside 0 to 1000 and would fail the range check, so it bypasses it.
    if (length != kNoLengthLimit)
        DDV_MinMaxUInt(pDX, length, 0, 1000);
    element->SetText(text);
    element->GetFieldInfo().m_strDefault = defaultText;
    element->GetFieldInfo().m_nMaxLength = LONG(length);
}

void CFieldPage::OnContentsChanged()
{
    UpdateData(TRUE);
    RepaintPreview(FALSE);
}

// --- Shape ------------------------------------------------------------------------------

CShapePage::CShapePage(CPageElement* pElement, int) : CEditPage(191, 0)
{
    m_preview.m_pElement = pElement;
    if (pElement == nullptr)
        return;
    // Size comes from the frame: edges at 1.5 and 4.0 give a width of 2.5. Without an element the
    // members keep their zeros.
    const CDoubleRect frame = pElement->GetFrameRect();
    m_dWidth = frame.right - frame.left;
    m_dHeight = frame.bottom - frame.top;
    m_dX = pElement->GetPosition().x;
    m_dY = pElement->GetPosition().y;
    m_dAngle = pElement->GetAngle();
}

void CShapePage::DoDataExchange(CDataExchange* pDX)
{
    CEditPage::DoDataExchange(pDX);
    DDX_Control(pDX, int(kShapeHeight), m_height);
    DDX_Control(pDX, int(kShapeWidth), m_width);
    DDX_Control(pDX, int(kShapeY), m_y);
    DDX_Control(pDX, int(kShapeX), m_x);
    DDX_Control(pDX, int(kShapeAngle), m_angle);
    DDX_Control(pDX, int(kLinesLabel), m_linesLabel);
    DDX_Control(pDX, int(kLines), m_lines);
    DDX_Text(pDX, int(kLines), m_nLines);
    DDX_Text(pDX, int(kShapeAngle), m_dAngle);
    DDX_Text(pDX, int(kShapeX), m_dX);
    DDX_Text(pDX, int(kShapeY), m_dY);
    DDX_Text(pDX, int(kShapeWidth), m_dWidth);
    DDX_Text(pDX, int(kShapeHeight), m_dHeight);
}

BOOL CShapePage::OnInitDialog()
{
    // The base call runs the first exchange, which binds the edit controls that are hidden or
    // disabled below.
    CEditPage::OnInitDialog();
    m_linesLabel.ShowWindow(SW_HIDE);
    m_lines.ShowWindow(SW_HIDE);
    if (CPageElement* element = GetEditedElement()) {
        if (element->GetFlags() & kRasterPictureFlag)
            m_angle.EnableWindow(FALSE);
        if (element->IsKindOf(RUNTIME_CLASS(CPolygon))) {
            for (CEdit* field : {&m_x, &m_y, &m_width, &m_height})
                field->EnableWindow(FALSE);
        }
    }
    m_bInitialised = 1;
    UpdateData(FALSE);
    return TRUE;
}

BOOL CShapePage::OnKillActive()
{
    UpdateData(TRUE);
    return TRUE;
}
