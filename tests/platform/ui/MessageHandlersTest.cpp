/*
 * Sends Qt events to small windows and checks which virtual handlers hear them, how often, and
 * what is then on the screen. The window classes override handlers to count or record, and an
 * override that leaves out the base call keeps the event from the control. Events go through
 * sendEvent and painting through grab(), which both finish before returning, so results are read
 * at once without an event loop. The last tests cover cursor handles and drawing outside a paint.
 */
#include "CControls.h"
#include "CCursorTable.h"
#include "CDC.h"
#include "CGdiObject.h"
#include "CPaintDC.h"
#include "CWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that records what reaches its handlers.
class CProbeWnd : public CWnd {
public:
    void OnLButtonDown(UINT nFlags, CPoint point) override
    {
        m_downFlags = nFlags;
        m_down = point;
    }
    void OnMouseMove(UINT nFlags, CPoint point) override { m_moves.push_back(point); }
    void OnKeyDown(UINT nChar, UINT, UINT) override { m_keys.push_back(nChar); }
    void OnChar(UINT nChar, UINT, UINT) override { m_chars.push_back(nChar); }
    void OnSize(UINT, int cx, int cy) override { m_size = CSize(cx, cy); }
    UINT m_downFlags = 0;
    // No press inside the window gives this point, so it shows that none has arrived.
    CPoint m_down{-1, -1};
    std::vector<CPoint> m_moves;
    std::vector<UINT> m_keys;
    std::vector<UINT> m_chars;
    CSize m_size;
};

// An edit box that takes the mouse presses and does nothing with them, so
// they never reach the box itself.
class CReadOnlyEdit : public CEdit {
public:
    // Leaving out the call to CEdit's handler is what keeps the press from the box.
    void OnLButtonDown(UINT, CPoint) override { ++m_nSwallowed; }
    int m_nSwallowed = 0;
};

// Sends a full click. Qt's second button argument is the state after the event, so the press names
// the left button there and the release names none.
void Press(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, mods);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::NoButton, mods);
    QApplication::sendEvent(w, &release);
}

} // namespace

TEST(MessageHandlers, MouseKeysAndSizeReachTheVirtualHandlers)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "probe", WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    Press(wnd.m_hWnd, QPoint(10, 20), Qt::ShiftModifier);
    EXPECT_EQ(wnd.m_down, CPoint(10, 20));
    EXPECT_EQ(wnd.m_downFlags, MK_LBUTTON | MK_SHIFT);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), wnd.m_hWnd->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(wnd.m_hWnd, &move);
    ASSERT_EQ(wnd.m_moves.size(), 1u);
    EXPECT_EQ(wnd.m_moves[0], CPoint(30, 40));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(wnd.m_hWnd, &key);
    // This event carries text, so it yields a character as well as a key-down; the arrow key
    // before it has no text and yields a key-down alone.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(wnd.m_hWnd, &letter);
    EXPECT_EQ(wnd.m_keys, (std::vector<UINT>{VK_LEFT, 'A'}));
    EXPECT_EQ(wnd.m_chars, (std::vector<UINT>{'A'}));
    wnd.m_hWnd->resize(200, 100);
    // Sent by hand so that the handler has run before the check, whenever Qt would deliver its own
    // resize event.
    QResizeEvent resize(QSize(200, 100), QSize(120, 80));
    QApplication::sendEvent(wnd.m_hWnd, &resize);
    EXPECT_EQ(wnd.m_size, CSize(200, 100));
}

TEST(MessageHandlers, HandlerThatSkipsTheBaseKeepsTheEventFromTheControl)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "host", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CReadOnlyEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 150, 25), &parent, 1038));
    edit.SetWindowText("a fixed text");
    auto* line = qobject_cast<QLineEdit*>(edit.m_hWnd);
    ASSERT_NE(line, nullptr);
    // The caret starts at 0, so a press that reached the box would move it away from there.
    line->setCursorPosition(0);
    Press(line, QPoint(100, 10));
    EXPECT_EQ(edit.m_nSwallowed, 1);
    EXPECT_EQ(line->cursorPosition(), 0) << "the click never moved the caret";
    // The counterpart with an ordinary box: the same kind of press does move its caret, which
    // shows that the first result comes from the override.
    CEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 30, 150, 50), &parent, 1039));
    plain.SetWindowText("a fixed text");
    auto* other = qobject_cast<QLineEdit*>(plain.m_hWnd);
    other->setCursorPosition(0);
    Press(other, QPoint(140, 10));
    EXPECT_GT(other->cursorPosition(), 0) << "the default lets the control handle the click";
    EXPECT_TRUE(parent.IsChild(&plain));
}

