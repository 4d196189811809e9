// The level texts as the game reads them: path files that read back as the designs, level
// files whose every value lies in the game's ranges and names tags the path file holds, and
// a level table that, read by the game's rules, gives the generator's list.

#include "LevelText.h"

#include "LevelDesigns.h"
#include "LevelFiles.h"
#include "LevelTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace datagen;
using namespace datagentest;

namespace {

// Takes the name without its folder. A missing file is recorded as a failure and read as empty
// text, so the calling test runs on and may report more.
std::string fileText(const std::vector<OutputFile> &files, const std::string &name) {
    for (const OutputFile &f : files)
        if (f.path == "data/config/" + name) return std::string(f.bytes.begin(), f.bytes.end());
    ADD_FAILURE() << "no " << name;
    return {};
}

/** The game's lookup of one key family for a level: first matching range wins, none gives 0. */
long tableValue(const IniText &ini, const std::string &section, const std::string &family, int level, bool &wellFormed) {
    // Set anew on each call, so it tells of this lookup alone.
    wellFormed = true;
    // Keys are numbered 1 to 20, and a missing number is skipped rather than ending the search.
    for (int i = 1; i <= 20; i++) {
        std::string v = ini.get(section, family + std::to_string(i));
        if (v.empty()) continue;
        int first = 0, last = 0, value = 0;
        // A value needs three integers, and both ends of the range must be positive. One bad entry
        // ends the lookup with 0, even if a later one would match.
        if (std::sscanf(v.c_str(), "%d,%d,%d", &first, &last, &value) != 3 || first <= 0 || last <= 0) {
            wellFormed = false;
            return 0;
        }
        // Both ends belong to the range. With "1,10,4" before "5,20,6", level 7 gives 4, as the
        // earlier key wins. Entries after the match are not looked at.
        if (first <= level && level <= last) return value;
    }
    return 0;
}

} // namespace

// Writes each design as path text, reads it back and compares tags, layers and points, the menu's
// design included.
TEST(LevelFiles, PathTextReadsBackAsTheDesign) {
    std::vector<const LevelDesign *> all;
    for (const LevelDesign &d : levelDesigns()) all.push_back(&d);
    all.push_back(&menuDesign());
    for (const LevelDesign *d : all) {
        std::string error;
        std::vector<ReadPath> read = readPathText(pathFileText(d->paths), error);
        EXPECT_EQ(error, "") << d->name;
        // The counts are asserted, not just expected, because the loops index both sides by the
        // same number.
        ASSERT_EQ(read.size(), d->paths.size()) << d->name;
        for (size_t p = 0; p < read.size(); p++) {
            EXPECT_EQ(read[p].tag, d->paths[p].tag);
            ASSERT_EQ(read[p].segments.size(), d->paths[p].segments.size());
            // A path may have at most 100 segments.
            EXPECT_LE(read[p].segments.size(), 100u);
            for (size_t s = 0; s < read[p].segments.size(); s++) {
                EXPECT_EQ(read[p].segments[s].layer, d->paths[p].segments[s].layer);
                // Each segment is a curve with four points: p[0] is its start and p[3] its end.
                for (int k = 0; k < 4; k++) {
                    EXPECT_NEAR(read[p].segments[s].p[k].x, d->paths[p].segments[s].p[k].x, 0.01);
                    EXPECT_NEAR(read[p].segments[s].p[k].y, d->paths[p].segments[s].p[k].y, 0.01);
                }
            }
            // Compares the length measured on the text that was read with the one the generator
            // computes from the design, to within one unit.
            EXPECT_NEAR(readPathLength(read[p]), curveLength(d->paths[p]), 1.0) << d->name;
        }
    }
    // The reader refuses what the game refuses.
    std::string error;
    // Only the presence of an error is checked, not its words. The string is cleared between the
    // cases so that one refusal cannot pass for the next.
    readPathText("*V3,1\nM,0,0,0\n", error);
    EXPECT_NE(error, "");
    error.clear();
    readPathText("*X\n", error);
    EXPECT_NE(error, "");
    error.clear();
    // A small c gives offsets from the current point, all three from the same start: the move sets
    // x to 100, so the last offset of 30 ends at 130. Adding the offsets up would give 160.
    std::vector<ReadPath> relative = readPathText("M,0,100,50\nc,0,10,0,20,0,30,0\n", error);
    ASSERT_EQ(relative.size(), 1u);
    EXPECT_DOUBLE_EQ(relative[0].segments[0].p[3].x, 130);
}

