// A pusher's burst throws its sparks out around the point it happened at, wherever that is on
// the screen: the sparks' curves are drawn from the burst's own position.

#include "GLevelBursts.h"
#include "GParticleSystem.h"
#include "GParticleSystemBezier.h"
#include "GRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The 60 steps are checked as one run: the farthest spark of any step is kept, so both distance
// limits apply to the whole flight.
TEST(BurstsTest, SparksFlyOutAroundTheBurstWhereverItHappens) {
    for (const GPoint centre : {GPoint{100, 80}, GPoint{400, 300}, GPoint{700, 520}}) {
        // Seeding again for each centre gives the passes the same random numbers, so the burst's
        // position is what differs between them.
        GRandom::seed(7);
        KList<GParticleSystem> list;
        GLevelBursts::burst(list, centre);
        int32_t nSparks = 0;
        double fFarthest = 0;
        for (int32_t nStep = 0; nStep < 60; nStep++) {
            for (GParticleSystem *lpSystem = list._lpHead; lpSystem;
                 lpSystem = static_cast<GParticleSystem *>(lpSystem->_lpNext)) {
                lpSystem->move();
                if (!dynamic_cast<GParticleSystemBezier *>(lpSystem))
                    continue;
                // Counted on the first step only, so 40 is a number of Bezier systems, not of
                // particles or of steps times systems.
                nSparks += nStep == 0;
                for (int32_t i = 0; i < lpSystem->getCount(); i++) {
                    const GParticle &p = lpSystem->getParticles()[i];
                    if (!p.bAlive)
                        continue;
                    const double x = lpSystem->_fPosX + p.x + p.ox, y = lpSystem->_fPosY + p.y + p.oy;
                    fFarthest = std::max(fFarthest, std::hypot(x - centre.x, y - centre.y));
                }
            }
        }
        EXPECT_EQ(nSparks, 40);
        EXPECT_GT(fFarthest, 50) << "the sparks fly out";
        // Curves starting from the screen's origin would break this limit: (700, 520) lies about
        // 872 from it and (400, 300) exactly 500.
        EXPECT_LT(fFarthest, 420) << "and stay around (" << centre.x << ", " << centre.y << ")";
        GParticleSystem::destroyList(list);
    }
}

} // namespace
