#pragma once
// Path tests read ".fpt" files from the registry fixture's data folder, with the error box's
// exit turned into an exception, and count the assertions in the log.

#include "GBezier.h"
#include "GGameFixture.h"

#include <memory>
#include <string>

namespace pathtest {

class PathFixture : public ggametest::GGameFixture {
protected:
    void SetUp() override {
        GGameFixture::SetUp();
        takeAssertions();
    }
    /** Reads the file into the track; the error box's text when the game was ended, "" when
     *  the file was accepted. */
    std::string readPath(const std::string &szName) {
        return ggametest::abortTextOf([&] { _track.read(szName.c_str()); });
    }
    /** Writes data/config/test.fpt and reads it. */
    std::string load(const std::string &szText) {
        writeData("data/config/test.fpt", szText);
        return readPath("test.fpt");
    }
    /** Assertions reported since the last call. */
    int32_t takeAssertions();

    int32_t _nAssertionsSeen = 0;

    std::unique_ptr<GBezier> _lpTrack = std::make_unique<GBezier>();
    GBezier &_track = *_lpTrack;
};

/** A segment from its four control points. */
GSegment segment(GPoint p0, GPoint p1, GPoint p2, GPoint p3, int32_t nLayer = 0);

} // namespace pathtest
