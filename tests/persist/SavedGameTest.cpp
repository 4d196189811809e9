// The saved game: byte for byte against its layout, the in-progress flag, the channel, the file
// name (long names included), deleting, bytes after the record ignored, and refusal as a whole
// (a fresh game, the file kept as "<file>.bad") of a damaged, cut, huge or edited file,
// including edits sealed with a correct digest and a level under way that cannot start.

#include "PersistFixture.h"
#include "SavedGameSamples.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GSavedGameFile.h"
#include "GScramble.h"
#include "KMd5.h"
#include "SoundTestKit.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using persisttest::bytesOf;
using persisttest::wordAt;

// Tests the path of a game from slot 1 of the level and minigame objects into one sealed file and
// back. saveGame writes the file under a name derived from the active player, checkSavedGame
// reports whether it can resume, and restoreGame either brings the slots back or leaves a fresh
// game. The round-trip tests therefore wipe the slot between saving and restoring and compare it
// with a copy taken beforehand. Edited files are built from the live slots, so the order of
// makeGame and editedFile matters. The file size is the record plus a 16-byte MD5 digest.
constexpr size_t kSavedGameSize = 4460136;
constexpr size_t kSavedRecordSize = 4460120;
// The header ends here: four 32-bit words, the flag at 16, the 256-byte channel at 17 to 272, and
// three more bytes up to 275.
constexpr size_t kLevelAt = 276;
// This leaves 4,447,796 bytes for the level image in front of it and 12,048 bytes for the minigame
// image up to the end of the record.
constexpr size_t kMinigameAt = 4448072;


class SavedGameTest : public persisttest::PersistFixture {
protected:
    // The tests rely on saveGame and restoreGame working on index 1 of both state arrays.
    GState &slot() { return _lpLevel->_state[1]; }
    GMinigameState &minigameSlot() { return _lpMinigame->_state[1]; }

    /** Slot 1 of both objects as a game under way. */
    void makeGame(uint32_t nSeed) {
        // The samples must depend on the seed alone: the refusal test calls makeGame(7) a second
        // time and expects an identical file.
        persisttest::makeLevel(slot(), nSeed);
        persisttest::makeMinigame(minigameSlot(), nSeed);
    }

    /** Level 1, no score, nothing in progress: what restoreGame leaves after a refusal. */
    void expectFreshGame() {
        EXPECT_EQ(slot().nLevel, 1);
        EXPECT_EQ(slot().nBestLevel, 1);
        EXPECT_EQ(slot().nScore[0], 0);
        EXPECT_EQ(slot().bInProgress, 0);
        EXPECT_EQ(slot().bMinigame, 0);
    }

    /** A sealed saved game of slot 1 after an edit of its plain record. */
    std::vector<uint8_t> editedFile(const std::function<void(GSavedGame &)> &edit) {
        // The image takes about 4.4 MB, too much for many thread stacks, so it lives on the heap.
        // It is filled from the live slots and the current channel name, so makeGame has to run
        // first. Sealing follows the edit, which keeps the digest correct and leaves the refusal
        // to the checks on the fields.
        auto lpImage = std::make_unique<GSavedGameImage>();
        GSavedGameFile::fill(lpImage->record, slot(), minigameSlot(), GApp::_szChannelName);
        edit(lpImage->record);
        GSavedGameFile::seal(*lpImage);
        const uint8_t *lpBytes = reinterpret_cast<const uint8_t *>(lpImage.get());
        return std::vector<uint8_t>(lpBytes, lpBytes + sizeof(GSavedGameImage));
    }
};

