#pragma once
// Sprite sheets: frames laid out left to right in rows, each painted into its own cell.

#include "Canvas.h"

#include <functional>

namespace datagen {

struct SheetLayout {
    int x0 = 0, y0 = 0;       // top-left of the first cell
    int cellW = 0, cellH = 0; // cell size
    int perRow = 1;           // cells per row
    int strideX = 0, strideY = 0; // distance between cells (0: the cell size)
};

/** Calls paint(frame, x, y) with the top-left of each of count cells. */
void forEachCell(const SheetLayout &layout, int count, const std::function<void(int frame, int x, int y)> &paint);

} // namespace datagen
