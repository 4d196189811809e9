#pragma once
// Building, sealing and opening the players file's image; GGame::savePlayers and
// GGame::restorePlayers are built on these (GPlayersFile.cpp).

#include "GPlayersFormat.h"

namespace GPlayersFile {

/** The plain record of the in-memory players, active player and high-score tables. */
void fill(GPlayersRecord &record);
/** Digests the plain record into the image and scrambles the record. */
void seal(GPlayersImage &image);
/** Descrambles the record and checks it, in this order: digest, magic, version, table sizes,
 *  active player, every name terminated. Null when it may be taken over, else what is wrong. */
const char *open(GPlayersImage &image);
/** Takes a checked record over: players, active player, both tables. */
void apply(const GPlayersRecord &record);

/** Copies the in-memory players into the file buffer (main thread); false without a state
 *  folder. */
bool prepareSave();
/** Seals the prepared buffer and writes it through the crash-safe writer (any thread, one at a
 *  time). */
void commitSave();

} // namespace GPlayersFile
