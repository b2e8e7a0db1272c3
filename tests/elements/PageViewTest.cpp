// The element-to-view bridge functions.

#include "FakePageView.h"

#include <gtest/gtest.h>

namespace {
// Each test puts a FakePageView on the stack, which installs itself as the process-wide view, and
// then calls the free bridge functions. These take no view argument, so they can only answer
// through that global.
TEST(PageView, BridgeFunctionsAskTheProcessWideView)
{
    FakePageView view;
    EXPECT_EQ(GetPageView(), &view);
    EXPECT_EQ(g_pPageView, &view);
    view.pixelsPerInch = CSize(72, 96);
    view.drawDCResolution = CSize(300, 600);
    view.zoom = 1.5;
    EXPECT_EQ(ViewGetPixelsPerInch(), CSize(72, 96));
    EXPECT_EQ(ViewGetDrawDCResolution(), CSize(300, 600));
    EXPECT_EQ(ViewGetZoomFactor(), 1.5);
    EXPECT_EQ(ViewGetDrawDC(), nullptr);
}

TEST(PageView, ViewSetDrawDCKeepsTheResolution)
{
    FakePageView view;
    view.drawDCResolution = CSize(300, 600);
    CDC* const dc = reinterpret_cast<CDC*>(&view); // only compared, never used
    ViewSetDrawDC(dc);
    EXPECT_EQ(ViewGetDrawDC(), dc);
    EXPECT_EQ(ViewGetDrawDCResolution(), CSize(300, 600));
}

TEST(PageView, FakeRestoresThePreviousView)
{
    FakePageView outer;
    {
        FakePageView inner;
        EXPECT_EQ(GetPageView(), &inner);
    }
    EXPECT_EQ(GetPageView(), &outer);
}

// A view that implements only the pure operations answers no current page.
TEST(PageView, BaseCurrentPageIsNone)
{
    FakePageView view;
    // The qualified call bypasses virtual dispatch, so the base class body runs whether or not the
    // fake overrides it.
    EXPECT_EQ(view.CPageView::GetCurrentPage(), nullptr);
}
}
