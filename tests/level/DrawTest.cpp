// The frame's drawing of the chain, the launchers and the gates, recorded by a fake batch and
// fake pictures: which picture cells go where, what stays hidden and in which order.

#include "FakeBatch.h"
#include "FakeGraphic.h"
#include "GGame.h"
#include "GParticleSystem.h"
#include "LauncherFixture.h"

#include <gtest/gtest.h>

#include <map>

using leveltest::LauncherFixture;

namespace {

// Puts recording fakes in the static batch and picture slots that the level draws through, so a
// test can read back which picture and cell each blit used. The slots outlive a test, so they are
// filled before it and cleared after it.
class Draw : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        GGame::_lpBatch = &_batch;
        for (int32_t nId : {11, 111, 121, 122, 123, 124, 135, 136, 137, 139, 141, 142, 143}) {
            _pictures[nId] = new FakeGraphic(512, 512);
            GGame::_lpGfx[nId] = _pictures[nId];
        }
        // Runs once the fakes are in place, since the particle system holds batch and picture
        // pointers of its own.
        GParticleSystem::initialize();
    }
    void TearDown() override {
        // These pointers would otherwise still lead to the fakes after they are gone. The pictures
        // are owned by the map and deleted here.
        GParticleSystem::_lpBatch = nullptr;
        GParticleSystem::_lpParticleGraphics = nullptr;
        for (auto &entry : _pictures) {
            GGame::_lpGfx[entry.first] = nullptr;
            delete entry.second;
        }
        GGame::_lpBatch = nullptr;
        LauncherFixture::TearDown();
    }
    /** The picture id each blit of the batch went to, in order, with the blit's arguments. */
    std::vector<std::pair<int32_t, FakeCall>> batchBlits() {
        std::vector<std::pair<int32_t, FakeCall>> blits;
        // The n-th beginBatch call belongs to the n-th recorded page. A test that clears the calls
        // must therefore clear the pages too, or later blits are matched with old pictures.
        size_t nPage = 0;
        // A blit recorded before any batch began is reported with picture -1.
        int32_t nId = -1;
        for (const FakeCall &call : _batch._calls) {
            if (call.szName == "beginBatch")
                nId = idOf(_batch._lpPages[nPage++]);
            else if (call.szName == "blitAlphaRectFx")
                blits.push_back({nId, call});
        }
        return blits;
    }
    // Finds the id by comparing pointers, and gives -1 for a picture the fixture did not make.
    int32_t idOf(KGraphic *lpPicture) {
        for (auto &entry : _pictures)
            if (entry.second == lpPicture)
                return entry.first;
        return -1;
    }

    FakeBatch _batch;
    std::map<int32_t, FakeGraphic *> _pictures;
};

} // namespace

TEST_F(Draw, BallsInTheEntryStayHidden) {
    const int32_t w = addWave({0, 1}, 52); // rear ball at 19, front at 52
    // Pins the rear ball to exactly 19, one short of the first distance at which a ball is drawn.
    s()._wave[w].ball[0].fDistance = 19;
    _level->blitBallsOnPath(0);
    auto blits = batchBlits();
    ASSERT_EQ(blits.size(), 1u) << "the ball at 19 is still in the entry";
    EXPECT_EQ(blits[0].first, 121);
    EXPECT_GE(blits[0].second.fArgs[1], 216) << "colour 1 is the second half of its picture";
    // At 20 the ball has left the entry, so both balls are drawn.
    s()._wave[w].ball[0].fDistance = 20;
    _batch.clear();
    _batch._lpPages.clear();
    _level->blitBallsOnPath(0);
    EXPECT_EQ(batchBlits().size(), 2u);
    // Other layers are not drawn in this pass.
    _batch.clear();
    _batch._lpPages.clear();
    _level->blitBallsOnPath(1);
    EXPECT_TRUE(batchBlits().empty());
}

