#pragma once
// Binary property lists ("bplist00") to and from the library's value type, through libplist.
//
// Kinds map one to one where both sides have them: dictionary and object (members in order),
// array, string, boolean, integer, real, data and bytes. A list's date becomes a real, seconds
// since 1970 (the list counts from 2001); nothing is written back as a date. Integers are
// signed 64-bit on the list's side, so an unsigned value above that range cannot go in; a JSON
// null has no kind there at all.
//
// Reading refuses a list before the plist library parses it when its shape is unsafe or a string
// in it holds a zero character (KPlistShape); what it reads is always a value that toBinary
// writes back unchanged. Writing refuses every value that reading would not give back as it was
// (whyNotStorable), so a list the library wrote is never one it refuses to read.

#include "vrxValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vrxPlist {

/** Seconds from 1970-01-01 to 2001-01-01, the date the list's dates count from. */
constexpr double kReferenceDateSeconds = 978307200.0;
/** The largest list fromBinary reads. */
constexpr size_t kMaxListSize = 4u << 20;

/** Why the value cannot go into a list that fromBinary gives back unchanged, or empty when it
 *  can: a null anywhere in it; an unsigned integer above the signed 64-bit range; a string or a
 *  key that is not UTF-8 or holds a zero character; containers nested deeper than the reader's
 *  bound less nDepthAbove (the containers the value will sit in: 1 for a member of a list's top
 *  dictionary); more values than the reader's bound (countValues); a list that could be larger
 *  than kMaxListSize (sizeBound). */
std::string whyNotStorable(const vrxValue &value, int32_t nDepthAbove = 0);

/** How many values a list holding this value has, as the reader counts them: every value,
 *  containers included, and every key of an object. For a value nested within the bound. */
int64_t countValues(const vrxValue &value);

/** A size in bytes that the list of this value never exceeds (the list's frame, every object
 *  with its marker, count, offset and the references to it, texts outside ASCII at two bytes a
 *  byte of UTF-8). For a value nested within the bound. */
int64_t sizeBound(const vrxValue &value);

/** The binary list of a value; false (szBytes empty, szWhy set when given) for a value that
 *  whyNotStorable refuses. */
bool toBinary(const vrxValue &value, std::string &szBytes, std::string *lpszWhy = nullptr);

/** The value of a binary list; false (value null, szWhy set when given) for data that is no
 *  binary list, is larger than kMaxListSize, nests or floods beyond the reader's bounds, holds a
 *  string with a zero character or not in UTF-8, or holds a kind with no value (a keyed
 *  archive's reference). */
bool fromBinary(std::string_view szBytes, vrxValue &value, std::string *lpszWhy = nullptr);

} // namespace vrxPlist
