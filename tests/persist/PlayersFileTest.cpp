// "players.dat": byte for byte against its layout, and refused as a whole (defaults in force, the
// file kept as "players.dat.bad") when it is damaged, cut, huge or edited.

#include "PersistFixture.h"

#include "GGame.h"
#include "GPlayersFile.h"
#include "GScramble.h"
#include "KMd5.h"
#include "SoundTestKit.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

namespace {

using persisttest::bytesOf;
using persisttest::wordAt;

// Tests how the player list, both high-score tables and the active player travel between GGame's
// static members and one sealed file, and how a new score enters a table. The file tests fill the
// statics with known data, save or write a file, change the statics again, restore, and compare
// raw memory images. The change before restoring matters: without it, a restore that did nothing
// would pass. The score test touches no file and works on the tables in memory. The file size is
// the record plus a 16-byte MD5 digest.
constexpr size_t kPlayersFileSize = 13816;
// A header of 24 bytes, 32 players of 268 bytes (8,576) and two tables of ten 260-byte entries
// (5,200) make 13,800.
constexpr size_t kPlayersRecordSize = 13800;


/** The players and tables of a lived-in game: long names, all scores, a reserved word. */
void fillPlayers() {
    // The fixed seed makes each call produce the same players, so a test can refill the statics at
    // any point and get the same data back.
    std::mt19937 random(5);
    for (int32_t i = 0; i < GGame::kPlayerCount; i++) {
        GPlayer &player = GGame::_player[i];
        memset(player.szName, 0, sizeof(player.szName));
        // Player 3 gets the longest name the 256-byte field can hold, 255 letters and the
        // terminator. The others get 0 to 39 letters, so an empty name is possible too.
        size_t nLength = i == 3 ? 255 : random() % 40;
        for (size_t c = 0; c < nLength; c++)
            player.szName[c] = static_cast<char>('a' + random() % 26);
        player.nScore[0] = random();
        player.nScore[1] = random();
        player.nReserved = static_cast<int32_t>(random());
    }
    for (auto &table : GGame::_highScore)
        for (GHighScore &entry : table) {
            snprintf(entry.szName, sizeof(entry.szName), "entry %u", unsigned(random() % 1000));
            entry.nScore = random();
        }
    GGame::_nActivePlayer = 7;
}

// Copies the three statics as raw bytes, 8,576 + 5,200 + 4 = 13,780, so that one comparison covers
// names, the bytes behind their terminators, scores and the active player. The order differs from
// the file, where the active player sits in the header.
std::vector<uint8_t> memoryImage() {
    std::vector<uint8_t> bytes(sizeof(GGame::_player) + sizeof(GGame::_highScore) + 4);
    memcpy(bytes.data(), GGame::_player, sizeof(GGame::_player));
    memcpy(bytes.data() + sizeof(GGame::_player), GGame::_highScore, sizeof(GGame::_highScore));
    memcpy(bytes.data() + sizeof(GGame::_player) + sizeof(GGame::_highScore), &GGame::_nActivePlayer, 4);
    return bytes;
}

// Resets the live players as a side effect, so a caller that still needs filled data must call
// fillPlayers again.
std::vector<uint8_t> defaultsImage() {
    GGame::resetPlayers();
    return memoryImage();
}

class PlayersFileTest : public persisttest::PersistFixture {};

TEST_F(PlayersFileTest, RoundTripIsByteExactAgainstTheLayout) {
    fillPlayers();
    const std::vector<uint8_t> before = memoryImage();
    GGame::savePlayers();
    std::vector<uint8_t> file = bytesOf(path("players.dat"));
    ASSERT_EQ(file.size(), kPlayersFileSize);

    std::vector<uint8_t> plain(file.begin(), file.begin() + kPlayersRecordSize);
    // Applied to the stored bytes, this yields the plain record in place. The header words checked
    // next include the sizes of the two blocks and the active player 7 set by fillPlayers.
    GScramble::players(plain.data(), plain.size());
    EXPECT_EQ(wordAt(plain, 0), 0xc6554ed0u);
    EXPECT_EQ(wordAt(plain, 4), 4097u);
    EXPECT_EQ(wordAt(plain, 8), 8576u);
    EXPECT_EQ(wordAt(plain, 12), 5200u);
    EXPECT_EQ(wordAt(plain, 16), 7u);
    for (int32_t i = 0; i < GGame::kPlayerCount; i++) {
        const GPlayer &player = GGame::_player[i];
        // Player 31 starts at 24 + 268 * 31 = 8332 and ends at 8600, where the first score table
        // begins.
        size_t nAt = 24 + 268 * size_t(i);
        EXPECT_EQ(memcmp(&plain[nAt], player.szName, 256), 0) << i;
        EXPECT_EQ(wordAt(plain, nAt + 256), player.nScore[0]);
        EXPECT_EQ(wordAt(plain, nAt + 260), player.nScore[1]);
        EXPECT_EQ(wordAt(plain, nAt + 264), uint32_t(player.nReserved));
    }
    for (int32_t t = 0; t < 2; t++)
        for (int32_t e = 0; e < 10; e++) {
            // The second table starts 10 * 260 = 2600 bytes after the first. Its last entry, at
            // 13540, ends exactly at 13800.
            size_t nAt = (t == 0 ? 8600 : 11200) + 260 * size_t(e);
            EXPECT_EQ(memcmp(&plain[nAt], GGame::_highScore[t][e].szName, 256), 0);
            EXPECT_EQ(wordAt(plain, nAt + 256), GGame::_highScore[t][e].nScore);
        }
    // The digest of the plain record follows, unscrambled; the record on disk is not plain.
    KMd5 md5;
    uint8_t digest[16];
    md5.update(plain.data(), kPlayersRecordSize);
    md5.final(digest);
    EXPECT_EQ(memcmp(digest, &file[kPlayersRecordSize], 16), 0);
    EXPECT_NE(memcmp(plain.data(), file.data(), 64), 0);

    GGame::resetPlayers();
    GGame::restorePlayers();
    EXPECT_EQ(memoryImage(), before);
    // Saving the restored state must give the same bytes again, so neither the record nor its
    // scrambling may depend on time or chance.
    GGame::savePlayers();
    EXPECT_EQ(bytesOf(path("players.dat")), file);
    EXPECT_FALSE(exists("players.dat.bad"));
}

/** A sealed players file whose plain record was changed by the edit. */
std::vector<uint8_t> editedFile(const std::function<void(GPlayersRecord &)> &edit) {
    // The record is filled from the live statics, so they must hold the wanted data when this
    // runs. Sealing comes after the edit: the digest then matches the edited record, and only the
    // checks on its fields can refuse it.
    GPlayersImage image;
    GPlayersFile::fill(image.record);
    edit(image.record);
    GPlayersFile::seal(image);
    const uint8_t *lpBytes = reinterpret_cast<const uint8_t *>(&image);
    return std::vector<uint8_t>(lpBytes, lpBytes + sizeof(image));
}

TEST_F(PlayersFileTest, DamagedOrEditedFilesAreRefusedWholeAndKept) {
    fillPlayers();
    GGame::savePlayers();
    const std::vector<uint8_t> good = bytesOf(path("players.dat"));
    const std::vector<uint8_t> defaults = defaultsImage();
    // defaultsImage has just reset the statics, and the edited files built below need filled
    // players again.
    fillPlayers();

    struct Case {
        const char *lpszName;
        std::vector<uint8_t> bytes;
        uint64_t nSparseSize;
    };
    std::vector<Case> cases;
    // These offsets hit the magic, the active player, the first name, the name of player 18, the
    // first table, the last record byte, and the first and last digest bytes.
    for (size_t nAt : {size_t(0), size_t(16), size_t(24), size_t(5000), size_t(8600), size_t(13799), size_t(13800),
                       size_t(13815)}) {
        std::vector<uint8_t> flipped = good;
        flipped[nAt] ^= 0x10;
        cases.push_back({"one byte flipped", flipped, 0});
    }
    cases.push_back({"cut by one byte", std::vector<uint8_t>(good.begin(), good.end() - 1), 0});
    cases.push_back({"one byte too many", [&] { auto b = good; b.push_back(0); return b; }(), 0});
    cases.push_back({"16 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 16), 0});
    cases.push_back({"empty", {}, 0});
    // The size is 2^31 bytes, one more than a signed 32-bit integer can hold.
    cases.push_back({"2 GiB", {}, uint64_t(2) << 30});
    cases.push_back({"active player 32", editedFile([](GPlayersRecord &r) { r.nActivePlayer = 32; }), 0});
    cases.push_back({"active player -2", editedFile([](GPlayersRecord &r) { r.nActivePlayer = -2; }), 0});
    cases.push_back({"other version", editedFile([](GPlayersRecord &r) { r.nVersion = 4098; }), 0});
    cases.push_back({"other magic", editedFile([](GPlayersRecord &r) { r.nMagic ^= 1; }), 0});
    cases.push_back({"table size", editedFile([](GPlayersRecord &r) { r.nScoreTablesSize = 5201; }), 0});
    // Filling all 256 bytes leaves no terminator, so reading the name as a string would run on
    // into the scores behind it.
    cases.push_back({"player name without its end",
                     editedFile([](GPlayersRecord &r) { memset(r.players[9].szName, 'x', 256); }), 0});
    cases.push_back({"score name without its end",
                     editedFile([](GPlayersRecord &r) { memset(r.highScore[1][9].szName, 'x', 256); }), 0});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        std::filesystem::remove(path("players.dat.bad"));
        if (c.nSparseSize)
            ASSERT_TRUE(persisttest::makeSparseFile(path("players.dat"), c.nSparseSize));
        else
            ASSERT_TRUE(orvtest::writeFile(path("players.dat"), c.bytes.data(), c.bytes.size()));
        fillPlayers();
        soundtest::LogCapture log;
        GGame::restorePlayers();
        EXPECT_EQ(memoryImage(), defaults);
        EXPECT_FALSE(exists("players.dat"));
        ASSERT_TRUE(exists("players.dat.bad"));
        if (c.nSparseSize)
            EXPECT_EQ(std::filesystem::file_size(path("players.dat.bad")), c.nSparseSize);
        else
            EXPECT_EQ(bytesOf(path("players.dat.bad")), c.bytes);
        EXPECT_EQ(log.count("refused"), 1);
    }
    std::filesystem::remove(path("players.dat.bad"));

    // After a refusal the first save writes the defaults, which read back unchanged.
    GGame::savePlayers();
    fillPlayers();
    GGame::restorePlayers();
    EXPECT_EQ(memoryImage(), defaults);
}

// A missing file is not a refusal: the live players stay instead of giving way to the defaults,
// and no file appears.
TEST_F(PlayersFileTest, NoFileLeavesThePlayersAsTheyAre) {
    fillPlayers();
    const std::vector<uint8_t> before = memoryImage();
    GGame::restorePlayers();
    EXPECT_EQ(memoryImage(), before);
    EXPECT_TRUE(files().empty());
}

// A score goes in front of the first smaller entry. Entry 7 of the default table is 50,000, so
// 50,001 takes place 7 and returns true, while 50,000 goes to place 8, where it is entered but
// returns false. A score of 30,000 equals the last entry and would land at place 10, outside the
// table, so nothing changes.
TEST(HighScores, NewScoreGoesBelowItsEqualsAndCountsWithinTheFirstEight) {
    struct Case {
        const char *lpszName;
        uint32_t nScore;
        int32_t nIndex; // -1: table untouched
        bool bResult;
    };
    const Case cases[] = {
        {"100,000 below the equal entry", 100000, 6, true},
        {"above all", 300000, 0, true},
        {"just above entry 7", 50001, 7, true},
        {"equal to entry 7", 50000, 8, false},
        {"lands at 9", 35000, 9, false},
        {"equal to entry 9", 30000, -1, false},
        {"below entry 9", 10, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        GGame::resetPlayers();
        snprintf(GGame::_player[2].szName, sizeof(GGame::_player[2].szName), "%s", "Ann");
        GGame::_nActivePlayer = 2;
        GHighScore before[10];
        memcpy(before, GGame::_highScore[0], sizeof(before));
        EXPECT_EQ(GGame::tryNewScore(GGame::_highScore[0], c.nScore), c.bResult);
        const GHighScore *lpTable = GGame::_highScore[0];
        if (c.nIndex < 0) {
            EXPECT_EQ(memcmp(before, lpTable, sizeof(before)), 0);
            continue;
        }
        // With a new score at place 7, places 8 and 9 must hold the former entries 7 and 8, and
        // the former entry 9 drops out.
        for (int32_t i = 0; i < 10; i++) {
            if (i == c.nIndex) {
                EXPECT_STREQ(lpTable[i].szName, "Ann");
                EXPECT_EQ(lpTable[i].nScore, c.nScore);
            } else {
                // Entries above the new one stay, those below moved down one place.
                const GHighScore &expected = before[i < c.nIndex ? i : i - 1];
                EXPECT_EQ(memcmp(&lpTable[i], &expected, sizeof(GHighScore)), 0) << i;
            }
        }
        // Comparing with the copy of the first table works because both tables have the same
        // defaults.
        EXPECT_EQ(memcmp(GGame::_highScore[1], before, sizeof(before)), 0); // the other table
    }

    // Ten equal scores of 0 take no 0; no active player enters nothing.
    memset(GGame::_highScore[1], 0, sizeof(GGame::_highScore[1]));
    // Player 2 is still active from the last round, so it is the score alone that keeps this entry
    // out.
    EXPECT_FALSE(GGame::tryNewScore(GGame::_highScore[1], 0));
    for (int32_t nActive : {-1, 32}) {
        // Both values lie just outside the player indexes 0 to 31. With a valid player, a score of
        // 5 would take place 0 of the zeroed table.
        GGame::_nActivePlayer = nActive;
        EXPECT_FALSE(GGame::tryNewScore(GGame::_highScore[1], 5));
        EXPECT_EQ(GGame::_highScore[1][0].nScore, 0u);
    }
    // The statics outlive the test, and a plain TEST has no fixture teardown that could undo the
    // active player 32.
    GGame::resetPlayers();
}

} // namespace
