/*
 * Holds the process-wide mask of enabled fast paths and the list of clearing functions that caches
 * register; emptying the caches runs them in order of registration.
 */
#include "FastPaths.h"

#include <vector>

namespace gdi {

namespace {
unsigned g_fastPaths = kFastAll;

std::vector<std::function<void()>>& Caches()
{
    static std::vector<std::function<void()>> caches;
    return caches;
}
} // namespace

unsigned FastPaths() { return g_fastPaths; }

void SetFastPaths(unsigned mask) { g_fastPaths = mask; }

void ClearDrawingCaches()
{
    for (const auto& clear : Caches())
        clear();
}

void RegisterDrawingCache(std::function<void()> clear) { Caches().push_back(std::move(clear)); }

} // namespace gdi
