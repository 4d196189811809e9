// Failed assertions: the calling thread's stack is recorded with glibc's backtrace(), each frame
// named through dladdr() as "module:symbol", and the whole trace goes to the log. Execution then
// goes on, so callers guard their indices and sizes themselves.

#include "KSysDebug.h"

#include "KQRN.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr int kMaxSkip = 8;

// The last recorded trace. The lock keeps two failing threads from mixing their frames.
constinit std::mutex g_traceMutex;
int32_t g_nStackDepth = 0;
void *g_lpStackReturnAddr[KSysDebug::kMaxStackDepth];
char *g_lpStackModule[KSysDebug::kMaxStackDepth];
char g_szModuleFileName[KSysDebug::kMaxStackDepth][KSysDebug::kDescriptionLength];

const char *afterLastSlash(const char *lpszPath) {
    const char *lpszSlash = strrchr(lpszPath, '/');
    return lpszSlash ? lpszSlash + 1 : lpszPath;
}

/** The one static instance of the engine's services. */
KSysDebug g_sysDebug;

} // namespace

bool KSysDebug::getSymbolInfo(void *lpAddress, KSysSymbolInfo *lpInfo) {
    if (!lpInfo)
        return false;
    *lpInfo = {};
    Dl_info info = {};
    if (!lpAddress || dladdr(lpAddress, &info) == 0 || !info.dli_fname)
        return false;
    lpInfo->lpszModulePath = info.dli_fname;
    lpInfo->lpModuleBase = info.dli_fbase;
    lpInfo->lpszSymbolName = info.dli_sname;
    lpInfo->lpSymbolAddr = info.dli_saddr;
    return true;
}

void KSysDebug::describeAddress(void *lpAddress, char *lpszDescription) {
    if (!lpszDescription)
        return;
    KSysSymbolInfo info;
    if (!getSymbolInfo(lpAddress, &info)) {
        snprintf(lpszDescription, kDescriptionLength, "????:");
        return;
    }
    const char *lpszSymbol = info.lpszSymbolName ? info.lpszSymbolName : "";
    int nStatus = -1;
    char *lpszDemangled = info.lpszSymbolName ? abi::__cxa_demangle(lpszSymbol, nullptr, nullptr, &nStatus) : nullptr;
    snprintf(lpszDescription, kDescriptionLength, "%s:%s", afterLastSlash(info.lpszModulePath),
             (nStatus == 0 && lpszDemangled) ? lpszDemangled : lpszSymbol);
    free(lpszDemangled);
}

__attribute__((noinline)) int32_t KSysDebug::traceStack(int32_t nSkip, void **lpStackReturnAddr,
                                                          char (*lpDescriptions)[kDescriptionLength],
                                                          char **lpStackModule) {
    if (!lpStackReturnAddr || !lpDescriptions || !lpStackModule)
        return 0;
    if (nSkip < 0)
        nSkip = 0;
    if (nSkip > kMaxSkip)
        nSkip = kMaxSkip;

    // The walk starts at the frame that returns into our caller: found by its return address,
    // since an intercepted backtrace() (sanitizers) may put frames of its own in front.
    constexpr int kMaxOwnFrames = 4;
    void *lpFrames[kMaxOwnFrames + kMaxSkip + kMaxStackDepth];
    int nFrames = backtrace(lpFrames, kMaxOwnFrames + nSkip + kMaxStackDepth);
    void *lpIntoCaller = __builtin_return_address(0);
    int nFirst = 1;
    for (int i = 0; i < nFrames && i < kMaxOwnFrames; i++) {
        if (lpFrames[i] == lpIntoCaller) {
            nFirst = i;
            break;
        }
    }
    int32_t nDepth = 0;
    for (int i = nFirst + nSkip; i < nFrames && nDepth < kMaxStackDepth; i++, nDepth++) {
        lpStackReturnAddr[nDepth] = lpFrames[i];
        // A return address may sit just past its function's end: name the call instruction.
        describeAddress(static_cast<char *>(lpFrames[i]) - 1, lpDescriptions[nDepth]);
        lpStackModule[nDepth] = lpDescriptions[nDepth];
    }
    return nDepth;
}

__attribute__((noinline)) void KSysDebug::assertionFailed(const char *lpszFileName, int32_t nLine) {
    std::lock_guard<std::mutex> guard(g_traceMutex);
    g_nStackDepth = traceStack(1, g_lpStackReturnAddr, g_szModuleFileName, g_lpStackModule);

    KQRN::logMessage("System: assertion failed in %s, line %d", afterLastSlash(lpszFileName ? lpszFileName : "?"),
                     static_cast<int>(nLine));
    for (int32_t i = 0; i < g_nStackDepth; i++)
        KQRN::logMessage("System:   #%02d %p %s", static_cast<int>(i), g_lpStackReturnAddr[i], g_lpStackModule[i]);
    // No debug handler is ever installed here (see catchExceptions), so none is called.
}

void KSysDebug::catchExceptions(KSysDebugHandler) {}
