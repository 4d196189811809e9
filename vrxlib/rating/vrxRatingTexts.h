#pragma once
// Where the rating prompt reads its figures and texts: the string table "vrxrating.vrxstrings"
// of the bundle, looked up by "vrxrating/<entry>" in the player's language. Any thread.

#include <functional>
#include <optional>
#include <string>

namespace vrxRatingTexts {

/** Loads the table (a table loaded before under that name stays). */
void load();
/** The entry's text, or nothing when the table has none. */
std::optional<std::string> text(const std::string &szKey);
void setLookup(std::function<std::optional<std::string>(const std::string &)> lpLookup);

} // namespace vrxRatingTexts
