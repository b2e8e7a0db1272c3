#pragma once
// The widget of a plain window object: it paints through the object's
// OnPaint. Every other event reaches the object through the layer's event
// filter, as it does for controls.

#include "CString.h"

#include <QWidget>

class CWnd;

class CWndWidget : public QWidget {
public:
    CWndWidget(CWnd* pWnd, QWidget* parent);
    void Forget() { m_pWnd = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWnd* m_pWnd;
};

// Texts cross into Qt here: the program holds code page 1252.
QString AfxToQt(const char* psz);
CString AfxFromQt(const QString& s);
