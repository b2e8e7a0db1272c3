// A part of a shown window's picture lent as an image: drawing on the image
// is what the window shows, a paint of the widget there copies nothing, and
// whatever could draw over the part, move it or let it go ends the loan
// first, the pixels kept in the image's own memory.

#include "CWindowPicture.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Paints itself as the editing view does: grey around its part, and in it
// the part's picture unless the picture is there already.
class PageWidget : public QWidget {
public:
    using QWidget::QWidget;
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        shows = picture && picture->Shows(&painter, part);
        QRegion around(rect());
        around -= part;
        for (const QRect& r : around)
            painter.fillRect(r, QColor(128, 128, 128));
        if (!shows && image)
            painter.drawImage(part.topLeft(), *image);
    }
    CWindowPicture* picture = nullptr;
    const QImage* image = nullptr;
    QRect part;
    bool shows = false;
};

class WindowPictureTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_host.resize(240, 200);
        m_widget = new PageWidget(&m_host);
        m_widget->setGeometry(20, 10, 200, 160);
        m_widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
        m_widget->part = kPart;
        m_widget->image = &m_image;
        m_widget->show();
        m_host.show();
        Pump();
        m_picture = std::make_unique<CWindowPicture>(m_widget);
    }

    QColor Shown(QPoint at) const
    {
        auto* store = dynamic_cast<QImage*>(m_host.backingStore()->paintDevice());
        return store ? store->pixelColor(m_widget->mapTo(&m_host, at)) : QColor();
    }

    // Lends the part and draws a blue picture with a red mark on it.
    void LendAndDraw()
    {
        ASSERT_TRUE(m_picture->Lend(&m_image, kPart));
        ASSERT_EQ(m_image.size(), kPart.size());
        m_image.fill(QColor(0, 0, 255));
        m_image.setPixelColor(3, 4, QColor(255, 0, 0));
    }

    void ExpectImageKept(const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_FALSE(m_picture->IsLentAt(&m_image, kPart));
        EXPECT_TRUE(m_picture->Check()) << "nothing to draw again";
        ASSERT_EQ(m_image.size(), kPart.size());
        EXPECT_EQ(m_image.pixelColor(3, 4), QColor(255, 0, 0));
        EXPECT_EQ(m_image.pixelColor(10, 10), QColor(0, 0, 255));
    }

    const QRect kPart{30, 20, 60, 50};
    QWidget m_host;
    PageWidget* m_widget = nullptr;
    std::unique_ptr<CWindowPicture> m_picture;
    QImage m_image;
};

} // namespace

TEST_F(WindowPictureTest, DrawingOnTheLentPartIsWhatTheWindowShowsAndItsOwnPaintCopiesNothing)
{
    LendAndDraw();
    EXPECT_TRUE(m_picture->IsLentAt(&m_image, kPart));
    EXPECT_FALSE(m_picture->IsLentAt(&m_image, kPart.translated(1, 0))) << "another place";
    EXPECT_EQ(Shown(kPart.topLeft() + QPoint(3, 4)), QColor(255, 0, 0));
    EXPECT_EQ(Shown(kPart.topLeft() + QPoint(10, 10)), QColor(0, 0, 255));

    // The widget's own paint there finds the part in place; elsewhere, or
    // through a painter on another picture, not.
    m_widget->picture = m_picture.get();
    m_widget->repaint();
    EXPECT_TRUE(m_widget->shows);
    EXPECT_TRUE(m_picture->IsLentAt(&m_image, kPart)) << "the widget's own paint keeps the loan";
    EXPECT_EQ(Shown(kPart.topLeft() + QPoint(3, 4)), QColor(255, 0, 0));
    EXPECT_EQ(Shown(kPart.topLeft() - QPoint(1, 1)), QColor(128, 128, 128));
    QImage elsewhere(m_widget->size(), QImage::Format_RGB32);
    elsewhere.fill(Qt::black);
    m_widget->render(&elsewhere);
    EXPECT_FALSE(m_widget->shows) << "rendered into another picture";
    EXPECT_EQ(elsewhere.pixelColor(kPart.topLeft() + QPoint(3, 4)), QColor(255, 0, 0)) << "the part copied there";
    m_widget->picture = nullptr;

    m_picture->End(true);
    ExpectImageKept("ended by its owner");
    EXPECT_TRUE(m_image.constBits() != nullptr);
    m_image.setPixelColor(3, 4, QColor(0, 255, 0));
    EXPECT_EQ(Shown(kPart.topLeft() + QPoint(3, 4)), QColor(255, 0, 0)) << "the image is no longer the window's";
}

