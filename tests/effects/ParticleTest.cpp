// Particle systems without a window: start values from the seeded generator, motion by
// behaviour, ageing and death, list handling, and the bezier variant.

#include "GParticleSystem.h"
#include "GParticleSystemBezier.h"
#include "GRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

/** The game's u: (rand() mod 1001) / 1000. */
float nextUnit() { return static_cast<float>(GRandom::next() % 1001) / 1000.0f; }

/** A list that empties itself, so that a failing test leaks nothing. */
struct OwnedList {
    KList<GParticleSystem> list;
    ~OwnedList() { GParticleSystem::destroyList(list); }
};

GParticleSystem *add(OwnedList &owned, int32_t nBehavior, int32_t nCount = 8, double fSpread = 10,
                     double fDistance = 100) {
    auto *lp = new GParticleSystem(0, 255, 255, 255, 255, nCount, GPoint{100, 100}, fSpread, fDistance, nBehavior);
    owned.list.addToTail(lp);
    return lp;
}

} // namespace

TEST(ParticleSystem, StartValuesComeFromTheSeededGenerator) {
    // The expected draws are taken first, then the same seed is set again so that the system
    // receives the same numbers. The test thereby fixes the order of the draws: x, y, vx, vy, then
    // the size.
    GRandom::seed(1234);
    float u[7];
    for (float &f : u)
        f = nextUnit();
    GRandom::seed(1234);
    GParticleSystem system(0, 255, 128, 0, 51, 1, GPoint{10, 20}, 8, 50, 1);
    const GParticle &p = system.getParticles()[0];
    EXPECT_FLOAT_EQ(p.x, (u[0] - 0.5f) * 8);
    EXPECT_FLOAT_EQ(p.y, (u[1] - 0.5f) * 8);
    EXPECT_FLOAT_EQ(p.vx, (u[2] - 0.5f) * 6);
    EXPECT_FLOAT_EQ(p.vy, (u[3] - 0.5f) * 6);
    // The life speed follows from the velocity and the way left between spread and distance: at
    // speed 2.1 it is 4.2 / 42 = 0.1, a life of ten steps. The floor of 0.01 keeps slow particles
    // ageing.
    float fRate = 2 * std::sqrt(p.vx * p.vx + p.vy * p.vy) / (50 - 8);
    EXPECT_FLOAT_EQ(p.fLifeSpeed, std::max(fRate, 0.01f));
    // The size takes two draws: the first only decides, and the second is the size. With 0.5 and
    // then 0.1 the size is 0.1, so 0.15 is not a lower bound.
    EXPECT_FLOAT_EQ(p.fSize, u[4] < 0.15f ? 0.15f : u[5]);
    EXPECT_EQ(p.fGrowth, 0) << "behaviour 1 does not grow";
    EXPECT_TRUE(p.bAlive);
    EXPECT_EQ(p.fLife, 0);
    EXPECT_FLOAT_EQ(system._fColor[1], 128.0f / 255);
    EXPECT_FLOAT_EQ(system._fColor[3], 0.2f);
    EXPECT_EQ(system._fOffsetX, -32000);
    EXPECT_EQ(system._fStep, 1);

    // The same seed replays the same system.
    GRandom::seed(99);
    GParticleSystem a(0, 0, 0, 0, 0, 20, GPoint{}, 30, 200, 26);
    GRandom::seed(99);
    GParticleSystem b(0, 0, 0, 0, 0, 20, GPoint{}, 30, 200, 26);
    for (int32_t i = 0; i < 20; i++) {
        EXPECT_EQ(a.getParticles()[i].x, b.getParticles()[i].x);
        EXPECT_EQ(a.getParticles()[i].vy, b.getParticles()[i].vy);
        EXPECT_EQ(a.getParticles()[i].fGrowth, b.getParticles()[i].fGrowth);
    }
}

