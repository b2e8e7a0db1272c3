/*
 * Runs the font dialog on Qt widgets and carries the result back into m_lf and m_cf. DoModal notes
 * the starting values, has BuildDialog lay out the controls and fill them from those members, then
 * waits for the user or for an answer of the interface seam. While the dialog is up, signals lead
 * to UpdateSample and OnColorChosen and leave m_lf and m_cf alone. Only on OK does TakeControls
 * read the controls and work out the change bits. The control pointers are valid just between
 * BuildDialog and the end of DoModal.
 */
#include "CFontDialog.h"
#include "ModalOwner.h"

#include "CCommonDialogs.h"
#include "CDC.h"
#include "CFont.h"
#include "CUiSeam.h"
#include "CWinApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CFontDialog, CWnd)

namespace {

// Position ties the colour, its name in kStandardNames and its row in the colour box together, so
// both tables must keep one order.
constexpr COLORREF kStandard[CFontDialog::kStandardColors] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};
const char* const kStandardNames[CFontDialog::kStandardColors] = {
    "Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal",  "Gray",
    "Silver", "Red",   "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White",
};
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kCustomRole = Qt::UserRole + 1;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QIcon Swatch(COLORREF c)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(c));
    return QIcon(pixmap);
}

QWidget* OwnerOf(CWnd* pParent) { return AfxSafeOwnerWidget(pParent); }

// A caption whose "&" marks its access key, which moves the focus to the
// control it names (without one a label shows the "&" as it stands).
QLabel* LabelFor(const QString& caption, QWidget* control)
{
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    return label;
}

// The faces the list offers: the font table's face names, then the
// installed families, each once, in alphabetical order.
QStringList FaceNames()
{
    // The table's names go in first, so a family that differs only in case keeps the table's
    // spelling.
    QStringList names = FontTableFaceNames();
    for (const QString& family : QFontDatabase::families())
        if (!names.contains(family, Qt::CaseInsensitive))
            names << family;
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

const COLORREF* CFontDialog::StandardColors() { return kStandard; }
const char* const* CFontDialog::StandardColorNames() { return kStandardNames; }

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    if (lplfInitial)
        m_lf = *lplfInitial;
    // m_cf points into this object, so both describe one font. The size below is in tenths of a
    // point: a height of 12 or -12 gives 120.
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    // The program's fonts carry their point size as the height.
    m_cf.iPointSize = (m_lf.lfHeight < 0 ? -m_lf.lfHeight : m_lf.lfHeight) * 10;
}

CFontDialog::~CFontDialog() = default;

