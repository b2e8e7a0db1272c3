/*
 * Lets a test act on the view as a user would, through its widget, and not by calling its mouse
 * handlers. Elements go onto the current page in inches; their bounds come back in page pixels,
 * and ToClient turns those into the client pixels that Press, Move and Release send. Such points
 * hold for one zoom and scroll position, so a test places its elements, calls ZoomTo, and then
 * asks for points. TearDown puts back the settings and capture that a test may have changed.
 */
#pragma once
// The editing tests' fixture: a shown view over a new card whose front holds
// the elements a test places, real mouse and key events through the window
// system (Qt's test module), and the project's archive bytes for comparing
// before and after an Undo.

#define QTEST_QPA_MOUSE_HANDLING
#include "ViewTestSupport.h"

#include "CArchive.h"
#include "CCmdUI.h"
#include "CFile.h"
#include "CGroup.h"
#include "CPolygon.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CText.h"
#include "Profile.h"
#include "ResourceIds.h"
#include "UnitConversion.h"

#include <QKeyEvent>
#include <QTest>

#include <vector>

class EditFixture : public ViewFixture {
public:
    using ViewFixture::m_dir;
    using ViewFixture::m_host;
    using ViewFixture::m_parent;
    using ViewFixture::m_view;

    void SetUp() override
    {
        // Read before the view exists, so that TearDown can write back the user's value. When the
        // entry is missing, 12500 is taken and later written.
        m_savedGuideSnap = GetProfileInt("Preference", "GuideSnap", 12500);
        MakeView(420, 340);
        m_host->show();
        // Events sent to a window not yet exposed or active could be lost. A failed wait ends
        // SetUp here, before the card is made.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        m_host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_host));
        NewCard();
    }
    void TearDown() override
    {
        // A test that fails in the middle of a drag leaves the capture held, so it is let go while
        // the view still exists.
        if (CWnd::GetCapture() != nullptr)
            CWnd::ReleaseCapture();
        WriteProfileInt("Preference", "GuideSnap", int(m_savedGuideSnap));
        WriteProfileInt("Settings", "AddedMarginGuides", 0);
        ViewFixture::TearDown();
    }

    // A new card with an empty front page, shown at Fit To.
    void NewCard()
    {
        m_view->NewDefaultCard();
        // Emptied so that element counts and list positions in the tests depend on what they add
        // themselves.
        Page()->DeleteAllElements();
        m_view->OnZoomFitTo();
    }
    CProject* Page() { return m_view->GetCurrentPage(); }

    // 100 or 150 %, scrolled to the middle of the scroll extent.
    void ZoomTo(int percent)
    {
        // Values other than 100 and 150 select Fit To; the tests pass 0 for it.
        if (percent == 150)
            m_view->OnZoom150();
        else if (percent == 100)
            m_view->OnZoom100();
        else
            m_view->OnZoomFitTo();
        CRect client;
        m_view->GetClientRect(&client);
        const CSize total = m_view->GetTotalSize();
        // Half the surplus of the extent over the client area: an extent of 1000 in a client width
        // of 420 scrolls to 290. An extent smaller than the window gives 0 and not a negative
        // position.
        m_view->ScrollToPosition(CPoint(std::max(0, (total.cx - client.Width()) / 2),
                                        std::max(0, (total.cy - client.Height()) / 2)));
        Rerender();
    }
    void Rerender() { m_view->Redraw(FALSE, nullptr); }

    // Elements placed in inches from the page's top-left corner.
    CSquare* AddSquare(double x, double y, double w, double h)
    {
        auto* square = new CSquare;
        square->SetFrameRect(CDoubleRect(0, 0, w, h));
        square->SetPosition(CDoublePoint(x, y));
        // The page holds the element from here on; the returned pointer is for looking at it and
        // must not be deleted by the test.
        Page()->AddElement(square);
        return square;
    }
    CText* AddText(double x, double y, double w, double h, const char* text = "Hello")
    {
        auto* t = new CText;
        t->SetFrameRect(CDoubleRect(0, 0, w, h));
        t->SetPosition(CDoublePoint(x, y));
        t->SetText(text);
        Page()->AddElement(t);
        return t;
    }

