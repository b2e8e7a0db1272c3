#pragma once
// A part of a shown window's picture (the backing store the window system
// shows from) lent out as an image of its own size: what is drawn on the
// image is what the window shows there, with no copy in between. The loan
// ends, its pixels taken into memory of the image's own, before anything
// else could draw over that part, move it or let it go: a paint that would
// draw another widget over it, the window resized, exposed again, hidden or
// closed, the widget moved, resized or hidden.

#include <QObject>
#include <QPointer>
#include <QRect>

class QImage;
class QPaintDevice;
class QPainter;
class QWidget;

class CWindowPicture : public QObject {
public:
    explicit CWindowPicture(QWidget* widget);
    ~CWindowPicture() override;
    CWindowPicture(const CWindowPicture&) = delete;
    CWindowPicture& operator=(const CWindowPicture&) = delete;

    // Makes *image the part rect (widget coordinates, wholly within the
    // widget) of the window's picture; any loan before ends without its
    // pixels. False, and *image left as it is, when the window has no
    // 32-bit picture of one device pixel per pixel holding that part or the
    // widget is not shown.
    bool Lend(QImage* image, const QRect& rect);
    // Whether *image is lent now at rect (widget coordinates).
    [[nodiscard]] bool IsLentAt(const QImage* image, const QRect& rect);
    // What a lent image holds: true while it is lent, or once its loan has
    // ended with its pixels kept; false when the window's picture went away
    // without notice: the image is then of its own memory and its pixels
    // are to be drawn again.
    bool Check();
    // Ends the loan, the pixels copied into the image's own memory (keep)
    // or not (the image then holds white pixels of its size).
    void End(bool keep);
    // Whether a paint through painter onto the widget at rect (widget
    // coordinates) would copy the lent image onto itself.
    [[nodiscard]] bool Shows(QPainter* painter, const QRect& rect);

    // Ends, their pixels kept, the loans of the window's picture that lie
    // within widget: something is about to paint the whole of it.
    static void EndWithin(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the window's picture is still the one lent from, where it was.
    [[nodiscard]] bool StoreUnchanged() const;
    // Whether a paint of the window would draw nothing but the widget over
    // the lent part.
    [[nodiscard]] bool OnlyTheWidgetOver() const;
    void Watch(bool on);

    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_window;
    QImage* m_image = nullptr;  // the image lent as, or none
    QRect m_rect;               // in widget coordinates
    QRect m_inWindow;           // the same part in the window's picture
    const QPaintDevice* m_store = nullptr; // the picture's paint device when lent
    const uchar* m_bits = nullptr; // and its pixels
    QSize m_storeSize;
    qsizetype m_stride = 0;
    bool m_watching = false;
    bool m_lost = false; // a loan ended when its pixels could no longer be kept
};
