// Mesa's drivers keep some allocations for the life of the process and are unloaded again
// when the last context goes, after which the leak checker cannot tell whose they were. The
// test program keeps them loaded and names them, so that only the driver's own reports are
// left out and ours still count. SDL's D-Bus client keeps its shared connection to the end of
// the process on purpose (SDL leaves D-Bus up at quit, other users in the process may share it):
// its buffers are named too.

#include <dlfcn.h>

extern "C" const char *__lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";
}

namespace {

const bool g_bDriversPinned = [] {
    const char *lpszLibraries[] = {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                   "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"};
    for (const char *lpszLibrary : lpszLibraries)
        dlopen(lpszLibrary, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

} // namespace
