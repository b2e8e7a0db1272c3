#pragma once
// Works the font dialog's controls while it is up, as a user does: clicks
// on its lists, boxes and buttons and keys in its size box.

#include "CFontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class FontDialogHands {
public:
    explicit FontDialogHands(CWnd* pDialog) : m_dialog(pDialog ? pDialog->m_hWnd : nullptr) {}

    template <class T>
    T* Control(const char* name) const
    {
        T* control = m_dialog ? m_dialog->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The current entry of a list ("face" or "style").
    QString Current(const char* list) const
    {
        auto* l = Control<QListWidget>(list);
        return l && l->currentItem() ? l->currentItem()->text() : QString();
    }
    // Clicks the entry of that text in a list, scrolled into sight first.
    void Pick(const char* list, const QString& text) const
    {
        auto* l = Control<QListWidget>(list);
        const auto found = l ? l->findItems(text, Qt::MatchFixedString) : QList<QListWidgetItem*>();
        ASSERT_FALSE(found.isEmpty()) << list << ": " << text.toStdString();
        l->scrollToItem(found.front());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(found.front()).center());
    }
    // Keys a size into the size box over what it shows.
    void TypeSize(const char* size) const
    {
        auto* box = Control<QComboBox>("size");
        ASSERT_NE(box, nullptr);
        QLineEdit* edit = box->lineEdit();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(size));
    }
    void Click(const char* box) const
    {
        if (auto* b = Control<QCheckBox>(box))
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
    }
    // Chooses the colour box's entry at that index by the keyboard.
    void ChooseColor(int index) const
    {
        auto* box = Control<QComboBox>("color");
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    QComboBox* Colors() const { return Control<QComboBox>("color"); }
    void Ok() const { Press(QDialogButtonBox::Ok); }
    void Cancel() const { Press(QDialogButtonBox::Cancel); }

private:
    void Press(QDialogButtonBox::StandardButton which) const
    {
        auto* buttons = m_dialog ? m_dialog->findChild<QDialogButtonBox*>() : nullptr;
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    }

    QWidget* m_dialog;
};
