#pragma once
// Readers of the level texts for the data-set tests: a strict path-file reader (version
// header, tags, M/C/S lines) and an ini reader that keeps sections and keys in order.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datagentest {

struct PathPoint {
    double x = 0, y = 0;
};

struct ReadSegment {
    int layer = 0;
    PathPoint p[4];
};

struct ReadPath {
    uint32_t tag = 0;
    std::vector<ReadSegment> segments;
};

/** Reads a path file; on a bad line, error says which (and the paths read so far stay). */
std::vector<ReadPath> readPathText(const std::string &text, std::string &error);

/** An ini file: section name to its keys and values (keys in file order). */
struct IniText {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
    std::vector<std::string> order; // section names in file order

    bool has(const std::string &section) const { return sections.count(section) != 0; }
    /** The value, or the fallback when the section or key is missing. */
    std::string get(const std::string &section, const std::string &key, const std::string &fallback = "") const;
    long number(const std::string &section, const std::string &key, long fallback = 0) const;
};

IniText readIniText(const std::string &text);

/** The arc length of a read path (fine chord sum). */
double readPathLength(const ReadPath &path);
/** A point of a segment at t. */
PathPoint readSegmentPoint(const ReadSegment &s, double t);

} // namespace datagentest
