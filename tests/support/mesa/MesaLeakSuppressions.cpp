// Mesa's drivers keep some allocations for the life of the process and are unloaded again
// when the last context goes, after which the leak checker cannot tell whose they were. A test
// program therefore unloads no library: its own dlclose, which the libraries' calls reach before
// the C library's, leaves each one loaded, so the driver loaded by a test that draws is still
// there at the end, and a test that draws nothing loads none. The drivers' own reports are named
// and left out; ours still count. SDL's D-Bus client keeps its shared connection to the end of
// the process on purpose (SDL leaves D-Bus up at quit, other users in the process may share it):
// its buffers are named too.

extern "C" const char *__lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";
}

extern "C" int dlclose(void *) { return 0; }
