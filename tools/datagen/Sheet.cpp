// Cell walking for sprite sheets.

#include "Sheet.h"

namespace datagen {

// Turns frame numbers into cell corners, row by row: with perRow 4, frame 6 lands in column 2, row
// 1. A perRow below 1 counts as 1, which avoids dividing by zero.
void forEachCell(const SheetLayout &layout, int count, const std::function<void(int frame, int x, int y)> &paint) {
    const int sx = layout.strideX ? layout.strideX : layout.cellW;
    const int sy = layout.strideY ? layout.strideY : layout.cellH;
    const int perRow = layout.perRow > 0 ? layout.perRow : 1;
    for (int f = 0; f < count; f++) paint(f, layout.x0 + (f % perRow) * sx, layout.y0 + (f / perRow) * sy);
}

} // namespace datagen
