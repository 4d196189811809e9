#pragma once
// The game's registry: the objects every screen and widget reaches through static members.

class KBatch;

class GGame {
public:
    /** The one shared sprite batch; text glyphs and particles go through it. */
    inline static KBatch *_lpBatch = nullptr;
};
