// Pictures drawn as their inked parts only and round the opaque core of a later picture: the
// rectangles found on a grid of tiles (clear, inked, islands, texels at a tile's edge, parts that
// meet; opaque cores), and, on a real headless window on both OpenGL ES versions, mostly clear
// pictures drawn upright, scaled and turned, and pictures under an opaque window, fading or not,
// giving the same frame as everything drawn whole.

#include "ViewsFixture.h"

#include "HeadlessWindow.h"
#include "KWindow.h"
#include "vrxImageView.h"
#include "vrxInk.h"
#include "vrxOverlayDrawer.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

/** A picture of clear texels with some inked ones. */
struct Sketch {
    int32_t nWidth, nHeight;
    std::vector<uint32_t> pixels;

    Sketch(int32_t w, int32_t h) : nWidth(w), nHeight(h), pixels(static_cast<size_t>(w) * h, 0) {}
    void ink(int32_t x, int32_t y, uint32_t nWord = 0xff2040c0u) { pixels[static_cast<size_t>(y) * nWidth + x] = nWord; }
    void inkBox(int32_t x, int32_t y, int32_t w, int32_t h) {
        for (int32_t j = y; j < y + h; j++)
            for (int32_t i = x; i < x + w; i++)
                ink(i, j);
    }
    std::vector<vrxTexelRect> rects() const { return vrxFindInk(pixels.data(), nWidth, nHeight, 16); }
};

std::string describe(const std::vector<vrxTexelRect> &rects) {
    std::string s;
    for (const vrxTexelRect &r : rects)
        s += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
             std::to_string(r.h) + "} ";
    return s;
}

TEST(Ink, RectanglesOnTheGridOfTiles) {
    struct Case {
        const char *lpszWhat;
        int32_t nWidth, nHeight;
        void (*lpDraw)(Sketch &);
        std::vector<vrxTexelRect> expected;
    };
    const Case cases[] = {
        {"all clear", 64, 64, [](Sketch &) {}, {}},
        {"clear texels with colour stay clear", 64, 64,
         [](Sketch &s) {
             for (uint32_t &n : s.pixels)
                 n = 0x00ffffffu;
         },
         {}},
        {"all inked", 64, 48, [](Sketch &s) { s.inkBox(0, 0, 64, 48); }, {{0, 0, 64, 48}}},
        {"one texel inside a tile", 64, 64, [](Sketch &s) { s.ink(20, 24); }, {{16, 16, 16, 16}}},
        {"the faintest alpha inks", 64, 64, [](Sketch &s) { s.ink(20, 24, 0x01000000u); }, {{16, 16, 16, 16}}},
        {"a texel on a tile's first column inks the tile before", 64, 64, [](Sketch &s) { s.ink(32, 40); },
         {{16, 32, 32, 16}}},
        {"a texel on a tile's last row inks the tile below", 64, 64, [](Sketch &s) { s.ink(40, 31); },
         {{32, 16, 16, 32}}},
        {"the picture's edges reach no further", 64, 64, [](Sketch &s) { s.ink(0, 63); }, {{0, 48, 16, 16}}},
        {"a short last tile", 40, 40, [](Sketch &s) { s.ink(39, 39); }, {{32, 32, 8, 8}}},
        {"islands in rows from the top", 96, 64,
         [](Sketch &s) {
             s.ink(70, 50);
             s.ink(5, 5);
             s.ink(40, 5);
         },
         {{0, 0, 16, 16}, {32, 0, 16, 16}, {64, 48, 16, 16}}},
        {"rows alike make one band", 96, 96, [](Sketch &s) { s.inkBox(20, 20, 8, 50); }, {{16, 16, 16, 64}}},
        // A ring: the top and bottom are cut where the sides begin, so parts that touch share a
        // whole side.
        {"a frame round a clear middle", 96, 96,
         [](Sketch &s) {
             s.inkBox(0, 0, 96, 8);
             s.inkBox(0, 88, 96, 8);
             s.inkBox(0, 0, 8, 96);
             s.inkBox(88, 0, 8, 96);
         },
         {{0, 0, 16, 16},
          {16, 0, 64, 16},
          {80, 0, 16, 16},
          {0, 16, 16, 64},
          {80, 16, 16, 64},
          {0, 80, 16, 16},
          {16, 80, 64, 16},
          {80, 80, 16, 16}}},
        {"a narrower band below is met by a cut above", 64, 64,
         [](Sketch &s) {
             s.inkBox(4, 4, 56, 8);
             s.inkBox(20, 20, 8, 8);
         },
         {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 32, 16}, {16, 16, 16, 16}}},
        {"mostly inked: whole", 160, 160, [](Sketch &s) { s.inkBox(0, 0, 160, 150); }, {{0, 0, 160, 160}}},
        {"too many parts: whole", 640, 640,
         [](Sketch &s) {
             for (int32_t y = 8; y < 640; y += 32)
                 for (int32_t x = 8; x < 640; x += 32)
                     s.ink(x, y);
         },
         {{0, 0, 640, 640}}},
    };
    for (const Case &c : cases) {
        Sketch sketch(c.nWidth, c.nHeight);
        c.lpDraw(sketch);
        EXPECT_EQ(sketch.rects(), c.expected) << c.lpszWhat << ": " << describe(sketch.rects());
    }
}