TEST(MessageHandlers, AMultiLineBoxHearsTheMouseOfItsTextAreaOnce)
{
    // A multi-line box takes its mouse on the area inside its frame; its
    // handlers hear every press there once, and the host never does.
    CProbeWnd host;
    ASSERT_TRUE(host.Create(nullptr, "host", WS_VISIBLE, CRect(0, 0, 200, 140), nullptr, 0));
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    CReadOnlyEdit verses;
    ASSERT_TRUE(verses.Create(style, CRect(5, 5, 150, 60), &host, 1038));
    verses.SetWindowText("Many happy returns of the day");
    auto* edit = qobject_cast<QPlainTextEdit*>(verses.m_hWnd);
    ASSERT_NE(edit, nullptr);
    // The press goes to the viewport, the child widget on which Qt's multi-line box takes its
    // mouse, and not to the box itself.
    Press(edit->viewport(), QPoint(60, 8));
    EXPECT_EQ(verses.m_nSwallowed, 1);
    EXPECT_EQ(edit->textCursor().position(), 0) << "the click never moved the caret";
    CEdit plain;
    ASSERT_TRUE(plain.Create(style, CRect(5, 70, 150, 130), &host, 1205));
    plain.SetWindowText("Many happy returns of the day");
    auto* other = qobject_cast<QPlainTextEdit*>(plain.m_hWnd);
    Press(other->viewport(), QPoint(60, 8));
    EXPECT_GT(other->textCursor().position(), 0) << "the default lets the box handle the click";
    EXPECT_EQ(host.m_down, CPoint(-1, -1)) << "the host heard a press inside a box";
}

namespace {

class CGreyWnd : public CWnd {
public:
    // Fills the whole client area and returns TRUE to say that the background is done.
    BOOL OnEraseBkgnd(CDC* pDC) override
    {
        ++m_nErases;
        CBrush grey(RGB(128, 128, 128));
        CRect r;
        GetClientRect(&r);
        pDC->FillRect(&r, &grey);
        return TRUE;
    }
    void OnPaint() override
    {
        ++m_nPaints;
        CPaintDC dc(this);
        dc.SetPixel(1, 1, RGB(255, 0, 0));
    }
    int m_nErases = 0;
    int m_nPaints = 0;
};

} // namespace

TEST(MessageHandlers, EraseComesBeforePaintWhenAskedFor)
{
    CGreyWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "grey", WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
    QImage image = wnd.m_hWnd->grab().toImage();
    EXPECT_EQ(wnd.m_nErases, 1);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(128, 128, 128));
    // The red pixel lies inside the area filled with grey, so it can show only if the erase ran
    // before the paint.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    // FALSE asks for a repaint that leaves the background alone, so the second grab raises the
    // paint count to 2 and the erase count stays at 1.
    wnd.Invalidate(FALSE);
    (void)wnd.m_hWnd->grab();
    EXPECT_EQ(wnd.m_nErases, 1) << "an invalidation without erasing paints only";
    EXPECT_EQ(wnd.m_nPaints, 2);
}

TEST(Cursors, HandlesNameTheirIds)
{
    // A handle has the same value as its id, and an id without a cursor gives 0.
    EXPECT_EQ(AfxLoadCursorHandle(IDC_WAIT), IDC_WAIT);
    EXPECT_EQ(AfxLoadCursorHandle(4711), 0u);
    // Sets a known cursor first, because SetCursor answers the one that was set before.
    SetCursor(IDC_WAIT);
    EXPECT_EQ(SetCursor(IDC_ARROW), IDC_WAIT);
}

namespace {

class CWhiteWnd : public CWnd {
public:
    void OnPaint() override
    {
        ++m_nPaints;
        CPaintDC dc(this);
        CBrush white(RGB(255, 255, 255));
        CRect r;
        GetClientRect(&r);
        dc.FillRect(&r, &white);
    }
    int m_nPaints = 0;
};

// R2_NOT inverts what is there, so a second call restores it. LineTo leaves out its end point, so
// the line covers x from 0 to 19, the full width of the window used below.
void XorLine(CWnd* wnd)
{
    CClientDC dc(wnd);
    dc.SetROP2(R2_NOT);
    dc.MoveTo(0, 5);
    dc.LineTo(20, 5);
}

} // namespace

TEST(MessageHandlers, DrawingOutsideAPaintStaysUntilTheWindowRepaints)
{
    CWhiteWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "ruler", WS_VISIBLE, CRect(0, 0, 20, 10), nullptr, 0));
    // Drawn before the first grab, so the mark has to appear over the window's own white and not
    // be covered by it.
    XorLine(&wnd);
    QImage shown = wnd.m_hWnd->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 5), QColor(0, 0, 0)) << "the inverted mark shows";
    EXPECT_EQ(shown.pixelColor(10, 2), QColor(255, 255, 255));
    XorLine(&wnd);
    shown = wnd.m_hWnd->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 5), QColor(255, 255, 255)) << "inverting again takes the mark away";
    XorLine(&wnd);
    // The earlier grabs may have painted too, so the count is compared with its value at this
    // point. The third call to XorLine has left the mark on, and the repaint has to remove it.
    const int paints = wnd.m_nPaints;
    wnd.Invalidate();
    shown = wnd.m_hWnd->grab().toImage();
    EXPECT_EQ(wnd.m_nPaints, paints + 1);
    EXPECT_EQ(shown.pixelColor(10, 5), QColor(255, 255, 255)) << "a repaint draws the window afresh";
}
