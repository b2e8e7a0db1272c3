#include "CPageView.h"

CPageView* g_pPageView = nullptr;

void SetPageView(CPageView* pView)
{
    g_pPageView = pView;
}

CPageView* GetPageView()
{
    return g_pPageView;
}

CSize ViewGetPixelsPerInch()
{
    return g_pPageView->GetPixelsPerInch();
}

CDC* ViewGetDrawDC()
{
    return g_pPageView->GetDrawDC();
}

CSize ViewGetDrawDCResolution()
{
    return g_pPageView->GetDrawDCResolution();
}

void ViewSetDrawDC(CDC* pDC)
{
    g_pPageView->SetDrawDC(pDC, -1, -1);
}

double ViewGetZoomFactor()
{
    return g_pPageView->GetZoomFactor();
}

CPageElement* ViewGetCurrentPageElement()
{
    CProject* page = g_pPageView ? g_pPageView->GetCurrentPage() : nullptr;
    // A project is a container, and so an element, by single inheritance
    // from the element base; its own class is not visible on this floor.
    return reinterpret_cast<CPageElement*>(page);
}
