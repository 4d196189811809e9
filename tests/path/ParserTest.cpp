// The path file parser: accepted files by table, refused files by table, and what a refused
// file leaves behind.

#include "PathFixture.h"

#include <string>
#include <vector>

using pathtest::PathFixture;

namespace {

// One expected segment: its path and its index there, its layer, and its start, two handles and
// end in that order.
struct SegmentCheck {
    int32_t nPath, nSegment, nLayer;
    GPoint p[4];
};

// The segments and tags lists need two entries even for a file of one path, because the test reads
// both path slots.
struct AcceptCase {
    const char *lpszName;
    std::string szText;
    int32_t nPaths;
    std::vector<int32_t> segments;
    std::vector<uint32_t> tags;
    std::vector<SegmentCheck> checks;
};

// A headerless file of nCount segments. Lower-case c counts its points from the segment's start,
// so each segment ends 3 further right: the second runs from x 3 to 6, and 100 of them end at x
// 300.
std::string straightSegments(int32_t nCount) {
    std::string szText = "M, 0, 0, 0\n";
    for (int32_t i = 0; i < nCount; i++)
        szText += "c, 0, 1, 0, 2, 0, 3, 0\n";
    return szText;
}

} // namespace

TEST_F(PathFixture, AcceptedFilesByTable) {
    // The first number after a letter is the layer. S gives a single handle, which serves as both:
    // from (5, 100), "S,3,10,100,20,100" has its two handles at (10, 100) and its end at (20,
    // 100). Lower-case s does the same with offsets: from (130, 50), "5,5,10,10" becomes (135, 55)
    // twice and (140, 60).
    const std::vector<AcceptCase> cases = {
        {"headerless, one path",
         "M, 0, 0, 0\nC, 1, 10, 0, 20, 0, 30, 0\n",
         1,
         {1, 0},
         {0, 0},
         {{0, 0, 1, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}}}},
        {"header and two tagged paths, S copies its handle",
         "*V2,2\n*P,#ff0000\nM,0,0,0\nC,0,10,0,20,0,30,0\n*P,#00ff80\nM,2,5,100\nS,3,10,100,20,100\n",
         2,
         {1, 1},
         {0xff0000, 0x00ff80},
         {{1, 0, 3, {{5, 100}, {10, 100}, {10, 100}, {20, 100}}}}},
        {"relative c and s from the current point",
         "M,0,0,50\nC,0,30,50,60,50,100,50\nc,0,10,0,20,0,30,0\ns,7,5,5,10,10\n",
         1,
         {3, 0},
         {0, 0},
         {{0, 1, 0, {{100, 50}, {110, 50}, {120, 50}, {130, 50}}},
          {0, 2, 7, {{130, 50}, {135, 55}, {135, 55}, {140, 60}}}}},
        {"CR and CRLF line ends, blanks around commas and after the letter",
         "\r\n\t M , 0 , 1.5 , 2\r\r\nC\t, 0,3,4 ,5,6,7,8\r\n   \t\n",
         1,
         {1, 0},
         {0, 0},
         {{0, 0, 0, {{1.5, 2}, {3, 4}, {5, 6}, {7, 8}}}}},
        {"a second header before any content only retags, a bad tag is 0",
         "*V2,2\n*P,#123\n*P,#abc\nM,0,0,0\nC,0,1,0,2,0,3,0\n*P,zz\nC,0,4,0,5,0,6,0\n",
         2,
         {1, 1},
         {0xabc, 0},
         {}},
        {"an announced path without content stays empty",
         "*V2,2\nM,0,0,0\nC,0,1,0,2,0,3,0\n",
         2,
         {1, 0},
         {0, 0},
         {}},
        {"a moved current point starts the next segment",
         "M,0,0,0\nC,0,1,0,2,0,3,0\nM,0,50,60\nC,0,51,60,52,60,53,60\n",
         1,
         {2, 0},
         {0, 0},
         {{0, 1, 0, {{50, 60}, {51, 60}, {52, 60}, {53, 60}}}}},
        {"100 segments fit", straightSegments(100), 1, {100, 0}, {0, 0}, {}},
    };
    for (const AcceptCase &c : cases) {
        SCOPED_TRACE(c.lpszName);
        // All cases load into the same track, so a file of one path also has to clear the second
        // path that the case before it filled.
        ASSERT_EQ(load(c.szText), "");
        EXPECT_EQ(_track._nPaths, c.nPaths);
        for (int32_t p = 0; p < 2; p++) {
            EXPECT_EQ(_track._nSegments[p], c.segments[p]) << "path " << p;
            EXPECT_EQ(_track._nTag[p], c.tags[p]) << "path " << p;
            EXPECT_EQ(_track._bReversed[p], 0);
        }
        for (const SegmentCheck &check : c.checks) {
            const GSegment &s = _track._segment[check.nPath][check.nSegment];
            EXPECT_EQ(s._nSegLayer, check.nLayer);
            for (int32_t i = 0; i < 4; i++) {
                EXPECT_DOUBLE_EQ(s._p[i].x, check.p[i].x) << "segment " << check.nSegment << " point " << i;
                EXPECT_DOUBLE_EQ(s._p[i].y, check.p[i].y) << "segment " << check.nSegment << " point " << i;
            }
        }
        EXPECT_EQ(takeAssertions(), 0);
    }
}