TEST_F(SavedGameTest, RoundTripIsByteExactAgainstTheLayout) {
    makeGame(3);
    // The copies are taken before saving, so the comparisons with the file also show whether
    // saving alters the state it writes.
    auto lpLevelBefore = std::make_unique<GState>(slot());
    auto lpMinigameBefore = std::make_unique<GMinigameState>(minigameSlot());
    GGame::saveGame();
    ASSERT_TRUE(exists("player.gam"));
    std::vector<uint8_t> file = bytesOf(path("player.gam"));
    ASSERT_EQ(file.size(), kSavedGameSize);

    // The header alone descrambles from the file's first 276 bytes.
    std::vector<uint8_t> header(file.begin(), file.begin() + kLevelAt);
    // Descrambling a prefix must give the same bytes as descrambling the whole record, which the
    // comparison further down confirms. The header can thus be read without the megabytes behind
    // it.
    GScramble::descrambleSaved(header.data(), header.size());
    EXPECT_EQ(wordAt(header, 0), 0xc1544cb2u);
    EXPECT_EQ(wordAt(header, 4), 4097u);
    EXPECT_EQ(wordAt(header, 8), 0u);
    EXPECT_EQ(wordAt(header, 12), 0u);
    EXPECT_EQ(header[16], 1);
    // The initializer sets the rest of the array to zero, so the comparison also demands zeros
    // behind the terminator of the channel name.
    char szChannel[256] = "test channel";
    EXPECT_EQ(memcmp(&header[17], szChannel, 256), 0);

    // The whole record: the level image at 276 and the minigame image at 4,448,072, byte for byte.
    std::vector<uint8_t> plain(file.begin(), file.begin() + kSavedRecordSize);
    GScramble::descrambleSaved(plain.data(), plain.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), plain.begin()));
    EXPECT_EQ(memcmp(&plain[kLevelAt], lpLevelBefore.get(), sizeof(GState)), 0);
    EXPECT_EQ(memcmp(&plain[kMinigameAt], lpMinigameBefore.get(), sizeof(GMinigameState)), 0);
    KMd5 md5;
    uint8_t digest[16];
    md5.update(plain.data(), static_cast<uint32_t>(kSavedRecordSize));
    md5.final(digest);
    EXPECT_EQ(memcmp(digest, &file[kSavedRecordSize], 16), 0);

    // Restored into a reset slot, both images come back whole; saved again, the file is the same.
    _lpLevel->resetState(1);
    memset(static_cast<void *>(&minigameSlot()), 0, sizeof(GMinigameState));
    GGame::restoreGame();
    EXPECT_EQ(memcmp(&slot(), lpLevelBefore.get(), sizeof(GState)), 0);
    EXPECT_EQ(memcmp(&minigameSlot(), lpMinigameBefore.get(), sizeof(GMinigameState)), 0);
    EXPECT_TRUE(GGame::checkSavedGame(1));
    GGame::saveGame();
    EXPECT_EQ(bytesOf(path("player.gam")), file);
    // A single file in the folder means that neither a temporary file nor a refused copy stayed
    // behind.
    EXPECT_EQ(files(), std::vector<std::string>{"player.gam"});
}

