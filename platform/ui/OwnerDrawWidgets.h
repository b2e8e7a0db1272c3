#pragma once
// The controls whose faces or items the program draws itself: inside the
// control's paint the owner is asked to draw each one (WM_DRAWITEM).

#include "CWnd.h"

#include <QAbstractButton>
#include <QStyledItemDelegate>

// Asks the control's parent to draw the item dis describes, on its painter;
// a paint is under way meanwhile.
void DrawOwnerItem(QWidget* control, DRAWITEMSTRUCT& dis);

// The button of BS_OWNERDRAW: its face is drawn entirely by the program.
class COwnerDrawButton : public QAbstractButton {
public:
    explicit COwnerDrawButton(QWidget* parent) : QAbstractButton(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Owner-drawn list and combo box items.
class COwnerDrawDelegate : public QStyledItemDelegate {
public:
    COwnerDrawDelegate(QWidget* control, UINT ctlType) : QStyledItemDelegate(control), m_control(control), m_type(ctlType) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QWidget* m_control;
    UINT m_type;
};
