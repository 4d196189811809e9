#pragma once
// The ".fpt" path file: text lines ending at LF or CR, leading blanks skipped.
//   *V2,N               optional, first line only: format version 2 and N = 1 or 2 paths
//   *P,#rrggbb          opens a path with its colour tag (the first one opens path 0; a later
//                       one opens the next path once the current one has content)
//   M, layer, x, y      moves the current point (the layer is dropped)
//   C, layer, x1, y1, x2, y2, x, y   a segment from the current point
//   S, layer, x2, y2, x, y           the same with P1 = P2
//   c, s                as C and S, every point relative to the current point
// Numbers are single-precision; blanks may stand around the commas. The file is checked whole
// before the track changes: a bad line, more paths than announced or more than 100 segments
// in a path end the game with G_MSG_ERR_CONTENTS and the file's name.

#include <cstdint>

struct GBezier;

namespace GPathFile {

/** The largest path file accepted (a full file of two 100-segment paths is far smaller). */
constexpr uint32_t kMaxFileSize = 1u << 20;
/** Coordinates beyond this (or not numbers) are bad content: no screen is near it. */
constexpr double kMaxCoordinate = 100000;

/** Parses a zero-terminated path text into the track and builds its tables; lpszName names
 *  the file in the error box. */
void parse(const char *lpszText, const char *lpszName, GBezier &track);

} // namespace GPathFile
