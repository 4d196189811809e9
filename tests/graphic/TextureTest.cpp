// Textures made from pictures: sizes and formats, reuse of textures by later uploads, the
// loading modes and their refusals, and mipmapped pictures.

#include "GfxWindow.h"
#include "KGraphicShared.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

using namespace gfxtest;

namespace {

// The cast is not checked at run time, so it holds only while the pictures a window hands out
// derive from KGraphicShared. It opens the getters for texture name, format and splice counts that
// the checks below compare.
KGraphicShared *shared(KGraphic *lpPicture) {
    return static_cast<KGraphicShared *>(lpPicture);
}

} // namespace

TEST(Texture, SizesAndFormatsFollowThePicture) {
    struct Case {
        int32_t w, h;
        bool bMipmaps, bTrueColor, bAlpha;
        float fTexW, fTexH;
        int32_t nFormat;
    };
    // Each texture side is the next power of two, so 100 x 50 needs 128 x 64. With mipmaps the
    // texture is also square on its longer side, hence 128 x 128 for the same picture. Only a
    // picture with neither true colour nor alpha comes out as GL_RGB; either flag alone is enough
    // for GL_RGBA.
    const Case cases[] = {
        {100, 50, false, true, true, 128, 64, GL_RGBA},  {100, 50, true, true, true, 128, 128, GL_RGBA},
        {3, 3, false, false, true, 4, 4, GL_RGBA},       {3, 3, false, false, false, 4, 4, GL_RGB},
        {3, 3, false, true, false, 4, 4, GL_RGBA},       {128, 128, true, false, false, 128, 128, GL_RGB},
        {1, 300, false, true, true, 1, 512, GL_RGBA},
    };
    for (int32_t nVersion = 1; nVersion <= 2; nVersion++) {
        GfxWindow gw(nVersion);
        ASSERT_TRUE(gw.isReady());
        for (const Case &c : cases) {
            std::vector<uint32_t> px(static_cast<size_t>(c.w) * c.h, rgba(10, 20, 30));
            KGraphic *lpPicture = gw.picture();
            // This must come before the pixels: the flag decides the size of the texture that the
            // next call makes, as the first two cases show.
            lpPicture->generateMipMaps(c.bMipmaps);
            ASSERT_TRUE(lpPicture->makePictureFromArray(px.data(), c.w, c.h, c.bTrueColor, c.bAlpha, false, nullptr));
            // The surface size is the texture's, while getWidth further down stays the picture's
            // own: 100 in a texture 128 wide.
            EXPECT_EQ(lpPicture->getSurfaceWidth(), c.fTexW) << c.w << "x" << c.h;
            EXPECT_EQ(lpPicture->getSurfaceHeight(), c.fTexH) << c.w << "x" << c.h;
            EXPECT_EQ(lpPicture->getWidth(), static_cast<float>(c.w));
            EXPECT_EQ(shared(lpPicture)->getTextureFormat(0), c.nFormat);
            EXPECT_EQ(lpPicture->getTextureQuality(), c.bMipmaps);
        }
        // GL keeps an error flag until it is read, so one check after the loop can still catch an
        // error raised by an earlier case.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "ES " << nVersion;
    }
}

TEST(Texture, ArraysUpdateTheirOwnTexture) {
    // The array lives outside the scene because pollArray reads it again later without being given
    // a pointer.
    std::vector<uint32_t> px(64, rgba(255, 0, 0));
    drawOnBoth([&](GfxWindow &gw) {
        // The scene runs once for each ES version and the first run leaves the array green, so it
        // has to be red again here.
        std::fill(px.begin(), px.end(), rgba(255, 0, 0));
        KGraphic *lpPicture = gw.picture();
        lpPicture->pollArray(); // never made from an array: nothing happens
        EXPECT_EQ(shared(lpPicture)->getTextureId(0), -1);
        ASSERT_TRUE(lpPicture->makePictureFromArray(px.data(), 8, 8, true, false, false, nullptr));
        const int32_t nName = shared(lpPicture)->getTextureId(0);
        lpPicture->blitRectF(0, 0, 8, 8, 10, 10);
        // Size and format are unchanged, so the upload must go into the existing texture instead
        // of making a second one.
        ASSERT_TRUE(lpPicture->makePictureFromArray(px.data(), 8, 8, true, false, false, nullptr));
        EXPECT_EQ(shared(lpPicture)->getTextureId(0), nName);
        std::fill(px.begin(), px.end(), rgba(0, 255, 0));
        lpPicture->pollArray();
        EXPECT_EQ(shared(lpPicture)->getTextureId(0), nName);
        lpPicture->blitRectF(0, 0, 8, 8, 20, 10);
        Frame f = gw.grab();
        // The first square covers 10 to 17 and was drawn before the array turned green. It must
        // still be red although both squares share one texture: an update may not alter what was
        // drawn earlier.
        EXPECT_EQ(f.at(12, 12), rgba(255, 0, 0));
        EXPECT_EQ(f.at(22, 12), rgba(0, 255, 0));
    });
}

