// RIFF/WAVE parsing for sound samples. Chunks are walked with 64-bit offsets so that no length
// can wrap, odd chunk lengths are followed by their pad byte as RIFF requires, a data chunk
// longer than the file is clipped to it, and the data chunk is converted once the format is
// known, whichever of the two comes first.

#include "KSoundWav.h"

#include "KQRN.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxFrequency = 384000;

uint16_t readLe16(const unsigned char *lpBytes) {
    return static_cast<uint16_t>(lpBytes[0] | (lpBytes[1] << 8));
}

uint32_t readLe32(const unsigned char *lpBytes) {
    return static_cast<uint32_t>(lpBytes[0]) | (static_cast<uint32_t>(lpBytes[1]) << 8) |
           (static_cast<uint32_t>(lpBytes[2]) << 16) | (static_cast<uint32_t>(lpBytes[3]) << 24);
}

struct WavFormat {
    uint16_t nChannels = 0;
    uint32_t nFrequency = 0;
    uint16_t nBits = 0;
};

bool readFormatChunk(const unsigned char *lpChunk, uint32_t nLength, WavFormat &format) {
    if (nLength < 16) {
        KQRN::logMessage("Sound: WAV format chunk too short (%u bytes)", nLength);
        return false;
    }
    uint16_t nTag = readLe16(lpChunk);
    format.nChannels = readLe16(lpChunk + 2);
    format.nFrequency = readLe32(lpChunk + 4);
    format.nBits = readLe16(lpChunk + 14);
    if (nTag != kWaveFormatPcm && nTag != kWaveFormatExtensible) {
        KQRN::logMessage("Sound: WAV format %u is not PCM", nTag);
        return false;
    }
    if (format.nChannels < 1 || format.nChannels > 2) {
        KQRN::logMessage("Sound: WAV with %u channels not supported", format.nChannels);
        return false;
    }
    if (format.nBits != 8 && format.nBits != 16 && format.nBits != 24) {
        KQRN::logMessage("Sound: WAV with %u bits per sample not supported", format.nBits);
        return false;
    }
    if (format.nFrequency == 0 || format.nFrequency > kMaxFrequency) {
        KQRN::logMessage("Sound: WAV sample rate %u out of range", format.nFrequency);
        return false;
    }
    return true;
}

struct Span {
    uint64_t nOffset;
    uint64_t nLength;
};

/** Appends the data spans as 8- or 16-bit frames; 24-bit samples keep their two high bytes. */
void convertData(const unsigned char *lpImage, const std::vector<Span> &spans, const WavFormat &format,
                 KSoundPcm &pcm) {
    uint32_t nInBytes = format.nBits / 8u;
    uint32_t nInFrame = nInBytes * format.nChannels;
    for (const Span &span : spans) {
        uint64_t nFrames = span.nLength / nInFrame; // a partial last frame is dropped
        const unsigned char *lpIn = lpImage + span.nOffset;
        if (format.nBits != 24) {
            pcm.data.insert(pcm.data.end(), lpIn, lpIn + nFrames * nInFrame);
            continue;
        }
        uint64_t nSamples = nFrames * format.nChannels;
        size_t nBase = pcm.data.size();
        pcm.data.resize(nBase + nSamples * 2);
        for (uint64_t i = 0; i < nSamples; i++) {
            pcm.data[nBase + i * 2] = lpIn[i * 3 + 1];
            pcm.data[nBase + i * 2 + 1] = lpIn[i * 3 + 2];
        }
    }
}

} // namespace

bool KSoundWav::readWav(const unsigned char *lpImage, uint32_t nSize, KSoundPcm &pcm) {
    pcm = KSoundPcm();
    if (!lpImage || nSize < 20 || memcmp(lpImage, "RIFF", 4) != 0 || memcmp(lpImage + 8, "WAVE", 4) != 0) {
        KQRN::logMessage("Sound: not a RIFF WAVE image");
        return false;
    }
    uint64_t nEnd = std::min<uint64_t>(static_cast<uint64_t>(readLe32(lpImage + 4)) + 8, nSize);
    if (nEnd < 20) {
        KQRN::logMessage("Sound: WAV image too short");
        return false;
    }

    WavFormat format;
    bool bFormatSeen = false;
    std::vector<Span> dataSpans;
    uint64_t nPos = 12;
    while (nEnd - nPos >= 8 && !(bFormatSeen && !dataSpans.empty())) {
        const unsigned char *lpHeader = lpImage + nPos;
        uint32_t nLength = readLe32(lpHeader + 4);
        uint64_t nBody = nPos + 8;
        bool bData = memcmp(lpHeader, "data", 4) == 0;
        if (nLength > nEnd - nBody) {
            if (!bData)
                break; // a trailing chunk that was cut off: nothing after it can be read
            // A recorder that streams leaves the sizes at their largest (0xFFFFFFFF), and a cut
            // file ends early: the samples are what the file holds.
            nLength = static_cast<uint32_t>(nEnd - nBody);
        }
        if (memcmp(lpHeader, "fmt ", 4) == 0) {
            if (!readFormatChunk(lpImage + nBody, nLength, format))
                return false;
            bFormatSeen = true;
        } else if (bData) {
            dataSpans.push_back({nBody, nLength});
        }
        nPos = nBody + nLength + (nLength & 1u);
        if (nPos > nEnd)
            break;
    }
    if (!bFormatSeen) {
        KQRN::logMessage("Sound: WAV without a format chunk");
        return false;
    }

    pcm.nChannels = format.nChannels;
    pcm.nBitsPerSample = format.nBits == 8 ? 8 : 16;
    pcm.nFrequency = static_cast<int32_t>(format.nFrequency);
    convertData(lpImage, dataSpans, format, pcm);
    return true;
}
