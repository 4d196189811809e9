#pragma once
// Reads file data out of an open game package for the package and all its open files. The
// package is mapped read-only into memory when the system allows it: reads then need no lock,
// and unmasking happens in the one copy into the caller's buffer, as fast as a plain read.
// Without a mapping, reads position the one shared handle and read under one lock, so that the
// loader thread and the main thread can read at once.

#include "KSysLock.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

class GVRXDataReader {
public:
    GVRXDataReader() = default;
    ~GVRXDataReader();
    GVRXDataReader(const GVRXDataReader &) = delete;
    GVRXDataReader &operator=(const GVRXDataReader &) = delete;

    /** Starts reading from the package's handle (not owned), which holds nLength bytes. */
    void attach(FILE *lpFile, int64_t nLength);
    /** Stops reading; the handle is the package's to close. */
    void detach();
    /** Reads up to nCount bytes at an offset of the package and unmasks them with nMask; returns
     *  the number of bytes delivered (fewer at the end of the file or on an error). */
    size_t readAt(int64_t nOffset, uint8_t *lpOut, size_t nCount, uint8_t nMask);

private:
    KSysLock _lock;
    FILE *_lpFile = nullptr;
    int64_t _nLength = 0;
    /** The whole package, read-only; null when it could not be mapped. */
    const uint8_t *_lpMap = nullptr;
};