TEST(Texture, PollingASplicedArrayWithSixteenPiecesStaysInItsTable) {
    // A caller's table of 16 pieces: pollArray copies all of them and must keep its end mark
    // inside its own scratch table (ASan watches the stack).
    std::vector<uint32_t> px(64 * 64, rgba(0, 0, 255));
    // Sixteen pieces and one zeroed entry, which ends the table.
    KGraphicSpliceStruct table[17] = {};
    // Each entry is a 16 x 16 rectangle, its texture number and its place in that texture. Piece 9
    // is column 1, row 2, so it covers (16, 32) to (32, 48), and it goes to texture 1 at offset
    // 16, beside piece 1 at offset 0.
    for (int i = 0; i < 16; i++)
        table[i] = {static_cast<float>((i % 4) * 16), static_cast<float>((i / 4) * 16),
                    static_cast<float>((i % 4) * 16 + 16), static_cast<float>((i / 4) * 16 + 16), i % 8,
                    static_cast<float>(((i / 8) * 16)), 0};
    GfxWindow gw(2);
    ASSERT_TRUE(gw.isReady());
    KGraphic *lpPicture = gw.picture();
    ASSERT_TRUE(lpPicture->makePictureFromArray(px.data(), 64, 64, true, false, true, table));
    EXPECT_EQ(shared(lpPicture)->getSpliceCount(), 16);
    // The texture numbers are i % 8, so sixteen pieces share textures 0 to 7.
    EXPECT_EQ(shared(lpPicture)->getTextureCount(), 8);
    lpPicture->pollArray();
    EXPECT_EQ(shared(lpPicture)->getSpliceCount(), 16);
}

TEST(Texture, LoadingModesAndRefusals) {
    std::vector<uint32_t> px(16 * 8);
    // 128 pixels give reds from 0 to 254 in steps of 2, so no value overflows its byte.
    for (size_t i = 0; i < px.size(); i++)
        px[i] = rgba(static_cast<uint32_t>(i * 2), 100, 200, 255);
    const std::vector<unsigned char> png = encodePng(px, 16, 8, false);
    ASSERT_FALSE(png.empty());
    GfxWindow gw(1);
    ASSERT_TRUE(gw.isReady());
    KGraphic *lpPicture = gw.picture();
    ASSERT_TRUE(lpPicture->loadPictureFromPtr("a.png", png.data(), static_cast<int32_t>(png.size()), true, true));
    // Kept to show that the refused modes below leave the loaded texture in place.
    const int32_t nName = shared(lpPicture)->getTextureId(0);
    // Unknown modes change nothing.
    EXPECT_FALSE(lpPicture->loadPictureFromPtr("a.png", png.data(), static_cast<int32_t>(png.size()), true, true,
                                               false, 3));
    // Mode -1 is as unknown as 3. The old texture must survive this call too, unlike a failed load
    // in a known mode, which empties the picture.
    EXPECT_FALSE(lpPicture->loadPicture("missing.png", true, true, false, -1));
    EXPECT_EQ(shared(lpPicture)->getTextureId(0), nName);
    // An opaque image loaded with alpha and no colour key keeps no alpha channel: RGB 565.
    KGraphic *lpOpaque = gw.picture();
    ASSERT_TRUE(lpOpaque->loadPictureFromPtr("a.png", png.data(), static_cast<int32_t>(png.size()), false, true));
    EXPECT_EQ(shared(lpOpaque)->getTextureFormat(0), GL_RGB);
    // Garbage is refused and leaves an empty picture.
    const unsigned char junk[40] = {1, 2, 3};
    EXPECT_FALSE(lpPicture->loadPictureFromPtr("a.png", junk, sizeof(junk), true, true));
    EXPECT_EQ(shared(lpPicture)->getTextureId(0), -1);
    // Mode 2 with nothing decoded fails with a log line.
    takeLogLines();
    // Mode 2 only uploads what was decoded before, so it is given no data. The failed load above
    // left nothing to upload.
    EXPECT_FALSE(lpPicture->loadPictureFromPtr("a.png", nullptr, 0, true, true, false, 2));
    EXPECT_TRUE(logHas(takeLogLines(), "OpenGL: no decoded picture to upload"));
}