// The header flag is set when the level is above 1, when either player has a score, or when level
// 1 is in progress. checkSavedGame follows that flag. A file with flag 0 is still valid: restoring
// it gives level 1 and leaves the file where it is.
TEST_F(SavedGameTest, InProgressFlagAndWhatResumes) {
    struct Case {
        const char *lpszName;
        int32_t nLevel, nScore0, nScore1;
        uint8_t bInProgress;
        bool bFlag;
    };
    const Case cases[] = {
        {"fresh game", 1, 0, 0, 0, false},
        {"level 2", 2, 0, 0, 0, true},
        {"a score", 1, 10, 0, 0, true},
        {"second player's score", 1, 0, 10, 0, true},
        {"level 1 in progress", 1, 0, 0, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        makeGame(9);
        slot().nLevel = c.nLevel;
        slot().nBestLevel = c.nLevel;
        slot().nScore[0] = c.nScore0;
        slot().nScore[1] = c.nScore1;
        slot().bInProgress = c.bInProgress;
        GGame::saveGame();
        std::vector<uint8_t> header = bytesOf(path("player.gam"));
        ASSERT_EQ(header.size(), kSavedGameSize);
        // Only the first 276 bytes are descrambled here; the rest of the vector stays scrambled
        // and is not looked at.
        GScramble::descrambleSaved(header.data(), kLevelAt);
        EXPECT_EQ(header[16], c.bFlag ? 1 : 0);
        EXPECT_EQ(GGame::checkSavedGame(1), c.bFlag);
        // The saved game counts for index 1 only: 0 and 2 report none even while the file can
        // resume.
        EXPECT_FALSE(GGame::checkSavedGame(0));
        EXPECT_FALSE(GGame::checkSavedGame(2));
        GGame::restoreGame();
        EXPECT_EQ(slot().nLevel, c.bFlag ? c.nLevel : 1);
        EXPECT_EQ(slot().nScore[1], c.bFlag ? c.nScore1 : 0);
        EXPECT_EQ(files(), std::vector<std::string>{"player.gam"}); // a valid file is never refused
    }
}

// Body handles and their initialized marks must not be taken over from a file. The edit plants
// non-zero values in each launcher and overlay under a correct digest, and restoring has to accept
// the game yet set them all to 0.
TEST_F(SavedGameTest, BodyLinksAreClearedOnEveryRestore) {
    makeGame(4);
    slot().bInProgress = 0; // the links go whatever the level's own flag says
    std::vector<uint8_t> file = editedFile([](GSavedGame &r) {
        for (GLauncher &launcher : r.level.launcher)
            for (GBody &body : launcher.body) {
                body._nBodyHandle = 0x1234;
                body._bInitialized = 1;
            }
        for (GOverlay &overlay : r.level.overlay) {
            overlay.body._nBodyHandle = 0x4321;
            overlay.body._bInitialized = 1;
        }
    });
    ASSERT_TRUE(orvtest::writeFile(path("player.gam"), file.data(), file.size()));
    _lpLevel->resetState(1);
    GGame::restoreGame();
    // Level 17 shows that the file was accepted, since a refusal would have left level 1. Being
    // above 1, it also keeps the game resumable although bInProgress is 0.
    EXPECT_EQ(slot().nLevel, 17);
    for (const GLauncher &launcher : slot().launcher)
        for (const GBody &body : launcher.body)
            EXPECT_TRUE(body._nBodyHandle == 0 && body._bInitialized == 0);
    for (const GOverlay &overlay : slot().overlay)
        EXPECT_TRUE(overlay.body._nBodyHandle == 0 && overlay.body._bInitialized == 0);
}

// Deleting leaves a file of 0 bytes instead of removing it, and creates one when the player had
// none, as for player 4 here. Size 0 means no game, so restoring gives a fresh game and keeps no
// ".bad" file, unlike an empty players.dat, which is refused.
TEST_F(SavedGameTest, DeletedGameIsAnEmptyFileAndNoGame) {
    makeGame(5);
    GGame::saveGame();
    snprintf(GGame::_player[4].szName, sizeof(GGame::_player[4].szName), "%s", "Other One");
    GGame::deleteSavedGame(4); // another player's: this one stays
    EXPECT_EQ(std::filesystem::file_size(path("player.gam")), kSavedGameSize);
    EXPECT_EQ(std::filesystem::file_size(path("other_one.gam")), 0u);
    GGame::deleteSavedGame(0);
    EXPECT_EQ(std::filesystem::file_size(path("player.gam")), 0u);
    EXPECT_FALSE(GGame::checkSavedGame(1));
    GGame::restoreGame();
    expectFreshGame();
    EXPECT_FALSE(exists("player.gam.bad"));
    GGame::deleteSavedGame(32); // out of range: nothing happens
    GGame::deleteSavedGame(-1);
    EXPECT_EQ(files(), (std::vector<std::string>{"other_one.gam", "player.gam"}));
}

TEST_F(SavedGameTest, FileNameStaysInTheStateFolder) {
    // Capitals are lowered, spaces become underscores, control bytes, separators and leading dots
    // are dropped, and inner dots and UTF-8 bytes are kept. In "../../x" the dots behind the first
    // separator must go as well: stripping just the first two would leave "..x". The longest whole
    // name is 251 bytes because ".gam" brings it to 255, the usual limit for one file name. The
    // literal with the control bytes is split because "\x1fc" would be read as a single hex
    // escape.
    const struct {
        const char *lpszName;
        std::string szGiven, szFile;
    } cases[] = {
        {"spaces and capitals", "ANN LEE", "ann_lee.gam"},
        {"same file", "Ann Lee", "ann_lee.gam"},
        {"the menu's default", "Player", "player.gam"},
        {"251 letters: the longest name kept whole", std::string(251, 'A'), std::string(251, 'a') + ".gam"},
        {"control bytes", "a\tb\x1f" "c", "abc.gam"},
        {"climbing out", "../../x", "x.gam"},
        {"separators", "a/b\\c", "abc.gam"},
        {"hidden", "...hidden.name", "hidden.name.gam"},
        {"only dots", "..", ".gam"},
        {"UTF-8 letters kept", "Zo\xc3\xab", "zo\xc3\xab.gam"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GGame::getSafePlayerName(c.szGiven.c_str()), c.szFile) << c.lpszName;

    // A players file may name the active player "../../x": the game is saved inside the folder.
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "../../x");
    // A null name stands for the active player, here player 0.
    EXPECT_STREQ(GGame::getSafePlayerName(nullptr), "x.gam");
    makeGame(6);
    GGame::saveGame();
    EXPECT_EQ(files(), std::vector<std::string>{"x.gam"});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(_dir.path()) / "../../x.gam"));

    // Without an active player nothing is written and nothing resumes.
    GGame::_nActivePlayer = -1;
    // The file is removed first, so the empty folder at the end shows that saveGame wrote nothing.
    std::filesystem::remove(path("x.gam"));
    GGame::saveGame();
    EXPECT_FALSE(GGame::checkSavedGame(1));
    EXPECT_TRUE(files().empty());
}

