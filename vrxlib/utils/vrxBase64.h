#pragma once
// Standard Base64 (RFC 4648's alphabet, "=" padding) of a run of bytes, on one line or broken
// into lines.

#include <cstddef>
#include <string>
#include <string_view>

/** The bytes in Base64. With nLineLength 0 the text is one line; otherwise a line feed follows
 *  every group of four characters that brings the current line to nLineLength or beyond (so
 *  every line is a multiple of four characters long, and a line feed ends a last line that the
 *  last group completes). */
std::string vrxBase64Encode(std::string_view szBytes, size_t nLineLength = 0);
