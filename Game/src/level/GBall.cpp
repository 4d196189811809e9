// A ball record's reset.

#include "GBall.h"

#include <cstring>

// Zeroes the whole record first, then sets the fields that start nonzero.
void GBall::initialize() {
    memset(static_cast<void *>(this), 0, sizeof(GBall));
    nReserved = -1;
    nColor = -1;
    nLayer = 32767;
    fDistance = -1;
    fPrevDistance = -1;
    fAlpha = 1;
}