TEST(ParticleSystem, StartRangesFollowTheBehaviour) {
    GRandom::seed(7);
    struct Case {
        int32_t nBehavior;
        float fVx, fVy, fGrowth;
    };
    // The velocity columns give the full width of a range centred on zero, so 6 allows -3 to 3;
    // the checks below halve them.
    for (const Case &c : {Case{2, 6, 6, 0.01f}, Case{14, 2.5f, 2.5f, 0.04f}, Case{27, 0.5f, 0, 0}, Case{28, 0.5f, 0, -0.01f}}) {
        SCOPED_TRACE(c.nBehavior);
        GParticleSystem system(0, 0, 0, 0, 0, 200, GPoint{}, 20, 120, c.nBehavior);
        for (int32_t i = 0; i < 200; i++) {
            const GParticle &p = system.getParticles()[i];
            EXPECT_LE(std::fabs(p.x), 10.0f);
            EXPECT_LE(std::fabs(p.vx), c.fVx / 2 + 1e-6f);
            EXPECT_LE(std::fabs(p.vy), c.fVy / 2 + 1e-6f);
            EXPECT_LE(std::fabs(p.fGrowth), std::fabs(c.fGrowth) + 1e-6f);
            // The growth has the sign of its row or is zero: a product below zero would mean a
            // particle that shrinks where the row says grow, or the reverse.
            EXPECT_TRUE(p.fGrowth * c.fGrowth >= 0);
            EXPECT_GE(p.fSize, 0);
            EXPECT_LE(p.fSize, 1);
            EXPECT_GE(p.fLifeSpeed, 0.01f);
        }
    }
}

TEST(ParticleSystem, MotionByBehaviour) {
    // Position, velocity and size after n steps follow the row's acceleration and growth.
    struct Case {
        int32_t nBehavior;
        int32_t nSteps;
    };
    for (const Case &c : {Case{11, 10}, Case{25, 20}, Case{28, 30}, Case{9, 50}}) {
        SCOPED_TRACE(c.nBehavior);
        GRandom::seed(static_cast<uint32_t>(c.nBehavior));
        // Over a distance of 10000 a speed below about 50 gives the smallest life speed, 0.01, so
        // even 50 steps reach only half a life and no particle dies during the comparison.
        GParticleSystem system(0, 0, 0, 0, 0, 4, GPoint{}, 6, 10000, c.nBehavior);
        const GParticleBehavior &row = GParticleSystem::_behavior[c.nBehavior];
        // Copied, because move changes the particles in place.
        std::vector<GParticle> start(system.getParticles(), system.getParticles() + 4);
        for (int32_t n = 0; n < c.nSteps; n++)
            system.move();
        for (int32_t i = 0; i < 4; i++) {
            const GParticle &p = system.getParticles()[i], &s = start[i];
            float n = static_cast<float>(c.nSteps);
            EXPECT_NEAR(p.vx, s.vx + n * row.fAx, 1e-4);
            EXPECT_NEAR(p.vy, s.vy + n * row.fAy, 1e-4);
            // A step moves the particle by its old velocity and only then accelerates it. After 3
            // steps the acceleration has thus counted 0 + 1 + 2 = 3 times, which is n * (n - 1) /
            // 2.
            EXPECT_NEAR(p.x, s.x + n * s.vx + row.fAx * n * (n - 1) / 2, 1e-3);
            EXPECT_NEAR(p.y, s.y + n * s.vy + row.fAy * n * (n - 1) / 2, 1e-3);
            // A shrinking particle stops at size 0 and does not turn negative.
            EXPECT_NEAR(p.fSize, std::max(0.0f, s.fSize + n * s.fGrowth), 1e-4);
            EXPECT_NEAR(p.fLife, n * s.fLifeSpeed, 1e-4);
        }
    }
}

