#pragma once
// The local game service's record: the best score of each leaderboard and the progress of each
// achievement, kept as a small text file ("gameservice.txt" in the user state folder):
//     gameservice<TAB>1
//     score<TAB><leaderboard><TAB><score>
//     achievement<TAB><identifier><TAB><percent complete>
//     end
// Numbers are written and read in the C form whatever the locale. A record is taken whole or
// not at all: a text without its first or last line, with a line that does not read, a name
// with a control character or a value out of range is damaged as a whole.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct KGameServiceRecord {
    std::map<std::string, int64_t> scores;
    std::map<std::string, double> achievements;
};

namespace KGameServiceRecordText {

/** A record file larger than this is damaged (a real one is a few hundred bytes). */
constexpr size_t kMaxSize = 256 * 1024;
constexpr size_t kMaxNameLength = 255;

/** A leaderboard or achievement name that fits one field: 1 to 255 bytes, no control
 *  characters. */
bool isValidName(const std::string &szName);

/** The parts of a text between separators (a text without one is one part). */
std::vector<std::string> split(const std::string &szText, char cSeparator);

std::string format(const KGameServiceRecord &record);

/** Reads a whole record; false, with why in szWhy, when the text is damaged (the record is then
 *  left empty). */
bool parse(const std::string &szText, KGameServiceRecord &record, std::string &szWhy);

} // namespace KGameServiceRecordText
