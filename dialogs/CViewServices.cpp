#include "CViewServices.h"

namespace {
CViewServices* g_pViewServices = nullptr;
}

CViewServices* GetViewServices() { return g_pViewServices; }

void SetViewServices(CViewServices* pServices) { g_pViewServices = pServices; }
