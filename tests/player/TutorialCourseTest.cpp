// The first level's course as its lessons need it, played on the generated data set: the two
// waves the tutorial feeds by hand stop where the arrows of their lessons point ("touch where
// you want your ball to go", "here comes a longer chain"), away from the exit, and no bubble on
// show covers a ball of a chain that stands still; the lesson that waits for the grid says to
// shoot its four star cells; and once the chain runs on, no bubble hides a ball of it all the
// way to the exit.

#include "GApp.h"
#include "GLevel.h"
#include "GTutorialArrows.h"
#include "HostedLevel.h"
#include "LevelPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace levelplayer;

namespace {

constexpr double kBallRadius = 18;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
/** The steps during which a wave the tutorial stopped waits for the player. */
constexpr int32_t kFirstStop = 3, kSecondStop = 5, kSwapLesson = 23, kChainMovesOn = 6;

/** Where a stopped wave lies: its balls' centres and its stretch along the path. */
struct Stop {
    bool bSeen = false;
    std::vector<GPoint> balls;
    double fRear = 1e9, fFront = -1e9;
};

Stop stopOf(const GWave &wave) {
    Stop stop;
    stop.bSeen = true;
    for (int32_t b = 0; b < wave.nBalls && b < GWave::kMaxBalls; b++) {
        const GBall &ball = wave.ball[b];
        if (ball.nState != 0)
            continue;
        // (The record is packed: its doubles are read by value.)
        const double fAlong = ball.fDistance;
        stop.balls.push_back(GPoint(ball.pos));
        stop.fRear = std::min(stop.fRear, fAlong);
        stop.fFront = std::max(stop.fFront, fAlong);
    }
    return stop;
}

/** How far a ball's centre lies inside a bubble grown by a ball's radius (> 0 when the bubble
 *  covers some of the ball). */
double overlap(GPoint p, const GTutorialBubble &b) {
    const double dx = std::min(p.x - (b.fX - kBallRadius), b.fX + b.fWidth + kBallRadius - p.x);
    const double dy = std::min(p.y - (b.fY - kBallRadius), b.fY + b.fHeight + kBallRadius - p.y);
    return std::min(dx, dy);
}

std::string describe(const Stop &stop) {
    char text[96];
    std::snprintf(text, sizeof(text), "%zu balls %.0f to %.0f along", stop.balls.size(), stop.fRear, stop.fFront);
    return text;
}

class TutorialCourse : public HostedLevel {
protected:
    /** One line for each ball on the path that a bubble on show covers (ten at most). */
    static void noteCovered(const GState &s, std::vector<std::string> &covered) {
        for (int32_t w = 0; w < s._nWaveCount && w < GState::kMaxWaves; w++) {
            const GWave &wave = s._wave[w];
            for (const GTutorialBubble &bubble : s.bubble)
                for (int32_t b = 0; bubble.fAlpha > 0 && b < wave.nBalls && b < GWave::kMaxBalls; b++)
                    if (wave.ball[b].nState == 0 && overlap(GPoint(wave.ball[b].pos), bubble) > 0 &&
                        covered.size() < 10)
                        covered.push_back("step " + std::to_string(s._nTutorialStep) + ": the bubble at " +
                                          std::to_string(int(bubble.fX)) + ", " + std::to_string(int(bubble.fY)) +
                                          " covers the ball " + std::to_string(wave.ball[b].fDistance) + " along");
        }
    }
    /** Presses a bubble's OK once it has faded in, as a reader would, without shooting. */
    static void pressOk() {
        GLevel &level = host().level();
        for (int32_t j = 0; j < 2; j++) {
            const GTutorialBubble &bubble = level.state().bubble[j];
            if (bubble.bVisible && bubble.bOk && bubble.fAlpha >= 1 && level._lpTutorialOk[j])
                host().press(level._lpTutorialOk[j]);
        }
    }
};

TEST_F(TutorialCourse, StoppedWavesLieWhereTheLessonsPoint) {
    host().begin(1, 1);
    GLevel &level = host().level();
    const GState &s = level.state();
    ASSERT_TRUE(s.bTutorial);
    LevelPlayer player;
    Stop first, second;
    std::vector<std::string> covered;
    // Until the tutorial lets the chain go on: nobody shoots while a wave it feeds comes to its
    // stop, the player plays the lessons in between.
    for (double t = 0; t < 240 && s._nTutorialStep != kChainMovesOn; t += LevelHost::kFrameMillis / 1000.0) {
        const int32_t nStep = s._nTutorialStep;
        if (nStep < kFirstStop || (nStep == kSecondStop && !second.bSeen))
            pressOk();
        else
            player.look(level, host().now(), host());
        host().frame();
        ASSERT_EQ(host().aborted(), "");
        const GWave &wave = s._wave[0];
        if (s._nWaveCount < 1 || wave.nState != 3 || wave.fVelocity > 0)
            continue;
        if (s._nTutorialStep == kFirstStop && !first.bSeen)
            first = stopOf(wave);
        if (s._nTutorialStep == kSecondStop && !second.bSeen && wave.nBalls > 0 && wave.ball[0].fDistance >= 300)
            second = stopOf(wave);
        noteCovered(s, covered);
    }
    EXPECT_EQ(s._nTutorialStep, kChainMovesOn);
    for (const std::string &line : covered)
        ADD_FAILURE() << line;
    ASSERT_TRUE(first.bSeen && second.bSeen);
    EXPECT_EQ(first.balls.size(), 6u) << describe(first);
    EXPECT_EQ(second.balls.size(), 9u) << describe(second);
    std::printf("the first wave stops %s, the second %s\n", describe(first).c_str(), describe(second).c_str());

    // Each stop lies where its step's arrow points: the ball nearest the arrow's tip just ahead.
    for (const auto &[nStep, lpStop] : {std::pair{kFirstStop, &first}, std::pair{kSecondStop, &second}}) {
        const GTutorialArrow *lpArrow = nullptr;
        for (const GTutorialArrow &arrow : kTutorialArrows)
            if (arrow.nStep == nStep)
                lpArrow = &arrow;
        ASSERT_NE(lpArrow, nullptr) << "step " << nStep;
        // The arrow is 32 by 52, its tip on its long axis, turned about its centre.
        const double fHalf = (lpArrow->fBottom - lpArrow->fTop) / 2;
        const GVector way{-std::cos(lpArrow->fDirection * kDegrees), -std::sin(lpArrow->fDirection * kDegrees)};
        const GPoint tip{lpArrow->x + 16 + way.x * fHalf, lpArrow->y + fHalf + way.y * fHalf};
        double fNearest = 1e9, fAhead = 0;
        for (const GPoint &p : lpStop->balls) {
            const double d = std::hypot(p.x - tip.x, p.y - tip.y);
            if (d < fNearest) {
                fNearest = d;
                fAhead = (p.x - tip.x) * way.x + (p.y - tip.y) * way.y;
            }
        }
        EXPECT_LT(fNearest, 2 * kBallRadius) << "step " << nStep << ", tip " << tip.x << ", " << tip.y << "; " << describe(*lpStop);
        EXPECT_GT(fAhead, 0) << "step " << nStep << "; " << describe(*lpStop);
    }

    // Neither stop is near the exit.
    const GArea &area = s.areas[0];
    const GPoint exit{(area.exitRect.x1 + area.exitRect.x2) / 2, (area.exitRect.y1 + area.exitRect.y2) / 2};
    for (const Stop *lpStop : {&first, &second})
        for (const GPoint &p : lpStop->balls)
            EXPECT_GT(std::hypot(p.x - exit.x, p.y - exit.y), 120) << p.x << ", " << p.y << " near the exit";
    host().end();
}

TEST_F(TutorialCourse, TheChainRunsToTheExitWithNoBubbleOverIt) {
    host().begin(1, 1);
    GLevel &level = host().level();
    const GState &s = level.state();
    LevelPlayer player;
    std::string szGridLesson;
    bool bSecondStopped = false;
    // The lessons played as above, until the tutorial lets the chain go on.
    for (double t = 0; t < 240 && s._nTutorialStep != kChainMovesOn; t += LevelHost::kFrameMillis / 1000.0) {
        const int32_t nStep = s._nTutorialStep;
        const GWave &wave = s._wave[0];
        if (nStep == kSecondStop) {
            for (const GTutorialBubble &bubble : s.bubble)
                if (bubble.bVisible)
                    szGridLesson = GApp::getMessage(static_cast<uint32_t>(bubble.nMessage));
            bSecondStopped = bSecondStopped || (s._nWaveCount > 0 && wave.nState == 3 && wave.fVelocity <= 0 &&
                                                wave.nBalls > 0 && wave.ball[0].fDistance >= 300);
        }
        if (nStep < kFirstStop || (nStep == kSecondStop && !bSecondStopped))
            pressOk();
        else
            player.look(level, host().now(), host());
        host().frame();
        ASSERT_EQ(host().aborted(), "");
    }
    ASSERT_EQ(s._nTutorialStep, kChainMovesOn);
    // The step waits for the grid's four cells, each a star: its bubble says to shoot them.
    EXPECT_NE(szGridLesson.find("four star cells"), std::string::npos) << szGridLesson;

    // Nobody shoots any more: the chain rolls on to the exit under "clear the whole chain" and
    // "keep the chain away from the exit".
    std::vector<std::string> covered;
    bool bHeadFar = false;
    for (double t = 0; t < 400 && s._nTutorialStep < 20; t += LevelHost::kFrameMillis / 1000.0) {
        host().frame();
        ASSERT_EQ(host().aborted(), "");
        bHeadFar = bHeadFar || s.headMarker[0].fDistance >= 2200;
        noteCovered(s, covered);
    }
    EXPECT_TRUE(bHeadFar) << "the chain's head went past where the tutorial warns of the exit";
    EXPECT_GE(s._nTutorialStep, 20) << "the chain reached the exit";
    for (const std::string &line : covered)
        ADD_FAILURE() << line;
    host().end();
}

} // namespace