QDialog* CFontDialog::BuildDialog(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Font"));
    auto* grid = new QGridLayout;

    m_pFaces = new QListWidget;
    m_pFaces->setObjectName(QStringLiteral("face"));
    m_pFaces->addItems(FaceNames());
    grid->addWidget(LabelFor(QStringLiteral("&Font:"), m_pFaces), 0, 0);
    grid->addWidget(m_pFaces, 1, 0);

    m_pStyles = new QListWidget;
    m_pStyles->setObjectName(QStringLiteral("style"));
    for (const char* style : kStyles)
        m_pStyles->addItem(QString::fromLatin1(style));
    grid->addWidget(LabelFor(QStringLiteral("Font st&yle:"), m_pStyles), 0, 1);
    grid->addWidget(m_pStyles, 1, 1);

    m_pSizes = new QComboBox;
    m_pSizes->setObjectName(QStringLiteral("size"));
    m_pSizes->setEditable(true);
    // A typed size such as 10.5 is used as it stands and does not become a new list entry.
    m_pSizes->setInsertPolicy(QComboBox::NoInsert);
    for (int size : kSizes)
        m_pSizes->addItem(QString::number(size));
    grid->addWidget(LabelFor(QStringLiteral("&Size:"), m_pSizes), 0, 2);
    grid->addWidget(m_pSizes, 1, 2, Qt::AlignTop);

    auto* effects = new QGroupBox(QStringLiteral("Effects"));
    auto* effectsLayout = new QVBoxLayout(effects);
    m_pStrikeOut = new QCheckBox(QStringLiteral("Stri&keout"));
    m_pStrikeOut->setObjectName(QStringLiteral("strikeout"));
    m_pUnderline = new QCheckBox(QStringLiteral("&Underline"));
    m_pUnderline->setObjectName(QStringLiteral("underline"));
    effectsLayout->addWidget(m_pStrikeOut);
    effectsLayout->addWidget(m_pUnderline);
    m_pColors = new QComboBox;
    m_pColors->setObjectName(QStringLiteral("color"));
    for (int i = 0; i < kStandardColors; ++i)
        m_pColors->addItem(Swatch(kStandard[i]), QString::fromLatin1(kStandardNames[i]), QVariant(uint(kStandard[i])));
    // This item carries no colour value, and code that reads a colour from the box tests for that.
    // SelectColor counts on it being the last item.
    m_pColors->addItem(QStringLiteral("Custom..."));
    m_pColors->setItemData(m_pColors->count() - 1, true, kCustomRole);
    effectsLayout->addWidget(LabelFor(QStringLiteral("&Color:"), m_pColors));
    effectsLayout->addWidget(m_pColors);
    grid->addWidget(effects, 2, 0);
    // The box is hidden, not left out, so its control pointers are valid for the code that reads
    // them without CF_EFFECTS.
    effects->setVisible((m_cf.Flags & CF_EFFECTS) != 0);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"));
    auto* sampleLayout = new QHBoxLayout(sampleBox);
    m_pSample = new QLabel(QStringLiteral("AaBbYyZz"));
    m_pSample->setObjectName(QStringLiteral("sample"));
    m_pSample->setAlignment(Qt::AlignCenter);
    m_pSample->setMinimumSize(160, 60);
    sampleLayout->addWidget(m_pSample);
    grid->addWidget(sampleBox, 2, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    // The start: the given font (with CF_INITTOLOGFONTSTRUCT) or the first
    // face, regular, at the given size.
    const QString face = QString::fromLatin1(m_lf.lfFaceName);
    if (!face.isEmpty() && (m_cf.Flags & CF_INITTOLOGFONTSTRUCT)) {
        // MatchFixedString ignores case. A face that is not in the list is put at its top, so OK
        // can give it back.
        auto found = m_pFaces->findItems(face, Qt::MatchFixedString);
        if (found.isEmpty()) {
            m_pFaces->insertItem(0, face);
            found = m_pFaces->findItems(face, Qt::MatchFixedString);
        }
        m_pFaces->setCurrentItem(found.front());
    } else if (m_pFaces->count() > 0) {
        m_pFaces->setCurrentRow(0);
    }
    // The row is two for bold plus one for italic, in the order of kStyles: weight 700 with italic
    // gives row 3, "Bold Italic".
    m_pStyles->setCurrentRow((m_lf.lfWeight >= 700 ? 2 : 0) + (m_lf.lfItalic ? 1 : 0));
    // Without a usable size the box starts at 10 points. A size of 120 shows as "12" and 105 as
    // "10.5".
    const int size = m_cf.iPointSize > 0 ? m_cf.iPointSize : 100;
    m_pSizes->setCurrentText(size % 10 == 0 ? QString::number(size / 10) : QString::number(size / 10.0));
    m_pStrikeOut->setChecked(m_lf.lfStrikeOut != 0);
    m_pUnderline->setChecked(m_lf.lfUnderline != 0);
    SelectColor(m_cf.rgbColors);
    // The handler that keeps m_clrShown is not connected yet, so it is set by hand.
    m_clrShown = m_cf.rgbColors;
    if (m_pFaces->currentItem())
        m_pFaces->scrollToItem(m_pFaces->currentItem());

    // Connected after the first selections, so those set off no updates; the one call at the end
    // draws the sample. The open parameter list fits signals that carry a row, a text or a check
    // state.
    auto sample = [this](auto&&...) { UpdateSample(); };
    QObject::connect(m_pFaces, &QListWidget::currentRowChanged, dialog, sample);
    QObject::connect(m_pStyles, &QListWidget::currentRowChanged, dialog, sample);
    QObject::connect(m_pSizes, &QComboBox::currentTextChanged, dialog, sample);
    QObject::connect(m_pStrikeOut, &QCheckBox::toggled, dialog, sample);
    QObject::connect(m_pUnderline, &QCheckBox::toggled, dialog, sample);
    // Qt sends activated only for a choice by the user, so SelectColor can move the selection
    // without opening the colour dialog again.
    QObject::connect(m_pColors, qOverload<int>(&QComboBox::activated), dialog,
                     [this](int index) { OnColorChosen(index); });
    QObject::connect(m_pColors, qOverload<int>(&QComboBox::currentIndexChanged), dialog, [this](int index) {
        // On "Custom..." there is no value and m_clrShown keeps the colour before it, which
        // OnColorChosen goes back to.
        const QVariant colour = m_pColors->itemData(index);
        if (colour.isValid())
            m_clrShown = COLORREF(colour.toUInt());
        UpdateSample();
    });
    UpdateSample();
    return dialog;
}

void CFontDialog::SelectColor(COLORREF colour)
{
    for (int i = 0; i < m_pColors->count(); ++i) {
        const QVariant value = m_pColors->itemData(i);
        if (value.isValid() && COLORREF(value.toUInt()) == colour) {
            m_pColors->setCurrentIndex(i);
            return;
        }
    }
    // Not a standard colour: a "Custom" item just before "Custom...".
    const int custom = m_pColors->count() - 1;
    // With 16 standard colours, "Custom..." is at index 16 at first, and the new colour is
    // inserted there, moving it to 17. The next time the last index is 17, so the item at 16 is
    // reused and the box never holds more than one "Custom".
    if (custom == kStandardColors + 1) {
        m_pColors->setItemIcon(kStandardColors, Swatch(colour));
        m_pColors->setItemData(kStandardColors, QVariant(uint(colour)));
    } else {
        m_pColors->insertItem(kStandardColors, Swatch(colour), QStringLiteral("Custom"), QVariant(uint(colour)));
    }
    m_pColors->setCurrentIndex(kStandardColors);
}

void CFontDialog::OnColorChosen(int index)
{
    if (!m_pColors->itemData(index, kCustomRole).toBool())
        return;
    // "Custom...": the colour dialog, from the colour shown before; Cancel
    // shows that colour again.
    const COLORREF before = m_clrShown;
    CColorDialog colours(before, CC_FULLOPEN, this);
    SelectColor(colours.DoModal() == IDOK ? colours.GetColor() : before);
}

void CFontDialog::UpdateSample()
{
    if (!m_pSample)
        return;
    QFont font(MapFaceToFamily(m_pFaces->currentItem() ? m_pFaces->currentItem()->text() : QString()));
    const double points = m_pSizes->currentText().toDouble();
    // A half-typed or empty size reads as 0, which Qt does not accept as a point size; the font
    // then keeps its default.
    if (points > 0)
        font.setPointSizeF(points);
    const int style = m_pStyles->currentRow();
    font.setBold(style >= 2);
    font.setItalic(style == 1 || style == 3);
    font.setStrikeOut(m_pStrikeOut->isChecked());
    font.setUnderline(m_pUnderline->isChecked());
    m_pSample->setFont(font);
    QPalette palette = m_pSample->palette();
    const QVariant colour = m_pColors->currentData();
    if (colour.isValid())
        palette.setColor(QPalette::WindowText, ToQColor(COLORREF(colour.toUInt())));
    m_pSample->setPalette(palette);
}

void CFontDialog::TakeControls()
{
    if (QListWidgetItem* item = m_pFaces->currentItem()) {
        const QByteArray face = TextToCp1252(item->text());
        // Clearing the array first keeps a zero at the end, as strncpy copies at most LF_FACESIZE
        // - 1 characters and adds none to a longer name.
        std::memset(m_lf.lfFaceName, 0, sizeof m_lf.lfFaceName);
        std::strncpy(m_lf.lfFaceName, face.constData(), LF_FACESIZE - 1);
    }
    const double points = m_pSizes->currentText().trimmed().toDouble();
    // A text that is no number, or a size out of range, leaves the old size. 10.5 gives 105 tenths
    // and, cut to whole points, a height of 10.
    if (points > 0 && points < 10000) {
        m_cf.iPointSize = int(std::lround(points * 10));
        m_lf.lfHeight = LONG(m_cf.iPointSize / 10);
    }
    const int style = m_pStyles->currentRow();
    if (style >= 0) {
        // Just two weights come back: a start weight of 500 shows as Regular and returns as 400,
        // which the comparison below does not count as a change.
        m_lf.lfWeight = style >= 2 ? 700 : 400;
        m_lf.lfItalic = (style == 1 || style == 3) ? 1 : 0;
    }
    // Without the effects box these values stay as they started, so they raise no change bits.
    if (m_cf.Flags & CF_EFFECTS) {
        m_lf.lfStrikeOut = m_pStrikeOut->isChecked() ? 1 : 0;
        m_lf.lfUnderline = m_pUnderline->isChecked() ? 1 : 0;
        const QVariant colour = m_pColors->currentData();
        if (colour.isValid())
            m_cf.rgbColors = COLORREF(colour.toUInt());
    }
    m_nChanges = 0;
    if (CString(m_lf.lfFaceName).CompareNoCase(m_lfStart.lfFaceName) != 0)
        m_nChanges |= kChangedFace;
    if (m_cf.iPointSize != m_nStartSize)
        m_nChanges |= kChangedSize;
    if ((m_lf.lfWeight >= 700) != (m_lfStart.lfWeight >= 700))
        m_nChanges |= kChangedBold;
    if ((m_lf.lfItalic != 0) != (m_lfStart.lfItalic != 0))
        m_nChanges |= kChangedItalic;
    if ((m_lf.lfUnderline != 0) != (m_lfStart.lfUnderline != 0))
        m_nChanges |= kChangedUnderline;
    if ((m_lf.lfStrikeOut != 0) != (m_lfStart.lfStrikeOut != 0))
        m_nChanges |= kChangedStrikeOut;
    if (m_cf.rgbColors != m_clrStart)
        m_nChanges |= kChangedColor;
}

int CFontDialog::DoModal()
{
    // Taken before anything is shown, as TakeControls compares with these. A second run starts
    // from the result of the first.
    m_lfStart = m_lf;
    m_nStartSize = m_cf.iPointSize;
    m_clrStart = m_cf.rgbColors;
    m_nChanges = 0;
    m_bEnded = false;
    m_nResult = IDCANCEL;
    QWidget* owner = OwnerOf(m_pParentWnd);
    QDialog* dialog = BuildDialog(owner);
    const CModalScope modal(dialog, owner);
    AttachWidget(dialog, 0, WS_POPUP | WS_CAPTION);
    QObject::connect(dialog, &QDialog::finished, dialog, [this](int code) {
        m_bEnded = true;
        m_nResult = code == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    dialog->setWindowModality(Qt::ApplicationModal);
    // Shown before the seam is asked, so a queued action finds the controls up.
    dialog->show();

    CSeamRequest request;
    request.kind = SeamKind::FontDialog;
    request.caption = CString::FromQString(dialog->windowTitle());
    request.pDialog = this;
    int answer = IDCANCEL;
    if (CUiSeam::Answer(request, answer)) {
        // A test has worked the controls; an answer with the dialog still up
        // is the button of that answer.
        if (!m_bEnded)
            m_nResult = answer == IDOK ? IDOK : IDCANCEL;
    } else if (!m_bEnded) {
        dialog->exec();
    }
    // The controls must be read before the pointers are cleared and the window goes. On Cancel the
    // font stays as it was and GetChanges gives 0.
    if (m_nResult == IDOK)
        TakeControls();
    m_pFaces = nullptr;
    m_pStyles = nullptr;
    m_pSizes = nullptr;
    m_pStrikeOut = nullptr;
    m_pUnderline = nullptr;
    m_pColors = nullptr;
    m_pSample = nullptr;
    DestroyWindow();
    return m_nResult;
}
