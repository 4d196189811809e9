// The player's own music on the desktop, behind KSysiPhone's song calls: the picker gets the
// music folder's songs and its choice becomes the list, or comes after the list under way with
// its song going on; the list plays, pauses, steps and plays on from song to song; a stop lets
// it go; a song that cannot be played is passed over; every change reaches the game as a
// music-player event in a run-loop pass. Player and picker are fakes.

#include "KEvent.h"
#include "KRunLoop.h"
#include "KSongPlayerBackend.h"
#include "KSysiPhone.h"
#include "KSysiPhoneInternal.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

int32_t g_nEvents = 0;

void countEvent(KEvent *lpEvent) {
    if (lpEvent->nType == K_EVENT_MUSIC_PLAYER)
        g_nEvents++;
}

/** Plays nothing; a path with "broken" in it cannot be opened. */
class FakePlayer : public KSongPlayerBackend {
public:
    bool isAvailable() override { return bAvailable; }
    bool open(const char *lpszPath) override {
        calls.push_back(std::string("open ") + lpszPath);
        szOpen = std::string(lpszPath).find("broken") == std::string::npos ? lpszPath : "";
        bEnded = false;
        return !szOpen.empty();
    }
    bool play() override {
        calls.push_back("play");
        return !szOpen.empty();
    }
    void pause() override { calls.push_back("pause"); }
    void stop() override { calls.push_back("stop"); }
    bool hasEnded() override { return bEnded; }
    void setVolume(float f) override { fVolume = f; }
    float getVolume() override { return fVolume; }
    KSongTags getTags() override { return tags; }

    bool bAvailable = true;
    bool bEnded = false;
    float fVolume = 1;
    std::string szOpen;
    KSongTags tags;
    std::vector<std::string> calls;
};

/** Answers with a fixed choice, and keeps what it was shown. */
class FakePicker : public KSongPickerView {
public:
    bool pickSongs(const char *lpszPrompt, const std::string &szFolder, const std::vector<KSongFile> &songs,
                   std::vector<int32_t> &chosen) override {
        szShownPrompt = lpszPrompt;
        szShownFolder = szFolder;
        shown = songs;
        chosen = choice;
        return bChoose;
    }
    bool bChoose = true;
    std::vector<int32_t> choice;
    std::string szShownPrompt, szShownFolder;
    std::vector<KSongFile> shown;
};

class SongList : public testing::Test {
protected:
    void SetUp() override {
        orvtest::setEnv("HOME", _home.path());
        orvtest::setEnv("XDG_CONFIG_HOME", _home.file("conf"));
        for (const char *lpszName : {"a.mp3", "b broken.ogg", "c.ogg", "notes.txt"})
            ASSERT_TRUE(orvtest::writeFile(_home.file(std::string("Music/") + lpszName), std::string("song")));
        KRunLoop::reset();
        KRunLoop::claimMainThread();
        KSysiPhoneInternal::setEventTarget(countEvent);
        g_nEvents = 0;
        KSysiPhone::setSongPlayer(&_player);
        KSysiPhone::setSongPickerView(&_picker);
    }
    void TearDown() override {
        KSysiPhone::setSongPlayer(nullptr);
        KSysiPhone::setSongPickerView(nullptr);
        KSysiPhoneInternal::setEventTarget(nullptr);
        KRunLoop::reset();
    }
    /** The run loop's passes until nothing is left to do; the events they delivered. */
    int32_t pump() {
        g_nEvents = 0;
        for (int i = 0; i < 10 && KRunLoop::runPass(); i++) {
        }
        return g_nEvents;
    }
    std::string title() {
        char szTitle[64], szArtist[64], szAlbum[64];
        KSysiPhone::songPickerGetCurrentItemName(szTitle, szArtist, szAlbum, sizeof(szTitle));
        return std::string(szTitle) + "|" + szArtist + "|" + szAlbum;
    }
    /** Picks songs a, b (broken) and c. */
    void pickAll() {
        _picker.choice = {0, 1, 2};
        ASSERT_EQ(KSysiPhone::songPickerSelectList("Select songs"), 1);
        pump();
        _player.calls.clear();
    }

