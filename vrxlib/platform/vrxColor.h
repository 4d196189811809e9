#pragma once
// A colour of the library (its utilities and its view kit): red, green, blue and alpha from 0 to
// 1, not premultiplied.

#include <cstdint>

struct vrxColor {
    float r = 0, g = 0, b = 0, a = 0;

    static constexpr vrxColor clear() { return {0, 0, 0, 0}; }
    static constexpr vrxColor black() { return {0, 0, 0, 1}; }
    static constexpr vrxColor white() { return {1, 1, 1, 1}; }
    /** From a word 0xRRGGBBAA, each byte over 255 (the library's createUIColor). */
    static constexpr vrxColor fromRGBA(uint32_t nRGBA) {
        return {static_cast<float>((nRGBA >> 24) & 0xff) / 255.0f, static_cast<float>((nRGBA >> 16) & 0xff) / 255.0f,
                static_cast<float>((nRGBA >> 8) & 0xff) / 255.0f, static_cast<float>(nRGBA & 0xff) / 255.0f};
    }
    bool isClear() const { return a <= 0; }
    bool operator==(const vrxColor &) const = default;
};