TEST_F(Draw, ColourCellsAndOrder) {
    // Front to back: colours 2, 4, a sliding 5, and a pusher at the rear.
    const int32_t w = addWave({-1, 5, 4, 2}, 200);
    GBall &sliding = s()._wave[w].ball[1];
    // A blend other than zero marks the ball as sliding, which moves it out of the front to back
    // order and behind the settled balls, pusher included.
    sliding.fBlend = 0.5;
    _level->blitBallsOnPath(0);
    auto blits = batchBlits();
    ASSERT_EQ(blits.size(), 4u);
    EXPECT_EQ(blits[0].first, 122);
    EXPECT_LT(blits[0].second.fArgs[1], 216) << "colour 2 is the top half";
    EXPECT_EQ(blits[1].first, 123);
    EXPECT_GE(blits[1].second.fArgs[1], 216) << "colour 4 is the bottom half of picture 123";
    EXPECT_EQ(blits[2].first, 135) << "the pusher";
    EXPECT_FLOAT_EQ(blits[2].second.fArgs[0], 144);
    EXPECT_EQ(blits[3].first, 123) << "the sliding ball comes after every settled one";
    EXPECT_LT(blits[3].second.fArgs[1], 216) << "colour 5 is the top half of picture 123";
    // Each ball is drawn centred on its point.
    const GPoint p = s()._wave[w].ball[3].pos;
    // Arguments 4 and 5 are the top left corner on the screen, 18 being half a ball's size.
    EXPECT_FLOAT_EQ(blits[0].second.fArgs[4], float(p.x - 18));
    EXPECT_FLOAT_EQ(blits[0].second.fArgs[5], float(p.y - 18));
    // The batch restarts only where the picture changes: 122, 123, 135, 123.
    EXPECT_EQ(_batch._lpPages.size(), 4u);
}

TEST_F(Draw, LauncherGlowsOnlyWithACatchFlash) {
    _level->_nPhase = 3;
    _level->moveLauncherAndFriendlyBall(0);
    FakeGraphic &launcherPicture = *_pictures[136];
    _level->blitLauncherAndFriendlyBall(0);
    EXPECT_EQ(launcherPicture.named("blitAlphaRectFxF").size(), 2u) << "base and front, once";
    EXPECT_TRUE(launcherPicture.named("setAlphaMode").empty());
    launcherPicture.clear();
    // The catch flash is carried in fRecoil. At zero the launcher takes two blits and never
    // touches the blend mode; at 1 the same two parts are drawn again in a glow colour.
    launcher().fRecoil = 1;
    _level->blitLauncherAndFriendlyBall(0);
    EXPECT_EQ(launcherPicture.named("blitAlphaRectFxF").size(), 4u) << "a second, glowing pass";
    auto colours = launcherPicture.named("setBlitColor");
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours[0].fArgs, (std::vector<float>{0.25f, 0.5f, 1, 1}));
    EXPECT_EQ(launcherPicture.named("setAlphaMode")[0].fArgs[0], 0);
    // The mode stays set after the call, so leaving it at 0 would make later drawing with this
    // picture glow as well.
    EXPECT_EQ(launcherPicture.named("setAlphaMode").back().fArgs[0], 1) << "normal blending restored";
    // No launcher, nothing drawn.
    launcherPicture.clear();
    launcher().nState = -1;
    _level->blitLauncherAndFriendlyBall(0);
    EXPECT_TRUE(launcherPicture._calls.empty());
}

TEST_F(Draw, GateFramesComeFromTheCannonSheet) {
    GArea &area = s().areas[0];
    area.bValid = 1;
    area.fEntryX = 50;
    area.fEntryY = 100;
    // The whole part picks frame 12 and the fraction 0.25 is the opacity of the next frame. Cells
    // lie 43 apart across and 61 down, so frame 12 is in column 1 of row 1, as on a sheet with
    // eleven frames to a row.
    area.fPhase = 12.25;
    _level->blitGates();
    auto frames = _pictures[139]->named("blitAlphaRectFxF");
    ASSERT_EQ(frames.size(), 2u) << "the frame and the next one blended over it";
    EXPECT_EQ(std::vector<float>(frames[0].fArgs.begin(), frames[0].fArgs.begin() + 4), (std::vector<float>{43, 61, 85, 122}));
    EXPECT_EQ(std::vector<float>(frames[1].fArgs.begin(), frames[1].fArgs.begin() + 4), (std::vector<float>{86, 61, 128, 122}));
    EXPECT_FLOAT_EQ(frames[1].fArgs[8], 0.25f);
    // A blown entry with its wreck fully in: frame 0, and the wreck from the mask picture.
    _pictures[139]->clear();
    // The phase is still 12.25, yet a broken gate shows frame 0 with no second frame blended over
    // it.
    s().bGateBroken[0] = 1;
    s().fGateBlast[0] = 1;
    _level->blitGates();
    frames = _pictures[139]->named("blitAlphaRectFxF");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0].fArgs[0], 0);
    auto wreck = _pictures[111]->named("blitAlphaRectFxF");
    ASSERT_EQ(wreck.size(), 1u);
    EXPECT_EQ(std::vector<float>(wreck[0].fArgs.begin(), wreck[0].fArgs.begin() + 4), (std::vector<float>{363, 408, 511, 499}));
    EXPECT_FLOAT_EQ(wreck[0].fArgs[9], 1) << "flipped";
    EXPECT_FLOAT_EQ(wreck[0].fArgs[10], 1);
}

