#pragma once
// "options.ini" in the user state folder: section "options" with the keys fullscreen,
// disableshield, skipmenu, twofingerswap, depth, musicvol, soundvol and accelthreshold (and a
// renderer line that nothing reads back). GGame::saveOptions writes it.

#include <cstdint>
#include <string>

struct GOptions;

namespace GOptionsFile {

constexpr const char *kFileName = "options.ini";
constexpr const char *kSection = "options";
constexpr int32_t kDefaultAccelThreshold = 87;

/** Reads the file into the options. Without the file, or when it cannot be loaded, the options
 *  stay as they are and false is returned. In a file that loads, a missing key reads 0 (the
 *  switches off), except accelthreshold, which reads 87; values are kept as they stand. */
bool read(GOptions &options, const char *lpszPath);

/** The file's text for the options: "[options]", the volumes, the threshold, fullscreen, the
 *  renderer, the three switches that are on, the depth; one line feed after each line. */
std::string format(const GOptions &options);

/** Takes the text of GGame::_lpOptions (main thread), its screen mode first set to the GL view's
 *  where there is one; false without options or a state folder. */
bool prepareSave();
/** Writes the prepared text through the crash-safe writer (any thread, one at a time). */
void commitSave();

} // namespace GOptionsFile
