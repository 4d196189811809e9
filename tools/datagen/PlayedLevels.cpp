// The played-levels table: its text form, reading a folder of such files, and the per-world
// difficulty figures drawn from it.

#include "PlayedLevels.h"

#include "LevelTable.h"
#include "WorldMap.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace datagen {

namespace {

// Writes level results as comma-separated text, reads them back and sums them up per world.
// Reading keeps only rows that pass parseRow, and a folder's files are merged so that one row per
// level remains. The world figures and the readable listing find a level's world through the level
// table, where level 1 is at index 0. A change to the row's columns must be made alike in this
// header, parseRow and formatPlayedLevels.
constexpr const char *kHeader = "level,result,seconds,shots,score,reach";

bool knownResult(const std::string &result) { return result == "won" || result == "lost" || result == "unfinished"; }

/** One row "12,won,143.2,96,15230,0.612"; false when it does not read as one. */
bool parseRow(const std::string &line, PlayedLevel &row) {
    char result[16] = {};
    // At most 15 letters are read, leaving room for the closing zero in the 16-byte array. The
    // header line fails at its first field, as it does not begin with a number.
    int n = std::sscanf(line.c_str(), "%d,%15[a-z],%lf,%d,%d,%lf", &row.level, result, &row.seconds, &row.shots, &row.score, &row.reach);
    row.result = result;
    // All six fields must have been read before their ranges count. Reach may go up to 1.5 here,
    // so values slightly above a full path are kept.
    return n == 6 && row.level >= 1 && row.level <= kLevelCount && knownResult(row.result) && row.seconds >= 0 && row.shots >= 0 &&
           row.reach >= 0 && row.reach <= 1.5;
}

} // namespace

std::string formatPlayedLevels(const std::vector<PlayedLevel> &rows) {
    std::string out = std::string(kHeader) + "\n";
    char line[128];
    for (const PlayedLevel &r : rows) {
        // Seconds are rounded to one decimal and reach to three, so a table that is written and
        // read back can differ slightly.
        std::snprintf(line, sizeof line, "%d,%s,%.1f,%d,%d,%.3f\n", r.level, r.result.c_str(), r.seconds, r.shots, r.score, r.reach);
        out += line;
    }
    return out;
}

std::vector<PlayedLevel> parsePlayedLevels(const std::string &text) {
    std::vector<PlayedLevel> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        PlayedLevel row;
        if (parseRow(line, row)) rows.push_back(row);
    }
    return rows;
}

std::vector<PlayedLevel> readPlayedLevels(const std::string &folder) {
    // With an error code, a missing folder gives an empty result instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return {};
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    // Directory order is unspecified; sorting decides which file wins when a level occurs twice. A
    // row in b.csv replaces the one from a.csv.
    std::sort(files.begin(), files.end());
    std::map<int, PlayedLevel> byLevel;
    for (const auto &path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        for (const PlayedLevel &row : parsePlayedLevels(text.str())) byLevel[row.level] = row;
    }
    std::vector<PlayedLevel> rows;
    // The map is ordered by its key, so the rows come out by rising level number.
    for (const auto &[level, row] : byLevel) rows.push_back(row);
    return rows;
}

// The mean fields hold plain sums during the first pass and are divided only afterwards. Two
// levels of 100 and 140 seconds add up to 240 and end as 120.
std::vector<WorldDifficulty> worldDifficulty(const std::vector<PlayedLevel> &rows) {
    std::vector<WorldDifficulty> worlds(kWorldCount);
    for (int w = 0; w < kWorldCount; w++) worlds[size_t(w)].world = w;
    const std::vector<LevelEntry> &table = levelTable();
    for (const PlayedLevel &r : rows) {
        // Rows can come from a caller without passing parseRow, so the level is checked before it
        // is used as an index.
        if (r.level < 1 || r.level > int(table.size())) continue;
        WorldDifficulty &w = worlds[size_t(table[size_t(r.level - 1)].world)];
        w.played++;
        w.won += r.result == "won";
        w.meanSeconds += r.seconds;
        w.meanReach += r.reach;
        w.maxReach = std::max(w.maxReach, r.reach);
    }
    // A world without played levels keeps its zeros, which avoids dividing by zero.
    for (WorldDifficulty &w : worlds)
        if (w.played > 0) {
            w.meanSeconds /= w.played;
            w.meanReach /= w.played;
        }
    return worlds;
}

std::string describePlayedLevels(const std::vector<PlayedLevel> &rows) {
    std::string out = "level  world  result      seconds  shots   score  reach\n";
    char line[160];
    const std::vector<LevelEntry> &table = levelTable();
    for (const PlayedLevel &r : rows) {
        // Worlds are shown from 1, which leaves 0 to mark a level that is not in the table.
        int world = r.level >= 1 && r.level <= int(table.size()) ? table[size_t(r.level - 1)].world + 1 : 0;
        std::snprintf(line, sizeof line, "%5d  %5d  %-10s %8.1f %6d %7d  %4.0f%%\n", r.level, world, r.result.c_str(), r.seconds, r.shots,
                      r.score, r.reach * 100);
        out += line;
    }
    out += "\nworld  played  won  mean seconds  mean reach  max reach\n";
    // Every world gets a line, including those with no played levels.
    for (const WorldDifficulty &w : worldDifficulty(rows)) {
        std::snprintf(line, sizeof line, "%5d  %6d  %3d  %12.1f  %9.0f%%  %8.0f%%\n", w.world + 1, w.played, w.won, w.meanSeconds,
                      w.meanReach * 100, w.maxReach * 100);
        out += line;
    }
    return out;
}

} // namespace datagen