    orvtest::SavedEnv _savedHome{"HOME"}, _savedConfig{"XDG_CONFIG_HOME"};
    orvtest::TempDir _home;
    FakePlayer _player;
    FakePicker _picker;
};

TEST_F(SongList, ThePickerShowsTheMusicFoldersSongsAndItsChoiceBecomesTheList) {
    EXPECT_TRUE(KSysiPhone::isSongPickerAvailable());
    _picker.choice = {2, 0};
    EXPECT_EQ(KSysiPhone::songPickerSelectList("Select songs"), 1);
    EXPECT_EQ(_picker.szShownPrompt, "Select songs");
    EXPECT_EQ(_picker.szShownFolder, _home.path() + "/Music");
    ASSERT_EQ(_picker.shown.size(), 3u);
    EXPECT_EQ(_picker.shown[1].szName, "b broken");
    EXPECT_EQ(pump(), 1);
    // The list is the choice in its order, stopped at its first song.
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 0);
    EXPECT_EQ(title(), "c||");
    _player.tags = {"Night", "Band", "First"};
    EXPECT_EQ(title(), "Night|Band|First");
}

TEST_F(SongList, APickerClosedWithoutAChoiceChangesNothing) {
    pickAll();
    KSysiPhone::songPickerStart();
    for (auto [bChoose, choice] : {std::pair{false, std::vector<int32_t>{0}}, std::pair{true, std::vector<int32_t>{}},
                                   std::pair{true, std::vector<int32_t>{7, -1}}}) {
        _picker.bChoose = bChoose;
        _picker.choice = choice;
        EXPECT_EQ(KSysiPhone::songPickerSelectList("Select songs"), 0);
        EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 1);
        EXPECT_EQ(title(), "a||");
    }
}

TEST_F(SongList, PlaysPausesAndStepsThroughTheListPassingOverWhatCannotPlay) {
    pickAll();
    KSysiPhone::songPickerStart();
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 1);
    EXPECT_EQ(pump(), 1);
    KSysiPhone::songPickerPause();
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 2);
    KSysiPhone::songPickerStart(); // resumes where it was
    EXPECT_EQ(_player.calls, (std::vector<std::string>{"play", "pause", "play"}));
    // Forward: b cannot be played, so c plays.
    KSysiPhone::songPickerGoForward();
    EXPECT_EQ(title(), "c||");
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 1);
    // Forward again comes round to a; back from a comes round to c.
    KSysiPhone::songPickerGoForward();
    EXPECT_EQ(title(), "a||");
    KSysiPhone::songPickerGoBack();
    EXPECT_EQ(title(), "c||");
    KSysiPhone::songPickerPause();
    // A paused list steps without playing.
    _player.calls.clear();
    KSysiPhone::songPickerGoForward();
    EXPECT_EQ(title(), "a||");
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 0);
    EXPECT_EQ(std::count(_player.calls.begin(), _player.calls.end(), "play"), 0);
    EXPECT_GE(pump(), 5);
}

TEST_F(SongList, SongsChosenWhileAListIsUnderWayComeAfterItAndTheSongGoesOn) {
    for (bool bPlaying : {true, false}) {
        SCOPED_TRACE(bPlaying ? "playing" : "paused");
        pickAll();
        KSysiPhone::songPickerStart();
        if (!bPlaying)
            KSysiPhone::songPickerPause();
        pump();
        _player.calls.clear();
        _picker.choice = {2};
        EXPECT_EQ(KSysiPhone::songPickerSelectList("Select songs"), 1);
        // Nothing was opened, stopped or started: song a goes on where and as it was.
        EXPECT_TRUE(_player.calls.empty());
        EXPECT_EQ(KSysiPhone::songPickerGetStatus(), bPlaying ? 1 : 2);
        EXPECT_EQ(title(), "a||");
        EXPECT_EQ(pump(), 1);
        // The list is now a, b (broken), c and the c chosen last, then round again.
        KSysiPhone::songPickerStart();
        for (const char *lpszNext : {"c||", "c||", "a||", "c||"}) {
            KSysiPhone::songPickerGoForward();
            EXPECT_EQ(title(), lpszNext);
        }
        KSysiPhone::songPickerStop();
    }
}

