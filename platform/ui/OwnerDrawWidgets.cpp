/*
 * Turns Qt's painting of buttons and items into owner-draw requests. COwnerDrawButton and
 * COwnerDrawDelegate each fill a DRAWITEMSTRUCT from Qt's state and pass it to DrawOwnerItem,
 * which wraps the painter in a CDC and calls the parent's OnDrawItem. The struct and its CDC last
 * for that one call only, so a handler must not keep them.
 */
#include "OwnerDrawWidgets.h"

#include "MessageBox.h"

#include <QPainter>
#include <QVariant>

void DrawOwnerItem(QWidget* control, DRAWITEMSTRUCT& dis)
{
    // What the owner's drawing asks for (a message box, another paint)
    // comes once the control's paint is over.
    const AfxPaintScope inPaint;
    CDC* pDC = AfxCreatePainterDC(dis.painter);
    dis.pDC = pDC;
    // Without a parent widget nobody is asked and nothing is drawn.
    CWnd* parent = control->parentWidget() ? CWnd::FromHandle(control->parentWidget()) : nullptr;
    if (parent)
        parent->OnDrawItem(int(dis.CtlID), &dis);
    AfxReleasePainterDC(pDC);
}

void COwnerDrawButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = property("vm_ctrlid").toUInt();
    dis.itemAction = ODA_DRAWENTIRE;
    if (isDown()) dis.itemState |= ODS_SELECTED;
    if (hasFocus()) dis.itemState |= ODS_FOCUS;
    if (!isEnabled()) dis.itemState |= ODS_DISABLED;
    if (isChecked()) dis.itemState |= ODS_CHECKED;
    dis.hwndItem = this;
    dis.painter = &painter;
    dis.rcItem = CRect(0, 0, width(), height());
    DrawOwnerItem(this, dis);
}

void COwnerDrawButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class treats the second press as an ordinary one, so the button reacts to it before
    // the parent hears of the double click.
    QAbstractButton::mouseDoubleClickEvent(event);
    if (CWnd* pWnd = CWnd::FromHandle(this))
        pWnd->NotifyParent(BN_DOUBLECLICKED);
}

void COwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = m_type;
    dis.CtlID = m_control->property("vm_ctrlid").toUInt();
    dis.itemID = UINT(index.row());
    dis.itemAction = ODA_DRAWENTIRE;
    if (option.state & QStyle::State_Selected) dis.itemState |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) dis.itemState |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled)) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = m_control;
    dis.painter = painter;
    const QRect r = option.rect;
    // QRect::right() is left + width - 1, so the edges are computed instead: left 10 and width 50
    // give 60, not 59.
    dis.rcItem = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    dis.itemData = DWORD(index.data(Qt::UserRole).toULongLong());
    // The view goes on using this painter for other items, so whatever the owner changes on it is
    // undone afterwards.
    painter->save();
    DrawOwnerItem(m_control, dis);
    painter->restore();
}

QSize COwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A height set on the control applies to all its items; without one the style decides.
    const QVariant h = m_control->property("vm_itemheight");
    if (h.isValid())
        return QSize(option.rect.width(), h.toInt());
    return QStyledItemDelegate::sizeHint(option, index);
}
