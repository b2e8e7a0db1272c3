/*
 * Walks the child widgets of a window and appends one line for each problem to a single list.
 * LayoutProblems first lets pending events run, then hands the window to CheckContainer. That
 * gathers the visible direct children, checks the place, text and picture of each, calls itself
 * for nested dialogs and pages, and finally compares siblings in pairs. Controls are known by an
 * id stored as a widget property, which also keys the allowed overlaps. TakeShot works on its own:
 * it waits for the window manager and then saves the window's area of the screen.
 */
#include "LayoutCheck.h"

#include "CCaptionButton.h"
#include "CDialog.h"
#include "CPropertySheet.h"
#include "CWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QThread>

#include <algorithm>

namespace {

// A widget without the property gives an invalid variant, which reads as 0, so such widgets share
// the id 0.
int IdOf(const QWidget* w) { return w->property("vm_ctrlid").toInt(); }

QString Describe(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    QString s = QStringLiteral("%1 %2").arg(IdOf(w)).arg(QString::fromLatin1(w->metaObject()->className()));
    // A long text is cut to 30 characters; the id and class before it still identify the control.
    if (!text.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(text.left(30));
    return s;
}

QString Box(const QRect& r) { return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// A page of a sheet, or a dialog shown inside another: its controls are
// checked against it.
bool IsContainer(QWidget* w)
{
    // A widget without a permanent wrapper gives null. The casts pass null through, so it counts
    // as an ordinary control.
    CWnd* wnd = CWnd::FromHandlePermanent(w);
    return dynamic_cast<CDialog*>(wnd) != nullptr || dynamic_cast<CPropertyPage*>(wnd) != nullptr;
}

// A group box, or a frame without text: it holds the controls inside it.
bool IsFrame(QWidget* w)
{
    if (qobject_cast<QGroupBox*>(w))
        return true;
    auto* label = qobject_cast<QLabel*>(w);
    return label && label->text().isEmpty() && label->pixmap().isNull() && label->frameShape() != QFrame::NoFrame;
}

// Drops the marker that underlines a shortcut letter, since it takes no width: "&Open" becomes
// "Open" and "A && B" becomes "A & B". An ampersand at the very end stays, as nothing follows it.
QString WithoutMnemonic(QString text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

void CheckText(QWidget* w, const QString& where, QStringList& problems)
{
    const QFontMetrics fm(w->font());
    const QRect r = w->rect();
    // Both numbers are pixels, and they are widths or heights depending on the call.
    auto tooSmall = [&](const QString& text, int need, int have) {
        problems << QStringLiteral("%1: text \"%2\" needs %3 px, has %4 (%5)").arg(where, text).arg(need).arg(have).arg(Describe(w));
    };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString text = label->text();
        // Plain font metrics would measure the tags of rich text as letters, so such labels are
        // left out.
        if (text.isEmpty() || label->textFormat() == Qt::RichText)
            return;
        if (label->wordWrap() || text.contains(QLatin1Char('\n'))) {
            const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | int(label->alignment());
            // The height is practically unlimited here, so the text wraps at the label's width and
            // the result tells how tall it would really be.
            const QRect need = fm.boundingRect(QRect(0, 0, r.width(), 100000), flags, text);
            // The last line's letters must show; its descenders may touch
            // the edge, as they do on the platform.
            const int lines = std::max(1, (need.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
            // With a line spacing of 16, an ascent of 12 and a measured height of 48, there are
            // (48 + 8) / 16 = 3 lines, and 2 * 16 + 12 = 44 pixels are enough.
            const int height = (lines - 1) * fm.lineSpacing() + fm.ascent();
            // One pixel of excess is tolerated. Width is looked at only when the height fits, so a
            // label is reported once at most; it can fail on width when one word is too long to
            // wrap.
            if (height > r.height() + 1)
                tooSmall(text, height, r.height());
            else if (need.width() > r.width() + 1)
                tooSmall(text, need.width(), r.width());
        } else if (fm.horizontalAdvance(text) > r.width() + 1) {
            tooSmall(text, fm.horizontalAdvance(text), r.width());
        }
        return;
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        const QString text = WithoutMnemonic(box->title());
        if (!text.isEmpty() && fm.horizontalAdvance(text) + 8 > r.width())
            tooSmall(text, fm.horizontalAdvance(text) + 8, r.width());
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // A one-line box shows the text it opens with whole: what it cannot
        // show is not seen until the caret is moved through it.
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
            return;
        // QLineEdit keeps its own option setup protected, so the option is filled from outside.
        // Without a frame the line width must be 0, or the space left for text would come out too
        // small.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = edit->rect();
        frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
        const QMargins margins = edit->textMargins();
        // The line edit keeps two pixels on either side of its text.
        const int have = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() -
                         margins.left() - margins.right() - 4;
        if (fm.horizontalAdvance(edit->text()) > have)
            tooSmall(edit->text(), fm.horizontalAdvance(edit->text()), have);
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return;
    const QString text = WithoutMnemonic(button->text());
    // Check boxes and radio buttons also need room for the indicator and its gap: text of 60 with
    // an indicator of 13 and a gap of 6 needs 79 pixels.
    int need = fm.horizontalAdvance(text);
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        need += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    else if (qobject_cast<QPushButton*>(w))
        need += 4;
    else
        return; // an owner-drawn button draws its own text
    if (need > r.width())
        tooSmall(text, need, r.width());
    // As with labels, only the ascent must fit. This is tested apart from the width, so one button
    // can give two lines.
    if (fm.ascent() > r.height())
        tooSmall(text, fm.ascent(), r.height());
}

void CheckPictureButton(QWidget* w, const QString& where, QStringList& problems)
{
    auto* button = dynamic_cast<CCaptionButton*>(CWnd::FromHandlePermanent(w));
    if (!button)
        return;
    // The button's rectangle starts at (0, 0), so the picture and caption come back in the
    // widget's own coordinates.
    const CRect item(0, 0, w->width(), w->height());
    const CRect picture = button->DrawnPictureRect(item);
    const CRect caption = button->CaptionRect(item);
    // CRect excludes its right and bottom edges while QRect includes them, so the conversion goes
    // through width and height; passing corners would add a pixel.
    const QRect p(picture.left, picture.top, picture.Width(), picture.Height());
    const QRect c(caption.left, caption.top, caption.Width(), caption.Height());
    if (!c.isEmpty() && p.intersects(c))
        problems << QStringLiteral("%1: picture %2 and caption %3 cover each other (%4)").arg(where, Box(p), Box(c), Describe(w));
    // A named picture larger than the face is a button drawn at the wrong size.
    if (!button->m_strPicture.IsEmpty() && !p.isEmpty() && !QRect(0, 0, w->width(), w->height()).contains(p))
        problems << QStringLiteral("%1: picture %2 outside its button %3 (%4)").arg(where, Box(p), Box(w->rect()), Describe(w));
    if (!c.isEmpty() && !QRect(0, 0, w->width(), w->height()).contains(c))
        problems << QStringLiteral("%1: caption %2 outside its button %3 (%4)").arg(where, Box(c), Box(w->rect()), Describe(w));
}

void CheckContainer(QWidget* container, const QString& name, const Overlaps& allowed, QStringList& problems)
{
    std::vector<QWidget*> controls;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Separate windows, hidden controls and controls without area are skipped. Visibility is
        // asked relative to the container, so a control still counts when the container itself is
        // not on the screen.
        if (!w || w->isWindow() || !w->isVisibleTo(container) || w->width() <= 0 || w->height() <= 0)
            continue;
        controls.push_back(w);
    }
    const QRect inside = container->rect();
    for (QWidget* w : controls) {
        // A child's geometry is given in its parent's coordinates, the same as the container's own
        // rectangle.
        if (!inside.contains(w->geometry()))
            problems << QStringLiteral("%1: %2 %3 lies outside %4").arg(name, Describe(w), Box(w->geometry()), Box(inside));
        CheckText(w, name, problems);
        CheckPictureButton(w, name, problems);
        // The nested container's id is added to the name, so a line from inside it begins with a
        // path such as "Name/12".
        if (IsContainer(w))
            CheckContainer(w, name + "/" + QString::number(IdOf(w)), allowed, problems);
    }
    // Starting j after i compares each pair once and no control with itself.
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // Only shared pixels count: a control at x 0 with width 10 does not overlap one that
            // starts at x 10.
            if (IsFrame(a) || IsFrame(b) || !a->geometry().intersects(b->geometry()))
                continue;
            const int ia = IdOf(a);
            const int ib = IdOf(b);
            // The pair is looked up both ways round because the order of child widgets need not
            // match the order in the list.
            if (allowed.count({ia, ib}) || allowed.count({ib, ia}))
                continue;
            problems << QStringLiteral("%1: %2 %3 overlaps %4 %5")
                            .arg(name, Describe(a), Box(a->geometry()), Describe(b), Box(b->geometry()));
        }
    }
}

} // namespace

QStringList LayoutProblems(QWidget* window, const QString& name, const Overlaps& allowed)
{
    QStringList problems;
    if (!window) {
        problems << name + ": no window";
        return problems;
    }
    // Pending resize and layout events must run first, or old positions would be measured.
    QApplication::processEvents();
    CheckContainer(window, name, allowed, problems);
    return problems;
}

void TakeShot(QWidget* window, const QString& name)
{
    const QByteArray folder = qgetenv("VM_SHOTS");
    if (folder.isEmpty() || !window)
        return;
    // A dialog comes to the front; a palette is left where it floats (an
    // activation of the frame would hide it).
    if (window->isWindow() && window->windowType() == Qt::Dialog) {
        window->raise();
        window->activateWindow();
    }
    // Time for the window manager to map and decorate the window.
    QElapsedTimer timer;
    timer.start();
    // Events are handled throughout the wait, since the window manager's replies arrive as events;
    // the short sleep keeps the loop from using a whole processor.
    while (timer.elapsed() < 600) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QScreen* screen = window->screen();
    if (!screen)
        return;
    // A top-level window is taken with its title bar and borders. A child's position is relative
    // to its parent and has to be mapped to the screen first.
    const QRect area = window->isWindow() ? window->frameGeometry()
                                          : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    // Window 0 means the whole screen, so whatever covers the area is in the picture too.
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QString file = name;
    // Each run of other characters becomes one dash: "Text Effects - 3" is saved as
    // "Text-Effects-3.png".
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    shot.save(QString::fromLocal8Bit(folder) + "/" + file + ".png");
}
