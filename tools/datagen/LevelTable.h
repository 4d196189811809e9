#pragma once
// The order of the game's 111 levels: which level file each plays, mirrored or not, with how
// many colours, at what speed, whether it is the tutorial, and how hard its puzzle cells are.
// "leveltable.ini" is written from this list as ranges of levels.

#include <string>
#include <vector>

namespace datagen {

constexpr int kLevelCount = 111;

struct LevelEntry {
    int level = 0;      // 1..111
    int world = 0;      // 0..9
    int file = 0;       // level file number
    bool arena = false; // the world's last level, on its duel background
    bool mirror = false;
    int colors = 4;     // 4..6
    int speed = 1;      // the table's speed value: 1 + (speed - 1) x 0.1 times the base speed
    bool tutorial = false;
    int puzzleHits = 1;
    int podPeriod = 0;  // milliseconds; 0: puzzle cells never close
};

/** The 111 levels in play order. */
const std::vector<LevelEntry> &levelTable();

/** One key family of the table: consecutive levels with the same value, as "first,last,value". */
struct LevelRange {
    int first, last, value;
};
/** The ranges of a value over the table; levels whose value is the fallback get no range. */
std::vector<LevelRange> levelRanges(int (*value)(const LevelEntry &), int fallback);

/** "leveltable.ini". */
std::string makeLevelTableIni();

} // namespace datagen