TEST(ParticleSystem, StandingParticlesDieOnTheHundredAndFirstStepAndTheSystemIsPruned) {
    OwnedList owned;
    GParticleSystem *lp = add(owned, 9, 3);
    const float fStartX = lp->getParticles()[0].x;
    // Without velocity the life speed is the floor, 0.01, so 100 steps bring the life to about 1
    // but not past it.
    for (int32_t n = 1; n <= 100; n++)
        GParticleSystem::moveList(owned.list, GPoint{5, 6});
    const GParticle &p = lp->getParticles()[0];
    EXPECT_TRUE(p.bAlive);
    EXPECT_FLOAT_EQ(p.fLifeSpeed, 0.01f);
    EXPECT_EQ(p.x, fStartX) << "behaviour 9 does not move";
    EXPECT_EQ(lp->_fOffsetX, 5);
    EXPECT_EQ(lp->_fOffsetY, 6);
    GParticleSystem::moveList(owned.list, GPoint{});
    EXPECT_FALSE(p.bAlive) << "life passes 1 on step 101";
    EXPECT_FALSE(lp->isAllDead());
    // The next step finds nothing alive and marks the system; the one after deletes it.
    GParticleSystem::moveList(owned.list, GPoint{});
    EXPECT_TRUE(lp->isAllDead());
    EXPECT_EQ(owned.list._nCount, 1);
    // This call deletes the system; p and lp point at freed memory afterwards and must not be
    // read.
    GParticleSystem::moveList(owned.list, GPoint{});
    EXPECT_EQ(owned.list._nCount, 0);
    EXPECT_EQ(owned.list._lpHead, nullptr);
}

TEST(ParticleSystem, DistanceEqualToSpreadStillEnds) {
    // No velocity over no distance: 0 / 0 must not leave a particle that never ages.
    OwnedList owned;
    GParticleSystem *lp = add(owned, 9, 2, 10, 10);
    EXPECT_FLOAT_EQ(lp->getParticles()[0].fLifeSpeed, 0.01f);
    // 101 steps to die, one to mark the system and one to delete it.
    for (int32_t n = 0; n < 103; n++)
        GParticleSystem::moveList(owned.list, GPoint{});
    EXPECT_EQ(owned.list._nCount, 0);
}

TEST(ParticleSystem, BadBehaviourAndCountAreTakenAsTheFirstRowAndOneParticle) {
    GParticleSystem system(0, 0, 0, 0, 0, 0, GPoint{}, 0, 10, 29);
    EXPECT_EQ(system.getCount(), 1);
    EXPECT_EQ(system._row.nCurve, GParticleSystem::_behavior[0].nCurve);
    EXPECT_EQ(system._row.fAy, GParticleSystem::_behavior[0].fAy);
}

TEST(ParticleSystem, SetVelAccGivesVelocitiesAndAcceleration) {
    GRandom::seed(3);
    GParticleSystem system(0, 0, 0, 0, 0, 50, GPoint{}, 0, 10, 1);
    // The arguments are the middle velocity, the full width of the random part and the
    // acceleration. So vx lies in 2 plus or minus 0.5, while vy, with width 0, is exactly -3.
    system.setVelAcc(GVector{2, -3}, GVector{1, 0}, GVector{0.5, 0.25});
    for (int32_t i = 0; i < 50; i++) {
        const GParticle &p = system.getParticles()[i];
        EXPECT_GE(p.vx, 1.5f);
        EXPECT_LE(p.vx, 2.5f);
        EXPECT_EQ(p.vy, -3);
    }
    // Kept before the step, since the random vx can only be checked against itself; vy is known,
    // -3 + 0.25 = -2.75.
    float vx = system.getParticles()[0].vx;
    system.move();
    EXPECT_FLOAT_EQ(system.getParticles()[0].vx, vx + 0.5f);
    EXPECT_FLOAT_EQ(system.getParticles()[0].vy, -2.75f);
    EXPECT_EQ(system._row.fAx, 0.5f);
}

TEST(ParticleSystem, OffsetAndDestroyLists) {
    OwnedList owned;
    add(owned, 1);
    add(owned, 5);
    add(owned, 23);
    GParticleSystem::offsetList(owned.list, GPoint{-4, 9});
    // The links are typed for the list's base node, hence the cast back to the system.
    for (GParticleSystem *lp = owned.list._lpHead; lp; lp = static_cast<GParticleSystem *>(lp->_lpNext)) {
        EXPECT_EQ(lp->_fOffsetX, -4);
        EXPECT_EQ(lp->_fOffsetY, 9);
    }
    GParticleSystem::destroyList(owned.list);
    EXPECT_EQ(owned.list._nCount, 0);
    EXPECT_EQ(owned.list._lpHead, nullptr);
    EXPECT_EQ(owned.list._lpTail, nullptr);
    // Destroying an empty list must work, as OwnedList does it once more when the test ends.
    GParticleSystem::destroyList(owned.list);
}

