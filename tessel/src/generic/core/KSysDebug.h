#pragma once
// Assertions: a failed check records and logs a stack trace of the calling thread and returns,
// so every check that guards an index or a size must also return or clamp.

#include "KObjectBase.h"

#include <cstdint>

typedef void (*KSysDebugHandler)(bool bAssertion, uint32_t nExceptionCode, const char *lpszExceptionName,
                                 bool bHasExceptionData, void *lpExceptionData, const char *lpszFileName,
                                 int32_t nLine, int32_t nStackDepth, void **lpStackReturnAddr,
                                 char **lpStackModule);

class KSysDebug : public KObjectBase {
public:
    static constexpr int kMaxStackDepth = 40;
    static constexpr int kDescriptionLength = 260;

    /** Records and logs the stack trace, calls the debug handler if one is set, and returns. */
    static void assertionFailed(const char *lpszFileName, int32_t nLine);
    /** Accepted and not stored: no crash handler is installed on this platform. */
    static void catchExceptions(KSysDebugHandler lpHandler);
};

/** Checks a condition; on failure reports it through KSysDebug::assertionFailed and goes on. */
#define KAssert(cond)                                                                                   \
    do {                                                                                                \
        if (!(cond))                                                                                    \
            KSysDebug::assertionFailed(__FILE__, __LINE__);                                             \
    } while (0)
