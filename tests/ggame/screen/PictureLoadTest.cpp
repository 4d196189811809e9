// Pictures by id on a real window: decode and upload, decode only (preload), the ".j2k" retry,
// the channel picture of the language, and a missing picture ending the game.

#include "ScreenFixture.h"

#include "KGraphic.h"
#include "KImage.h"
#include "KImageHandler.h"

using ggametest::abortTextOf;
using ggametest::encodedPicture;
using ggametest::ScreenFixture;

namespace {

// Writes small encoded pictures into the test's data folder under the names that the registry's
// table expects, loads them by id and inspects the slot. Since each file gets its own dimensions,
// the width or height found shows which file was really decoded. Loading has two stages, decoding
// and then uploading, and the preload flag stops after the first.
class PictureLoadTest : public ScreenFixture {
protected:
    void writePicture(const std::string &szName, int32_t nFormat, uint32_t nWidth = 8, uint32_t nHeight = 6) {
        std::string szData = encodedPicture(nFormat, nWidth, nHeight);
        ASSERT_FALSE(szData.empty());
        writeData("data/images/" + szName, szData);
    }
};

TEST_F(PictureLoadTest, PreloadSkipsPicturesLoadedOnDemand) {
    writePicture("background1.jpg", K_IMAGE_JPG, 40, 30);
    // With the preload flag this id is passed over and its slot stays empty; only the plain load
    // below fills it.
    GGame::load(61, true);
    EXPECT_EQ(GGame::_lpGfx[61], nullptr);
    GGame::load(61, false);
    ASSERT_NE(GGame::_lpGfx[61], nullptr);
    EXPECT_EQ(GGame::_lpGfx[61]->getWidth(), 40);
    EXPECT_FALSE(GGame::_bIsHiDef[61]);
}

TEST_F(PictureLoadTest, PreloadDecodesAndTheSecondStageUploads) {
    writePicture("interface.tga", K_IMAGE_TGA);
    GGame::load(12, true);
    KGraphic *lpGraphic = GGame::_lpGfx[12];
    ASSERT_NE(lpGraphic, nullptr);
    EXPECT_TRUE(GGame::_bIsHiDef[12]);
    EXPECT_NE(lpGraphic->getColorImage()->getPixels(), nullptr); // decoded, not uploaded yet
    // The second stage takes no file name, because it works on the pixels decoded earlier, and it
    // releases them once uploaded. A null pixel pointer therefore marks a finished picture.
    EXPECT_TRUE(lpGraphic->loadPicture(nullptr, true, true, false, 2, nullptr));
    EXPECT_EQ(lpGraphic->getColorImage()->getPixels(), nullptr);
}

TEST_F(PictureLoadTest, StoredUnderJ2kLoadsThroughTheRetry) {
    // Only the ".j2k" names exist, so the first lookup by table name finds nothing. The bytes stay
    // TGA and JPG, as the retry changes the name and not the decoder.
    writePicture("interface.j2k", K_IMAGE_TGA, 12, 4); // the content is the table name's kind
    writePicture("loading.j2k", K_IMAGE_JPG, 16, 16);
    GGame::load(12, false);
    GGame::load(9, false);
    ASSERT_NE(GGame::_lpGfx[12], nullptr);
    EXPECT_EQ(GGame::_lpGfx[12]->getWidth(), 12);
    ASSERT_NE(GGame::_lpGfx[9], nullptr);
    EXPECT_EQ(GGame::_lpGfx[9]->getHeight(), 16);
}

TEST_F(PictureLoadTest, ChannelPictureOfTheLanguage) {
    writePicture("channel.jpg", K_IMAGE_JPG, 8, 8);
    writePicture("channel_french.jpg", K_IMAGE_JPG, 24, 8);
    strcpy(_options.szLanguage, "french");
    GGame::load(7, false);
    ASSERT_NE(GGame::_lpGfx[7], nullptr);
    EXPECT_EQ(GGame::_lpGfx[7]->getWidth(), 24);
    // Slot 7 still holds the French picture, so it is emptied before loading for the other
    // language. Widths 24 and 8 tell the two files apart.
    GGame::unload(7);
    strcpy(_options.szLanguage, "english");
    GGame::load(7, false);
    ASSERT_NE(GGame::_lpGfx[7], nullptr);
    EXPECT_EQ(GGame::_lpGfx[7]->getWidth(), 8);
}

TEST_F(PictureLoadTest, MissingPictureEndsTheGameWithItsName) {
    std::string szText = abortTextOf([] { GGame::load(14, false); });
    EXPECT_NE(szText.find("menumain.tga"), std::string::npos) << szText;
    EXPECT_EQ(GGame::_lpGfx[14], nullptr);
    // Now the file exists but cannot be decoded. Even a preload must end with the error box naming
    // it, and the slot must stay null.
    writeData("data/images/menumain.tga", "broken");
    szText = abortTextOf([] { GGame::load(14, true); });
    EXPECT_NE(szText.find("menumain.tga"), std::string::npos) << szText;
    EXPECT_EQ(GGame::_lpGfx[14], nullptr);
}

TEST_F(PictureLoadTest, NoiseHasTheAskedSize) {
    KGraphic *lpNoise = GGame::createTvNoiseGraphics(256, 236);
    ASSERT_NE(lpNoise, nullptr);
    EXPECT_EQ(lpNoise->getWidth(), 256);
    // The noise picture is handed to the caller and not unloaded by id, so the test deletes it
    // while the window still exists.
    delete lpNoise;
    EXPECT_EQ(GGame::createTvNoiseGraphics(0, 0), nullptr);
}

} // namespace
