#pragma once
// Small level records built in memory for the chain's rules: straight synthetic paths, waves
// placed by hand, and a recording stand-in for everything the rules ask of the level object.

#include "GChainEffects.h"
#include "GChainMotion.h"
#include "GStateFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace chaintest {

/** A zeroed record with the level table's defaults: 4 colours, wave values 50, 99, 5, 2, 35,
 *  speed factor 1, waves starting on sub-path 0, no entry cannon. */
std::unique_ptr<GState> makeState();

/** Sub-path nPath becomes a straight line from (x, y) along x over fLength, in segments of at
 *  most 100 units, on a layer. */
void setStraightPath(GState &s, int32_t nPath, double x, double y, double fLength, int32_t nLayer = 0);

/** Sub-path nPath becomes one straight segment from a to b. */
void setLine(GState &s, int32_t nPath, const GPoint &a, const GPoint &b, int32_t nLayer = 0);

/** A side path for a switch: sub-path 1 leaves sub-path 0 (a straight line at y 300 from x 0)
 *  at fEntry and re-joins it at fExit, bulging below it; returns the switch's index. */
int32_t addSideSwitch(GState &s, double fEntry, double fExit, int32_t nKind);

/** A ball of a colour (-1: a pusher) at a distance on a sub-path, placed on the screen. */
GBall makeBall(const GState &s, int32_t nColor, double fDistance, int32_t nPath = 0);

/** A moving wave (state 3) with balls of the colours rear to front (-1 a pusher), the front
 *  ball at fFront and each ball 33 behind the next; returns its index. */
int32_t addMovingWave(GState &s, const std::vector<int32_t> &colors, double fFront, int32_t nPath = 0);

/** The colours of a wave's balls rear to front (-1 for a pusher). */
std::vector<int32_t> colorsOf(const GWave &wave);

/** Records what the rules ask of the level; a pusher's explosion does its record part. */
class RecordingEffects : public GChainEffects {
public:
    explicit RecordingEffects(GState &s) : _s(s) {}

    void playSound(int32_t nSound) override { sounds.push_back(nSound); }
    void explodePusher(int32_t nWave, GBall &pusher) override;
    void explodeBall(const GBall &, double f) override { ballFactors.push_back(f); }
    void startGameOverRush() override { rushes++; }
    void setWarning(int32_t nPlayer, bool bOn) override;
    void explodeCursor(GBall &) override { cursors++; }
    void explodePayoff(GBall &) override { payoffs++; }
    void payoffSparks(const GBall &, int32_t nPairs) override { sparkPairs += nPairs; }
    void addCatchable(int32_t nPlayer, const GPoint &point, int32_t nKind) override;
    void dropCatchable(int32_t, const GRectangle &) override { drops++; }
    void addToScore(int32_t nPlayer, int32_t nPoints) override;
    void completeAchievement(int32_t nIndex) override { achievements.push_back(nIndex); }
    void showReward(const GRectangle &rect, const GExplosionScore::Text &text, int32_t nPoints) override;
    void pickLauncherColors() override { colorPicks++; }

    struct Catchable {
        int32_t nPlayer;
        GPoint point;
        int32_t nKind;
    };
    struct Reward {
        GRectangle rect;
        GExplosionScore::Text text;
        int32_t nPoints;
    };

    std::vector<int32_t> sounds;
    std::vector<int32_t> pushers;  // waves whose pusher exploded
    std::vector<double> ballFactors;
    std::vector<int32_t> achievements;
    std::vector<Catchable> catchables;
    std::vector<Reward> rewards;
    std::vector<bool> warnings;
    int32_t nScore[2] = {0, 0};
    int32_t rushes = 0, cursors = 0, payoffs = 0, sparkPairs = 0, drops = 0, colorPicks = 0;

private:
    GState &_s;
};

/** A record on a straight path (sub-path 0 from (0, 300) along x) with what the chain's motion
 *  needs of the level object. */
struct MotionRig {
    std::unique_ptr<GState> s = makeState();
    RecordingEffects fx{*s};
    GChainMotion::Context ctx;
    double fPull[32] = {};

    explicit MotionRig(double fLength);
    /** One motion sub-step; true when every wave has settled. */
    bool step();
    /** Sub-steps until every wave has settled. */
    void settle();
    GWave &wave(int32_t w) { return s->_wave[w]; }
};

}  // namespace chaintest
