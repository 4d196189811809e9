// The path file parser. Pass one reads and checks every line into a list of segments per path;
// pass two writes them into the track, so a refused file leaves the track as it was.

#include "GPathFile.h"

#include "GBezier.h"
#include "KDebug.h"
#include "KQRN.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Cuts the text into lines and turns them into segments with absolute coordinates. A LineScanner
// consumes one line from left to right; PathReader picks the command from its first character and
// carries the current point, the path number and the content flag on to the next line, so the
// order of lines matters. A reading error ends in refuse, which does not return, so parse reaches
// the track only with a complete PathText. It then sets counts, tags and segments and builds the
// length tables last.
constexpr int32_t kMaxPaths = GBezier::kMaxPaths;
constexpr int32_t kMaxSegments = GBezier::kMaxSegments;

/** Reads one line the way the file's formats are matched: literal characters must follow
 *  each other, numbers may be preceded by blanks. */
class LineScanner {
public:
    explicit LineScanner(const char *lpszLine) : _p(lpszLine) {}

    void skipBlanks() {
        while (*_p == ' ' || *_p == '\t')
            _p++;
    }
    // Steps forward only on a match, so callers can chain reads with && and stop at the first
    // mismatch.
    bool literal(char c) {
        if (*_p != c)
            return false;
        _p++;
        return true;
    }
    /** A blank-led comma, as ", " in the formats. */
    bool comma() {
        skipBlanks();
        return literal(',');
    }
    bool integer(int32_t &nValue) {
        skipBlanks();
        char *lpEnd = nullptr;
        // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
        // number.
        errno = 0;
        long nRead = strtol(_p, &lpEnd, 10);
        if (lpEnd == _p || errno == ERANGE || nRead < INT32_MIN || nRead > INT32_MAX)
            return false;
        _p = lpEnd;
        nValue = static_cast<int32_t>(nRead);
        return true;
    }
    bool number(double &fValue) {
        skipBlanks();
        char *lpEnd = nullptr;
        // Reading as float rounds before widening: 0.1 becomes about 0.1000000015. Words such as
        // nan and inf, and overflow to infinity, pass here and are refused by the range test in
        // readPoint.
        float fRead = strtof(_p, &lpEnd);
        if (lpEnd == _p)
            return false;
        _p = lpEnd;
        fValue = fRead;
        return true;
    }
    bool hex(uint32_t &nValue) {
        skipBlanks();
        // strtoul accepts a sign and would turn -1 into a huge value, so signs are refused first.
        if (*_p == '-' || *_p == '+')
            return false;
        char *lpEnd = nullptr;
        errno = 0;
        unsigned long nRead = strtoul(_p, &lpEnd, 16);
        if (lpEnd == _p || errno == ERANGE || nRead > UINT32_MAX)
            return false;
        _p = lpEnd;
        nValue = static_cast<uint32_t>(nRead);
        return true;
    }
    char next() { return *_p ? *_p++ : '\0'; }

private:
    const char *_p;
};

/** What pass one found: the announced path count and each path's tag and segments. */
struct PathText {
    int32_t nPaths = 1;
    uint32_t nTag[kMaxPaths] = {};
    std::vector<GSegment> segments[kMaxPaths];
};

class PathReader {
public:
    PathReader(const char *lpszName) : _lpszName(lpszName) {}

    PathText read(const char *lpszText) {
        bool bFirst = true;
        const char *p = lpszText;
        while (*p) {
            const char *lpEnd = p;
            while (*lpEnd && *lpEnd != '\n' && *lpEnd != '\r')
                lpEnd++;
            _nLine++;
            std::string szLine(p, lpEnd);
            p = *lpEnd ? lpEnd + 1 : lpEnd;
            LineScanner line(szLine.c_str());
            line.skipBlanks();
            // Empty lines, runs of line ends and lines of blanks carry nothing.
            if (szLine.find_first_not_of(" \t") == std::string::npos)
                continue;
            // The blank test above guarantees a position here; with npos, compare would throw.
            if (bFirst && szLine.compare(szLine.find_first_not_of(" \t"), 2, "*V") == 0)
                readHeader(line);
            else
                readCommand(line);
            bFirst = false;
        }
        return std::move(_text);
    }

private:
    [[noreturn]] void refuse(const char *lpszWhy) {
        KQRN::logMessage("Game: path file %s, line %d: %s", _lpszName, static_cast<int>(_nLine), lpszWhy);
        KDebug::abort(G_MSG_ERR_CONTENTS, _lpszName);
    }

