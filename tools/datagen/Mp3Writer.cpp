// LAME with the info tag on: its first frame is a placeholder that lame_get_lametag_frame
// fills in once the stream is done (encoder delay and padding, for gapless playback).

#include "Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>

namespace datagen {

// Feeds the loop to one LAME encoder in chunks and gathers the bytes each call yields. After the
// last chunk it flushes what LAME still holds, then overwrites the start of the result with the
// finished info frame. Any failure gives an empty vector, so the caller gets a whole stream or
// nothing.
std::vector<uint8_t> encodeMp3(const StereoLoop &loop, int kbps) {
    std::vector<uint8_t> out;
    lame_global_flags *lame = lame_init();
    if (!lame) return out;
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    const size_t chunk = 8192;
    // LAME's worst case for one call, 1.25 bytes per sample plus 7200: 17440 bytes for 8192
    // samples.
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    bool ok = true;
    for (size_t pos = 0; pos < loop.size() && ok; pos += chunk) {
        int n = int(std::min(chunk, loop.size() - pos));
        int bytes = lame_encode_buffer_ieee_float(lame, loop.left.data() + pos, loop.right.data() + pos, n, buf.data(),
                                                  int(buf.size()));
        ok = bytes >= 0;
        if (ok) out.insert(out.end(), buf.begin(), buf.begin() + bytes);
    }
    int bytes = ok ? lame_encode_flush(lame, buf.data(), int(buf.size())) : -1;
    if (bytes >= 0) out.insert(out.end(), buf.begin(), buf.begin() + bytes);
    // Needs the encoder still open, and comes after the flush because the tag describes the whole
    // stream.
    size_t tag = bytes >= 0 ? lame_get_lametag_frame(lame, buf.data(), buf.size()) : 0;
    lame_close(lame);
    if (bytes < 0 || tag == 0 || tag > out.size()) return {};
    std::copy(buf.begin(), buf.begin() + long(tag), out.begin());
    return out;
}

} // namespace datagen
