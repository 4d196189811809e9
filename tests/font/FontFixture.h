#pragma once
// A small glyph table and a font on two recording pages, drawing into a recording batch.

#include "FakeBatch.h"
#include "FakeGraphic.h"
#include "GGame.h"
#include "GText.h"

#include <gtest/gtest.h>

/** Space, A, B, C (page 1), the inverted question mark stored turned from column 20, e acute,
 *  the euro sign, the question mark, and a second A that must never be reached. */
inline const GFont g_testFont[] = {
    {32, 504, 54, 512, 80, 8, 27, 0, 0, 0},
    {'A', 0, 0, 9, 19, 10, 20, 0, 2, 3},
    {'B', 10, 0, 19, 19, 11, 20, 0, -1, 0},
    {'C', 0, 0, 14, 19, 15, 20, 1, 0, 1},
    {0xBF, -20, 0, 29, 19, 9, 20, 0, 0, 0},
    {0xE9, 30, 0, 39, 19, 10, 20, 0, 0, -2},
    {0x20AC, 40, 0, 49, 19, 12, 20, 0, 0, 0},
    {'?', 50, 0, 59, 19, 9, 20, 0, 0, 0},
    {'A', 60, 0, 69, 19, 99, 20, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        GGame::_lpBatch = &_batch;
        _font.setFontTable(g_testFont);
        _font.setKGraphic(&_page0, 0);
        _font.setKGraphic(&_page1, 1);
        _font.setGlobalKerning(0, -3);
        _font.setGlobalKerning(1, -2);
    }
    void TearDown() override { GGame::_lpBatch = nullptr; }

    FakeBatch _batch;
    FakeGraphic _page0, _page1;
    GText _font;
};
