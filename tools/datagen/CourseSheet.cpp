// Thumbnails are the drawings shrunk four times by averaging, eight to a row.

#include "CourseSheet.h"

#include "FontFace.h"
#include "LevelDesigns.h"
#include "PictureWriter.h"
#include "TextPainter.h"

#include <string>

namespace datagen {

namespace {

// Builds a contact sheet of the course drawings and returns it as a PNG. The layout comes from the
// constants: each cell is 208 x 176 pixels, with a label strip above its 200 x 150 thumbnail.
// Designs and drawings are paired by index, so both lists must be in the same order. The headline
// is counted from the designs alone, while cells stop at the shorter of the two lists.
constexpr int kShrink = 4, kThumbW = 800 / kShrink, kThumbH = 600 / kShrink;
constexpr int kPerRow = 8, kGap = 8, kLabel = 18, kHead = 34;

Canvas shrunk(const Canvas &c) {
    Canvas out(kThumbW, kThumbH);
    for (int y = 0; y < kThumbH; y++)
        for (int x = 0; x < kThumbW; x++) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < kShrink; j++)
                for (int i = 0; i < kShrink; i++) {
                    // Clamping to the last column and row repeats edge pixels when a drawing is
                    // smaller than 800 x 600.
                    Color p = c.get(std::min(x * kShrink + i, c.width() - 1), std::min(y * kShrink + j, c.height() - 1));
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            const float n = kShrink * kShrink;
            out.set(x, y, Color{sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
    return out;
}

} // namespace

OutputFile courseSheet(const std::vector<Canvas> &drawings) {
    const std::vector<LevelDesign> &designs = levelDesigns();
    // Rounds up so that a part-filled row still gets its height: 17 designs give (17 + 7) / 8 = 3
    // rows.
    const int rows = (int(designs.size()) + kPerRow - 1) / kPerRow;
    Canvas sheet(kGap + kPerRow * (kThumbW + kGap), kHead + rows * (kThumbH + kLabel + kGap));
    sheet.clear(Color{0.1f, 0.1f, 0.13f, 1});
    const FontFace face(dejavuPath("DejaVuSansCondensed-Bold.ttf"), 12);
    TextLook look;
    int counts[kCourseFamilyCount] = {};
    // The family's number is the array index, so it must stay below kCourseFamilyCount.
    for (const LevelDesign &d : designs) counts[int(d.family)]++;
    std::string head = std::to_string(designs.size()) + " courses:";
    for (int f = 0; f < kCourseFamilyCount; f++)
        head += std::string(f ? ", " : " ") + familyName(CourseFamily(f)) + " " + std::to_string(counts[f]);
    paintText(sheet, face, head, kGap, 22, look);
    for (size_t i = 0; i < designs.size() && i < drawings.size(); i++) {
        // Design 10 lands in column 2 of row 1: x = 8 + 2 x 208 = 424, y = 34 + 176 = 210.
        const int x = kGap + int(i % kPerRow) * (kThumbW + kGap), y = kHead + int(i / kPerRow) * (kThumbH + kLabel + kGap);
        sheet.draw(shrunk(drawings[i]), x, y + kLabel);
        const LevelDesign &d = designs[i];
        paintText(sheet, face, "file " + std::to_string(d.file) + " (world " + std::to_string(d.mask) + "): " + familyName(d.family),
                  float(x), float(y + kLabel - 5), look);
    }
    return {"levels/courses.png", encodePng(sheet)};
}

} // namespace datagen
