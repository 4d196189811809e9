#pragma once
// Where the level's music goes: the game's music player, or a test's recorder installed in
// GLevel::_lpMusicSink.

#include "GResourceTables.h"

#include <cstdint>

class GLevelMusicSink {
public:
    virtual ~GLevelMusicSink() = default;
    virtual void play(GMusicId nId) = 0;
    virtual void stop(GMusicId nId) = 0;
    /** 0 to 100. */
    virtual void setFadingVolume(GMusicId nId, int32_t nVolume) = 0;
    virtual bool isPlaying(GMusicId nId) = 0;
};
