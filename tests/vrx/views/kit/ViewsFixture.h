#pragma once
// The view kit's tests: a run loop on this thread with its clock standing still until the test
// moves it, and the kit's animations and screen left as they were found.

#include "VrxNetTestSupport.h"

#include "vrxGeometry.h"
#include "vrxImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace vrxtest {

class ViewsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Moves the clock and runs one pass of the run loop (animations advance, completions run). */
    void advance(double fSeconds);
    /** One pass without moving the clock. */
    void pass() { advance(0); }

    FakeClock _clock;
};

/** Opaque pixel words (bytes red, green, blue, alpha, read as one little-endian word). */
constexpr uint32_t kRed = 0xff0000ffu, kGreen = 0xff00ff00u, kBlue = 0xffff0000u;

/** A picture of one colour (a pixel word: bytes red, green, blue, alpha). */
std::shared_ptr<vrxImage> solidImage(int32_t nWidth, int32_t nHeight, uint32_t nRGBA);

/** Near enough for points computed in floats. */
::testing::AssertionResult samePoint(vrxPoint a, vrxPoint b, float fTolerance = 0.01f);

} // namespace vrxtest
