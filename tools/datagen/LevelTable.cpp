// Each world plays its four level files in turn, then the same four mirrored, then again the
// busiest ones, faster, and ends on its duel arena. The first world opens with the tutorial
// and plays file 51 (the tutorial's course without its puzzle) in place of file 1.

#include "LevelTable.h"

#include "WorldMap.h"

#include <cstdio>

namespace datagen {

namespace {

// Per world: the table's speed value of its first pass (the rest of the world runs one faster).
constexpr int kFirstSpeed[kWorldCount] = {1, 1, 2, 2, 3, 3, 4, 5, 6, 7};

int colorsOf(int world) { return world < 4 ? 4 : world < 7 ? 5 : 6; }
int hitsOf(int world) { return world >= 8 ? 2 : 1; }
int podPeriodOf(int world) { return world == 8 ? 6000 : world == 9 ? 4500 : 0; }

std::vector<LevelEntry> buildTable() {
    std::vector<LevelEntry> table;
    for (int w = 0; w < kWorldCount; w++) {
        const int levels = worldPaths()[size_t(w)].levels;
        const int single = levels - 1;
        std::vector<int> files;
        for (int k = 1; k <= 4; k++) files.push_back(4 * w + k);
        if (w == 0) files[0] = 51;
        // Play order within the world: pass 1, pass 2 mirrored, pass 3 the last files again.
        std::vector<std::pair<int, bool>> order;
        if (w == 0) order.push_back({1, false});
        for (size_t k = 0; k < 4; k++) order.push_back({files[(w == 0 ? k + 1 : k) % 4], false});
        for (size_t k = 0; k < 4; k++) order.push_back({files[(w == 0 ? k + 1 : k) % 4], true});
        for (int k = 4 - (single - int(order.size())); int(order.size()) < single; k++) order.push_back({files[size_t(k)], false});
        const int firstPass = w == 0 ? 5 : 4;
        for (size_t i = 0; i < order.size(); i++) {
            LevelEntry e;
            e.level = int(table.size()) + 1;
            e.world = w;
            e.file = order[i].first;
            e.mirror = order[i].second;
            e.colors = colorsOf(w);
            e.speed = kFirstSpeed[w] + (int(i) < firstPass ? 0 : 1);
            e.tutorial = e.level == 1;
            e.puzzleHits = hitsOf(w);
            e.podPeriod = podPeriodOf(w);
            table.push_back(e);
        }
        LevelEntry arena;
        arena.level = int(table.size()) + 1;
        arena.world = w;
        arena.file = 41 + w;
        arena.arena = true;
        arena.colors = colorsOf(w);
        arena.speed = kFirstSpeed[w] + 1;
        arena.puzzleHits = hitsOf(w);
        arena.podPeriod = podPeriodOf(w);
        table.push_back(arena);
    }
    return table;
}

void writeFamily(std::string &out, const char *key, const std::vector<LevelRange> &ranges) {
    char line[96];
    int n = 1;
    for (const LevelRange &r : ranges) {
        std::snprintf(line, sizeof line, "%s%d=%d,%d,%d\n", key, n++, r.first, r.last, r.value);
        out += line;
    }
}

} // namespace

const std::vector<LevelEntry> &levelTable() {
    static const std::vector<LevelEntry> table = buildTable();
    return table;
}

std::vector<LevelRange> levelRanges(int (*value)(const LevelEntry &), int fallback) {
    std::vector<LevelRange> ranges;
    for (const LevelEntry &e : levelTable()) {
        int v = value(e);
        if (v == fallback) continue;
        if (!ranges.empty() && ranges.back().value == v && ranges.back().last == e.level - 1)
            ranges.back().last = e.level;
        else
            ranges.push_back({e.level, e.level, v});
    }
    return ranges;
}

std::string makeLevelTableIni() {
    std::string out = "[leveltable]\n";
    char line[64];
    for (const LevelEntry &e : levelTable()) {
        std::snprintf(line, sizeof line, "level%d=%d\n", e.level, e.file);
        out += line;
    }
    out += "\n[mirror]\n";
    writeFamily(out, "mirror", levelRanges([](const LevelEntry &e) { return e.mirror ? 1 : 0; }, 0));
    out += "\n[difficulty]\n";
    writeFamily(out, "colors", levelRanges([](const LevelEntry &e) { return e.colors; }, 4));
    writeFamily(out, "speed", levelRanges([](const LevelEntry &e) { return e.speed; }, 1));
    writeFamily(out, "tutorial", levelRanges([](const LevelEntry &e) { return e.tutorial ? 1 : 0; }, 0));
    out += "\n[puzzle]\n";
    writeFamily(out, "hits", levelRanges([](const LevelEntry &e) { return e.puzzleHits; }, 1));
    writeFamily(out, "podopenclose", levelRanges([](const LevelEntry &e) { return e.podPeriod; }, 0));
    return out;
}

} // namespace datagen