TEST_F(WindowPictureTest, WhatCouldDrawOverThePartMoveItOrLetItGoEndsTheLoanWithItsPixels)
{
    const QRect over(kPart.topLeft() + m_widget->pos() + QPoint(5, 5), QSize(20, 20));
    struct Case {
        const char* name;
        std::function<void(WindowPictureTest&)> act;
    };
    const std::vector<Case> cases = {
        {"the window resized", [](WindowPictureTest& t) { t.m_host.resize(300, 260); }},
        {"the widget hidden", [](WindowPictureTest& t) { t.m_widget->hide(); }},
        {"a sibling shown over the part",
         [&](WindowPictureTest& t) {
             auto* cover = new QWidget(&t.m_host);
             cover->setAutoFillBackground(true);
             cover->setGeometry(over);
             cover->show();
         }},
        {"a child shown over the part",
         [](WindowPictureTest& t) {
             auto* child = new QWidget(t.m_widget);
             child->setAutoFillBackground(true);
             child->setGeometry(t.kPart.adjusted(5, 5, -5, -5));
             child->show();
         }},
        {"the widget's whole picture painted", [](WindowPictureTest& t) { CWindowPicture::EndWithin(t.m_widget); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_picture.reset();
        qDeleteAll(m_host.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        SetUp();
        LendAndDraw();
        c.act(*this);
        Pump();
        ExpectImageKept(c.name);
    }
}

TEST_F(WindowPictureTest, AWidgetMovedWithItsPixelsLeavesAPictureToBeDrawnAgain)
{
    // The window system may carry a moved widget's pixels across before it
    // tells of the move: what the part held is not to be trusted.
    LendAndDraw();
    m_widget->move(25, 12);
    Pump();
    EXPECT_FALSE(m_picture->IsLentAt(&m_image, kPart));
    EXPECT_FALSE(m_picture->Check()) << "to be drawn again";
    EXPECT_TRUE(m_picture->Check()) << "said once";
    EXPECT_EQ(m_image.size(), kPart.size());
    m_image.fill(Qt::green);
    EXPECT_NE(Shown(kPart.topLeft() + QPoint(10, 10)), QColor(Qt::green)) << "the image is its own";
}

TEST_F(WindowPictureTest, APaintOfTheWindowElsewhereKeepsTheLoanAndNoPictureIsLentWhereItCannotBe)
{
    auto* side = new QWidget(&m_host);
    side->setGeometry(0, 180, 240, 20);
    side->show();
    Pump();
    LendAndDraw();
    side->update();
    m_host.update(QRect(0, 0, 10, 10));
    Pump();
    EXPECT_TRUE(m_picture->IsLentAt(&m_image, kPart)) << "nothing was painted over the part";
    EXPECT_EQ(Shown(kPart.topLeft() + QPoint(3, 4)), QColor(255, 0, 0));

    QImage other;
    EXPECT_FALSE(m_picture->Lend(&other, QRect(150, 100, 60, 80))) << "beyond the widget";
    EXPECT_TRUE(other.isNull()) << "left as it was";
    m_widget->hide();
    EXPECT_FALSE(m_picture->Lend(&other, kPart)) << "a hidden widget";
}
