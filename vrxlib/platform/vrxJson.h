#pragma once
// JSON texts to and from the library's value type, without exceptions. The parser refuses what
// would be dangerous to hold rather than merely wrong: a text larger than the caller allows, and
// containers nested so deep that copying or writing the value out (both recursive) could run
// out of stack. Everything else that is valid JSON (RFC 8259, a leading UTF-8 byte-order mark
// allowed) parses, with the members of every object in the order of the text. The whole text is
// the value: anything after it but white space, a NUL byte included, refuses the text.

#include "vrxValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vrxJson {

/** Containers inside one another, the outermost included: far more than any file or answer of
 *  the library nests. */
constexpr int32_t kMaxDepth = 64;
/** The largest text parse() takes unless told otherwise. */
constexpr size_t kMaxTextSize = 8u << 20;

/** Parses a UTF-8 JSON text into value; false (value null, szWhy set when given) for a text that
 *  is not JSON (a NUL byte anywhere, or anything but white space after the value), is larger
 *  than nMaxSize bytes or nests deeper than kMaxDepth. */
bool parse(std::string_view szText, vrxValue &value, std::string *lpszWhy = nullptr,
           size_t nMaxSize = kMaxTextSize);

/** Reads a whole file (at most nMaxSize bytes) and parses it; false with a reason for a missing,
 *  unreadable, too large or unparsable file. */
bool parseFile(const std::string &szPath, vrxValue &value, std::string *lpszWhy = nullptr,
               size_t nMaxSize = kMaxTextSize);

/** parse() and parseFile() for the library's files, which are all objects: also false, with
 *  szWhy "its top value is no object", for a text whose top value is anything else. */
bool parseObject(std::string_view szText, vrxValue &value, std::string *lpszWhy = nullptr,
                 size_t nMaxSize = kMaxTextSize);
bool parseObjectFile(const std::string &szPath, vrxValue &value, std::string *lpszWhy = nullptr,
                     size_t nMaxSize = kMaxTextSize);

/** The text of a number that is a member of szText's top-level object, as szText writes it
 *  ("1e300", "-9223372036854775809"), which a value read into a double cannot always give back;
 *  empty when szText is no such object or that member is no number. Of a member given twice, the
 *  last (the one parse() keeps). */
std::string memberNumberText(std::string_view szText, std::string_view szMember);

/** The value as compact JSON text. A string that is not UTF-8 has its bad bytes replaced by
 *  U+FFFD rather than failing; bytes are written as the value type writes them. */
std::string toText(const vrxValue &value);

} // namespace vrxJson
