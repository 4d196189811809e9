// "leveltable.ini": the level file of a level, and its per-level values from range entries.

#include "LevelFixture.h"

#include "KIniReader.h"

#include <cmath>
#include <cstdio>

using leveltest::LevelFixture;

namespace {

const std::string kDamagedTable = "A game file is damaged:\nleveltable.ini";

class LevelTableTest : public LevelFixture {
protected:
    /** Looks a level up in a family of the text's [s] section. */
    bool lookUp(const std::string &szEntries, int32_t nLevel, int32_t &nValue) {
        writeConfig("table.ini", "[s]\n" + szEntries);
        KIniReader reader;
        EXPECT_TRUE(reader.setIni(GGame::getPath("table.ini", G_PATH_CONFIG)));
        _level->state().nLevel = nLevel;
        return _level->readLevelValue(&reader, "s", "k", nValue);
    }
    GState &slot() { return _level->state(); }
    /** Writes the table and reads it for a level; the error box's text, "" when none. */
    std::string readTable(const std::string &szTable, int32_t nLevel) {
        writeConfig("leveltable.ini", szTable);
        slot().nLevel = nLevel;
        return ggametest::abortTextOf([&] { _level->readLevelTable(); });
    }
};

TEST_F(LevelTableTest, RangeEntries) {
    struct Case {
        const char *lpszEntries;
        int32_t nLevel;
        bool bWellFormed;
        int32_t nValue;
    } cases[] = {
        {"k1=1,10,5\nk2=5,20,7\n", 7, true, 5},      // the first covering entry wins
        {"k1=1,10,5\nk2=5,20,7\n", 15, true, 7},     // the next one covers it
        {"k1=1,10,5\n", 11, true, 0},                // nothing covers it: 0
        {"k2=3,3,9\n", 3, true, 9},                  // a family may start past 1
        {"k20=1,111,4\n", 50, true, 4},              // the twentieth entry counts
        {"k21=1,111,4\n", 50, true, 0},              // the twenty-first does not
        {"k1=0,5,3\n", 2, false, -1},                // a first level of 0 is malformed
        {"k1=3,5\n", 4, false, -1},                  // two numbers are malformed
        {"k1=1,0,2\n", 4, false, -1},                // so is a last level of 0
        {"k1=1,10,5\nk2=0,5,3\n", 7, true, 5},       // a malformed entry after the match is never reached
        {"k1=20,30,5\nk2=0,5,3\n", 7, false, -1},    // before any match it is
        {"k1=1 ,5,3\n", 2, false, -1},               // the comma must follow the number
        {"k1= 1, 5, 3\n", 2, true, 3},               // blanks before a number are fine
        {"k1=1,99999999999,3\n", 2, false, -1},      // beyond 32 bits
        {"k1=\nk2=1,5,6\n", 2, true, 6},             // an empty entry is skipped
    };
    for (const Case &c : cases) {
        int32_t nValue = -1;
        EXPECT_EQ(lookUp(c.lpszEntries, c.nLevel, nValue), c.bWellFormed) << c.lpszEntries << " level " << c.nLevel;
        EXPECT_EQ(nValue, c.nValue) << c.lpszEntries << " level " << c.nLevel;
    }
}

TEST_F(LevelTableTest, ValuesOfALevel) {
    const std::string szTable = "[leveltable]\nlevel4=12\nlevel5=13\n"
                                "[mirror]\nmirror1=4,4,1\n"
                                "[difficulty]\ncolors1=4,4,5\nspeed1=4,4,4\ntutorial1=4,4,1\n"
                                "[puzzle]\nhits1=4,4,3\npodopenclose1=4,4,2500\n";
    EXPECT_EQ(readTable(szTable, 4), "");
    EXPECT_EQ(slot().nLevelFile, 12);
    EXPECT_EQ(slot().bMirror, 1);
    EXPECT_EQ(slot().nColors, 5);
    EXPECT_NEAR(slot().fSpeed, 1.3, 1e-12);
    EXPECT_EQ(slot().bTutorial, 1);
    EXPECT_EQ(slot().nPuzzleHits, 3);
    EXPECT_DOUBLE_EQ(slot().fPodOpenClose, 2500);
    EXPECT_EQ(slot().nWaveParam[4], 35);
    EXPECT_DOUBLE_EQ(slot().fTimer[4], 30000);

    // Level 5 is covered by nothing: the defaults, and 0 where the value is stored as read.
    EXPECT_EQ(readTable(szTable, 5), "");
    EXPECT_EQ(slot().nLevelFile, 13);
    EXPECT_EQ(slot().bMirror, 0);
    EXPECT_EQ(slot().nColors, 4);
    EXPECT_DOUBLE_EQ(slot().fSpeed, 1.0);
    EXPECT_EQ(slot().bTutorial, 0);
    EXPECT_EQ(slot().nPuzzleHits, 1);
    EXPECT_DOUBLE_EQ(slot().fPodOpenClose, 0);
}

TEST_F(LevelTableTest, MirrorFlipTurnsTheTableAround) {
    const std::string szTable = "[leveltable]\nlevel1=1\nlevel2=2\n[mirror]\nmirror1=1,1,1\n";
    slot().bMirrorFlip = 1;
    EXPECT_EQ(readTable(szTable, 1), "");
    EXPECT_EQ(slot().bMirror, 0);
    EXPECT_EQ(readTable(szTable, 2), "");
    EXPECT_EQ(slot().bMirror, 1);
}

TEST_F(LevelTableTest, SpeedValues) {
    for (int32_t v : {-2, 0, 1, 4, 8}) {
        std::string szTable = "[leveltable]\nlevel1=1\n[difficulty]\nspeed1=1,1," + std::to_string(v) + "\n";
        EXPECT_EQ(readTable(szTable, 1), "");
        EXPECT_NEAR(slot().fSpeed, v > 0 ? 1 + (v - 1) * 0.1 : 1.0, 1e-12) << v;
    }
}

TEST_F(LevelTableTest, BadTablesStopTheGame) {
    struct Case {
        const char *lpszTable;
        int32_t nLevel;
    } cases[] = {
        {"[leveltable]\nlevel2=3\n", 1},                                // no level file
        {"[leveltable]\nlevel1=0\n", 1},                                // level file 0
        {"[leveltable]\nlevel1=2\n[mirror]\nmirror1=0,3,1\n", 1},       // malformed mirror entry
        {"[leveltable]\nlevel1=2\n[puzzle]\nhits1=5,6,1\nhits2=3\n", 1}, // reached after no match
        {"[leveltable]\nlevel1=2\n[difficulty]\ncolors1=1,1,7\n", 1},   // seven colours
        {"[leveltable]\nlevel1=2\n[puzzle]\nhits1=1,1,-1\n", 1},        // negative hits
        {"[leveltable]\nlevel1=2\n[puzzle]\npodopenclose1=1,1,-5\n", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readTable(c.lpszTable, c.nLevel), kDamagedTable) << c.lpszTable;
    EXPECT_EQ(ggametest::abortTextOf([&] {
                  writeData("data/config/other.ini", "");
                  std::remove(_dir.file("data/config/leveltable.ini").c_str());
                  _level->readLevelTable();
              }),
              "A game file is missing or cannot be read:\nleveltable.ini");
}

} // namespace
