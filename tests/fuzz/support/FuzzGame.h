#pragma once
// What the fuzz targets of the game's own files share: the game's registry set up as at start
// (options, a state folder and a channel inside the scratch folder), the data set mounted from
// the build's bundle, and one level object without a window.

#include <cstddef>
#include <cstdint>
#include <string>

class GLevel;

namespace orvfuzz {

/** Once per process, after beQuiet: the registry's options, the user state folder
 *  "<scratch>/state", the channel "fuzz channel" and the physics world. */
void setUpGame();

/** Once per process: mounts the build's "data_ipad.gpk", whose pictures and path files a level
 *  file names. Traps when it cannot: the target would then try nothing. */
void mountDataSet();

/** A level object made without a window, once; its slots are reset by each target. */
GLevel &level();

/** The stored files' set-up, for each input: the registry's level and minigame objects (their
 *  game slots reset) and one active player, "Player", with no other player or score. */
void setUpPlayer();

/** Writes the bytes as a file of the user state folder; its path. */
std::string writeState(const std::string &szName, const uint8_t *lpData, size_t nSize);

} // namespace orvfuzz