    // Cuts the fraction off, so a place can come out up to a pixel short; comparisons made in
    // inches need a tolerance.
    static int Px(double inches) { return int(ConvertUnits(kUnitViewInches, kUnitViewPixels, inches)); }
    // Page pixels to client pixels and back.
    CPoint ToClient(CPoint page)
    {
        const CPoint o = m_view->GetPageOriginPixels();
        const CPoint s = m_view->GetScrollPosition();
        // With the page origin at 10 and a scroll position of 120, page pixel 300 lies at client
        // pixel 190.
        return CPoint(page.x + o.x - s.x, page.y + o.y - s.y);
    }
    static CRect Bounds(CPageElement* el)
    {
        CRect r;
        el->GetBoundingRect(&r);
        return r;
    }
    CPoint CentreOf(CPageElement* el) { return ToClient(Bounds(el).CenterPoint()); }
    CPoint HandleOf(CPageElement* el, int handle)
    {
        // Handles 1 to 8 resize and 9 rotates. The place comes from the frame last kept for the
        // device, whether or not the handle is showing.
        return ToClient(CPageElement::GetHandleRect(el->GetLastDeviceFrame(), handle).CenterPoint());
    }

    // --- real events ------------------------------------------------------------
    QWidget* W() { return m_view->m_hWnd; }
    void Press(CPoint c, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(W(), Qt::LeftButton, m, QPoint(c.x, c.y));
    }
    void Move(CPoint c) { QTest::mouseMove(W(), QPoint(c.x, c.y)); }
    void Release(CPoint c, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseRelease(W(), Qt::LeftButton, m, QPoint(c.x, c.y));
    }
    // Press, moves in steps of at most 5 pixels, release.
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Move(from);
        Press(from, m);
        // The longer axis sets the count, rounded down but at least one. A drag of 30 by 20 takes
        // six steps; one of 12 by 9 takes two, to (6, 4) and (12, 9). Multiplying before dividing
        // makes the last step land exactly on the end point.
        const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 5);
        for (int i = 1; i <= steps; ++i)
            Move(CPoint(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        Release(to, m);
    }
    void Click(CPoint c, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The move comes first because the view works out the zone under the mouse on moves, and
        // the press acts on that zone.
        Move(c);
        Press(c, m);
        Release(c, m);
    }
    // Keys through the window to the widget that has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(m_host->windowHandle(), key, m);
    }

    // The project's archive bytes.
    Bytes ProjectBytes()
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.WriteObject(m_view->GetProject());
            // Closing writes out what the archive still buffers, so the length must be read after
            // it.
            ar.Close();
        }
        const DWORD n = file.GetLength();
        Bytes bytes(n);
        file.SeekToBegin();
        if (n > 0)
            file.Read(bytes.data(), n);
        return bytes;
    }

    std::vector<CPageElement*> Selected()
    {
        // Keeps the order of the selection list, and the tests compare that order too.
        std::vector<CPageElement*> out;
        const CElementList& list = m_view->m_selection.GetElements();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            out.push_back(static_cast<CPageElement*>(list.GetNext(pos)));
        return out;
    }
    std::vector<CPageElement*> PageElements()
    {
        std::vector<CPageElement*> out;
        const CElementList& list = Page()->GetElements();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            out.push_back(static_cast<CPageElement*>(list.GetNext(pos)));
        return out;
    }
    BOOL UpdateEnabled(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        // Asks the view for the state of the command without running it.
        ui.DoUpdate(m_view, FALSE);
        return ui.m_bEnabled;
    }

    UINT m_savedGuideSnap = 12500;
};
