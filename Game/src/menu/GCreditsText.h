#pragma once
// The credits' twenty pages, read from "credits.txt" of the data set: one page a line, its
// rows separated by "^". GGame::_lpszCredit points at them once they are read.

#include <string>

namespace GCreditsText {

/** The longest file accepted, in bytes. */
constexpr size_t kMaxFileSize = 16384;

/** Splits the file's text into the pages; false unless it holds exactly twenty. */
bool parse(const std::string &szText, std::string (&pages)[20]);

/** Reads the pages once; a missing file ends the game with "ERR_FILE", a malformed one with
 *  "ERR_CONTENTS". */
void load();

} // namespace GCreditsText
