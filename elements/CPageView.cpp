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
