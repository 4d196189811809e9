// Ball picture cells, the launcher's visibility and the choice of the launcher's colours.

#include "GBallSprites.h"
#include "GColorRules.h"
#include "GRandom.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GBallSprites;
using namespace GColorRules;

// Two colours share a picture, one at the top and one 216 lower. The order is not regular: colours
// 1 and 3 are the lower ones of their pairs, but in the last pair it is 4, so the offset cannot be
// worked out from odd and even.
TEST(BallSprites, ColourCells) {
    struct Case {
        int32_t nColor;
        int32_t nPicture;
        double sy;
    } cases[] = {{0, 121, 0}, {1, 121, 216}, {2, 122, 0}, {3, 122, 216}, {4, 123, 216}, {5, 123, 0}};
    for (const Case &c : cases) {
        GSprite s = colorFrame(c.nColor, 0);
        EXPECT_EQ(s.nPicture, c.nPicture) << c.nColor;
        EXPECT_DOUBLE_EQ(s.sx, 0);
        EXPECT_DOUBLE_EQ(s.sy, c.sy) << c.nColor;
    }
    // Cells are 36 apart and frame 15 is the second cell of the second row, so a row holds 14. The
    // 72 rolling frames then take six rows, 6 * 36 = 216, which is where the lower colour begins.
    GSprite f = colorFrame(4, 15);
    EXPECT_DOUBLE_EQ(f.sx, 36);
    EXPECT_DOUBLE_EQ(f.sy, 36 + 216);
    EXPECT_EQ(chainBall(5, 2, 0).nPicture, 135);
    EXPECT_DOUBLE_EQ(chainBall(5, 2, 0).sx, 144);
    EXPECT_DOUBLE_EQ(chainBall(0, 6, 3).sx, 72);
    EXPECT_DOUBLE_EQ(chainBall(0, 6, 3).sy, 36);
    EXPECT_EQ(chainBall(0, 9, 0).nPicture, -1);
    EXPECT_EQ(launcherBall(7).nPicture, -1) << "the soul shows no ball";
    EXPECT_DOUBLE_EQ(launcherBall(10).sx, 36);
    EXPECT_DOUBLE_EQ(launcherBall(9).sx, 0);
    EXPECT_EQ(launcherBall(-1).nPicture, -1);
}

// The two arguments are added, halved and negated: a ball turns one frame backwards for every 2
// units. For 100 and 44 that is -(144 / 2) = -72.
TEST(BallSprites, RollingFrame) {
    EXPECT_EQ(rollingFrame(0, 0), 0);
    EXPECT_EQ(rollingFrame(2, 0), 71);    // -1 brought into 0..71
    EXPECT_EQ(rollingFrame(3, 0), 71);    // -1.5 truncates to -1
    EXPECT_EQ(rollingFrame(-4, 0), 2);
    EXPECT_EQ(rollingFrame(100, 44), 0);  // -72 wraps to 0
    // The half that truncating -1.5 to -1 drops from the frame is returned here.
    EXPECT_DOUBLE_EQ(rollingFraction(3, 0), 0.5);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the
    // conversion.
    EXPECT_EQ(rollingFrame(std::nan(""), 0), 0);
}

