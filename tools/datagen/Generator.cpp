// One job per output group or per file, so the work spreads over the cores.

#include "Generator.h"

#include "ConfigFiles.h"
#include "FontPages.h"
#include "LevelFiles.h"
#include "PictureWriter.h"
#include "Music.h"
#include "Pictures.h"
#include "SoundSet.h"
#include "VrxLibFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace datagen {

std::vector<OutputFile> makeFontPages(const std::string &languageDir) {
    FontSet fonts = buildFonts(languageDir);
    std::vector<uint8_t> main = encodeTga(fonts.mainPage), news = encodeTga(fonts.newsPage);
    std::vector<OutputFile> out = {{"data/images/font.tga", main}, {"data/images/fontnews.tga", news}};
    // The CJK pages only come with languages that need them; until then they carry the Latin set.
    for (const char *name : {"font_jp_small", "font_jp_big", "font_kr_small", "font_kr_big", "font_cnsimp_small", "font_cnsimp_big"})
        out.push_back({std::string("data/images/") + name + ".tga", main});
    for (const char *name : {"fontnews_jp", "fontnews_kr", "fontnews_cnsimp"})
        out.push_back({std::string("data/images/") + name + ".tga", news});
    return out;
}

std::vector<OutputFile> copyLanguageFiles(const std::string &languageDir) {
    std::vector<OutputFile> out;
    std::error_code ec;
    if (languageDir.empty() || !std::filesystem::is_directory(languageDir, ec)) return out;
    for (const auto &entry : std::filesystem::directory_iterator(languageDir, ec)) {
        if (entry.path().extension() != ".lng") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.push_back({"data/" + entry.path().filename().string(), std::move(bytes)});
    }
    std::sort(out.begin(), out.end(), [](const OutputFile &a, const OutputFile &b) { return a.path < b.path; });
    return out;
}

std::vector<Job> dataSetJobs(const GeneratorOptions &options) {
    std::vector<Job> jobs;
    const std::string languageDir = options.szLanguageDir;
    jobs.push_back({"fonts", [languageDir] { return makeFontPages(languageDir); }});
    jobs.push_back({"languages", [languageDir] { return copyLanguageFiles(languageDir); }});
    for (int id = 0; id < kTrackCount; id++)
        jobs.push_back({trackStyle(id).file, [id] { return std::vector<OutputFile>{makeTrack(id)}; }});
    jobs.push_back({"config", [] { return makeConfigFiles(); }});
    jobs.push_back({"vrxlib", [] { return makeVrxLibFiles(); }});
    jobs.push_back({"levels", [] { return makeLevelFiles(); }});
    for (const PictureSpec &spec : pictureTable())
        jobs.push_back({spec.name, [&spec] { return std::vector<OutputFile>{makePicture(spec)}; }});
    for (int id = 0; id < kSoundCount; id++) {
        jobs.push_back({soundFileName(id), [id] {
                            return std::vector<OutputFile>{makeSound(id)};
                        }});
    }
    return jobs;
}

} // namespace datagen
