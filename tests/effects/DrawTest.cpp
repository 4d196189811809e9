// Drawing particle lists: the batch calls, alpha-mode switches and quads into a recording
// batch, and real pixels on the offscreen window of both OpenGL ES back ends.

#include "FakeBatch.h"
#include "FakeGraphic.h"
#include "GGame.h"
#include "GParticleSystem.h"
#include "GRandom.h"
#include "GfxWindow.h"
#include "KBatch.h"
#include "KGraphic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Floats = std::vector<float>;

/** The particle registry pointed at a batch and a picture for one test. */
class ParticleDrawing : public ::testing::Test {
protected:
    // Sets the globals that blitList draws through; null for both takes them away again.
    void use(KBatch *lpBatch, KGraphic *lpPicture) {
        GGame::_lpBatch = lpBatch;
        GGame::_lpGfx[11] = lpPicture;
        GParticleSystem::initialize();
    }
    void TearDown() override {
        // The list owns its systems, so they are deleted here. A test's batch and picture are
        // locals, already gone when this runs, so the globals must not keep pointing at them.
        GParticleSystem::destroyList(_list);
        use(nullptr, nullptr);
    }
    /** One particle of size 1 at the system's point (spread 0). */
    GParticleSystem *add(int32_t nBehavior, int32_t nCell, GPoint at, float r, float g, float b) {
        auto *lp = new GParticleSystem(nCell, r, g, b, 255, 1, at, 0, 10, nBehavior);
        // The size drawn at the start is random, which would make the zoom of a quad
        // unpredictable.
        lp->getParticles()[0].fSize = 1;
        _list.addToTail(lp);
        return lp;
    }

    KList<GParticleSystem> _list;
};

} // namespace

TEST_F(ParticleDrawing, OneBatchBrokenOnlyWhereTheAlphaModeChanges) {
    FakeBatch batch;
    FakeGraphic picture;
    use(&batch, &picture);
    GParticleSystem::blitList(_list);
    EXPECT_TRUE(batch._calls.empty()) << "an empty list draws nothing";

    GRandom::seed(1);
    add(0, 0, {0, 0}, 255, 255, 255);  // mode 1
    add(23, 0, {0, 0}, 255, 255, 255); // mode 1
    add(1, 0, {0, 0}, 255, 255, 255);  // mode 0
    add(5, 0, {0, 0}, 255, 255, 255);  // mode 1
    // The modes run 1, 1, 0, 1. The switch to the first mode closes a batch that is still empty,
    // the first two systems share the next one, and each later change closes one batch and opens
    // another.
    GParticleSystem::blitList(_list);
    // The first system always switches, because no mode is set when the list starts.
    EXPECT_EQ(batch.names(),
              (std::vector<std::string>{"beginBatch", "endBatch", "beginBatch", "blitFastRectFxF", "blitFastRectFxF",
                                        "endBatch", "beginBatch", "blitFastRectFxF", "endBatch", "beginBatch",
                                        "blitFastRectFxF", "endBatch"}));
    std::vector<float> modes;
    for (const FakeCall &call : picture.named("setAlphaMode"))
        modes.push_back(call.fArgs[0]);
    // Three switches for four systems, while the colour is set once for each system.
    EXPECT_EQ(modes, (Floats{1, 0, 1}));
    EXPECT_EQ(picture.named("setBlitColor").size(), 4u);
    // The mode is forgotten at the end of a list, so the next list switches again before its first
    // quad.
    EXPECT_EQ(GParticleSystem::_nCurAlphaMode, -1);
    for (KGraphic *lpPage : batch._lpPages)
        EXPECT_EQ(lpPage, &picture);
}

TEST_F(ParticleDrawing, QuadsTakeCellOffsetZoomAndCurve) {
    FakeBatch batch;
    FakeGraphic picture;
    use(&batch, &picture);
    GParticleSystem *lp = add(13, 3, {100, 100}, 255, 0, 51); // curve 4, zoom 0.55
    GParticleSystem::offsetList(_list, GPoint{10, 20});
    GParticleSystem::blitList(_list);
    auto quads = batch.named("blitFastRectFxF");
    ASSERT_EQ(quads.size(), 1u);
    // The expected numbers are the cell's left, top, right and bottom in the picture, the place,
    // the zoom and the alpha, then two zeros. The place is the system's point plus the offset,
    // less half of the 64-pixel cell, plus the particle's own position: 100 + 10 - 32 = 78 plus
    // p.x. It uses the full cell's half size, not the zoomed one.
    const GParticle &p = lp->getParticles()[0];
    // Cell 3: column 1, row 1. Curve 4 at life 0 gives alpha 0.
    EXPECT_EQ(quads[0].fArgs, (Floats{64, 64, 128, 128, 100 + 10 - 32 + p.x, 100 + 20 - 32 + p.y, 0.55f, 0, 0, 0}));
    // The colour is divided by 255, so 51 becomes 0.2.
    EXPECT_EQ(picture.named("setBlitColor")[0].fArgs, (Floats{1, 0, 0.2f, 1}));

    // Life 0.25 on curve 4 is alpha 0.5; a dead particle is not drawn.
    batch.clear();
    lp->getParticles()[0].fLife = 0.25f;
    GParticleSystem::blitList(_list);
    EXPECT_FLOAT_EQ(batch.named("blitFastRectFxF")[0].fArgs[7], 0.5f);
    batch.clear();
    lp->getParticles()[0].bAlive = false;
    GParticleSystem::blitList(_list);
    EXPECT_TRUE(batch.named("blitFastRectFxF").empty());
}

