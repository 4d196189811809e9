#pragma once
// The table of levels played by the headless level player: per level its result, the simulated
// time until it was decided, the shots fired, the score, and how far along its main path the
// chain's front came. The player's tests write it as text (comma-separated rows under a header
// line, one file per batch of levels); the preview reads it back and shows it beside each level
// and as the difficulty curve across the worlds.

#include <string>
#include <vector>

namespace datagen {

struct PlayedLevel {
    int level = 0;
    /** "won", "lost", or "unfinished" (the time limit ran out). */
    std::string result;
    /** Simulated seconds from the start of play until the level was won or lost. */
    double seconds = 0;
    int shots = 0;
    int score = 0;
    /** 0..1: the furthest share of the main path that the chain's front reached. */
    double reach = 0;
};

/** The header line and one line per row. */
std::string formatPlayedLevels(const std::vector<PlayedLevel> &rows);
/** The rows of such a text; the header and malformed lines are skipped. */
std::vector<PlayedLevel> parsePlayedLevels(const std::string &text);
/** The rows of every "*.csv" file in a folder, ordered by level (a level met twice keeps its
 *  last row); empty when the folder does not exist. */
std::vector<PlayedLevel> readPlayedLevels(const std::string &folder);

/** One world's figures over its played levels. */
struct WorldDifficulty {
    int world = 0;
    int played = 0;
    int won = 0;
    double meanSeconds = 0;
    double meanReach = 0;
    double maxReach = 0;
};
/** The worlds' figures, world 0 to 9, from the rows and the level table. */
std::vector<WorldDifficulty> worldDifficulty(const std::vector<PlayedLevel> &rows);
/** The table as a person reads it: every level, then the per-world curve. */
std::string describePlayedLevels(const std::vector<PlayedLevel> &rows);

} // namespace datagen
