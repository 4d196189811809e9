// Arc length and lookups by length: against a dense chord sum, on straight fixtures, with
// clamping, reversal, offsets and mirroring, and on tracks that hold nothing or lie.

#include "GBezierSmall.h"
#include "PathFixture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using pathtest::PathFixture;
using pathtest::segment;

namespace {

/** Length of a segment as the sum of a very fine polyline. */
double chordSum(const GSegment &s) {
    // Stepping is by weight, not length, so the chords differ in size; 200000 of them keep the sum
    // close enough to the curve for the 0.1% tolerance used on curved paths.
    const int32_t kSteps = 200000;
    double fSum = 0;
    GPoint previous = s._p[0], point;
    GVector tangent;
    for (int32_t i = 1; i <= kSteps; i++) {
        GBezierMath::computeCubic(point, tangent, s, static_cast<double>(i) / kSteps);
        fSum += std::hypot(point.x - previous.x, point.y - previous.y);
        previous = point;
    }
    return fSum;
}

// Index of a segment's last arc-length sample, and so the number of intervals: sample i of an
// evenly run segment stands at i / kLast of its length.
constexpr int32_t kLast = GSegment::kSamples - 1;

} // namespace

TEST_F(PathFixture, StraightSegmentHasItsLengthAndBackwardTangent) {
    // The first number after the letter is the layer, the rest are points. Control points 10 apart
    // on a line make position proportional to weight, which is why each sample can be compared
    // with 30 * i / kLast.
    ASSERT_EQ(load("M, 0, 0, 0\nC, 0, 10, 0, 20, 0, 30, 0\n"), "");
    const GSegment &s = _track._segment[0][0];
    EXPECT_NEAR(s._fArcLength[kLast], 30, 0.0005);
    for (int32_t i = 0; i <= kLast; i++)
        EXPECT_NEAR(s._fArcLength[i], 30.0 * i / kLast, 1e-6) << "sample " << i;
    // Both ends, plus lengths that need not fall on a sample, so interpolation between samples is
    // checked as well.
    for (double d : {0.0, 7.5, 12.0, 29.0, 30.0}) {
        GPoint point;
        GVector tangent;
        int32_t nSegment = -1;
        _track.computeFromLength(point, tangent, nSegment, 0, d);
        EXPECT_NEAR(point.x, d, 1e-6);
        EXPECT_NEAR(point.y, 0, 1e-9);
        // The tangent points against the direction of travel, and its size is the spacing of the
        // control points: 10 here, a third of the cubic's derivative of 30.
        EXPECT_NEAR(tangent.x, -10, 1e-9);
        EXPECT_NEAR(tangent.y, 0, 1e-9);
        EXPECT_EQ(nSegment, 0);
    }
}

TEST_F(PathFixture, CurvedPathMatchesDenseChordSum) {
    // C, C and S add one segment each, giving the three that the loop visits.
    ASSERT_EQ(load("M,0,100,500\nC,0,150,100,500,650,700,200\nC,0,750,100,300,50,400,300\n"
                   "S,0,100,0,50,550\n"),
              "");
    double fExpected = 0;
    for (int32_t i = 0; i < 3; i++) {
        const GSegment &s = _track._segment[0][i];
        double fChords = chordSum(s);
        // Tables run on along the path, so a segment's own length is its last sample less its
        // first; the last sample alone would include the segments before it.
        double fOwn = s._fArcLength[kLast] - s._fArcLength[0];
        EXPECT_NEAR(fOwn, fChords, fChords * 0.001) << "segment " << i;
        fExpected += fChords;
        if (i > 0) {
            // Compared exactly: a segment starts at the very value the one before ended with,
            // leaving no gap or overlap for a lookup at the joint.
            EXPECT_EQ(double(s._fArcLength[0]), double(_track._segment[0][i - 1]._fArcLength[kLast]));
        }
    }
    EXPECT_NEAR(_track.getTotalLength(0), fExpected, fExpected * 0.001);
}

TEST_F(PathFixture, EqualStepsOfLengthAreEqualStepsAlongTheCurve) {
    // Gentle bends, so that a chord of a step is as long as the step.
    ASSERT_EQ(load("M,0,100,300\nC,0,200,100,400,100,500,300\nS,0,600,500,700,300\n"), "");
    GPoint previous, point;
    GVector tangent;
    int32_t nSegment = 0, nLastSegment = 0;
    _track.computeFromLength(previous, tangent, nSegment, 0, 0);
    double fStep = _track.getTotalLength(0) / 400;
    for (int32_t i = 1; i <= 400; i++) {
        // The length is computed from i each time instead of being summed up, so rounding does not
        // pile up and step 400 lands on the end of the path.
        _track.computeFromLength(point, tangent, nSegment, 0, i * fStep);
        double fChord = std::hypot(point.x - previous.x, point.y - previous.y);
        EXPECT_NEAR(fChord, fStep, fStep * 0.02) << "step " << i;
        // The segment index may stay or rise along the path but not fall back; after the loop it
        // must have reached the second segment.
        EXPECT_GE(nSegment, nLastSegment);
        nLastSegment = nSegment;
        previous = point;
    }
    EXPECT_EQ(nLastSegment, 1);
    EXPECT_NEAR(point.x, 700, 1e-6);
    EXPECT_NEAR(point.y, 300, 1e-6);
}