TEST_F(Draw, BallsWhollyUnderTheCoverAreLeftOut) {
    const int32_t w = addWave({0}, 200);
    // Drawing goes by the point and angle stored in the ball, so the cases below overwrite those
    // and leave its distance on the path alone.
    GBall &ball = s()._wave[w].ball[0];
    const GRectangle cover{100, 100, 300, 300};
    struct Case {
        const char *lpszWhat;
        GPoint centre;
        double fAngle;
        GRectangle cover;
        bool bDrawn;
    };
    // The cover spans 100 to 300 both ways. An upright ball reaches 18 from its centre, a turned
    // one up to 25.5, half its diagonal. So a centre at 126 stays inside at any angle (100.5),
    // while one at 119 is inside when upright (101) but can stick out when turned (93.5). At 290
    // the lower edge is at 308, past the cover.
    const Case cases[] = {
        {"wholly under", {200, 200}, 0, cover, false},
        {"wholly under however turned", {126, 274}, 30, cover, false},
        {"its corners out when turned", {119, 200}, 45, cover, true},
        {"across the bottom edge", {200, 290}, 0, cover, true},
        {"beside it", {400, 200}, 0, cover, true},
        {"no cover", {200, 200}, 0, {}, true},
    };
    for (const Case &c : cases) {
        ball.pos = c.centre;
        ball.fAngle = c.fAngle;
        _batch.clear();
        _batch._lpPages.clear();
        _level->blitBallsOnPath(0, c.cover);
        EXPECT_EQ(batchBlits().size(), c.bDrawn ? 1u : 0u) << c.lpszWhat;
        // Checked apart from the blits, as a batch begun and left empty would not show up among
        // them.
        EXPECT_EQ(_batch._lpPages.size(), c.bDrawn ? 1u : 0u) << c.lpszWhat << ": no batch begun for nothing";
    }
}

TEST_F(Draw, ASpecialBallsTrailFollowsItAfterItsBatch) {
    // The joker's trail is in lists 3 and 4, that of a special colour above it in lists 5 and 6.
    struct Case {
        int32_t nColor, nList;
    };
    for (const Case c : {Case{6, 3}, Case{7, 5}}) {
        SCOPED_TRACE(c.nColor);
        // Drops the wave of the case before, so that its balls are not drawn along with the new
        // ones.
        s()._nWaveCount = 0;
        const int32_t w = addWave({0, c.nColor, 1}, 300);
        const GPoint at = s()._wave[w].ball[1].pos;
        // One particle at offset zero in each list is enough to show whether drawing moved the
        // list to the ball.
        for (int32_t k : {c.nList, c.nList + 1})
            _level->_particles[k].addToTail(new GParticleSystem(0, 255, 255, 255, 255, 1, GPoint{0, 0}, 0, 10, 0));
        _batch.clear();
        _batch._lpPages.clear();
        _level->blitBallsOnPath(0);
        for (int32_t k : {c.nList, c.nList + 1}) {
            EXPECT_FLOAT_EQ(_level->_particles[k]._lpHead->_fOffsetX, float(at.x)) << "list " << k << " moved to the ball";
            EXPECT_FLOAT_EQ(_level->_particles[k]._lpHead->_fOffsetY, float(at.y));
        }
        // The balls' batch ends before the trail is drawn from the particle picture (11), then
        // the rear ball's batch starts anew; the colour above 6 has no picture of its own.
        std::vector<int32_t> pages;
        // Repeats of one picture in a row are folded together, so the order is compared without
        // depending on how many batches the two trail lists take.
        for (KGraphic *lpPage : _batch._lpPages)
            if (pages.empty() || pages.back() != idOf(lpPage))
                pages.push_back(idOf(lpPage));
        // Drawn front to back: colour 1 from 121, the joker from 135, its trail from 11, then
        // colour 0 from 121 again. Colour 7 adds no page for itself, just its trail.
        const std::vector<int32_t> expected =
            c.nColor == 6 ? std::vector<int32_t>{121, 135, 11, 121} : std::vector<int32_t>{121, 11, 121};
        EXPECT_EQ(pages, expected);
        // The particles were allocated for this case, and the next one starts with fresh lists.
        for (int32_t k : {c.nList, c.nList + 1})
            GParticleSystem::destroyList(_level->_particles[k]);
    }
}

