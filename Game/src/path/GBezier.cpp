// The level's track by arc length: total length, position and tangent at a length, layers.

#include "GBezier.h"

#include "KSysDebug.h"

double GBezier::getTotalLength(int32_t nPath) const {
    if (nPath < 0 || nPath >= pathCount())
        return 0;
    int32_t nCount = segmentCount(nPath);
    return nCount > 0 ? _segment[nPath][nCount - 1]._fArcLength[GSegment::kSamples - 1] : 0;
}

void GBezier::computeFromLength(GPoint &point, GVector &tangent, int32_t &nSegment, int32_t nPath,
                                double fLength) const {
    int32_t nCount = nPath < pathCount() ? segmentCount(nPath) : 0;
    KAssert(nCount > 0);
    if (nCount <= 0) {
        // Nothing to walk on: the track's origin, a backward tangent of unit length.
        point = GPoint{_fOffsetX, _fOffsetY};
        if (_fMirrorX != 0)
            point.x = _fMirrorX - point.x;
        tangent = GVector{-1, 0};
        nSegment = 0;
        return;
    }
    double fTotal = getTotalLength(nPath);
    double d = fLength >= 0 ? fLength : 0; // also takes a length that is not a number to the start
    if (d > fTotal)
        d = fTotal;
    if (_bReversed[nPath])
        d = fTotal - d;

    GBezierMath::GLengthPlace place = GBezierMath::findLength(_segment[nPath], nCount, d);
    GBezierMath::computeCubic(point, tangent, _segment[nPath][place.nSegment], place.t);
    point.x += _fOffsetX;
    point.y += _fOffsetY;
    if (_fMirrorX != 0) {
        point.x = _fMirrorX - point.x;
        tangent.x = -tangent.x;
    }
    nSegment = place.nSegment;
    if (_bReversed[nPath]) {
        tangent.x = -tangent.x;
        tangent.y = -tangent.y;
    }
}

int32_t GBezier::getLayer(int32_t nPath, int32_t nSegment) const {
    bool bHeld = nPath >= 0 && nPath < pathCount() && nSegment >= 0 && nSegment < segmentCount(nPath);
    KAssert(bHeld);
    return bHeld ? _segment[nPath][nSegment]._nSegLayer : 0;
}
