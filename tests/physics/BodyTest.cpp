// GBody on a real world: the game's speeds move the distance the game expects (the world's
// per-step limit is far away), a bounce gives back twice the speed, contacts are reported once,
// boxes do not move, parked bodies never meet, and a handle never reaches a body it does not own.

#include "GBody.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class BodyTest : public ::testing::Test {
protected:
    void SetUp() override { GBody::initializeAll(); }
    void TearDown() override { GBody::cleanupAll(); }

    /** A shot ball as the launcher makes it: circle of radius 14, density 0.25. */
    static void makeShot(GBody &body, double x, double y) {
        body.initialize();
        body.setShape(0.25, G_GEOM_CIRCLE, 14, 0, 0);
        body.setPosition(x, y);
    }
    static void step(int nSteps) {
        for (int i = 0; i < nSteps; i++)
            GBody::moveAll();
    }
};

TEST_F(BodyTest, ShotsMoveSpeedTimesTheStepAtEverySpeedTheGameUses) {
    // 7 is the slowest shot, 19 and 21 the speed shot, 34 and 42 a bounce of the fastest ones.
    for (double fSpeed : {7.0, 15.0, 21.0, 34.0, 42.0}) {
        GBody shot;
        makeShot(shot, 100, 300);
        shot.setLinearVelocity(fSpeed, 0);
        step(20);
        GPoint point;
        shot.getPosition(point);
        EXPECT_NEAR(point.x, 100 + fSpeed * 0.1 * 20, 1e-3) << "speed " << fSpeed;
        EXPECT_NEAR(point.y, 300, 1e-4);
        shot.cleanup();
    }
}

TEST_F(BodyTest, ABounceOnABoxGivesBackTwiceTheSpeedAndTheBoxStaysPut) {
    GBody wall, shot;
    wall.initialize();
    wall.setShape(0, G_GEOM_BOX, 10, 100, 0);
    wall.setPosition(400, 300);
    makeShot(shot, 300, 300);
    shot.setLinearVelocity(20, 0);
    // The ball's edge meets the wall's face after (390 - 14 - 300) / 2 = 38 steps.
    step(45);
    GVector velocity;
    shot.getLinearVelocity(velocity);
    EXPECT_NEAR(velocity.x, -40, 1e-3);
    EXPECT_TRUE(shot.hasCollided());
    EXPECT_TRUE(wall.hasCollided());
    GPoint before, after;
    shot.getPosition(before);
    step(10);
    shot.getPosition(after);
    EXPECT_NEAR(before.x - after.x, 40, 1e-3) << "4 pixels a step, twice the world's old limit";
    GPoint wallAt;
    wall.getPosition(wallAt);
    EXPECT_DOUBLE_EQ(wallAt.x, 400);
    EXPECT_DOUBLE_EQ(wallAt.y, 300);
}

TEST_F(BodyTest, TwoBallsReportTheirContactOnceThenNoMore) {
    GBody a, b;
    makeShot(a, 300, 300);
    makeShot(b, 360, 300);
    a.setLinearVelocity(10, 0);
    step(40);
    EXPECT_TRUE(a.hasCollided());
    EXPECT_TRUE(b.hasCollided());
    EXPECT_FALSE(a.hasCollided());
    EXPECT_FALSE(b.hasCollided());
}

TEST_F(BodyTest, ParkedBodiesNeverMeetAndComeBackWhenPlaced) {
    GBody a, b;
    makeShot(a, -10000, -10000);
    makeShot(b, -10000, -10000);
    step(10);
    EXPECT_FALSE(a.hasCollided());
    EXPECT_FALSE(b.hasCollided());
    GPoint point;
    a.getPosition(point);
    EXPECT_DOUBLE_EQ(point.x, -10000);
    // Placed on screen the body moves again.
    a.setPosition(100, 100);
    a.setLinearVelocity(10, 0);
    step(10);
    a.getPosition(point);
    EXPECT_NEAR(point.x, 110, 1e-3);
}

