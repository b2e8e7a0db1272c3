// The keys the editing view relies on: Shift+Tab arrives as Tab, the
// keypad's plus and minus as keys of their own, and a held key as repeated
// key-downs with one key-up.

#include "CWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Records key messages without passing them to the base class. m_downs and m_flags grow together,
// so equal positions describe the same key-down.
class CKeyProbe : public CWnd {
public:
    void OnKeyDown(UINT nChar, UINT, UINT nFlags) override
    {
        m_downs.push_back(nChar);
        m_flags.push_back(nFlags);
    }
    void OnKeyUp(UINT nChar, UINT, UINT) override { m_ups.push_back(nChar); }
    std::vector<UINT> m_downs;
    std::vector<UINT> m_flags;
    std::vector<UINT> m_ups;
};

// Delivers the event before returning, so the records can be read at once. The text is left empty,
// and repeat marks the event as one of the keyboard's auto-repeat.
void Send(CWnd& wnd, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers m, bool repeat = false)
{
    QKeyEvent event(type, key, m, QString(), repeat);
    QApplication::sendEvent(wnd.m_hWnd, &event);
}

TEST(KeyTranslation, ShiftTabAndTheKeypadSignsReachTheKeyHandlers)
{
    // Qt reports Shift+Tab as a key of its own, Backtab, which has to come back as VK_TAB. The
    // keypad modifier is what tells the keypad's plus and minus from those of the main keys.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT expected;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, VK_TAB},
        {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
        {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
        {Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new window for each case starts with empty records, so exactly one down and one up are
        // expected.
        CKeyProbe wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "probe", WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
        Send(wnd, QEvent::KeyPress, c.key, c.modifiers);
        Send(wnd, QEvent::KeyRelease, c.key, c.modifiers);
        EXPECT_EQ(wnd.m_downs, std::vector<UINT>{c.expected});
        EXPECT_EQ(wnd.m_ups, std::vector<UINT>{c.expected});
    }
}

TEST(KeyTranslation, AHeldKeyRepeatsItsKeyDownAndComesUpOnce)
{
    CKeyProbe wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "probe", WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    Send(wnd, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        // The window system's auto-repeat pairs.
        Send(wnd, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true);
        Send(wnd, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    }
    Send(wnd, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    // One real press and three repeats make four key-downs. The three auto-repeat releases leave
    // no key-up, so the real release is the single one recorded.
    EXPECT_EQ(wnd.m_downs, std::vector<UINT>(4, VK_RIGHT));
    EXPECT_EQ(wnd.m_flags, (std::vector<UINT>{0, 0x4000, 0x4000, 0x4000})) << "repeats carry the previous-state bit";
    EXPECT_EQ(wnd.m_ups, std::vector<UINT>{VK_RIGHT});
}

} // namespace
