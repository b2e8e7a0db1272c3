#pragma once
// Pages the Text Effects command builds on the edited clone with every sheet
// but never adds: Link Info, Field Info, Pen and Shape. While they are not
// shown their initialisation never runs and they touch nothing.

#include "CObjectSheet.h"

class CLinkPage : public CEditPage {
public:
    explicit CLinkPage(CPageElement* pElement);
    // The link types of the template's list: "to Page" and "to URL".
    BOOL OnInitDialog() override;
};

class CPenPage : public CEditPage {
    DECLARE_DYNCREATE(CPenPage)
public:
    CPenPage();
    explicit CPenPage(CPageElement* pElement);
};

// Exchanges the element's content text, field key (shown, never written
// back), default text and maximum length directly with the element.
class CFieldPage : public CEditPage {
    DECLARE_DYNCREATE(CFieldPage)
public:
    CFieldPage();
    explicit CFieldPage(CPageElement* pElement);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnContentsChanged();
};

// The element's place, size and angle; it never writes them back.
class CShapePage : public CEditPage {
public:
    CShapePage(CPageElement* pElement, int nUnused);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    int m_bInitialised = 0;
    CEdit m_height;
    CEdit m_width;
    CEdit m_y;
    CEdit m_x;
    CEdit m_angle;
    CStatic m_linesLabel;
    CEdit m_lines;
    int m_nLines = 0;
    double m_dAngle = 0;
    double m_dX = 0;
    double m_dY = 0;
    double m_dWidth = 0;
    double m_dHeight = 0;
};
