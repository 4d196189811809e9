// The search for where a shot meets the chain, on a straight path along y = 100 where a ball
// at distance d lies at x = d.

#include "GShotRules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GShotRules;

namespace {

GSearch searchStraight(const GPoint &shot, double fAngle, double fBallPos, double fRange) {
    return searchAround(shot, fAngle, fRange, [&](double t) { return GPoint{fBallPos + t, 100}; });
}

} // namespace

TEST(ShotRules, MissScoreWeighsHeightAndSide) {
    // A shot flying straight up (270 degrees) from (207, 110).
    EXPECT_NEAR(missScore({207, 110}, 270, {207, 100}), 25, 1e-9);
    EXPECT_NEAR(missScore({207, 110}, 270, {210, 100}), 25 + 9, 1e-9);
    // Slanted flight: the line's x at the point's height counts.
    EXPECT_NEAR(missScore({200, 110}, 225, {190, 100}), 25, 1e-9);
    // A level flight meets nothing.
    EXPECT_TRUE(std::isinf(missScore({200, 100}, 0, {200, 100})));
    EXPECT_TRUE(std::isinf(missScore({200, 100}, 180, {210, 100})));
}

TEST(ShotRules, SearchFindsTheNearestPointAndSide) {
    GSearch ahead = searchStraight({207, 110}, 270, 200, kFineRange);
    EXPECT_DOUBLE_EQ(ahead.t, 7);
    EXPECT_NEAR(ahead.fScore, 25, 1e-9);
    EXPECT_LE(ahead.fScore, hitLimit(kFineRange));
    GSearch behind = searchStraight({190.25, 110}, 270, 200, kFineRange);
    EXPECT_DOUBLE_EQ(behind.t, -10); // the first of the two best offsets
    GSearch far = searchStraight({207, 140}, 270, 200, kFineRange);
    EXPECT_GT(far.fScore, hitLimit(kFineRange));
    EXPECT_DOUBLE_EQ(hitLimit(kFineRange), (16 * 20 / 18.0) * (16 * 20 / 18.0));
    EXPECT_DOUBLE_EQ(hitLimit(kEndRange), 27.5 * 27.5);
}

TEST(ShotRules, CandidateTakesTheSideAndThePlace) {
    GCandidate best;
    GSearch s = searchStraight({207, 110}, 270, 200, kFineRange);
    ASSERT_TRUE(isBetterHit(best, s.fScore, s.point.y, s.t, 110));
    takeHit(best, 0, 4, 200, s);
    EXPECT_TRUE(best.bAfter);
    EXPECT_DOUBLE_EQ(best.fInsertPos, 233);
    GSearch b = searchStraight({190, 110}, 270, 200, kFineRange);
    takeHit(best, 0, 4, 200, b);
    EXPECT_FALSE(best.bAfter);
    EXPECT_DOUBLE_EQ(best.fInsertPos, 200);
}

TEST(ShotRules, ShotBetweenTwoBallsGoesBehindTheFrontOne) {
    // Balls at 200 (rear) and 233 (front); the shot flies up exactly between them. The rear
    // ball's best point lies ahead of it, the front ball's behind it, with equal scores: the
    // front ball's "behind" wins, so the shot goes in just behind the front ball.
    const GPoint shot{216.5, 110};
    GCandidate best;
    GSearch rear = searchStraight(shot, 270, 200, kFineRange);
    ASSERT_TRUE(isBetterHit(best, rear.fScore, rear.point.y, rear.t, shot.y));
    takeHit(best, 0, 1, 200, rear);
    GSearch front = searchStraight(shot, 270, 233, kFineRange);
    EXPECT_DOUBLE_EQ(front.fScore, rear.fScore);
    ASSERT_TRUE(isBetterHit(best, front.fScore, front.point.y, front.t, shot.y));
    takeHit(best, 0, 2, 233, front);
    EXPECT_EQ(best.nBall, 2);
    EXPECT_FALSE(best.bAfter);
    EXPECT_DOUBLE_EQ(best.fInsertPos, 233);
    // A worse score never replaces a candidate that goes behind its ball.
    EXPECT_FALSE(isBetterHit(best, front.fScore + 1, 100, -3, shot.y));
}