TEST(BallSprites, EntryAndLauncherVisibility) {
    EXPECT_FALSE(isPastEntry(true, 19));
    EXPECT_TRUE(isPastEntry(true, 20));
    EXPECT_TRUE(isPastEntry(false, 5)) << "a ball handed over to another sub-path is not in an entry";
    EXPECT_DOUBLE_EQ(launcherAlpha(3, 1.0, 1.0), 1.0);
    // With 3 as first argument the alpha climbs from 0 at one half to 1 at full: 2 * 0.75 - 1 =
    // 0.5. At 0.4 the sum would be -0.2 and is held at 0. With 8 there is no such ramp, and 0.5
    // stays 0.5.
    EXPECT_DOUBLE_EQ(launcherAlpha(3, 0.75, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(launcherAlpha(3, 0.4, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(launcherAlpha(8, 0.5, 0.5), 0.5);
}

namespace {

// At distance 2000 a ball is merely present, neither near nor very near, so the sets built here
// differ in their colours alone.
GColorSets present(std::initializer_list<int32_t> colors) {
    GColorSets sets;
    for (int32_t c : colors)
        sets.addBall(c, 2000, true);
    return sets;
}

} // namespace

// The sets are nested: a very near ball, such as colour 1 at 300, is in the near set too. nLevel
// keeps the closest level reached so far.
TEST(ColorRules, NearnessFromTheExitDistance) {
    GColorSets sets;
    sets.addBall(2, 2000, true);
    EXPECT_EQ(sets.nLevel, kPresent);
    sets.addBall(3, 650, true);
    EXPECT_EQ(sets.nLevel, kNear);
    sets.addBall(4, 650, false);
    EXPECT_FALSE(sets.bIn[kNear][4]) << "a ball without a known layer is only present";
    sets.addBall(1, 300, true);
    EXPECT_EQ(sets.nLevel, kVeryNear);
    EXPECT_TRUE(sets.bIn[kNear][1]);
    sets.addBall(0, 0, true);
    EXPECT_FALSE(sets.bIn[kNear][0]) << "no distance yet";
    EXPECT_EQ(sets.nColors[kPresent], 5);
    sets.addBall(6, 100, true);
    EXPECT_EQ(sets.nColors[kPresent], 5) << "the power ball is no colour to load";
}

// kinds[0] is the loaded ball and kinds[5] the next one. With two colours on the path and a next
// ball that must differ from the loaded one, a single outcome is left, so the results hold for any
// seed.
TEST(ColorRules, KeptUnlessForcedOrGone) {
    GRandom::seed(7);
    int32_t kinds[6] = {2, -1, -1, -1, -1, 3};
    EXPECT_TRUE(chooseColors(kinds, present({2, 3}), false));
    EXPECT_EQ(kinds[0], 2);
    EXPECT_EQ(kinds[5], 3);
    // Forced: the next ball moves up and a new next one is drawn, unlike it.
    EXPECT_TRUE(chooseColors(kinds, present({2, 3}), true));
    EXPECT_EQ(kinds[0], 3);
    EXPECT_EQ(kinds[5], 2);
    // A colour no longer on the path is dropped.
    int32_t gone[6] = {4, -1, -1, -1, -1, 2};
    EXPECT_TRUE(chooseColors(gone, present({2, 5}), false));
    EXPECT_EQ(gone[0], 2);
    EXPECT_TRUE(gone[5] == 5) << "with two colours the next one differs from the loaded one";
}

// The rule that the next ball differs must give way here, as there is no second colour to draw.
TEST(ColorRules, SingleColourIsTakenTwice) {
    for (uint32_t nSeed = 1; nSeed < 20; nSeed++) {
        GRandom::seed(nSeed);
        int32_t kinds[6] = {1, -1, -1, -1, -1, 1};
        EXPECT_TRUE(chooseColors(kinds, present({1}), true));
        EXPECT_EQ(kinds[0], 1);
        EXPECT_EQ(kinds[5], 1);
    }
}

// Colours 0 to 3 are only present while 4 and 5 are very near, so the next ball must be one of
// those two. Many seeds are tried because one could hit them by luck.
TEST(ColorRules, ChoicesComeFromTheNearestSet) {
    for (uint32_t nSeed = 1; nSeed < 40; nSeed++) {
        GRandom::seed(nSeed);
        GColorSets sets = present({0, 1, 2, 3});
        sets.addBall(4, 250, true);
        sets.addBall(5, 250, true);
        int32_t kinds[6] = {-1, -1, -1, -1, -1, -1};
        EXPECT_TRUE(chooseColors(kinds, sets, true));
        EXPECT_TRUE(kinds[5] == 4 || kinds[5] == 5) << nSeed;
        EXPECT_NE(kinds[0], kinds[5]) << nSeed;
    }
}

// False means the sets were empty. A special loaded ball, 7 or 8, then gives way to the next one
// if that is an ordinary colour, and to colour 1 if it is special too.
TEST(ColorRules, SpecialBallFallsBackWhenNothingIsLeft) {
    GColorSets none;
    int32_t soul[6] = {7, -1, -1, -1, -1, 3};
    EXPECT_FALSE(chooseColors(soul, none, true));
    EXPECT_EQ(soul[0], 3);
    int32_t twoSpecial[6] = {8, -1, -1, -1, -1, 6};
    EXPECT_FALSE(chooseColors(twoSpecial, none, true));
    EXPECT_EQ(twoSpecial[0], 1);
    int32_t plain[6] = {2, -1, -1, -1, -1, 3};
    EXPECT_FALSE(chooseColors(plain, none, true));
    EXPECT_EQ(plain[0], 2) << "an ordinary colour stays when nothing is on the path";
}

TEST(ColorRules, SameSeedSameColours) {
    auto run = [](uint32_t nSeed) {
        GRandom::seed(nSeed);
        std::vector<int32_t> seq;
        // The array lives on through the loop, so each choice builds on the one before, and a
        // single differing draw can change the rest of the sequence.
        int32_t kinds[6] = {-1, -1, -1, -1, -1, -1};
        for (int32_t i = 0; i < 20; i++) {
            chooseColors(kinds, present({0, 2, 4, 5}), true);
            seq.push_back(kinds[0]);
        }
        return seq;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}
