// The operations every bezier track size shares: copying segments in, the tables, and the
// evaluation by segment and parameter.

#include "GBezierTrack.h"

#include "KSysDebug.h"

#include <cmath>
#include <cstring>

// Looks up segments by path and number and hands their control points to GBezierMath for
// positions, tangents and lengths. Stored counts pass through pathCount and segmentCount, which
// clamp them, so loops and lookups stay inside the fixed arrays; isValid reads the raw counts
// instead, because a clamp would hide a bad one. When the fields are filled directly,
// createArcLengthTables must run before the samples describe the curve.
template <int32_t N> int32_t GBezierTrack<N>::pathCount() const {
    return _nPaths < 0 ? 0 : _nPaths > kMaxPaths ? kMaxPaths : _nPaths;
}

template <int32_t N> int32_t GBezierTrack<N>::segmentCount(int32_t nPath) const {
    if (nPath < 0 || nPath >= kMaxPaths)
        return 0;
    int32_t nCount = _nSegments[nPath];
    // With N = 100, a stored -3 gives 0 and a stored 250 gives 100.
    return nCount < 0 ? 0 : nCount > N ? N : nCount;
}

template <int32_t N>
void GBezierTrack<N>::setSegments(int32_t nPath, int32_t nCount, const GSegment *lpSegments, bool bSkipTables) {
    KAssert(nPath >= 0 && nPath < kMaxPaths);
    if (nPath < 0 || nPath >= kMaxPaths)
        return;
    KAssert(nCount >= 0 && nCount <= N && (lpSegments || nCount == 0));
    if (nCount < 0 || !lpSegments)
        nCount = 0;
    if (nCount > N)
        nCount = N;
    // An empty path may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (nCount > 0)
        memcpy(_segment[nPath], lpSegments, sizeof(GSegment) * static_cast<size_t>(nCount));
    _nSegments[nPath] = nCount;
    _nTag[nPath] = 0;
    _bReversed[nPath] = 0;
    _fOffsetX = _fOffsetY = _fMirrorX = 0;
    // Writing path 0 makes the count 1, so a path 1 filled earlier drops out of use: fill path 0
    // first, then path 1.
    _nPaths = nPath + 1;
    if (!bSkipTables)
        createArcLengthTables();
}

template <int32_t N> void GBezierTrack<N>::createArcLengthTables() {
    for (int32_t p = 0; p < pathCount(); p++)
        GBezierMath::createArcLengthTables(_segment[p], segmentCount(p));
}

template <int32_t N>
double GBezierTrack<N>::computeArcLength(int32_t nPath, int32_t nSegment, double t0, double t1) const {
    bool bHeld = nSegment >= 0 && nSegment < segmentCount(nPath);
    KAssert(bHeld);
    if (!bHeld)
        return 0;
    return GBezierMath::computeArcLength(_segment[nPath][nSegment], t0, t1);
}

template <int32_t N>
void GBezierTrack<N>::computeFromWeight(GPoint &point, GVector &tangent, int32_t nPath, int32_t nSegment,
                                        double t) const {
    // segmentCount gives 0 for a bad path number, so this one test also covers the path.
    bool bHeld = nSegment >= 0 && nSegment < segmentCount(nPath);
    KAssert(bHeld);
    if (bHeld) {
        GBezierMath::computeCubic(point, tangent, _segment[nPath][nSegment], t);
    } else {
        point = GPoint{};
        tangent = GVector{-1, 0};
    }
    point.x += _fOffsetX;
    point.y += _fOffsetY;
    // The mirror acts on the shifted x: with x = 10, an offset of 5 and a mirror of 100 the result
    // is 100 - 15 = 85.
    if (_fMirrorX != 0)
        point.x = _fMirrorX - point.x;
}

template <int32_t N> bool GBezierTrack<N>::isValid() const {
    if (_nPaths < 0 || _nPaths > kMaxPaths)
        return false;
    if (!std::isfinite(_fOffsetX) || !std::isfinite(_fOffsetY) || !std::isfinite(_fMirrorX))
        return false;
    for (int32_t p = 0; p < _nPaths; p++) {
        if (_nSegments[p] < 0 || _nSegments[p] > N)
            return false;
        for (int32_t s = 0; s < _nSegments[p]; s++) {
            const GSegment &segment = _segment[p][s];
            for (int32_t i = 0; i < 4; i++) {
                const GPoint point = segment._p[i];
                if (!std::isfinite(point.x) || !std::isfinite(point.y))
                    return false;
            }
            // Samples by value: they may lie on 4-byte boundaries.
            for (int32_t i = 0; i < GSegment::kSamples; i++)
                if (!std::isfinite(double(segment._fArcLength[i])))
                    return false;
        }
    }
    return true;
}

template struct GBezierTrack<100>;
template struct GBezierTrack<1>;
