// Previews: the pictures re-painted onto a checkerboard and saved as PNG, and a listing of
// the sounds and music with their lengths.

#include "Preview.h"

#include "FontPages.h"
#include "JobRunner.h"
#include "LevelPreview.h"
#include "Music.h"
#include "PictureWriter.h"
#include "Pictures.h"
#include "SoundSet.h"
#include "TextPainter.h"

#include <cstdio>

namespace datagen {

namespace {

/** Outlines and numbers the cells the game reads frames from. */
void outlineCells(Canvas &sheet, const std::vector<CellGrid> &grids) {
    // One small face and look serve all the cell numbers.
    FontFace face(dejavuPath("DejaVuSansCondensed.ttf"), 9);
    TextLook look;
    look.top = look.bottom = Color{1, 1, 0.3f, 1};
    look.outline = Color{0, 0, 0, 1};
    look.outlineWidth = 1;
    const Color line{1, 0.2f, 0.2f, 0.8f};
    for (const CellGrid &g : grids)
        forEachCell(g.layout, g.count, [&](int frame, int x, int y) {
            // The far lines are drawn at size minus one, so the frame lies within its own cell and
            // does not touch the neighbour's pixels. The corners belong to both loops and are
            // blended twice.
            for (int i = 0; i < g.layout.cellW; i++) {
                sheet.blend(x + i, y, line);
                sheet.blend(x + i, y + g.layout.cellH - 1, line);
            }
            for (int j = 0; j < g.layout.cellH; j++) {
                sheet.blend(x, y + j, line);
                sheet.blend(x + g.layout.cellW - 1, y + j, line);
            }
            paintText(sheet, face, std::to_string(frame), float(x + 2), float(y + 10), look);
        });
}

// The checkerboard shows through wherever the picture is transparent. Cell outlines go on last, so
// the picture cannot hide them. The old extension stays in the name, as in "font.tga.png".
OutputFile onChecker(const std::string &name, const Canvas &picture, const std::vector<CellGrid> &grids = {}) {
    Canvas sheet(picture.width(), picture.height());
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), [](float x, float y) {
        // Squares are 8 pixels wide: the point (12, 5) gives 1 + 0, which is odd and dark, while
        // (20, 5) gives 2 + 0 and is light.
        bool dark = (int(x) / 8 + int(y) / 8) % 2;
        return dark ? Color{0.25f, 0.25f, 0.3f, 1} : Color{0.4f, 0.4f, 0.45f, 1};
    });
    sheet.draw(picture, 0, 0);
    outlineCells(sheet, grids);
    return {name + ".png", encodePng(sheet)};
}

} // namespace

// Pictures and font pages are made as jobs, then the level previews are appended, and a text
// listing of sound and music lengths closes the list.
std::vector<OutputFile> makePreviews(const std::string &languageDir, const std::vector<PlayedLevel> &played) {
    std::vector<Job> jobs;
    // The folder name is captured by value, so the job holds its own copy.
    jobs.push_back({"fonts", [languageDir] {
                        FontSet fonts = buildFonts(languageDir);
                        return std::vector<OutputFile>{onChecker("font.tga", fonts.mainPage), onChecker("fontnews.tga", fonts.newsPage)};
                    }});
    // The jobs keep references to the specs; these stay valid because pictureTable returns a
    // static table.
    for (const PictureSpec &spec : pictureTable())
        jobs.push_back({spec.name, [&spec] { return std::vector<OutputFile>{onChecker(spec.name, spec.paint(spec.width, spec.height), spec.cells)}; }});
    std::vector<OutputFile> out = runJobs(jobs);
    for (OutputFile &f : makeLevelPreviews(played)) out.push_back(std::move(f));
    std::string table = "sound                          seconds\n";
    char line[128];
    for (int id = 0; id < kSoundCount; id++) {
        // The length is measured by synthesizing the sound in full and dividing its sample count
        // by the sample rate.
        std::snprintf(line, sizeof line, "%-30s %6.2f\n", soundFileName(id), double(synthesizeSound(id).size()) / kSampleRate);
        table += line;
    }
    table += "\ntrack                          seconds\n";
    for (int id = 0; id < kTrackCount; id++) {
        // Each track is composed just to learn its loop length; the audio itself is not kept.
        std::snprintf(line, sizeof line, "%-30s %6.1f\n", trackStyle(id).file, double(compose(trackStyle(id)).loopSamples) / kSampleRate);
        table += line;
    }
    out.push_back(textFile("sounds.txt", table));
    return out;
}

} // namespace datagen
