#pragma once
// What an earlier run of the program left for a menu run to start from.

#include <string>

namespace menutest {

/** The files a previous run left in the state folder: the players file with "Player" active, a
 *  game under way at level 3, and a best score of 12345 with the local game service. */
void writeEarlierRun(const std::string &szStatePath);

} // namespace menutest
