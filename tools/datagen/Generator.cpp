// One job per output group or per file, so the work spreads over the cores.

#include "Generator.h"

#include "AdPackage.h"
#include "ConfigFiles.h"
#include "CjkFontPages.h"
#include "FontPages.h"
#include "LanguageGlossary.h"
#include "LevelFiles.h"
#include "PictureWriter.h"
#include "Music.h"
#include "Pictures.h"
#include "SoundSet.h"
#include "VrxDashboardFiles.h"
#include "VrxLibFiles.h"
#include "VrxSplashFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace datagen {

// Builds the list of named jobs that make the data set, each returning its output files as paths
// with their bytes. dataSetJobs only stores closures; the drawing, encoding and copying happen
// when a job is run. The Latin pages and each CJK language are separate jobs because they are
// built independently, while makeFontPages yields the same pages in one serial call.
std::vector<OutputFile> makeLatinFontPages(const std::string &languageDir) {
    // Only the two pages leave here and the glyph tables built with them are dropped. The game's
    // compiled-in records must therefore come from the same fonts and language files, or they
    // would point at the wrong pixels.
    LatinFonts fonts = buildLatinFonts(languageDir);
    return {{"data/images/font.tga", encodeTgaRle(fonts.mainPage)}, {"data/images/fontnews.tga", encodeTgaRle(fonts.newsPage)}};
}

std::vector<OutputFile> makeCjkFontPages(CjkLanguage language, const std::string &languageDir) {
    CjkFonts fonts = buildCjkFonts(language, languageDir);
    const std::string suffix = cjkPageSuffix(language);
    return {{"data/images/font_" + suffix + "_small.tga", encodeTgaRle(fonts.smallPage)},
            {"data/images/font_" + suffix + "_big.tga", encodeTgaRle(fonts.bigPage)},
            {"data/images/fontnews_" + suffix + ".tga", encodeTgaRle(fonts.newsPage)}};
}

std::vector<OutputFile> makeFontPages(const std::string &languageDir) {
    std::vector<OutputFile> out = makeLatinFontPages(languageDir);
    for (CjkLanguage language : kCjkLanguages) {
        std::vector<OutputFile> pages = makeCjkFontPages(language, languageDir);
        for (OutputFile &f : pages) out.push_back(std::move(f));
    }
    return out;
}

std::vector<OutputFile> copyLanguageFiles(const std::string &languageDir) {
    std::vector<OutputFile> out;
    std::error_code ec;
    // An empty or missing directory gives an empty list rather than an error, and the glossary
    // check is skipped with it.
    if (languageDir.empty() || !std::filesystem::is_directory(languageDir, ec)) return out;
    for (const auto &entry : std::filesystem::directory_iterator(languageDir, ec)) {
        if (entry.path().extension() != ".lng") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Binary mode keeps the bytes exactly as they are on disk. The extra parentheses around
        // the first iterator are needed: without them the line would declare a function instead of
        // a vector.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.push_back({"data/" + entry.path().filename().string(), std::move(bytes)});
    }
    // Directory iteration has no fixed order, so sorting by path keeps the output the same from
    // run to run.
    std::sort(out.begin(), out.end(), [](const OutputFile &a, const OutputFile &b) { return a.path < b.path; });
    // The translations keep to the game's words: say which texts do not.
    for (const std::string &miss : checkGlossaries(languageDir))
        std::fprintf(stderr, "datagen: %s\n", miss.c_str());
    return out;
}

std::vector<Job> dataSetJobs(const GeneratorOptions &options) {
    std::vector<Job> jobs;
    // The closures hold their own copies of this string, so they do not depend on the options
    // still existing when they run.
    const std::string languageDir = options.szLanguageDir;
    jobs.push_back({"fonts", [languageDir] { return makeLatinFontPages(languageDir); }});
    for (CjkLanguage language : kCjkLanguages)
        jobs.push_back({std::string("fonts ") + cjkPageSuffix(language), [language, languageDir] { return makeCjkFontPages(language, languageDir); }});
    jobs.push_back({"languages", [languageDir] { return copyLanguageFiles(languageDir); }});
    for (int id = 0; id < kTrackCount; id++)
        jobs.push_back({trackStyle(id).file, [id] { return std::vector<OutputFile>{makeTrack(id)}; }});
    jobs.push_back({"config", [] { return makeConfigFiles(); }});
    jobs.push_back({"vrxlib", [] { return makeVrxLibFiles(); }});
    jobs.push_back({"vrxads", [] { return makeAdPackageFiles(); }});
    jobs.push_back({"vrxlib dashboard", [] { return std::vector<OutputFile>{makeDashboardResourcesZip()}; }});
    jobs.push_back({"vrxlib dashboard game", [] { return std::vector<OutputFile>{makeDashboardGameSpecificZip()}; }});
    jobs.push_back({"vrxlib splash", [] { return std::vector<OutputFile>{makeSplashResourcesZip()}; }});
    jobs.push_back({"vrxlib branding", [] { return std::vector<OutputFile>{makeBrandingResourcesZip()}; }});
    jobs.push_back({"levels", [] { return makeLevelFiles(); }});
    // The closure keeps a reference to the table's entry, not a copy, so the picture table must
    // outlive the jobs.
    for (const PictureSpec &spec : pictureTable())
        jobs.push_back({spec.name, [&spec] { return std::vector<OutputFile>{makePicture(spec)}; }});
    // The id is captured by value, since the loop variable is gone by the time the job runs.
    for (int id = 0; id < kSoundCount; id++) {
        jobs.push_back({soundFileName(id), [id] {
                            return std::vector<OutputFile>{makeSound(id)};
                        }});
    }
    return jobs;
}

} // namespace datagen
