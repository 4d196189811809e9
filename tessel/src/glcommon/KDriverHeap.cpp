// The heap's settings for a software rasteriser (see the header for why).

#include "KDriverHeap.h"

#include "KQRN.h"

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

/** glibc's largest adaptive mmap threshold on 64-bit systems; trimming waits for twice as much
 *  free, as glibc's adaptation does. */
constexpr int kMmapThreshold = 32 * 1024 * 1024;

} // namespace

bool kIsSoftwareRenderer(const char *lpszRenderer) {
    return lpszRenderer && (strstr(lpszRenderer, "llvmpipe") || strstr(lpszRenderer, "softpipe"));
}

void kKeepHeapForRenderer(const char *lpszRenderer) {
    static bool g_bKept = false;
    if (g_bKept || !kIsSoftwareRenderer(lpszRenderer))
        return;
    g_bKept = true;
#if defined(__GLIBC__)
    if (mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1 && mallopt(M_TRIM_THRESHOLD, 2 * kMmapThreshold) == 1)
        KQRN::logMessage("OpenGL: software rasteriser (%s): freed frame memory stays in the heap", lpszRenderer);
    else
        KQRN::logMessage("OpenGL: software rasteriser (%s): the heap's thresholds cannot be set", lpszRenderer);
#endif
}
