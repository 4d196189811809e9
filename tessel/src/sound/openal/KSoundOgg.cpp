// Ogg Vorbis samples: vorbisfile reads the image in memory through four callbacks that work on
// the sound's read position, and the whole sound is decoded into 16-bit samples at load time.

#include "KSound.h"

#include "KQRN.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace {

/** No sound effect comes near this; a hostile file that would decode to more is refused. */
constexpr size_t kMaxDecodedBytes = 64u * 1024u * 1024u;

} // namespace

/** The decoder's view of the sound's memory image. */
struct KSoundOggSource {
    // Works like fread and returns whole items only: with 10 bytes left and items of 4, it copies
    // 8 bytes and returns 2. Dividing what is left, rather than multiplying the request, keeps a
    // huge nCount from overflowing.
    static size_t read(void *lpDest, size_t nSize, size_t nCount, void *lpSource) {
        KSound *lpSound = static_cast<KSound *>(lpSource);
        if (!lpSound->_lpData || nSize == 0)
            return 0;
        // Cannot wrap below zero, because seek() and this function both keep the position within
        // the image size.
        size_t nLeft = lpSound->_nDataSize - lpSound->_nDataPos;
        size_t nWanted = nCount > nLeft / nSize ? nLeft / nSize : nCount;
        memcpy(lpDest, lpSound->_lpData + lpSound->_nDataPos, nWanted * nSize);
        lpSound->_nDataPos += static_cast<uint32_t>(nWanted * nSize);
        return nWanted;
    }

    // An offset outside the image is moved to its nearest end instead of failing. In a 1000-byte
    // image, SEEK_END with 0 gives position 1000, which tell() then reports as the length.
    static int seek(void *lpSource, ogg_int64_t nOffset, int nWhence) {
        KSound *lpSound = static_cast<KSound *>(lpSource);
        int64_t nBase = 0;
        if (nWhence == SEEK_CUR)
            nBase = lpSound->_nDataPos;
        else if (nWhence == SEEK_END)
            nBase = lpSound->_nDataSize;
        int64_t nPos = nBase + nOffset;
        if (nPos < 0)
            nPos = 0;
        if (nPos > lpSound->_nDataSize)
            nPos = lpSound->_nDataSize;
        lpSound->_nDataPos = static_cast<uint32_t>(nPos);
        return 0;
    }

    // Frees nothing, since the image belongs to the caller. It only forgets the image, after which
    // read() returns 0, and it may run more than once.
    static int close(void *lpSource) {
        KSound *lpSound = static_cast<KSound *>(lpSource);
        lpSound->_lpData = nullptr;
        lpSound->_nDataSize = 0;
        lpSound->_nDataPos = 0;
        return 0;
    }

    static long tell(void *lpSource) {
        return static_cast<long>(static_cast<KSound *>(lpSource)->_nDataPos);
    }
};

namespace {

// The order is fixed by ov_callbacks: read, seek, close, tell.
const ov_callbacks g_vorbisCallbacks = {KSoundOggSource::read, KSoundOggSource::seek, KSoundOggSource::close,
                                        KSoundOggSource::tell};

} // namespace

// openOgg() cleans up after its own failures, so closeOgg() is needed only once it has succeeded.
// On a decoding error pcm may hold part of the sound, to be ignored by the caller.
bool KSound::decodeOgg(const unsigned char *lpImage, uint32_t nSize, std::vector<unsigned char> &pcm) {
    if (!openOgg(lpImage, nSize))
        return false;
    bool bDecoded = readOgg(pcm);
    closeOgg();
    return bDecoded;
}

bool KSound::openOgg(const unsigned char *lpImage, uint32_t nSize) {
    _lpData = lpImage;
    _nDataSize = lpImage ? nSize : 0;
    _nDataPos = 0;
    memset(_lpVorbisFile, 0, sizeof(OggVorbis_File));
    if (!lpImage || ov_open_callbacks(this, _lpVorbisFile, nullptr, 0, g_vorbisCallbacks) < 0) {
        // vorbisfile does not call the close callback when opening fails, so the image pointer is
        // dropped here.
        KSoundOggSource::close(this);
        KQRN::logMessage("Sound: not an Ogg Vorbis image");
        return false;
    }
    vorbis_info *lpInfo = ov_info(_lpVorbisFile, -1);
    if (!lpInfo || lpInfo->channels < 1 || lpInfo->channels > 2 || lpInfo->rate <= 0) {
        KQRN::logMessage("Sound: Ogg Vorbis with %d channels at %ld Hz not supported", lpInfo ? lpInfo->channels : 0,
                         lpInfo ? lpInfo->rate : 0L);
        closeOgg();
        return false;
    }
    // readOgg() compares later links with these two fields, and loadSampleFromPtr() takes the
    // sample's format from them.
    _nFormat = lpInfo->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    _nFrequency = static_cast<int32_t>(lpInfo->rate);
    return true;
}

bool KSound::readOgg(std::vector<unsigned char> &pcm) {
    // Only a transfer buffer: its size, 32768 bytes unless initStream() changed it, does not
    // affect the result.
    std::vector<char> chunk(static_cast<size_t>(_nStreamBufferSize));
    int nLink = 0;
    for (;;) {
        long nRead = ov_read(_lpVorbisFile, chunk.data(), static_cast<int>(chunk.size()), 0, 2, 1, &nLink);
        if (nRead == 0)
            return true;
        // A gap in the data (OV_HOLE) is negative too, so it fails the whole load here.
        if (nRead < 0) {
            KQRN::logMessage("Sound: Ogg Vorbis decoding error %ld", nRead);
            return false;
        }
        // Later links of a chained file must match the first, or the samples would be misread.
        vorbis_info *lpInfo = ov_info(_lpVorbisFile, nLink);
        int32_t nChannels = _nFormat == AL_FORMAT_MONO16 ? 1 : 2;
        if (!lpInfo || lpInfo->channels != nChannels || lpInfo->rate != _nFrequency) {
            KQRN::logMessage("Sound: Ogg Vorbis stream changes its format; the rest is dropped");
            return true;
        }
        // Checked before the insert, so pcm never passes 67,108,864 bytes, about 380 seconds of
        // 16-bit stereo at 44100 Hz.
        if (pcm.size() + static_cast<size_t>(nRead) > kMaxDecodedBytes) {
            KQRN::logMessage("Sound: Ogg Vorbis sample too long");
            return false;
        }
        pcm.insert(pcm.end(), chunk.data(), chunk.data() + nRead);
    }
}

// ov_clear already calls the close callback if the decoder still has its source; the second call
// makes sure that no pointer to the caller's image remains.
void KSound::closeOgg() {
    ov_clear(_lpVorbisFile);
    KSoundOggSource::close(this);
}