TEST(LevelFiles, LauncherPathsRunAlongTheScreenEdges) {
    std::vector<OutputFile> files = makeLevelFiles();
    std::string error;
    // The launcher paths come out of the same generator run as the level files, and both must read
    // without an error.
    std::vector<ReadPath> first = readPathText(fileText(files, "launcherdef.fpt"), error);
    std::vector<ReadPath> second = readPathText(fileText(files, "launcherdefpvp2.fpt"), error);
    EXPECT_EQ(error, "");
    // One path each; the checks below index element 0.
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The player's launcher follows the pointer's x from the left edge to the right, below
    // every ball path; the second player's runs the other way along the top.
    EXPECT_DOUBLE_EQ(first[0].segments.front().p[0].x, 0);
    EXPECT_DOUBLE_EQ(first[0].segments.back().p[3].x, 800);
    EXPECT_DOUBLE_EQ(second[0].segments.front().p[0].x, 800);
    EXPECT_DOUBLE_EQ(second[0].segments.back().p[3].x, 0);
    // The ends are 800 apart in x, so a length within half a unit of 800 also means the path is
    // practically straight.
    EXPECT_NEAR(readPathLength(first[0]), 800, 0.5);
    // y grows downwards, so a smaller y is higher on the screen. Each sampled point of a ball path
    // has to stay more than 60 units above the launcher's line.
    for (const LevelDesign &d : levelDesigns())
        for (const Curve &c : d.paths)
            for (const CurveSample &s : sampleCurve(c, 8)) ASSERT_LT(s.point.y, first[0].segments[0].p[0].y - 60) << d.name;
}

// Checks the written text rather than the design structs, so a value spoiled while writing is
// caught too. The menu's level has to meet the same limits.
TEST(LevelFiles, LevelFilesKeepTheGamesRanges) {
    std::vector<OutputFile> files = makeLevelFiles();
    std::vector<const LevelDesign *> all;
    for (const LevelDesign &d : levelDesigns()) all.push_back(&d);
    all.push_back(&menuDesign());
    // The overlay types a level file may name, spelled exactly like this.
    const std::set<std::string> types = {"mask", "tunnel", "bumper", "steam"};
    for (const LevelDesign *d : all) {
        SCOPED_TRACE(d->name);
        IniText ini = readIniText(fileText(files, d->levelFileName()));
        EXPECT_GE(ini.number("assets", "background"), 1);
        EXPECT_LE(ini.number("assets", "background"), 50);
        EXPECT_GE(ini.number("assets", "mask"), 1);
        EXPECT_LE(ini.number("assets", "mask"), 10);
        std::string pathName = ini.get("assets", "path");
        EXPECT_EQ(pathName, d->pathFileName());
        std::string error;
        // The path file is looked up by the name the level file gives, so a wrong reference shows
        // up as a missing file.
        std::vector<ReadPath> paths = readPathText(fileText(files, pathName), error);
        EXPECT_EQ(error, "");
        std::set<std::string> tags;
        for (const ReadPath &p : paths) {
            char tag[16];
            // Tags are compared as text, so the form matters: a hash and at least six lower-case
            // hex digits, which turns 0xFF00 into "#00ff00".
            std::snprintf(tag, sizeof tag, "#%06x", p.tag);
            tags.insert(tag);
        }
        for (const char *section : {"entry", "exit"}) {
            EXPECT_TRUE(ini.has(section));
            // The default of -1 makes a missing xscreen fail here, where 0 would pass.
            EXPECT_GE(ini.number(section, "xscreen", -1), 0);
            EXPECT_LE(ini.number(section, "xscreen"), 800);
        }
        int overlays = 0, switches = 0, puzzles = 0;
        for (const std::string &section : ini.order) {
            if (section.rfind("overlay", 0) == 0) {
                // The increment counts the sections and sets the expected number at once: overlay1
                // followed by overlay3 fails, as overlay2 was due.
                EXPECT_EQ(section, "overlay" + std::to_string(++overlays)) << "sections in order";
                EXPECT_TRUE(types.count(ini.get(section, "type"))) << section;
                long x0 = ini.number(section, "xsrctopleft"), y0 = ini.number(section, "ysrctopleft");
                long x1 = ini.number(section, "xsrcbottomright"), y1 = ini.number(section, "ysrcbottomright");
                // The source rectangle must have some width and height and lie within 512 by 512,
                // with 511 the largest coordinate.
                EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 > x0 && y1 > y0 && x1 < 512 && y1 < 512) << section;
                // An overlay need not belong to a switch; only a positive number is held to the
                // limit of 5.
                if (ini.number(section, "switch") > 0) {
                    EXPECT_LE(ini.number(section, "switch"), 5);
                }
            } else if (section.rfind("switch", 0) == 0) {
                EXPECT_EQ(section, "switch" + std::to_string(++switches));
                // Both branches of a switch must name tags of this level's own path file, and two
                // different ones.
                EXPECT_TRUE(tags.count(ini.get(section, "main"))) << section;
                EXPECT_TRUE(tags.count(ini.get(section, "alt"))) << section;
                EXPECT_NE(ini.get(section, "main"), ini.get(section, "alt"));
                // The default is the word main or alt, not a tag.
                std::string start = ini.get(section, "default");
                EXPECT_TRUE(start == "main" || start == "alt");
            } else if (section.rfind("puzzle", 0) == 0) {
                EXPECT_EQ(section, "puzzle" + std::to_string(++puzzles));
                long columns = ini.number(section, "columns"), rows = ini.number(section, "rows"), group = ini.number(section, "group");
                EXPECT_TRUE(columns >= 1 && columns <= 10 && rows >= 1 && rows <= 10) << section;
                EXPECT_TRUE(group >= 0 && group <= 9);
                for (long r = 1; r <= rows; r++) {
                    // A row may be left out and then counts as full: with 3 columns it reads as
                    // "111". A row that is written must have one digit per column, each 0 or 1.
                    std::string row = ini.get(section, "matrix" + std::to_string(r), std::string(size_t(columns), '1'));
                    EXPECT_EQ(row.size(), size_t(columns));
                    EXPECT_EQ(row.find_first_not_of("01"), std::string::npos);
                }
            }
        }
        // The most sections of each kind a level may have. The counters are final only after the
        // loop.
        EXPECT_LE(overlays, 30);
        EXPECT_LE(switches, 5);
        EXPECT_LE(puzzles, 10);
        // A switch needs a second path to lead to, so such a level has exactly two.
        if (switches > 0) {
            EXPECT_EQ(paths.size(), 2u);
        }
    }
}