namespace {

int g_nEndCalls = 0;
// Also checks that the user pointer set beside the callback comes back unchanged.
void countEnd(void *lpUser) {
    g_nEndCalls++;
    EXPECT_EQ(lpUser, &g_nEndCalls);
}

} // namespace

TEST(ParticleSystemBezier, ParticlesRideTheCurveAndTheEndIsCalledOnce) {
    // Evenly spaced points on a straight line make x exactly 300 times the curve's parameter, so
    // the expected places can be worked out by hand.
    GSegment s;
    s._p[0] = GPoint{0, 0};
    s._p[1] = GPoint{100, 0};
    s._p[2] = GPoint{200, 0};
    s._p[3] = GPoint{300, 0};
    OwnedList owned;
    auto *lp = new GParticleSystemBezier(0, 255, 0, 0, 255, 1, GPoint{50, 50}, 0, 10, 9, &s, 1);
    owned.list.addToTail(lp);
    g_nEndCalls = 0;
    lp->_lpEndCallback = countEnd;
    lp->_lpEndUser = &g_nEndCalls;
    const GParticle &p = lp->getParticles()[0];
    EXPECT_FLOAT_EQ(p.fLifeSpeed, 0.015f) << "a bezier particle ages at least 0.015 a step";
    EXPECT_EQ(lp->_curve._nSegments[0], 1);
    EXPECT_EQ(double(lp->_curve._segment[0][0]._fArcLength[79]), 0) << "no tables for the particles' curve";

    GParticleSystem::moveList(owned.list, GPoint{});
    EXPECT_EQ(p.ox, 0) << "the curve point is taken before the particle ages";
    for (int32_t n = 0; n < 20; n++)
        GParticleSystem::moveList(owned.list, GPoint{});
    // 21 steps have run, but the point shown belongs to the life after 20 of them: 20 * 0.015 =
    // 0.3, so x is 90.
    EXPECT_NEAR(p.ox, 300 * (20 * 0.015f), 1e-3);
    EXPECT_EQ(p.oy, 0);
    // Runs on through death, marking and deletion, so a callback made at more than one of these
    // stages would be counted.
    while (owned.list._nCount > 0)
        GParticleSystem::moveList(owned.list, GPoint{});
    EXPECT_EQ(g_nEndCalls, 1);
}

TEST(ParticleSystemBezier, FactorsApplyOnReset) {
    GParticleSystemBezier scaled(0, 0, 0, 0, 0, 5, GPoint{}, 0, 20, 1, nullptr, 0);
    GParticleSystemBezier plain(0, 0, 0, 0, 0, 5, GPoint{}, 0, 20, 1, nullptr, 0);
    // The constructor has already drawn the start values, so the factors show only after a reset.
    // Equal seeds before both resets give both systems the same draws.
    scaled._fVelocityFactor = 2;
    scaled._fLifeSpeedFactor = 3;
    GRandom::seed(11);
    scaled.reset();
    GRandom::seed(11);
    plain.reset();
    for (int32_t i = 0; i < 5; i++) {
        const GParticle &a = scaled.getParticles()[i], &b = plain.getParticles()[i];
        EXPECT_GE(b.fLifeSpeed, 0.015f);
        // The factor is applied after the floor: a particle at 0.015 becomes 0.045. Nor does the
        // doubled velocity shorten the life further, or the ratio would be 6 for particles above
        // the floor.
        EXPECT_FLOAT_EQ(a.fLifeSpeed, 3 * b.fLifeSpeed);
        EXPECT_FLOAT_EQ(a.vx, 2 * b.vx);
        EXPECT_FLOAT_EQ(a.vy, 2 * b.vy);
    }
    // Without a segment the particles only fly.
    scaled.move();
    EXPECT_EQ(scaled.getParticles()[0].ox, 0);
}
