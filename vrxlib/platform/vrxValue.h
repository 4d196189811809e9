#pragma once
// The publisher library's one value type: what its settings hold, what its JSON files and the
// server's answers parse into, and what its notices carry. A JSON value with an ordered object:
// null, booleans, signed and unsigned 64-bit integers, doubles, UTF-8 strings, bytes, arrays and
// objects whose members keep the order of the text they came from (the "key order" of a file).
//
// The value type's own accessors throw on a wrong kind (at(), get<>()) and the library throws
// nothing: the readers below take any value and fall back to the caller's default instead.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

using vrxValue = nlohmann::ordered_json;

namespace vrxValues {

/** An integer as the library's components read settings and answers: a number (a real is cut
 *  toward zero and held inside the 64-bit range), a boolean (0 or 1) or a string's leading
 *  decimal integer ("12 days" 12, "none" 0). Anything else (null, containers, bytes, a real
 *  that is no number) gives nDefault. */
int64_t toInteger(const vrxValue &value, int64_t nDefault = 0);

/** A real: a number, a boolean (0 or 1) or a string's leading decimal number; else fDefault. */
double toReal(const vrxValue &value, double fDefault = 0.0);

/** A flag: toInteger's reading is not 0 ("reads non-zero"); bDefault when there is none. */
bool toFlag(const vrxValue &value, bool bDefault = false);

/** A string's text; szDefault for any other kind. */
std::string toText(const vrxValue &value, const std::string &szDefault = std::string());

/** An object's member, or null when the value is no object or has no such member. */
const vrxValue *member(const vrxValue &value, std::string_view szKey);

/** True when the text is valid UTF-8 holding no zero character: what a key or a string must be
 *  to go into a property list and come back unchanged. */
bool isPlainText(std::string_view szText);

} // namespace vrxValues