TEST_F(ParticleDrawing, ParticlesWhollyUnderTheCoverAreLeftOut) {
    FakeBatch batch;
    FakeGraphic picture;
    use(&batch, &picture);
    // Behaviour 13 zooms its 64-pixel cell to 0.55: a square of 35.2 pixels about the point.
    GParticle &p = add(13, 0, {200, 200}, 255, 255, 255)->getParticles()[0];
    // The random start is overwritten, with spread 0 or not, so that the centre is known: 200 + 4
    // = 204 and 200 - 6 = 194.
    p.x = 4;
    p.y = -6;
    // A new system has an offset of -32000 until one is set, which would put the particle far from
    // the covers below.
    GParticleSystem::offsetList(_list, GPoint{0, 0});
    const double cx = 204, cy = 194;
    struct Case {
        const char *lpszWhat;
        GRectangle cover;
        size_t nDrawn;
    };
    // Half the side is 17.6. A cover reaching 20 out from the centre leaves 2.4 to spare on each
    // side, while one reaching 16.6 to the left leaves a strip of one pixel uncovered, and the
    // particle must be drawn whole.
    const Case cases[] = {
        {"no cover", {}, 1},
        {"under it with room", {cx - 20, cy - 20, cx + 20, cy + 20}, 0},
        {"its edge a pixel out", {cx - 16.6, cy - 20, cx + 20, cy + 20}, 1},
        {"elsewhere", {0, 0, 100, 100}, 1},
    };
    for (const Case &c : cases) {
        batch.clear();
        GParticleSystem::blitList(_list, c.cover);
        EXPECT_EQ(batch.named("blitFastRectFxF").size(), c.nDrawn) << c.lpszWhat;
    }
}

TEST(ParticleCurves, AlphaOverLife) {
    struct Case {
        int32_t nCurve;
        float fLife, fAlpha;
    };
    // Curves with a bend are sampled on both sides of it: curve 4 gives 0.5 at life 0.25 and again
    // at 0.75. The last row shows that a curve number of -1 gives a value too.
    const Case cases[] = {
        {0, 0.25f, 0.75f}, {1, 0.25f, 0.25f}, {2, 0.2f, 0.8f},   {2, 0.6f, 0.5f},  {8, 1, 0},
        {3, 0.5f, 1},      {3, 0.95f, 0.5f},  {4, 0.25f, 0.5f},  {4, 0.75f, 0.5f}, {5, 0.9f, 1},
        {6, 0.1f, 0.4f},   {6, 0.5f, 1},      {6, 0.875f, 0.5f}, {7, 0.5f, 0.75f}, {7, 0.875f, 0.5f},
        {9, 0.25f, 0.75f}, {-1, 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(particleAlpha(c.nCurve, c.fLife), c.fAlpha, 1e-6) << "curve " << c.nCurve << " at " << c.fLife;
}

TEST_F(ParticleDrawing, ParticlesAppearOnScreen) {
    // Graphic 11: cell 0 opaque white, cell 1 transparent.
    std::vector<uint32_t> sheet(128 * 64, gfxtest::rgba(0, 0, 0, 0));
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 64; x++)
            sheet[y * 128 + x] = gfxtest::rgba(255, 255, 255);
    auto frames = gfxtest::drawOnBoth([&](gfxtest::GfxWindow &gw) {
        KBatch *lpBatch = gw.batch();
        // A failed ASSERT leaves only this lambda; the checks of the frames below still run.
        ASSERT_TRUE(lpBatch->allocateBuffer(250));
        use(lpBatch, gfxtest::makePicture(gw, sheet, 128, 64));
        GRandom::seed(5);
        add(9, 0, {200, 150}, 255, 0, 0);  // additive, full size: 64 x 64 around its point
        add(23, 0, {500, 300}, 0, 255, 0); // blended, zoom 0.5: 32 x 32
        add(9, 1, {700, 500}, 0, 0, 255);  // a transparent cell
        // Sets the offset to zero; with the starting -32000 the particles would lie far outside
        // the window.
        GParticleSystem::offsetList(_list, GPoint{});
        GParticleSystem::blitList(_list);
        // Emptied inside the callback because it runs once for each back end: otherwise the second
        // run would draw the first one's systems again, and the globals would still name the first
        // one's batch and picture.
        GParticleSystem::destroyList(_list);
        use(nullptr, nullptr);
    });
    for (const gfxtest::Frame &frame : frames) {
        // A back end that gave no pixels is passed over, not failed here.
        if (frame.pixels.empty())
            continue;
        auto near = [](uint32_t a, uint32_t b) { return gfxtest::channelDistance(a, b) <= 2; };
        // The 64-pixel square about (200, 150) covers x from 168 to 232 and y from 118 to 182. So
        // (170, 120) lies just inside its corner, while x = 165 and x = 235 lie just outside.
        EXPECT_TRUE(near(frame.at(200, 150), gfxtest::rgba(255, 0, 0)));
        EXPECT_TRUE(near(frame.at(170, 120), gfxtest::rgba(255, 0, 0)));
        EXPECT_TRUE(near(frame.at(165, 150), gfxtest::rgba(0, 0, 0)));
        EXPECT_TRUE(near(frame.at(235, 150), gfxtest::rgba(0, 0, 0)));
        // At zoom 0.5 the square covers x from 484 to 516 and y from 284 to 316: (513, 287) is
        // inside, (520, 300) is not.
        EXPECT_TRUE(near(frame.at(500, 300), gfxtest::rgba(0, 255, 0)));
        EXPECT_TRUE(near(frame.at(513, 287), gfxtest::rgba(0, 255, 0)));
        EXPECT_TRUE(near(frame.at(520, 300), gfxtest::rgba(0, 0, 0)));
        EXPECT_TRUE(near(frame.at(700, 500), gfxtest::rgba(0, 0, 0)));
    }
}
