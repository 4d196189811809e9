// Fuzz target of the ".fpt" path files: the input read as a track from the configuration folder,
// then walked as the chain walks it: every path's length, points and tangents along it and past
// both ends, and the layer of each segment.

#include "FuzzSupport.h"
#include "GBezier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    orvfuzz::writeScratch("data/config/fuzz.fpt", lpData, nSize);
    static GBezier g_track;
    if (!orvfuzz::survivesAbort([] { g_track.read("fuzz.fpt"); }))
        return 0;
    for (int32_t nPath = 0; nPath < g_track.pathCount(); nPath++) {
        const double fLength = g_track.getTotalLength(nPath);
        for (double fAt : {-10.0, 0.0, fLength / 3, fLength / 2, fLength, fLength + 10}) {
            GPoint point;
            GVector tangent;
            int32_t nSegment = 0;
            g_track.computeFromLength(point, tangent, nSegment, nPath, fAt);
            g_track.getLayer(nPath, nSegment);
        }
    }
    return 0;
}
