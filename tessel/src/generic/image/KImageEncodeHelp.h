#pragma once
// The checks every encoder starts with: something to write, and an output array of a size
// that fits the 32-bit size of the interface.

#include <cstdint>

class KImage;

/** True when the image has pixels; otherwise logs "<module>: no pixels to encode". */
bool kImageHasPixels(const KImage *lpImage, const char *lpszModule);
/** A new[] array of nSize bytes, or null with a log line when it is too large or memory runs out. */
unsigned char *kImageNewOutput(uint64_t nSize, const char *lpszModule);
