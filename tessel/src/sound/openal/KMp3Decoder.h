#pragma once
// An MP3 file decoded piece by piece with libmpg123 into 16-bit interleaved samples, for the
// music player's stream. Gapless decoding drops the encoder's delay and padding, so a track
// that is rewound at its end continues without a gap.

#include <cstdint>

struct mpg123_handle_struct;

class KMp3Decoder {
public:
    KMp3Decoder() = default;
    ~KMp3Decoder();
    KMp3Decoder(const KMp3Decoder &) = delete;
    KMp3Decoder &operator=(const KMp3Decoder &) = delete;

    /** Opens a file and reads its format; false with a log line when it is no MP3 we can play. */
    bool open(const char *lpszPath);
    void close();
    bool isOpen() const { return _lpHandle != nullptr; }
    int32_t getChannels() const { return _nChannels; }
    int32_t getFrequency() const { return _nFrequency; }

    /** Decodes up to nFrames frames into lpDest (nFrames x channels samples); returns the frames
     *  written, 0 at the end of the file, on a decoding error or when the format changes. */
    int32_t read(int16_t *lpDest, int32_t nFrames);
    /** Back to the first sample; false when the file cannot be rewound. */
    bool rewind();

private:
    mpg123_handle_struct *_lpHandle = nullptr;
    int32_t _nChannels = 0;
    int32_t _nFrequency = 0;
    bool _bEnded = false;
};