TEST_F(PathFixture, NumbersAreReadInSinglePrecision) {
    ASSERT_EQ(load("M, 0, 0.1, 0\nC, 0, 1, 0, 2, 0, 3, 0\n"), "");
    // 0.1f widened to double differs slightly from the double 0.1, so a parser that read in double
    // precision would fail this exact comparison.
    EXPECT_EQ(double(_track._segment[0][0]._p[0].x), static_cast<double>(0.1f));
}

TEST_F(PathFixture, BadContentEndsTheGameNamingTheFile) {
    // All rows expect the same message, which does not tell the reasons apart, so a row is only of
    // use if it breaks a single rule. Some turn on the size of a number: 1e39 is beyond the
    // largest float, about 3.4e38, and becomes infinite; the relative point lands at 90000 + 20000
    // = 110000; and 99999999999 is over the 32-bit limit of 2147483647.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"format version 3", "*V3,1\nM,0,0,0\n"},
        {"no paths announced", "*V2,0\nM,0,0,0\n"},
        {"three paths announced", "*V2,3\nM,0,0,0\n"},
        {"unreadable header", "*V2\nM,0,0,0\n"},
        {"a header that is not first", "M,0,0,0\n*V2,1\n"},
        {"a star line that is no path header", "*X,#ff\nM,0,0,0\n"},
        {"more paths than announced", "*P,#1\nM,0,0,0\nC,0,1,0,2,0,3,0\n*P,#2\nM,0,0,0\n"},
        {"more paths than the header announced", "*V2,1\n*P,#1\nM,0,0,0\n*P,#2\nM,0,0,0\n"},
        {"too few numbers", "M,0,0,0\nC, 0, 1, 2, 3\n"},
        {"no comma after the letter", "M,0,0,0\nC 0, 1, 2, 3, 4, 5, 6\n"},
        {"unknown command", "M,0,0,0\nL, 0, 1, 2\n"},
        {"not a number", "M,0,0,0\nC, 0, nan, 0, 1, 1, 2, 2\n"},
        {"infinite", "M,0,0,0\nC, 0, 1e39, 0, 1, 1, 2, 2\n"},
        {"far off any screen", "M,0,0,0\nC, 0, 1, 0, 2, 0, 200000, 0\n"},
        {"relative point carried off the range", "M,0,90000,0\nc, 0, 1, 0, 2, 0, 20000, 0\n"},
        {"layer beyond 32 bits", "M, 99999999999, 0, 0\n"},
        {"101 segments", straightSegments(101)},
    };
    for (const auto &[lpszName, szText] : cases) {
        SCOPED_TRACE(lpszName);
        EXPECT_EQ(load(szText), "A game file is damaged:\ntest.fpt");
    }
}

// An empty file is reported like an absent one, not as a damaged one.
TEST_F(PathFixture, MissingOrEmptyFileEndsTheGameWithFileError) {
    EXPECT_EQ(readPath("absent.fpt"), "A game file is missing or cannot be read:\nabsent.fpt");
    EXPECT_EQ(load(""), "A game file is missing or cannot be read:\ntest.fpt");
}

TEST_F(PathFixture, RefusedFileLeavesTheTrackUntouched) {
    ASSERT_EQ(load("*V2,2\n*P,#ff\nM,0,0,0\nC,0,1,0,2,0,3,0\n*P,#ee\nC,0,4,0,5,0,6,0\n"), "");
    // Its header and first 100 segments are acceptable and the fault comes only with segment 101,
    // so a parser that wrote into the track as it read would already have changed it.
    ASSERT_NE(load("*V2,1\n" + straightSegments(150)), "");
    // These are the first file's values; the refused one announced a single path and would have
    // filled path 0 with far more than one segment.
    EXPECT_EQ(_track._nPaths, 2);
    EXPECT_EQ(_track._nSegments[0], 1);
    EXPECT_EQ(_track._nSegments[1], 1);
    EXPECT_EQ(_track._nTag[1], 0xeeu);
}

TEST_F(PathFixture, ReadingClearsOffsetsMirrorAndReversal) {
    // Values other than zero are put in first, so the zeros expected below can only come from the
    // reading.
    _track._fOffsetX = 5;
    _track._fOffsetY = 6;
    _track._fMirrorX = 800;
    _track._bReversed[0] = 1;
    ASSERT_EQ(load("M,0,0,0\nC,0,10,0,20,0,30,0\n"), "");
    EXPECT_EQ(double(_track._fOffsetX), 0);
    EXPECT_EQ(double(_track._fOffsetY), 0);
    EXPECT_EQ(double(_track._fMirrorX), 0);
    EXPECT_EQ(_track._bReversed[0], 0);
    // The handles at 10 and 20 lie on the straight line from 0 to 30, so the curve is exactly as
    // long as the distance between its ends.
    EXPECT_NEAR(_track.getTotalLength(0), 30, 0.0005);
}
