// Counting assertions and making segments for the path tests.

#include "PathFixture.h"

namespace pathtest {

int32_t PathFixture::takeAssertions() {
    int32_t nSeen = ggametest::logLinesWith("assertion failed");
    int32_t nNew = nSeen - _nAssertionsSeen;
    _nAssertionsSeen = nSeen;
    return nNew;
}

GSegment segment(GPoint p0, GPoint p1, GPoint p2, GPoint p3, int32_t nLayer) {
    GSegment s;
    s._p[0] = p0;
    s._p[1] = p1;
    s._p[2] = p2;
    s._p[3] = p3;
    s._nSegLayer = nLayer;
    return s;
}

} // namespace pathtest