/** A name of 255 bytes: the unit repeated as long as it fits in 252 bytes, letters up to 254,
 *  then cLast. */
std::string longName(const std::string &szUnit, char cLast) {
    // A six-byte unit fits 42 times into 252 bytes; "xx" and cLast then make 255, the longest name
    // a 256-byte field can hold. A 13-byte unit fits 19 times, 247 bytes, and is followed by seven
    // x. The unit must not be empty, or the loop would never end.
    std::string szName;
    while (szName.size() + szUnit.size() <= 252)
        szName += szUnit;
    szName.resize(254, 'x');
    return szName + cLast;
}

TEST_F(SavedGameTest, LongNamesGetFilesThatFitAndStayApart) {
    // Three-byte characters put the cut of the file name inside one.
    const std::string szTokyo1 = longName("\xe6\x9d\xb1\xe4\xba\xac", '1');
    // This name differs from the first in its last byte only, far behind the place where the file
    // name is cut.
    const std::string szTokyo2 = longName("\xe6\x9d\xb1\xe4\xba\xac", '2');
    const std::string szMixed = longName("Zo\xc3\xab \xc3\x98rsted ", '1');
    const std::string szLetters = longName("a", '1');
    ASSERT_EQ(szTokyo1.size(), 255u);
    ASSERT_EQ(szMixed.size(), 255u);
    std::vector<std::string> names;
    for (const std::string &szName : {szTokyo1, szTokyo2, szMixed, szLetters}) {
        std::string szFile = GGame::getSafePlayerName(szName.c_str());
        SCOPED_TRACE(szFile);
        EXPECT_LE(szFile.size(), 255u);
        EXPECT_EQ(szFile.substr(szFile.size() - 4), ".gam");
        // The name's start, cut between two characters.
        size_t nTag = szFile.find("~H");
        // The file name consists of the start of the lowered name, the mark "~H", a part that
        // tells apart names with equal starts, and ".gam". nTag is therefore the number of name
        // bytes that were kept.
        ASSERT_NE(nTag, std::string::npos);
        EXPECT_GT(nTag, 200u);
        // Repeats the lowering by hand for comparison. The cast to unsigned char is needed because
        // tolower is undefined for negative values other than EOF, and bytes such as 0xe6 are
        // negative where char is signed.
        std::string szLowered = szName;
        for (char &c : szLowered)
            c = c == ' ' ? '_' : static_cast<char>(tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(szLowered.compare(0, nTag, szFile, 0, nTag), 0);
        // UTF-8 continuation bytes have the form 10xxxxxx, so the first byte left out must not be
        // one. For example, 0x9d & 0xC0 is 0x80, a cut inside a character, while 0xe6 & 0xC0 is
        // 0xC0, the start of the next one.
        EXPECT_NE(static_cast<unsigned char>(szLowered[nTag]) & 0xC0, 0x80) << "cut inside a character";
        names.push_back(szFile);
    }
    for (size_t i = 0; i < names.size(); i++)
        for (size_t j = i + 1; j < names.size(); j++)
            EXPECT_NE(names[i], names[j]) << "names " << i << " and " << j << " share a file";
    // Capitals and spaces map as in short names: the same name, the same file.
    std::string szCapitals = szLetters;
    // The part behind "~H" has to be derived from the name after lowering; otherwise this capital
    // would lead to a different file.
    szCapitals[0] = 'A';
    EXPECT_EQ(GGame::getSafePlayerName(szCapitals.c_str()), names[3]);

    // The game of such a player is saved, restored and deleted; a second player whose name only
    // differs at its end has a file of its own.
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", szTokyo1.c_str());
    snprintf(GGame::_player[1].szName, sizeof(GGame::_player[1].szName), "%s", szTokyo2.c_str());
    makeGame(10);
    auto lpLevelBefore = std::make_unique<GState>(slot());
    GGame::saveGame();
    EXPECT_EQ(files(), std::vector<std::string>{names[0]});
    EXPECT_EQ(std::filesystem::file_size(path(names[0])), kSavedGameSize);
    _lpLevel->resetState(1);
    EXPECT_TRUE(GGame::checkSavedGame(1));
    GGame::restoreGame();
    EXPECT_EQ(memcmp(&slot(), lpLevelBefore.get(), sizeof(GState)), 0);
    // Player 1 has no game yet, so this creates an empty file and must leave the first player's
    // game alone.
    GGame::deleteSavedGame(1);
    EXPECT_EQ(std::filesystem::file_size(path(names[0])), kSavedGameSize);
    EXPECT_EQ(std::filesystem::file_size(path(names[1])), 0u);
    GGame::deleteSavedGame(0);
    EXPECT_EQ(std::filesystem::file_size(path(names[0])), 0u);
    EXPECT_EQ(files().size(), 2u) << "no temporary file is left";

    // A damaged file of such a name is kept aside under a name that fits.
    ASSERT_TRUE(orvtest::writeFile(path(names[0]), std::string(100, 'z')));
    GGame::restoreGame();
    expectFreshGame();
    EXPECT_FALSE(exists(names[0]));
    std::vector<std::string> left = files();
    ASSERT_EQ(left.size(), 2u);
    // Adding ".bad" to a name this long could exceed the limit, so the test expects no fixed name.
    // It takes whichever file is not player 1's empty one.
    const std::string &szBad = left[0] == names[1] ? left[1] : left[0];
    EXPECT_EQ(szBad.substr(szBad.size() - 4), ".bad");
    EXPECT_EQ(bytesOf(path(szBad)), std::vector<uint8_t>(100, 'z'));
}

// Only the first 4,460,136 bytes count, and a longer tail is logged and skipped. This is more
// lenient than players.dat, where a single extra byte leads to refusal.
TEST_F(SavedGameTest, BytesAfterTheDigestAreIgnored) {
    makeGame(11);
    auto lpLevelBefore = std::make_unique<GState>(slot());
    GGame::saveGame();
    const std::vector<uint8_t> good = bytesOf(path("player.gam"));
    ASSERT_EQ(good.size(), kSavedGameSize);
    for (size_t nExtra : {size_t(1), size_t(16), size_t(70000)}) {
        SCOPED_TRACE(nExtra);
        std::vector<uint8_t> longer = good;
        longer.resize(good.size() + nExtra, 0x5A);
        ASSERT_TRUE(orvtest::writeFile(path("player.gam"), longer.data(), longer.size()));
        soundtest::LogCapture log;
        EXPECT_TRUE(GGame::checkSavedGame(1));
        _lpLevel->resetState(1);
        GGame::restoreGame();
        EXPECT_EQ(memcmp(&slot(), lpLevelBefore.get(), sizeof(GState)), 0);
        EXPECT_EQ(files(), std::vector<std::string>{"player.gam"});
        // The check and the restore say it once each.
        EXPECT_EQ(log.count(std::to_string(nExtra) + " bytes after its saved game; they are ignored"), 2);
    }
    // A damaged record is refused all the same.
    std::vector<uint8_t> damaged = good;
    damaged[5000] ^= 0x10;
    // The tail must survive the refusal too: the file set aside is compared with all of these
    // bytes, not just with the record.
    damaged.resize(good.size() + 10, 0);
    ASSERT_TRUE(orvtest::writeFile(path("player.gam"), damaged.data(), damaged.size()));
    EXPECT_FALSE(GGame::checkSavedGame(1));
    GGame::restoreGame();
    expectFreshGame();
    EXPECT_TRUE(bytesOf(path("player.gam.bad")) == damaged);
}

TEST_F(SavedGameTest, DamagedOrEditedFilesAreRefusedWholeAndKept) {
    makeGame(7);
    GGame::saveGame();
    const std::vector<uint8_t> good = bytesOf(path("player.gam"));
    ASSERT_EQ(good.size(), kSavedGameSize);

    struct Case {
        std::string szName;
        std::vector<uint8_t> bytes;
        uint64_t nSparseSize;
    };
    // Each full-size case holds its own copy of about 4.4 MB, so the list takes over 200 MB, and
    // each added edit raises that.
    std::vector<Case> cases;
    // The offsets cover the magic, the flag, the channel field behind its terminator, the last
    // header byte, the start and inside of the level image, the minigame image, the last record
    // byte and both ends of the digest. Byte 275 lies behind the channel field, so it is the
    // digest that has to notice its change.
    for (size_t nAt : {size_t(0), size_t(16), size_t(100), size_t(275), size_t(276), size_t(1000000),
                       size_t(kMinigameAt + 5000), kSavedRecordSize - 1, kSavedRecordSize, kSavedGameSize - 1}) {
        std::vector<uint8_t> flipped = good;
        flipped[nAt] ^= 0x01;
        cases.push_back({"byte " + std::to_string(nAt) + " flipped", flipped, 0});
    }
    cases.push_back({"cut by one byte", std::vector<uint8_t>(good.begin(), good.end() - 1), 0});
    // The header is intact and can be read on its own, yet it must not be enough to report a game
    // that can resume.
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 276), 0});
    cases.push_back({"2 GiB", {}, uint64_t(2) << 30});

    // Edits sealed with a correct digest.
    using Edit = std::function<void(GSavedGame &)>;
    // Each entry changes one field of an otherwise valid record, apart from the two free-list
    // entries, which also set bMinigame. The digest is correct in all of them, so the refusal has
    // to come from checking the values. The NAN position needs care: NaN is neither less nor
    // greater than any number, so a check written as "below the minimum or above the maximum"
    // would let it through.
    const std::pair<const char *, Edit> edits[] = {
        {"other channel", [](GSavedGame &r) { r.szChannel[0] = 'X'; }},
        {"channel without its end", [](GSavedGame &r) { memset(r.szChannel, 'c', sizeof(r.szChannel)); }},
        {"reserved word", [](GSavedGame &r) { r.nReserved[1] = 1; }},
        {"in-progress flag 2", [](GSavedGame &r) { r.bInProgress = 2; }},
        {"level 112", [](GSavedGame &r) { r.level.nLevel = 112; }},
        {"level 0", [](GSavedGame &r) { r.level.nLevel = 0; }},
        {"upgrade 6", [](GSavedGame &r) { r.level.nUpgrade[3] = 6; }},
        {"negative coins", [](GSavedGame &r) { r.level.nCoins[0] = -1; }},
        {"151 waves", [](GSavedGame &r) { r.level._nWaveCount = 151; }},
        {"-1 waves", [](GSavedGame &r) { r.level._nWaveCount = -1; }},
        {"151 balls in a wave", [](GSavedGame &r) { r.level._wave[2].nBalls = 151; }},
        {"ball colour 11", [](GSavedGame &r) { r.level._wave[1].ball[4].nColor = 11; }},
        {"ball on sub-path 2", [](GSavedGame &r) { r.level._wave[0].ball[0].nPath = 2; }},
        {"ball position not a number", [](GSavedGame &r) { r.level._wave[0].ball[3].fDistance = NAN; }},
        {"wave on sub-path -1", [](GSavedGame &r) { r.level._wave[0].nPath = -1; }},
        {"31 overlays", [](GSavedGame &r) { r.level.nOverlays = 31; }},
        {"overlay mask 11", [](GSavedGame &r) { r.level.overlay[1].nMask = 11; }},
        {"6 switches", [](GSavedGame &r) { r.level._nSwitchCount = 6; }},
        {"switch to sub-path 2", [](GSavedGame &r) { r.level._switch[0].nSidePath = 2; }},
        {"11 puzzles", [](GSavedGame &r) { r.level.nPuzzles = 11; }},
        {"11 columns", [](GSavedGame &r) { r.level.puzzle[0].nColumns = 11; }},
        {"0 rows", [](GSavedGame &r) { r.level.puzzle[0].nRows = 0; }},
        {"3 sub-paths", [](GSavedGame &r) { r.level.ballPath._nPaths = 3; }},
        {"101 segments", [](GSavedGame &r) { r.level.launcherPath[1]._nSegments[0] = 101; }},
        {"7 colours", [](GSavedGame &r) { r.level.nColors = 7; }},
        {"launcher ball 11", [](GSavedGame &r) { r.level.launcher[0].nBallKind[5] = 11; }},
        {"background 51", [](GSavedGame &r) { r.level.nBackground = 51; }},
        {"level under way on background 0", [](GSavedGame &r) { r.level.nBackground = 0; }},
        {"level under way from level file 0", [](GSavedGame &r) { r.level.nLevelFile = 0; }},
        {"level under way from a level file not in the data set", [](GSavedGame &r) { r.level.nLevelFile = 13; }},
        {"mask 11", [](GSavedGame &r) { r.level.nMask = 11; }},
        {"bonus kind 14", [](GSavedGame &r) { r.level.bonus[2].nKind = 14; }},
        {"falling item kind 14", [](GSavedGame &r) { r.level._catchable[0].nKind = 14; }},
        {"path name without its end", [](GSavedGame &r) { memset(r.level.szBallPath, 'p', 260); }},
        {"path name climbing out", [](GSavedGame &r) { strcpy(r.level.szBallPath, "../../level1.fpt"); }},
        {"resume phase 8", [](GSavedGame &r) { r.level.nResumePhase = 8; }},
        {"tutorial step 33", [](GSavedGame &r) { r.level._nTutorialStep = 33; }},
        {"balloon free head 100", [](GSavedGame &r) { r.minigame.nFreeHead = 100; }},
        {"balloon type 6", [](GSavedGame &r) { r.minigame.balloons[7].nType = 6; }},
        {"free list loop under way",
         [](GSavedGame &r) {
             // Index 90 is in range, so the link looks valid by itself and the loop shows only
             // when the list is followed. A walk along the list needs a bound on its steps, or it
             // would not end here.
             r.level.bMinigame = 1;
             r.minigame.balloons[50].nNextFree = 90;
         }},
        {"free list through a balloon in use",
         [](GSavedGame &r) {
             // Balloon 3 is in range too but in use, so checking the index is not enough: the
             // state of the balloon it leads to matters as well.
             r.level.bMinigame = 1;
             r.minigame.balloons[31].nNextFree = 3;
         }},
    };
    // The edited files are built from the live slots, which must still hold the game of
    // makeGame(7), so the next makeGame may come only after this loop.
    for (const auto &edit : edits)
        cases.push_back({edit.first, editedFile(edit.second), 0});

    makeGame(8);
    // The slot must differ from a fresh game before each restore, so that expectFreshGame cannot
    // pass on what was there already.
    slot().bMinigame = 1;
    // Each refusal resets the slot, so this copy puts the game back for the next round.
    auto lpLevel = std::make_unique<GState>(slot());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szName);
        std::filesystem::remove(path("player.gam.bad"));
        if (c.nSparseSize)
            ASSERT_TRUE(persisttest::makeSparseFile(path("player.gam"), c.nSparseSize));
        else
            ASSERT_TRUE(orvtest::writeFile(path("player.gam"), c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(GGame::checkSavedGame(1));
        EXPECT_TRUE(exists("player.gam")); // checking never moves the file
        // Created after checkSavedGame, so the single "refused" counted below belongs to the
        // restore alone.
        soundtest::LogCapture log;
        memcpy(static_cast<void *>(&slot()), lpLevel.get(), sizeof(GState));
        GGame::restoreGame();
        expectFreshGame();
        EXPECT_FALSE(exists("player.gam"));
        ASSERT_TRUE(exists("player.gam.bad"));
        // The sparse file is compared by its size only, which avoids reading 2 GiB into memory.
        if (c.nSparseSize)
            EXPECT_EQ(std::filesystem::file_size(path("player.gam.bad")), c.nSparseSize);
        else
            EXPECT_TRUE(bytesOf(path("player.gam.bad")) == c.bytes);
        EXPECT_EQ(log.count("refused"), 1);
    }

    // The unedited image passes: the edits above are what was refused.
    makeGame(7);
    std::vector<uint8_t> unedited = editedFile([](GSavedGame &) {});
    EXPECT_TRUE(unedited == good);
}

} // namespace