TEST(Texture, MaskSmallerThanItsPictureIsRefused) {
    const std::vector<uint32_t> colour(16 * 16, rgba(255, 255, 255));
    const std::vector<uint32_t> mask(8 * 8, rgba(128, 128, 128));
    const std::vector<unsigned char> colourPng = encodePng(colour, 16, 16), maskPng = encodePng(mask, 8, 8);
    GfxWindow gw(2);
    ASSERT_TRUE(gw.isReady());
    KGraphic *lpPicture = gw.picture();
    // Reading the log here drops the lines written so far, so the check below sees only what the
    // refused load writes.
    takeLogLines();
    EXPECT_FALSE(lpPicture->loadPictureWithMaskFromPtr("c.png", colourPng.data(), static_cast<int32_t>(colourPng.size()),
                                                       "m.png", maskPng.data(), static_cast<int32_t>(maskPng.size()),
                                                       true));
    EXPECT_TRUE(logHas(takeLogLines(), "GLES2: mask m.png is 8x8, its picture c.png is 16x16"));
    // The colour image is valid by itself, but a refused mask must not leave it behind as a
    // half-loaded picture.
    EXPECT_EQ(lpPicture->getColorImage()->getPixels(), nullptr);
    // A mask of the right size gives alpha from its green byte.
    const std::vector<unsigned char> goodMask = encodePng(std::vector<uint32_t>(256, rgba(0, 128, 0)), 16, 16);
    EXPECT_TRUE(lpPicture->loadPictureWithMaskFromPtr("c.png", colourPng.data(), static_cast<int32_t>(colourPng.size()),
                                                      "m.png", goodMask.data(), static_cast<int32_t>(goodMask.size()),
                                                      true));
    gw.clear();
    lpPicture->blitAlphaRectF(0, 0, 16, 16, 0, 0);
    // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each channel; the 2 allows for
    // rounding in the blend.
    EXPECT_LE(channelDistance(gw.grab().at(5, 5), rgba(128, 128, 128)), 2);
}

TEST(Texture, SpliceTableOverEightTexturesIsRefused) {
    std::vector<uint32_t> px(64 * 64, rgba(1, 2, 3));
    // The second piece names texture 9, but only 0 to 7 exist. The empty third entry ends the
    // table.
    KGraphicSpliceStruct table[3] = {{0, 0, 32, 64, 0, 0, 0}, {32, 0, 64, 64, 9, 0, 0}, {}};
    GfxWindow gw(1);
    ASSERT_TRUE(gw.isReady());
    KGraphic *lpPicture = gw.picture();
    takeLogLines();
    EXPECT_FALSE(lpPicture->makePictureFromArray(px.data(), 64, 64, true, false, true, table));
    EXPECT_FALSE(takeLogLines().empty());
    // The first piece is valid, yet its texture may not remain either: the table is refused as a
    // whole.
    EXPECT_EQ(shared(lpPicture)->getTextureCount(), 0);
}

TEST(Texture, TexturesBeyondTheLargestSizeAreRefused) {
    // The device's limit is lowered to 64 so that a small picture crosses it; a spliced
    // picture's one-piece fallback is held to the same limit.
    std::vector<uint32_t> px(100 * 50, rgba(1, 2, 3));
    GfxWindow gw(2);
    ASSERT_TRUE(gw.isReady());
    const int32_t nMax = gw.context().nMaxTextureSize;
    ASSERT_GT(nMax, 0);
    // The context is reached through the back end and not through the picture, so the lowered
    // limit applies to every upload until it is put back.
    gw.context().nMaxTextureSize = 64;
    KGraphic *lpPicture = gw.picture();
    takeLogLines();
    EXPECT_FALSE(lpPicture->makePictureFromArray(px.data(), 100, 50, true, false, false, nullptr));
    EXPECT_TRUE(logHas(takeLogLines(), "GLES2: a 128 x 64 texture exceeds the largest texture size 64"));
    // Spliced but without a table, which leads to the one-piece fallback.
    EXPECT_FALSE(lpPicture->makePictureFromArray(px.data(), 100, 50, true, false, true, nullptr));
    EXPECT_FALSE(takeLogLines().empty());
    EXPECT_EQ(shared(lpPicture)->getTextureId(0), -1);
    // 60 x 50 rounds up to 64 x 64, exactly the limit, so the largest size itself is still
    // allowed.
    EXPECT_TRUE(lpPicture->makePictureFromArray(px.data(), 60, 50, true, false, false, nullptr));
    // Only EXPECT checks stand between the change and this line, so a failed one cannot skip the
    // restore and spoil later tests.
    gw.context().nMaxTextureSize = nMax;
}

TEST(Texture, QualityAndMipmapFilters) {
    GfxWindow gw(2);
    ASSERT_TRUE(gw.isReady());
    KGraphic *lpPicture = gw.picture();
    lpPicture->generateMipMaps(true);
    EXPECT_TRUE(lpPicture->getTextureQuality());
    lpPicture->setTextureQuality(false);
    EXPECT_FALSE(lpPicture->getTextureQuality());
    lpPicture->allowTextureWrap(1);
    EXPECT_TRUE(lpPicture->getTextureWrappingMode());
    // Wrapping is already on, so this shows that a value other than 0 and 1 does not switch it
    // off.
    lpPicture->allowTextureWrap(5);
    EXPECT_TRUE(lpPicture->getTextureWrappingMode());
    lpPicture->allowTextureWrap(0);
    EXPECT_FALSE(lpPicture->getTextureWrappingMode());
}