TEST(Ink, AnImageFindsItsPartsOnce) {
    Sketch sketch(64, 64);
    sketch.ink(20, 24);
    auto lpImage = vrxImage::fromPixels(sketch.pixels, 64, 64);
    const std::vector<vrxTexelRect> &rects = lpImage->inkedRects();
    EXPECT_EQ(rects, (std::vector<vrxTexelRect>{{16, 16, 16, 16}}));
    EXPECT_EQ(&lpImage->inkedRects(), &rects);
}

TEST(Ink, TheOpaqueCore) {
    struct Case {
        const char *lpszWhat;
        int32_t nWidth, nHeight;
        void (*lpDraw)(Sketch &);
        vrxTexelRect expected;
    };
    const Case cases[] = {
        {"all clear", 64, 64, [](Sketch &) {}, {}},
        {"all opaque: the tiles at the edge have no picture round them", 64, 80,
         [](Sketch &s) { s.inkBox(0, 0, 64, 80); }, {16, 16, 32, 48}},
        {"a texel short of full alpha spoils its tile and the ring's", 80, 112,
         [](Sketch &s) {
             s.inkBox(0, 0, 80, 112);
             s.ink(40, 47, 0xfe2040c0u);
         },
         {16, 64, 48, 32}},
        {"the largest of several", 128, 96,
         [](Sketch &s) {
             s.inkBox(0, 0, 50, 96);
             s.inkBox(60, 10, 68, 76);
         },
         {64, 16, 48, 64}},
        {"a panel with a clear margin and cut corners", 160, 128,
         [](Sketch &s) {
             s.inkBox(20, 15, 120, 98);
             for (int32_t y = 15; y < 40; y++)
                 for (int32_t x = 20; x < 45; x++)
                     s.ink(x, y, 0);
         },
         {48, 16, 80, 96}},
    };
    for (const Case &c : cases) {
        Sketch sketch(c.nWidth, c.nHeight);
        c.lpDraw(sketch);
        const vrxTexelRect core = vrxFindOpaqueCore(sketch.pixels.data(), c.nWidth, c.nHeight, 16);
        EXPECT_EQ(core, c.expected) << c.lpszWhat << ": " << describe({core});
    }
}

/** A mostly clear picture: a frame of translucent and opaque bands with a soft edge, a gradient
 *  bar across many tiles, and single texels and islands on tile edges. */
