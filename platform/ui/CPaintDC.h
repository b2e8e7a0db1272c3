#pragma once
// Device contexts of a window: CPaintDC inside OnPaint draws through the
// paint event's painter; CClientDC outside painting draws on a picture of
// the window's client area (enough for measuring text and for drawing that
// the next paint replaces).

#include "CDC.h"

class CWnd;
class QImage;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    CWnd* m_pWnd;
    struct {
        RECT rcPaint;
        BOOL fErase = TRUE;
    } m_ps;

private:
    QImage* m_pImage = nullptr;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

    CWnd* m_pWnd;

private:
    // The window's picture, or an image of the window's size for a window
    // without one.
    QImage* Surface();

    QImage* m_pImage = nullptr;
    bool m_bSurface = false;
};

using CWindowDC = CClientDC;