    void readHeader(LineScanner &line) {
        int32_t nVersion = 0, nPaths = 0;
        if (!(line.literal('*') && line.literal('V') && line.integer(nVersion) && line.literal(',') &&
              line.integer(nPaths)))
            refuse("unreadable header");
        if (nVersion != 2)
            refuse("unknown format version");
        if (nPaths < 1 || nPaths > kMaxPaths)
            refuse("a track holds 1 or 2 paths");
        _text.nPaths = nPaths;
    }

    void readCommand(LineScanner &line) {
        char cCommand = line.next();
        if (cCommand == '*') {
            if (!line.literal('P'))
                refuse("a star line that is no path header");
            openPath(line);
            return;
        }
        line.skipBlanks();
        switch (cCommand) {
        case 'M':
            readMove(line);
            break;
        case 'C':
        case 'c':
        case 'S':
        case 's':
            readSegment(line, cCommand);
            break;
        default:
            refuse("unknown command");
        }
    }

    void openPath(LineScanner &line) {
        // A path header advances only past a path with content, so the first one stays on path 0
        // and two in a row just replace the tag. The current point is kept: a new path without a
        // move starts where the last one ended.
        if (_bContent) {
            _nPath++;
            _bContent = false;
            if (_nPath >= _text.nPaths)
                refuse("more paths than announced");
        }
        uint32_t nTag = 0;
        if (!(line.literal(',') && line.literal('#') && line.hex(nTag)))
            nTag = 0;
        _text.nTag[_nPath] = nTag;
    }

    /** ", x , y" as a point, relative to the current point when asked. */
    GPoint readPoint(LineScanner &line, bool bRelative) {
        GPoint point;
        if (!(line.comma() && line.number(point.x) && line.comma() && line.number(point.y)))
            refuse("unreadable line");
        // _current changes only after the whole segment, so its points are all relative to its
        // start: from (10, 20), offsets (1, 0), (2, 0), (3, 0) give (11, 20), (12, 20), (13, 20).
        if (bRelative) {
            point.x += _current.x;
            point.y += _current.y;
        }
        // Written as a negated <= because a comparison with NaN is false, so NaN is refused too.
        if (!(std::fabs(point.x) <= GPathFile::kMaxCoordinate && std::fabs(point.y) <= GPathFile::kMaxCoordinate))
            refuse("coordinate out of range");
        return point;
    }

    int32_t readLayer(LineScanner &line) {
        int32_t nLayer = 0;
        if (!(line.comma() && line.integer(nLayer)))
            refuse("unreadable line");
        return nLayer;
    }

    void readMove(LineScanner &line) {
        readLayer(line);
        _current = readPoint(line, false);
        // A move alone counts as content, so the next path header opens another path though this
        // one has no segments.
        _bContent = true;
    }

    void readSegment(LineScanner &line, char cCommand) {
        std::vector<GSegment> &segments = _text.segments[_nPath];
        if (static_cast<int32_t>(segments.size()) >= kMaxSegments)
            refuse("more than 100 segments in a path");
        bool bRelative = cCommand == 'c' || cCommand == 's';
        GSegment segment;
        segment._nSegLayer = readLayer(line);
        segment._p[0] = _current;
        if (cCommand == 'C' || cCommand == 'c') {
            segment._p[1] = readPoint(line, bRelative);
            segment._p[2] = readPoint(line, bRelative);
        } else {
            segment._p[2] = segment._p[1] = readPoint(line, bRelative);
        }
        segment._p[3] = readPoint(line, bRelative);
        segments.push_back(segment);
        _current = segment._p[3];
        _bContent = true;
    }

    const char *_lpszName;
    int32_t _nLine = 0;
    int32_t _nPath = 0;
    bool _bContent = false;
    GPoint _current;
    PathText _text;
};

} // namespace

namespace GPathFile {

void parse(const char *lpszText, const char *lpszName, GBezier &track) {
    PathText text = PathReader(lpszName).read(lpszText ? lpszText : "");

    track._fOffsetX = track._fOffsetY = track._fMirrorX = 0;
    track._nPaths = text.nPaths;
    for (int32_t p = 0; p < kMaxPaths; p++) {
        const std::vector<GSegment> &segments = text.segments[p];
        bool bUsed = p < text.nPaths;
        // Both slots are written even for a one-path file, so no count or tag of an earlier track
        // survives in path 1.
        track._nSegments[p] = bUsed ? static_cast<int32_t>(segments.size()) : 0;
        track._nTag[p] = bUsed ? text.nTag[p] : 0;
        track._bReversed[p] = 0;
        for (size_t s = 0; bUsed && s < segments.size(); s++)
            track._segment[p][s] = segments[s];
    }
    track.createArcLengthTables();
}

} // namespace GPathFile
