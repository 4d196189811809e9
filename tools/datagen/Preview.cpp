// Previews: the pictures re-painted onto a checkerboard and saved as PNG, and a listing of
// the sounds and music with their lengths.

#include "Preview.h"

#include "FontPages.h"
#include "JobRunner.h"
#include "Music.h"
#include "PictureWriter.h"
#include "Pictures.h"
#include "SoundSet.h"

#include <cstdio>

namespace datagen {

namespace {

OutputFile onChecker(const std::string &name, const Canvas &picture) {
    Canvas sheet(picture.width(), picture.height());
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), [](float x, float y) {
        bool dark = (int(x) / 8 + int(y) / 8) % 2;
        return dark ? Color{0.25f, 0.25f, 0.3f, 1} : Color{0.4f, 0.4f, 0.45f, 1};
    });
    sheet.draw(picture, 0, 0);
    return {name + ".png", encodePng(sheet)};
}

} // namespace

std::vector<OutputFile> makePreviews(const std::string &languageDir) {
    std::vector<Job> jobs;
    jobs.push_back({"fonts", [languageDir] {
                        FontSet fonts = buildFonts(languageDir);
                        return std::vector<OutputFile>{onChecker("font.tga", fonts.mainPage), onChecker("fontnews.tga", fonts.newsPage)};
                    }});
    for (const PictureSpec &spec : pictureTable())
        jobs.push_back({spec.name, [&spec] { return std::vector<OutputFile>{onChecker(spec.name, spec.paint(spec.width, spec.height))}; }});
    std::vector<OutputFile> out = runJobs(jobs);
    std::string table = "sound                          seconds\n";
    char line[128];
    for (int id = 0; id < kSoundCount; id++) {
        std::snprintf(line, sizeof line, "%-30s %6.2f\n", soundFileName(id), double(synthesizeSound(id).size()) / kSampleRate);
        table += line;
    }
    table += "\ntrack                          seconds\n";
    for (int id = 0; id < kTrackCount; id++) {
        std::snprintf(line, sizeof line, "%-30s %6.1f\n", trackStyle(id).file, double(compose(trackStyle(id)).loopSamples) / kSampleRate);
        table += line;
    }
    out.push_back(textFile("sounds.txt", table));
    return out;
}

} // namespace datagen
