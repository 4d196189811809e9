#pragma once
// The game's registry as the start-up leaves it, for a benchmark that draws a screen of the game
// on its own headless window: the options, the widget tree, the shared batch, the plain picture,
// the bundle's data set with the English texts, the screen's pictures, the two fonts and the
// particles. Everything is freed and cleared again at the end.

#include "GOptions.h"

#include <cstdint>
#include <span>

class KWindow;

class BenchGame {
public:
    BenchGame(KWindow *lpWindow, std::span<const int32_t> pictures);
    ~BenchGame();
    BenchGame(const BenchGame &) = delete;
    BenchGame &operator=(const BenchGame &) = delete;

private:
    GOptions _options;
};
