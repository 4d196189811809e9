#pragma once
// What KSysiPhone's player's-own-music calls need on the desktop: a player of one song file at a
// time (the sound module installs its own, on the engine's music player), and a song picker
// that lists the music folder's songs and hands back those chosen (the game installs one drawn
// with its own widgets). Without both, the song picker is unavailable. Main thread only.

#include "KMusicFolder.h"
#include "KObjectBase.h"

#include <cstdint>
#include <string>
#include <vector>

/** A song's title, artist and album as its file tags give them; empty where there is none. */
struct KSongTags {
    std::string szTitle;
    std::string szArtist;
    std::string szAlbum;
};

class KSongPlayerBackend : public KObjectBase {
public:
    /** Whether songs can be heard at all (a sound device exists). */
    virtual bool isAvailable() = 0;
    /** Opens a song file, stopping what played; false when it cannot be played. */
    virtual bool open(const char *lpszPath) = 0;
    /** Starts the open song, or resumes it after pause; false when nothing can play. */
    virtual bool play() = 0;
    virtual void pause() = 0;
    /** Stops and goes back to the song's start. */
    virtual void stop() = 0;
    /** The open song was played to its end. */
    virtual bool hasEnded() = 0;
    /** 0 to 1. */
    virtual void setVolume(float fVolume) = 0;
    virtual float getVolume() = 0;
    /** The open song's tags. */
    virtual KSongTags getTags() = 0;
};

class KSongPickerView : public KObjectBase {
public:
    /** Shows the songs of the folder (possibly none) under the prompt, waits for the player's
     *  choice and returns the chosen indexes of lpSongs in lpChosen; false when the player
     *  closed the picker without choosing. */
    virtual bool pickSongs(const char *lpszPrompt, const std::string &szFolder, const std::vector<KSongFile> &songs,
                           std::vector<int32_t> &chosen) = 0;
};