std::shared_ptr<vrxImage> mostlyClearPicture() {
    constexpr int32_t w = 300, h = 220;
    Sketch s(w, h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const int32_t nEdge = std::min({x, y, w - 1 - x, h - 1 - y});
            if (nEdge < 12) {
                const uint32_t a = nEdge < 4 ? 255u : 255u - static_cast<uint32_t>(nEdge) * 18u;
                s.ink(x, y, (a << 24) | (static_cast<uint32_t>(x) & 0xff) << 8 | 0x30u | (static_cast<uint32_t>(y) & 0xff) << 16);
            }
        }
    for (int32_t y = 100; y < 118; y++)
        for (int32_t x = 40; x < 260; x++)
            s.ink(x, y, (static_cast<uint32_t>(x - 40) + 20u) << 24 | 0x00f0a040u);
    s.ink(64, 47, 0x80ffffffu);
    s.ink(160, 160, 0xff00ff00u);
    s.inkBox(207, 63, 3, 20);
    return vrxImage::fromPixels(std::move(s.pixels), w, h);
}

class InkOnScreen : public vrxtest::ViewsFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        _lpHeadless = std::make_unique<orvtest::HeadlessWindow>(GetParam());
        ASSERT_TRUE(_lpHeadless->isReady());
    }
    void TearDown() override {
        _lpHeadless.reset();
        ViewsFixture::TearDown();
    }
    /** The tree over a game frame of a colour, read back whole. */
    std::vector<uint32_t> frame(vrxOverlayDrawer &drawer, vrxView &root) {
        KWindow &window = *_lpHeadless->window();
        window.setClearColor(0.2f, 0.5f, 0.3f, 1);
        window.setWorldView(0, 0, 0, 1, true);
        drawer.draw(window, root);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_lpHeadless->view()->getSDLWindow(), &w, &h);
        _width = w;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    /** The tree drawn in parts gives the frame of the tree drawn whole. */
    void expectSameFrame(vrxView &root) {
        vrxOverlayDrawer whole, parts;
        whole.drawWholePictures(true);
        const std::vector<uint32_t> expected = frame(whole, root);
        const std::vector<uint32_t> drawn = frame(parts, root);
        ASSERT_EQ(drawn.size(), expected.size());
        // A part's texture positions are worked out from its own corners, so where a pixel's sample
        // falls within rounding of a texel's edge it may take the texel across that edge: the colour
        // the whole drawing gives a pixel next to it. Anything else (a pixel filled twice where parts
        // meet, one left out, an inked texel skipped) is a fault.
        const int32_t nWidth = static_cast<int32_t>(_width), nHeight = static_cast<int32_t>(drawn.size()) / nWidth;
        auto nextToIt = [&](int32_t x, int32_t y, uint32_t nColor) {
            for (int32_t j = std::max(y - 1, 0); j <= std::min(y + 1, nHeight - 1); j++)
                for (int32_t i = std::max(x - 1, 0); i <= std::min(x + 1, nWidth - 1); i++)
                    if (expected[static_cast<size_t>(j) * nWidth + i] == nColor)
                        return true;
            return false;
        };
        int32_t nDrawn = 0, nNeighbours = 0;
        for (int32_t y = 0; y < nHeight; y++)
            for (int32_t x = 0; x < nWidth; x++) {
                const size_t i = static_cast<size_t>(y) * nWidth + x;
                nDrawn += expected[i] != expected.front();
                if (drawn[i] == expected[i])
                    continue;
                nNeighbours++;
                EXPECT_TRUE(nextToIt(x, y, drawn[i])) << std::hex << drawn[i] << " for " << expected[i] << std::dec
                                                       << " at (" << x << ", " << nHeight - 1 - y << ")";
            }
        EXPECT_GT(nDrawn, 40000) << "the pictures show";
        EXPECT_LE(nNeighbours, 20) << "a neighbour's texel only where rounding decides";
    }

    std::unique_ptr<orvtest::HeadlessWindow> _lpHeadless;
    int _width = 0;
};