TEST_F(SongList, StopLetsTheListGoAndTheNextChoiceStartsANewOne) {
    pickAll();
    KSysiPhone::songPickerStart();
    pump();
    _player.calls.clear();
    KSysiPhone::songPickerStop();
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 0);
    EXPECT_EQ(_player.calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(title(), "||");
    EXPECT_EQ(pump(), 1);
    // Nothing is left to play.
    _player.calls.clear();
    KSysiPhone::songPickerStart();
    KSysiPhone::songPickerGoForward();
    EXPECT_TRUE(_player.calls.empty());
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 0);
    // The next choice is the whole list, stopped at its first song.
    _picker.choice = {2, 0};
    EXPECT_EQ(KSysiPhone::songPickerSelectList("Select songs"), 1);
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 0);
    EXPECT_EQ(title(), "c||");
    KSysiPhone::songPickerGoForward();
    EXPECT_EQ(title(), "a||");
    KSysiPhone::songPickerGoForward();
    EXPECT_EQ(title(), "c||");
}

TEST_F(SongList, ASongThatEndsIsFollowedByTheNext) {
    pickAll();
    KSysiPhone::songPickerStart();
    pump();
    _player.bEnded = true;
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(title(), "c||");
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 1);
    EXPECT_EQ(_player.calls.back(), "play");
    // A paused or stopped song is not moved on.
    KSysiPhone::songPickerPause();
    _player.bEnded = true;
    pump();
    EXPECT_EQ(title(), "c||");
}

TEST_F(SongList, VolumeAndNamesStayInTheirBounds) {
    pickAll();
    KSysiPhone::songPickerSetVolume(150);
    EXPECT_EQ(KSysiPhone::songPickerGetVolume(), 100);
    KSysiPhone::songPickerSetVolume(-5);
    EXPECT_EQ(KSysiPhone::songPickerGetVolume(), 0);
    KSysiPhone::songPickerSetVolume(37);
    EXPECT_EQ(KSysiPhone::songPickerGetVolume(), 37);
    _player.tags = {"Caf\xc3\xa9 au lait", "\x01\xff", ""};
    char szTitle[5], szArtist[5], szAlbum[5];
    KSysiPhone::songPickerGetCurrentItemName(szTitle, szArtist, szAlbum, sizeof(szTitle));
    EXPECT_STREQ(szTitle, "Caf"); // the e acute does not fit whole
    EXPECT_STREQ(szArtist, "??");
    EXPECT_STREQ(szAlbum, "");
}

TEST_F(SongList, WithoutAPickerOrASoundDeviceThePickerIsUnavailable) {
    soundtest::LogCapture log;
    _player.bAvailable = false;
    EXPECT_FALSE(KSysiPhone::isSongPickerAvailable());
    EXPECT_EQ(KSysiPhone::songPickerSelectList("Select songs"), 0);
    _player.bAvailable = true;
    KSysiPhone::setSongPickerView(nullptr);
    EXPECT_FALSE(KSysiPhone::isSongPickerAvailable());
    EXPECT_EQ(KSysiPhone::songPickerSelectList("Select songs"), 0);
    EXPECT_EQ(log.count("iPhone: song picker unavailable"), 2);
    EXPECT_TRUE(_picker.shown.empty());
}

} // namespace
