#pragma once
// Building, sealing and opening a saved game's image; GGame::saveGame, restoreGame,
// checkSavedGame and deleteSavedGame are built on these (GSavedGameFile.cpp). The image is one
// static buffer of 4.46 MB shared by all of them, so a save or a restore allocates nothing; only
// the background save (GBackgroundSave) touches it off the main thread, and everything else
// waits for that first.

#include "GSavedGameFormat.h"

#include <string>

namespace GSavedGameFile {

/** What a saved game file holds. */
enum class GContent {
    kNone,       // no file, or an empty one
    kRefused,    // a file that failed a check (length, digest, header, channel, a range)
    kFresh,      // a valid file of a game not under way: nothing to resume
    kUnderWay,   // a valid file of a game under way
};

/** The one image buffer. */
GSavedGameImage &image();

/** The plain record of a level record and a minigame record, with the header, the channel and
 *  the in-progress flag; the body links of the copy are cleared. */
void fill(GSavedGame &record, const GState &level, const GMinigameState &minigame, const char *lpszChannel);
/** Digests the plain record into the image and scrambles the record. */
void seal(GSavedGameImage &image);
/** Descrambles the record and checks it, in this order: magic and version, digest, reserved
 *  words, channel, in-progress flag, every range of the level image, the level file a level
 *  under way starts from, then the minigame image.
 *  Null when it may be taken over, else what is wrong. */
const char *open(GSavedGameImage &image, const char *lpszChannel);

/** Reads the image from the start of the file at szPath (bytes after it are ignored with a log
 *  line) and opens it; lpszFault tells a refusal's reason. */
GContent load(const std::string &szPath, const char *&lpszFault);

/** Copies level slot 1 and minigame slot 1 into the image (main thread); false when there is
 *  nothing to save: no level or minigame object, no active player or no state folder. */
bool prepareSave();
/** Seals the prepared image and writes it through the crash-safe writer (any thread, one at a
 *  time). */
void commitSave();

} // namespace GSavedGameFile