// Looks each level up in the written table and compares the outcome with the generator's entry,
// with the defaults applied where no range covers the level.
TEST(LevelFiles, TableTextGivesTheListByTheGamesRules) {
    IniText ini = readIniText(makeLevelTableIni());
    for (const LevelEntry &e : levelTable()) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        EXPECT_EQ(ini.number("leveltable", "level" + std::to_string(e.level)), e.file);
        bool ok = true;
        // Any value other than 0 means mirrored; a level outside all ranges gives 0 and so is not.
        EXPECT_EQ(tableValue(ini, "mirror", "mirror", e.level, ok) != 0, e.mirror);
        EXPECT_TRUE(ok);
        long colors = tableValue(ini, "difficulty", "colors", e.level, ok);
        // 0 is what the lookup gives when no range matches, and it stands for 4 colors here. Speed
        // and puzzle hits fall back to 1 in the same way.
        EXPECT_EQ(colors ? colors : 4, e.colors);
        long speed = tableValue(ini, "difficulty", "speed", e.level, ok);
        EXPECT_EQ(speed > 0 ? speed : 1, e.speed);
        EXPECT_EQ(tableValue(ini, "difficulty", "tutorial", e.level, ok) != 0, e.tutorial);
        long hits = tableValue(ini, "puzzle", "hits", e.level, ok);
        EXPECT_EQ(hits ? hits : 1, e.puzzleHits);
        // This one has no fallback: 0 is itself the expected period for a level outside the
        // ranges.
        EXPECT_EQ(tableValue(ini, "puzzle", "podopenclose", e.level, ok), e.podPeriod);
        EXPECT_TRUE(ok);
    }
    // The table must have no value for level 112.
    EXPECT_FALSE(ini.has("leveltable") && ini.get("leveltable", "level112") != "");
}

TEST(LevelFiles, OutputIsTheSameOnEveryRun) {
    // Two runs in one process must agree in the order of the files as well as in their bytes,
    // since they are compared by index.
    std::vector<OutputFile> a = makeLevelFiles(), b = makeLevelFiles();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(a[i].path, b[i].path);
        // Compared inside EXPECT_TRUE so that a failure prints the path and not two whole files.
        EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].path;
    }
    // 51 level files with their paths, the table, the menu and two launcher paths.
    EXPECT_EQ(a.size(), size_t(2 * 51 + 1 + 2 + 2));
}