TEST_F(BodyTest, ABodyLeavingTheBoundsIsParked) {
    GBody shot;
    makeShot(shot, 880, 300);
    shot.setLinearVelocity(40, 0);
    step(20);
    GPoint point;
    shot.getPosition(point);
    GVector velocity;
    shot.getLinearVelocity(velocity);
    EXPECT_LE(point.x, 904.1);
    EXPECT_EQ(velocity.x, 0);
}

TEST_F(BodyTest, DampenMovesEachComponentTowardsZero) {
    struct Case {
        double v, fAmount, fExpected;
    } cases[] = {
        {3, 5, 0}, {-7, 5, -2}, {7, 5, 2}, {5, 5, 0}, {-5, 5, 0}, {0, 1, 0}, {-0.5, 0.05, -0.45},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(GBody::dampenComponent(c.v, c.fAmount), c.fExpected) << c.v << " by " << c.fAmount;
    GBody ball;
    makeShot(ball, 400, 300);
    ball.setLinearVelocity(3, -7);
    ball.dampen(5);
    GVector velocity;
    ball.getLinearVelocity(velocity);
    EXPECT_NEAR(velocity.x, 0, 1e-6);
    EXPECT_NEAR(velocity.y, -2, 1e-5);
}

TEST_F(BodyTest, AngleRoundTripsInDegrees) {
    GBody ball;
    makeShot(ball, 400, 300);
    ball.setZAngle(90);
    EXPECT_NEAR(ball.getZAngle(), 90, 1e-4);
    GPoint point;
    ball.getPosition(point);
    EXPECT_NEAR(point.x, 400, 1e-4);
}

TEST_F(BodyTest, ACopyOfTheRecordDoesNotOwnTheBody) {
    GBody original;
    makeShot(original, 400, 300);
    ASSERT_EQ(GBody::getBodyCount(), 1);
    GBody copy;
    memcpy(static_cast<void *>(&copy), &original, sizeof(GBody));
    EXPECT_FALSE(copy.hasBody());
    copy.cleanup();
    copy.initialize();
    EXPECT_TRUE(original.hasBody());
    EXPECT_TRUE(copy.hasBody());
    EXPECT_EQ(GBody::getBodyCount(), 2);
}

TEST_F(BodyTest, StaleHandlesFromASavedImageOrAnOlderWorldDestroyNothing) {
    GBody restored;
    memset(static_cast<void *>(&restored), 0xA5, sizeof(GBody));
    GBody other;
    makeShot(other, 400, 300);
    // A restored image's handle is garbage: initialising must neither crash nor free others.
    restored.initialize();
    EXPECT_TRUE(restored.hasBody());
    EXPECT_TRUE(other.hasBody());
    EXPECT_EQ(GBody::getBodyCount(), 2);

    // A new world: the old handles name nothing, also where a new body took the same entry.
    GBody::cleanupAll();
    GBody::initializeAll();
    EXPECT_FALSE(other.hasBody());
    GBody fresh;
    makeShot(fresh, 100, 100);
    other.cleanup();
    restored.initialize();
    EXPECT_TRUE(fresh.hasBody());
    EXPECT_EQ(GBody::getBodyCount(), 2);

    // What the saved game does: clear the link, then rebuild the body from the record.
    fresh.clearLink();
    EXPECT_FALSE(fresh.hasBody());
    fresh.initialize();
    fresh.setShape(0.25, G_GEOM_CIRCLE, 14, 0, 0);
    EXPECT_TRUE(fresh.hasBody());
}

TEST_F(BodyTest, ABodyWithoutWorldOrLinkIsQuiet) {
    GBody::cleanupAll();
    GBody body;
    body.setPosition(12, 34);
    body.setLinearVelocity(1, 1);
    GPoint point;
    body.getPosition(point);
    EXPECT_EQ(point.x, 12);
    EXPECT_EQ(point.y, 34);
    GVector velocity;
    body.getLinearVelocity(velocity);
    EXPECT_EQ(velocity.x, 0);
    body.cleanup();
    GBody::initializeAll();
}

} // namespace
