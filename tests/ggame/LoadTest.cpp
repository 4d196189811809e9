// Loading by resource id without a window: refused ids, sounds read whole through the resource
// layer, the tolerance of sound failures before the first sound loads, and the worker's
// failures handed to the main thread instead of an error box.

#include "GGameFixture.h"
#include "GGameLoader.h"

#include "KSound.h"
#include "KSysThread.h"
#include "SoundTestKit.h"

#include <cstring>

using ggametest::abortTextOf;
using ggametest::GGameFixture;

namespace {

// Loads resources by id and checks which slots fill and which failures end the game. The sound
// tests write a file under the name that the game's own table gives for a slot, load it by its id,
// which is 160 plus the slot, and then look at the slot and the abort text. A generated Ogg tone
// serves as the good sound, and a failure on a worker thread is collected afterwards through
// GLoader.
class SoundLoadTest : public GGameFixture {
protected:
    void SetUp() override {
        GGameFixture::SetUp();
        KSound::initializeSound();
        std::vector<uint8_t> ogg = soundtest::oggTone(440, 2205);
        _szOgg.assign(ogg.begin(), ogg.end());
    }
    // Takes the slot number, not the resource id: slot 4 is loaded as id 164.
    void writeSound(int32_t nSound, const std::string &szContent) {
        writeData(std::string("data/sfx/") + GGame::_sfx[nSound].lpszFileName, szContent);
    }
    std::string _szOgg;
};

TEST_F(GGameFixture, IdsWithoutAFileAreRefused) {
    // Besides the negative ids, these lie in the gap between the pictures and the first sound at
    // 160, or past the last sound.
    for (int32_t nId : {-1, -200, 151, 155, 159, 188, 1000}) {
        // An empty abort text means that load returned without ending the game.
        EXPECT_EQ(abortTextOf([nId] { GGame::load(nId, false); }), "") << nId;
        EXPECT_EQ(abortTextOf([nId] { GGame::load(nId, true); }), "") << nId;
    }
    for (KGraphic *lpGraphic : GGame::_lpGfx)
        EXPECT_EQ(lpGraphic, nullptr);
    GGame::unload(-2);
    GGame::unload(188);
}

TEST_F(GGameFixture, TablesNameEveryRowTheyShould) {
    int32_t nPictures = 0, nStart = 0;
    for (int32_t nId = 0; nId < GResources::kGfxCount; nId++) {
        nPictures += GResources::isPictureId(nId);
        // The && keeps the row from being read for an id that is not a picture.
        nStart += GResources::isPictureId(nId) && GGame::_gfx[nId].bStart;
    }
    EXPECT_EQ(nPictures, 151);
    EXPECT_EQ(nStart, 64);
    // Checked by itself, since the total of 64 cannot tell which rows are marked.
    EXPECT_FALSE(GGame::_gfx[61].bStart);
    EXPECT_EQ(GResources::spliceTableFor(42), GGame::_paperSplice);
    EXPECT_EQ(GResources::spliceTableFor(58), GGame::_bigTvScreenSplice);
    EXPECT_EQ(GResources::spliceTableFor(33), GGame::_mapSplice);
    EXPECT_EQ(GResources::spliceTableFor(34), nullptr);
}

TEST(RetryPath, OnlyJpgAndTgaAreRetried) {
    char szRetry[260];
    EXPECT_TRUE(GLoader::makeRetryPath("/b/data/images/a.tga", szRetry, sizeof(szRetry)));
    EXPECT_STREQ(szRetry, "/b/data/images/a.j2k");
    EXPECT_TRUE(GLoader::makeRetryPath("/b/x.jpg", szRetry, sizeof(szRetry)));
    EXPECT_STREQ(szRetry, "/b/x.j2k");
    EXPECT_FALSE(GLoader::makeRetryPath("/b/x.png", szRetry, sizeof(szRetry)));
    // A name with nothing before its extension is refused, like a null path.
    EXPECT_FALSE(GLoader::makeRetryPath(".tga", szRetry, sizeof(szRetry)));
    EXPECT_FALSE(GLoader::makeRetryPath(nullptr, szRetry, sizeof(szRetry)));
}

TEST_F(SoundLoadTest, SoundLoadsSilentUntilPlayed) {
    writeSound(4, _szOgg);
    GGame::load(164, false);
    ASSERT_NE(GGame::_lpSfx[4], nullptr);
    EXPECT_EQ(GGame::_lpSfx[4]->getVolume(), 0);
    EXPECT_TRUE(GGame::_bCanSfxLoadingFail);
    KSound *lpFirst = GGame::_lpSfx[4];
    GGame::load(164, true); // a loaded slot is never replaced
    EXPECT_EQ(GGame::_lpSfx[4], lpFirst);
    GGame::unload(164);
    EXPECT_EQ(GGame::_lpSfx[4], nullptr);
}

TEST_F(SoundLoadTest, MissingOrEmptySoundEndsTheGame) {
    std::string szText = abortTextOf([] { GGame::load(160, false); });
    EXPECT_NE(szText.find("click.ogg"), std::string::npos) << szText;
    EXPECT_EQ(GGame::_lpSfx[0], nullptr);
    // This file exists but holds no bytes, and it ends the game just as a missing one does, even
    // though no sound has loaded yet.
    writeSound(1, "");
    szText = abortTextOf([] { GGame::load(161, true); });
    EXPECT_NE(szText.find("play_shoot.ogg"), std::string::npos) << szText;
    EXPECT_EQ(GGame::_lpSfx[1], nullptr);
}

TEST_F(SoundLoadTest, UndecodableSoundIsToleratedOnlyBeforeTheFirstGoodOne) {
    writeSound(0, "not a sound at all");
    writeSound(1, _szOgg);
    writeSound(2, "still not a sound");
    EXPECT_EQ(abortTextOf([] { GGame::load(160, false); }), "");
    EXPECT_NE(GGame::_lpSfx[0], nullptr); // kept, silent
    // The flag stays false after a tolerated failure, so any number of bad sounds may come before
    // the first good one.
    EXPECT_FALSE(GGame::_bCanSfxLoadingFail);
    GGame::load(161, false);
    // True from the first decoded sound on; the same kind of bad content in slot 2 now ends the
    // game and leaves its slot empty.
    EXPECT_TRUE(GGame::_bCanSfxLoadingFail);
    std::string szText = abortTextOf([] { GGame::load(162, false); });
    EXPECT_NE(szText.find("play_insert.ogg"), std::string::npos) << szText;
    EXPECT_EQ(GGame::_lpSfx[2], nullptr);
}

TEST_F(SoundLoadTest, WorkerHandsItsFailureToTheMainThread) {
    writeSound(3, _szOgg);
    // Only 163 has a file, so the second worker must fail. Each thread is waited for before the
    // next starts and before the slots are read.
    for (int32_t nId : {163, 165}) {
        KSysThread thread(GGame::loadThreadFunc, nullptr, nId);
        thread.waitForCompletion();
    }
    EXPECT_NE(GGame::_lpSfx[3], nullptr);
    EXPECT_EQ(GGame::_lpSfx[5], nullptr);
    EXPECT_EQ(ggametest::lastAbortText().find("play_switchcolors"), std::string::npos); // no box on the worker
    GLoader::Failure failure = GLoader::takeWorkerFailure();
    EXPECT_EQ(failure.nMessageId, 1000u);
    EXPECT_STREQ(failure.szName, "play_switchcolors.ogg");
    // Taking the failure also clears it, so the main thread gets it once.
    EXPECT_FALSE(GLoader::takeWorkerFailure().isSet());
}

} // namespace