TEST_P(InkOnScreen, TheInkedPartsGiveTheFrameOfTheWholePicture) {
    auto lpImage = mostlyClearPicture();
    ASSERT_GT(lpImage->inkedRects().size(), 8u) << "the picture is drawn in parts";
    vrxView root(vrxRect::make(0, 0, 1024, 768));
    auto lpUpright = std::make_shared<vrxImageView>(vrxRect::make(17, 23, 300, 220), lpImage);
    auto lpScaled = std::make_shared<vrxImageView>(vrxRect::make(350.3f, 10.6f, 411.7f, 263.1f), lpImage);
    auto lpTurned = std::make_shared<vrxImageView>(vrxRect::make(300, 380, 300, 220), lpImage);
    lpTurned->setTransform(vrxTransform::rotation(std::numbers::pi_v<float> / 7).after(vrxTransform::scale(1.31f, 1.17f)));
    auto lpFaded = std::make_shared<vrxImageView>(vrxRect::make(700, 420, 300, 220), lpImage);
    lpFaded->setAlpha(0.6f);
    for (auto lp : {lpUpright, lpScaled, lpTurned, lpFaded})
        root.addSubview(lp);

    expectSameFrame(root);
}

TEST_P(InkOnScreen, PicturesUnderAnOpaqueCoreGiveTheFrameOfEverythingDrawn) {
    // A window over the dimmed picture of the game: the picture and the dimming are covered by
    // the window's opaque middle, then panels.
    std::vector<uint32_t> shot(256 * 192);
    for (size_t i = 0; i < shot.size(); i++)
        shot[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u & 0xffffffu);
    Sketch window(300, 200);
    window.inkBox(20, 14, 260, 172);
    for (int32_t y = 14; y < 186; y++)
        for (int32_t x = 20; x < 280; x++)
            window.ink(x, y, 0xff000000u | static_cast<uint32_t>(x * 3) << 8 | static_cast<uint32_t>(y));
    vrxView root(vrxRect::make(0, 0, 1024, 768));
    root.addSubview(std::make_shared<vrxImageView>(vrxRect::make(0, 0, 1024, 768),
                                                   vrxImage::fromPixels(std::move(shot), 256, 192)));
    auto lpDim = std::make_shared<vrxView>(vrxRect::make(0, 0, 1024, 768));
    lpDim->setBackgroundColor({0, 0, 0, 0.5f});
    root.addSubview(lpDim);
    auto lpWindow = std::make_shared<vrxImageView>(vrxRect::make(101.5f, 83.3f, 823.1f, 551.7f),
                                                   vrxImage::fromPixels(window.pixels, 300, 200));
    root.addSubview(lpWindow);
    auto lpPanel = std::make_shared<vrxImageView>(vrxRect::make(300, 250, 300, 220), mostlyClearPicture());
    root.addSubview(lpPanel);
    // Cut by a clipping view, it covers nothing beyond the cut.
    auto lpStrip = std::make_shared<vrxView>(vrxRect::make(150, 120, 200, 150));
    lpStrip->setClipsToBounds(true);
    lpStrip->addSubview(std::make_shared<vrxImageView>(vrxRect::make(-100, -80, 600, 400),
                                                       vrxImage::fromPixels(window.pixels, 300, 200)));
    root.addSubview(lpStrip);
    // Turned, it covers nothing it is not sure to cover.
    auto lpTurned = std::make_shared<vrxImageView>(vrxRect::make(500, 300, 300, 200),
                                                   vrxImage::fromPixels(window.pixels, 300, 200));
    lpTurned->setTransform(vrxTransform::rotation(0.2f));
    root.addSubview(lpTurned);
    root.addSubview(std::make_shared<vrxImageView>(vrxRect::make(120, 100, 300, 200),
                                                   vrxImage::fromPixels(window.pixels, 300, 200)));
    expectSameFrame(root);
    // Fading in or out, the window hides nothing.
    lpWindow->setAlpha(0.98f);
    expectSameFrame(root);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, InkOnScreen, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) {
                             return param.param == 1 ? "ES1" : "ES2";
                         });

} // namespace