TEST_F(Draw, TheLaunchersTrailShowsASoulAndFollowsASplitImpactShot) {
    _level->_nPhase = 3;
    _level->moveLauncherAndFriendlyBall(0);
    GLauncher &l = launcher();
    const GPoint pieces[3] = {{300, 200}, {340, 190}, {380, 200}};
    struct Case {
        const char *lpszName;
        int32_t nCurrent, nState, nPieceKind;
        float fCatchFlash;
        int32_t nTrailDraws;
    };
    // A soul is ball kind 7. Its trail shows whether loaded or flying, but not under a flash of
    // 0.5. Kind 8 trails from its three pieces, and kind 6 has no trail even when split.
    const Case cases[] = {
        {"a colour ball", 2, 0, -1, 0, 0},
        {"a loaded soul", 7, 0, -1, 0, 1},
        {"a soul in flight", 7, 2, -1, 0, 1},
        {"a soul under a bright catch flash", 7, 0, -1, 0.5f, 0},
        {"an impact shot split in three", 8, 2, 8, 0, 3},
        {"a power shot split in three", 6, 2, 6, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        // Each case starts with one particle per list, already moved to the launcher's ball. If no
        // trail is drawn, the offset stays there and the last check still has a known place to
        // compare with.
        for (int32_t k : {7, 8}) {
            GParticleSystem::destroyList(_level->_particles[k]);
            _level->_particles[k].addToTail(new GParticleSystem(0, 255, 255, 255, 255, 1, GPoint{0, 0}, 0, 10, 0));
            GParticleSystem::offsetList(_level->_particles[k], GPoint(l.ballPos[0]));
        }
        l.nState = c.nState;
        l.nBallKind[0] = c.nCurrent;
        l.fRecoil = c.fCatchFlash;
        // Slot 0 is the launcher's own ball and slots 1 to 3 are the pieces of a split shot.
        // Without a split they get kind -1 and a point far off the screen.
        for (int32_t i = 1; i < 4; i++) {
            l.nBallKind[i] = c.nPieceKind;
            l.ballPos[i] = c.nPieceKind == -1 ? GPoint{-10000, -10000} : pieces[i - 1];
        }
        _batch.clear();
        _level->blitLauncherAndFriendlyBall(0);
        // One particle in each of the two lists: two quads a time the trail is drawn.
        EXPECT_EQ(int32_t(_batch.named("blitFastRectFxF").size()), 2 * c.nTrailDraws);
        // The same two lists are moved to each piece in turn and drawn there, so after three
        // draws, six quads in all, they are left at the third piece, (380, 200).
        const GPoint expectedAt = c.nPieceKind == 8 ? pieces[2] : GPoint(l.ballPos[0]);
        EXPECT_FLOAT_EQ(_level->_particles[7]._lpHead->_fOffsetX, float(expectedAt.x)) << "the last place drawn";
    }
    // Each case clears the lists of the one before, which leaves those of the last case to be
    // freed here.
    for (int32_t k : {7, 8})
        GParticleSystem::destroyList(_level->_particles[k]);
}
