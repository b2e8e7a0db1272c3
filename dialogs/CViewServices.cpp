/*
 * Keeps the single pointer through which dialogs reach the view, null until one is set.
 */
#include "CViewServices.h"

#include "CPaperStyle1.h"

namespace {
CViewServices* g_pViewServices = nullptr;
}

CViewServices* GetViewServices() { return g_pViewServices; }

void SetViewServices(CViewServices* pServices) { g_pViewServices = pServices; }

// This default keeps no styles, so it frees the one it was given; callers must not use it
// afterwards.
void CViewServices::AppendPaperStyle(CPaperStyle1* pStyle) { delete pStyle; }
