#pragma once
// A music file decoded piece by piece into 16-bit interleaved samples for the music player's
// stream: MP3 (KMp3Decoder) or Ogg Vorbis (KOggDecoder), chosen by the file's first bytes.

#include <cstdint>
#include <memory>
#include <string>

class KMusicDecoder {
public:
    virtual ~KMusicDecoder() = default;

    /** Opens a file and reads its format; false with a log line when it cannot be played. */
    virtual bool open(const char *lpszPath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual int32_t getChannels() const = 0;
    virtual int32_t getFrequency() const = 0;
    /** Decodes up to nFrames frames into lpDest (nFrames x channels samples); returns the frames
     *  written, 0 at the end of the file, on a decoding error or when the format changes. */
    virtual int32_t read(int16_t *lpDest, int32_t nFrames) = 0;
    /** Back to the first sample; false when the file cannot be rewound. */
    virtual bool rewind() = 0;
    /** The open file's title, artist and album tags, as UTF-8; empty where there is none. */
    virtual void getTags(std::string &szTitle, std::string &szArtist, std::string &szAlbum) = 0;

    /** The decoder for a file: Ogg Vorbis when it starts with "OggS", else MP3. */
    static std::unique_ptr<KMusicDecoder> forFile(const char *lpszPath);
};
