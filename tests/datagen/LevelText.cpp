// The path reader follows the file format exactly: an optional "*V2,n" first, "*P,#tag"
// path headers, M, C and S lines (c and s relative) with the comma right after the letter.

#include "LevelText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace datagentest {

// The current point lives across lines and across path headers, so a path that starts without an M
// line begins where the previous one ended. Success leaves error untouched, so the caller passes
// it in empty.
std::vector<ReadPath> readPathText(const std::string &text, std::string &error) {
    std::vector<ReadPath> paths;
    std::istringstream in(text);
    std::string line;
    PathPoint at;
    // With no version header one path is expected.
    int announced = 1, number = 0;
    bool content = false;
    while (std::getline(in, line)) {
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const char *l = line.c_str() + start;
        // Returns a copy of the paths, so each caller can leave the reader in one statement.
        auto fail = [&](const char *why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return paths;
        };
        if (l[0] == '*') {
            int version = 0;
            unsigned tag = 0;
            // The version is accepted on the first physical line only; anywhere later it falls
            // through to the star-line failure.
            if (number == 1 && std::sscanf(l, "*V%d,%d", &version, &announced) == 2) {
                if (version != 2 || announced < 1 || announced > 2) return fail("bad header");
            } else if (std::sscanf(l, "*P,#%x", &tag) == 1) {
                // A header right after another only replaces the tag, since no content came
                // between them.
                if (paths.empty() || content) paths.push_back({});
                paths.back().tag = tag;
                content = false;
            } else {
                return fail("a star line that is no path header");
            }
            continue;
        }
        // Drawing lines before any header go into a path with tag 0.
        if (paths.empty()) paths.push_back({});
        content = true;
        float v[6] = {};
        int layer = 0;
        char letter = l[0];
        bool relative = letter == 'c' || letter == 's';
        // Moves the current point without making a segment; the layer is read but dropped.
        if (letter == 'M' && std::sscanf(l, "M, %d , %f , %f", &layer, &v[0], &v[1]) == 3) {
            at = {v[0], v[1]};
            continue;
        }
        ReadSegment s;
        s.p[0] = at;
        if ((letter == 'C' || letter == 'c') &&
            std::sscanf(l + 1, ", %d , %f , %f , %f , %f , %f , %f", &layer, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 7) {
            // All three points are offset from the segment's start, not from each other: at (100,
            // 50), "c" with 10,0 20,5 30,10 gives (110, 50), (120, 55), (130, 60).
            double ox = relative ? at.x : 0, oy = relative ? at.y : 0;
            s.p[1] = {v[0] + ox, v[1] + oy};
            s.p[2] = {v[2] + ox, v[3] + oy};
            s.p[3] = {v[4] + ox, v[5] + oy};
        } else if ((letter == 'S' || letter == 's') && std::sscanf(l + 1, ", %d , %f , %f , %f , %f", &layer, &v[0], &v[1], &v[2], &v[3]) == 5) {
            double ox = relative ? at.x : 0, oy = relative ? at.y : 0;
            // The one control point of an S line serves as both inner points of the cubic.
            s.p[1] = s.p[2] = {v[0] + ox, v[1] + oy};
            s.p[3] = {v[2] + ox, v[3] + oy};
        } else {
            return fail("a line that does not parse");
        }
        s.layer = layer;
        paths.back().segments.push_back(s);
        at = s.p[3];
    }
    // Empty text fails here too: one path announced, none held.
    if (int(paths.size()) != announced) error = "the header announces " + std::to_string(announced) + " paths, the file holds " + std::to_string(paths.size());
    return paths;
}

// Where a key is repeated in a section, the first one wins.
std::string IniText::get(const std::string &section, const std::string &key, const std::string &fallback) const {
    auto s = sections.find(section);
    if (s == sections.end()) return fallback;
    for (const auto &[k, v] : s->second)
        if (k == key) return v;
    return fallback;
}

long IniText::number(const std::string &section, const std::string &key, long fallback) const {
    // The control character marks a missing key, so a key with an empty value gives 0 and not the
    // fallback.
    std::string v = get(section, key, "\x01");
    return v == "\x01" ? fallback : std::atol(v.c_str());
}

// Keys before any header land in a section with an empty name, which order does not list. A
// repeated header adds to the same section but is listed twice.
IniText readIniText(const std::string &text) {
    IniText ini;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // The bare lookup creates the section, so has() finds it even without keys.
            ini.sections[section];
            ini.order.push_back(section);
            continue;
        }
        size_t eq = line.find('=');
        // Splits at the first "=", so a value may hold more of them; spaces are kept.
        if (eq != std::string::npos) ini.sections[section].push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    return ini;
}

PathPoint readSegmentPoint(const ReadSegment &s, double t) {
    double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * s.p[0].x + b * s.p[1].x + c * s.p[2].x + d * s.p[3].x, a * s.p[0].y + b * s.p[1].y + c * s.p[2].y + d * s.p[3].y};
}

// Sums 200 chords per segment, so the result never exceeds the true length.
double readPathLength(const ReadPath &path) {
    double total = 0;
    for (const ReadSegment &s : path.segments) {
        PathPoint last = s.p[0];
        for (int i = 1; i <= 200; i++) {
            PathPoint p = readSegmentPoint(s, i / 200.0);
            total += std::sqrt((p.x - last.x) * (p.x - last.x) + (p.y - last.y) * (p.y - last.y));
            last = p;
        }
    }
    return total;
}

} // namespace datagentest
