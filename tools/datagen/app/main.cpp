// The data-set generator's command line: lays out the bundle folder, or writes the glyph
// tables of the bitmap fonts as C++ source for the game.

#include "BundleWriter.h"
#include "FontPages.h"
#include "Generator.h"
#include "KQRN.h"
#include "Preview.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: datagen bundle OUTDIR [--lng-dir DIR] [--data-dir DIR] [--threads N]\n"
                         "       datagen preview OUTDIR [--lng-dir DIR] [--played DIR]   (also: datagen --preview OUTDIR)\n"
                         "       datagen font-tables OUTFILE.cpp [--lng-dir DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) return usage();
    // The engine's log lines (the file writer's reasons for a failure) go to the console.
    KQRN::enableLog(nullptr, "datagen", "", true);
    std::string command = argv[1], target = argv[2];
    datagen::GeneratorOptions options;
    unsigned threads = 0;
    std::string dataDir, playedDir;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--lng-dir"))
            options.szLanguageDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--data-dir"))
            dataDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--played"))
            playedDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--threads"))
            threads = unsigned(std::atoi(argv[i + 1]));
        else
            return usage();
    }
    if (command == "bundle") {
        auto files = datagen::runJobs(datagen::dataSetJobs(options), threads);
        if (dataDir.empty()) return datagen::writeBundle(target, files) ? 0 : 1;
        // The files under data/ go to the folder the archive is packed from.
        std::vector<datagen::OutputFile> packed, loose;
        for (auto &f : files) (f.path.rfind("data/", 0) == 0 ? packed : loose).push_back(std::move(f));
        return datagen::writeBundle(target, loose) && datagen::writeBundle(dataDir, packed) ? 0 : 1;
    }
    if (command == "font-tables") {
        std::string source = datagen::fontTablesSource(datagen::buildFonts(options.szLanguageDir));
        return datagen::writeBundle(".", {datagen::textFile(target, source)}) ? 0 : 1;
    }
    if (command == "preview" || command == "--preview") {
        // The headless player's table of played levels, when its tests wrote one.
        const auto played = playedDir.empty() ? std::vector<datagen::PlayedLevel>{} : datagen::readPlayedLevels(playedDir);
        if (!playedDir.empty() && played.empty()) std::fprintf(stderr, "datagen: no played levels in %s\n", playedDir.c_str());
        return datagen::writeBundle(target, datagen::makePreviews(options.szLanguageDir, played)) ? 0 : 1;
    }
    return usage();
}
