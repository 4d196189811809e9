#pragma once
// Assertions: a failed check records and logs a stack trace of the calling thread and returns,
// so every check that guards an index or a size must also return or clamp.

#include "KObjectBase.h"

#include <cstdint>

typedef void (*KSysDebugHandler)(bool bAssertion, uint32_t nExceptionCode, const char *lpszExceptionName,
                                 bool bHasExceptionData, void *lpExceptionData, const char *lpszFileName,
                                 int32_t nLine, int32_t nStackDepth, void **lpStackReturnAddr,
                                 char **lpStackModule);

/** What the symbol lookup knows about a code address; null fields when unknown. */
struct KSysSymbolInfo {
    const char *lpszModulePath;
    void *lpModuleBase;
    const char *lpszSymbolName;
    void *lpSymbolAddr;
};

class KSysDebug : public KObjectBase {
public:
    static constexpr int kMaxStackDepth = 40;
    static constexpr int kDescriptionLength = 260;

    /** Records the stack trace (the first frame is the caller), logs the failure with its file,
     *  line and trace, and returns. */
    static void assertionFailed(const char *lpszFileName, int32_t nLine);
    /** Accepted and not stored: no crash handler is installed on this platform. */
    static void catchExceptions(KSysDebugHandler lpHandler);

    /** Records the calling thread's stack, innermost first, from the function that calls this
     *  one, after skipping nSkip frames (at most 8); at most kMaxStackDepth frames. Each
     *  description slot (kDescriptionLength bytes) receives "module:symbol"; lpStackModule[i]
     *  points at slot i. Returns the depth. */
    static int32_t traceStack(int32_t nSkip, void **lpStackReturnAddr,
                              char (*lpDescriptions)[kDescriptionLength], char **lpStackModule);
    /** Fills lpInfo for a code address; false (all fields null) when no loaded module holds it. */
    static bool getSymbolInfo(void *lpAddress, KSysSymbolInfo *lpInfo);
    /** Writes "module:symbol" for a code address into a kDescriptionLength buffer: "????" when
     *  no module holds it, nothing after the colon when no symbol is known. */
    static void describeAddress(void *lpAddress, char *lpszDescription);
};

/** Checks a condition; on failure reports it through KSysDebug::assertionFailed and goes on. */
#define KAssert(cond)                                                                                   \
    do {                                                                                                \
        if (!(cond))                                                                                    \
            KSysDebug::assertionFailed(__FILE__, __LINE__);                                             \
    } while (0)