TEST_F(PathFixture, LengthsAreClampedReversedMirroredAndOffset) {
    // The small c takes points relative to the current one: (0,30) from (130,50) ends at (130,80).
    // The path is thus 30 to the right, then 30 along y, 60 in all.
    ASSERT_EQ(load("M,0,100,50\nC,0,110,50,120,50,130,50\nc,0,0,10,0,20,0,30\n"), "");
    ASSERT_NEAR(_track.getTotalLength(0), 60, 0.001);
    struct Case {
        const char *lpszName;
        double fOffsetX, fOffsetY, fMirror;
        bool bReversed;
        double fLength;
        GPoint point;
        GVector tangent;
        int32_t nSegment;
    };
    // Reversal measures from the far end and flips the tangent: 10 becomes 60 - 10 = 50, which is
    // 20 into the second segment, at (130,70). The offset is added before mirroring: 800 - (100 +
    // 20) = 680. Mirroring flips the tangent's x, so reversing as well turns it back to -10. A
    // mirror value of 0 means none.
    const Case cases[] = {
        {"before the start", 0, 0, 0, false, -5, {100, 50}, {-10, 0}, 0},
        {"past the end", 0, 0, 0, false, 1000, {130, 80}, {0, -10}, 1},
        {"not a number", 0, 0, 0, false, std::nan(""), {100, 50}, {-10, 0}, 0},
        {"second segment", 0, 0, 0, false, 45, {130, 65}, {0, -10}, 1},
        {"reversed: before the start is the end", 0, 0, 0, true, -5, {130, 80}, {0, 10}, 1},
        {"reversed: past the end is the start", 0, 0, 0, true, 1000, {100, 50}, {10, 0}, 0},
        {"reversed: measured from the end", 0, 0, 0, true, 10, {130, 70}, {0, 10}, 1},
        {"offset", 5, -7, 0, false, 15, {120, 43}, {-10, 0}, 0},
        {"mirror 800", 0, 0, 800, false, 0, {700, 50}, {10, 0}, 0},
        {"mirror after offset", 20, 0, 800, false, 0, {680, 50}, {10, 0}, 0},
        {"mirrored and reversed", 0, 0, 800, true, 60, {700, 50}, {-10, 0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        // The cases share one track, so each sets all four fields; otherwise a setting would leak
        // into the next case.
        _track._fOffsetX = c.fOffsetX;
        _track._fOffsetY = c.fOffsetY;
        _track._fMirrorX = c.fMirror;
        _track._bReversed[0] = c.bReversed;
        GPoint point;
        GVector tangent;
        int32_t nSegment = -1;
        _track.computeFromLength(point, tangent, nSegment, 0, c.fLength);
        EXPECT_NEAR(point.x, c.point.x, 0.001);
        EXPECT_NEAR(point.y, c.point.y, 0.001);
        EXPECT_NEAR(tangent.x, c.tangent.x, 1e-6);
        EXPECT_NEAR(tangent.y, c.tangent.y, 1e-6);
        EXPECT_EQ(nSegment, c.nSegment);
    }
    // Clamping a length, even one that is not a number, is normal use and reports nothing.
    EXPECT_EQ(takeAssertions(), 0);
}

TEST_F(PathFixture, MissingPathsGiveDefinedValuesAndAReport) {
    ASSERT_EQ(load("*V2,2\nM,0,0,0\nC,4,10,0,20,0,30,0\n"), "");
    // Asking for the length of an empty or nonexistent path quietly gives 0, unlike the lookups
    // below, which report.
    EXPECT_EQ(_track.getTotalLength(1), 0);
    EXPECT_EQ(_track.getTotalLength(2), 0);
    EXPECT_EQ(_track.getTotalLength(-1), 0);
    EXPECT_EQ(_track.getLayer(0, 0), 4);
    EXPECT_EQ(takeAssertions(), 0);

    _track._fOffsetX = 3;
    _track._fOffsetY = 4;
    for (int32_t nPath : {1, 2, -1}) {
        // Filled with 99 so that an output the call leaves untouched shows up as a failure.
        GPoint point{99, 99};
        GVector tangent{99, 99};
        int32_t nSegment = 99;
        _track.computeFromLength(point, tangent, nSegment, nPath, 10);
        // The fallback point is the origin with the offset still applied, hence (3,4), and the
        // tangent is a fixed (-1,0).
        EXPECT_EQ(point.x, 3);
        EXPECT_EQ(point.y, 4);
        EXPECT_EQ(tangent.x, -1);
        EXPECT_EQ(tangent.y, 0);
        EXPECT_EQ(nSegment, 0);
        EXPECT_EQ(takeAssertions(), 1) << "path " << nPath;
    }
    // One bad segment index on a good path and one path without segments: each gives layer 0 and
    // one report.
    EXPECT_EQ(_track.getLayer(0, 1), 0);
    EXPECT_EQ(_track.getLayer(1, 0), 0);
    EXPECT_EQ(takeAssertions(), 2);
}

TEST_F(PathFixture, DamagedCountsStayInsideTheRecord) {
    ASSERT_EQ(load("M,0,0,0\nC,0,10,0,20,0,30,0\n"), "");
    EXPECT_TRUE(_track.isValid());
    // As a tampered saved image might hold them.
    _track._nPaths = 7;
    _track._nSegments[0] = 5000;
    _track._nSegments[1] = -3;
    EXPECT_FALSE(_track.isValid());
    GPoint point;
    GVector tangent;
    int32_t nSegment = -1;
    // A length far past any end drives the search to the last segment, where a believed count of
    // 5000 would lead it out of the array.
    _track.computeFromLength(point, tangent, nSegment, 0, 1e9);
    EXPECT_GE(nSegment, 0);
    EXPECT_LT(nSegment, GBezier::kMaxSegments);
    EXPECT_EQ(_track.getTotalLength(1), 0);
    // Nothing is compared here: the call only has to get through the damaged counts.
    _track.createArcLengthTables();

    // The counts are put back first, so the sample that is not a number is the sole reason left
    // for isValid to refuse.
    _track._nPaths = 1;
    _track._nSegments[0] = 1;
    _track._segment[0][0]._fArcLength[5] = std::nan("");
    EXPECT_FALSE(_track.isValid());
    takeAssertions();
}

TEST_F(PathFixture, SetSegmentsCopiesBuildsAndClears) {
    GSegment segments[2] = {segment({0, 0}, {0, 10}, {0, 20}, {0, 30}, 2),
                            segment({0, 30}, {0, 40}, {0, 50}, {0, 60}, 5)};
    // Leftovers that setSegments has to clear: the mirror belongs to the whole track, the tag and
    // the reversal to path 1.
    _track._fMirrorX = 800;
    _track._nTag[1] = 0xff;
    _track._bReversed[1] = 1;
    _track.setSegments(1, 2, segments, false);
    // Filling path 1 raises the count to 2 although path 0 has no segments.
    EXPECT_EQ(_track._nPaths, 2);
    EXPECT_EQ(_track._nSegments[1], 2);
    EXPECT_EQ(_track._nTag[1], 0u);
    EXPECT_EQ(_track._bReversed[1], 0);
    EXPECT_EQ(double(_track._fMirrorX), 0);
    EXPECT_NEAR(_track.getTotalLength(1), 60, 0.001);
    EXPECT_EQ(_track.getLayer(1, 1), 5);

    // Skipping the tables leaves them as they were.
    auto lpFresh = std::make_unique<GBezier>();
    GBezier &fresh = *lpFresh;
    fresh.setSegments(0, 1, segments, true);
    EXPECT_EQ(double(fresh._segment[0][0]._fArcLength[kLast]), 0);
    EXPECT_EQ(takeAssertions(), 0);

    // A third path is refused; too many segments are cut to the room there is.
    fresh.setSegments(2, 1, segments, false);
    EXPECT_EQ(fresh._nPaths, 1);
    std::vector<GSegment> many(150, segments[0]);
    fresh.setSegments(0, 150, many.data(), true);
    EXPECT_EQ(fresh._nSegments[0], 100);
    // One report for the refused path and one for the cut from 150 segments to 100.
    EXPECT_EQ(takeAssertions(), 2);
}

TEST_F(PathFixture, TrackCopiedByteForByteEvaluatesTheSame) {
    ASSERT_EQ(load("M,0,100,500\nC,0,150,100,500,650,700,200\n"), "");
    auto lpCopy = std::make_unique<GBezier>();
    memcpy(lpCopy.get(), &_track, sizeof(GBezier));
    GPoint a, b;
    GVector ta, tb;
    int32_t na = 0, nb = 0;
    _track.computeFromLength(a, ta, na, 0, 123.4);
    lpCopy->computeFromLength(b, tb, nb, 0, 123.4);
    // Exact comparison is right here: the same bytes put through the same arithmetic give the same
    // result.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(ta.x, tb.x);
}

TEST(BezierSmall, StraightSegmentTableIsLinear) {
    GBezierSmall curve;
    GSegment straight = segment({0, 0}, {20, 10}, {40, 20}, {60, 30});
    curve.setSegments(0, 1, &straight, false);
    const GSegment &s = curve._segment[0][0];
    double fLength = std::hypot(60, 30);
    EXPECT_NEAR(s._fArcLength[kLast], fLength, 0.0005);
    for (int32_t i = 0; i <= kLast; i++)
        EXPECT_NEAR(s._fArcLength[i], fLength * i / kLast, 1e-6) << "sample " << i;
    // Takes path, segment and two weights; on a straight, evenly spaced segment the middle half of
    // the weights covers half the length.
    EXPECT_NEAR(curve.computeArcLength(0, 0, 0.25, 0.75), fLength / 2, 1e-6);
}

TEST(BezierSmall, WeightGivesPointWithOffsetAndMirrorOnly) {
    GBezierSmall curve;
    GSegment straight = segment({100, 10}, {110, 10}, {120, 10}, {130, 10});
    // The tables are skipped, as a lookup by weight has to work without them.
    curve.setSegments(0, 1, &straight, true);
    GPoint point;
    GVector tangent;
    curve.computeFromWeight(point, tangent, 0, 0, 0);
    EXPECT_EQ(point.x, 100);
    curve._fMirrorX = 800;
    curve.computeFromWeight(point, tangent, 0, 0, 0);
    EXPECT_EQ(point.x, 700);
    EXPECT_EQ(point.y, 10);
    // This differs from computeFromLength, which does flip the tangent's x under a mirror.
    EXPECT_EQ(tangent.x, -10) << "the tangent is not mirrored";
    curve._fOffsetX = 50;
    curve._fOffsetY = 5;
    curve.computeFromWeight(point, tangent, 0, 0, 1);
    // Offset first, then mirror: 130 + 50 = 180, and 800 - 180 = 620.
    EXPECT_EQ(point.x, 800 - 180);
    EXPECT_EQ(point.y, 15);
    EXPECT_EQ(curve._nPaths, 1);
}

namespace {

// A track as the level record holds it: on a 4-byte boundary that is not an 8-byte one.
#pragma pack(push, 4)
struct EmbeddedTrack {
    int32_t nBefore = 0;
    GBezier track;
};
#pragma pack(pop)
// Stops the build if the packing is lost, since the test below would then no longer exercise the
// 4-byte position.
static_assert(offsetof(EmbeddedTrack, track) == 4);

} // namespace

TEST_F(PathFixture, TrackInsideAPackedRecordWorksInPlace) {
    auto lpRecord = std::make_unique<EmbeddedTrack>();
    GBezier &track = lpRecord->track;
    writeData("data/config/test.fpt", "*V2,2\nM,0,0,0\nC,0,10,0,20,0,30,0\nc,0,10,0,20,0,30,0\n*P,#ff\n"
                                      "M,0,5,5\nS,1,50,5,100,5\n");
    // Calls read directly because the fixture's readPath works on its own _track.
    ASSERT_EQ(ggametest::abortTextOf([&] { track.read("test.fpt"); }), "");
    EXPECT_TRUE(track.isValid());
    track._fOffsetX = 1;
    track._fMirrorX = 800;
    track._bReversed[1] = 1;
    GPoint point;
    GVector tangent;
    int32_t nSegment = -1;
    track.computeFromLength(point, tangent, nSegment, 0, 45);
    // Length 45 is 15 into the second segment, x = 45; the offset makes it 46 before mirroring.
    EXPECT_NEAR(point.x, 800 - 46, 1e-6);
    EXPECT_EQ(nSegment, 1);
    track.computeFromLength(point, tangent, nSegment, 1, 0);
    // Path 1 is reversed, so length 0 is its end at x = 100, or 101 with the offset.
    EXPECT_NEAR(point.x, 800 - 101, 1e-6);
    // A copy, so that setSegments does not read from the track it is writing to.
    GSegment segments[1] = {track._segment[0][1]};
    track.setSegments(1, 1, segments, false);
    EXPECT_NEAR(track.getTotalLength(1), 30, 0.001);
    EXPECT_EQ(track.getLayer(1, 0), 0);
    track.computeFromWeight(point, tangent, 0, 1, 0.5);
    EXPECT_NEAR(point.x, 45, 1e-6) << "setSegments cleared the offset and the mirror";
    EXPECT_EQ(takeAssertions(), 0);
}
