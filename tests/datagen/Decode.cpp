// Test-side decoders: vorbisfile over a memory buffer, mpg123 fed from memory, libjpeg header.

#include "Decode.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

namespace datagentest {
namespace {

// A read position over a buffer owned by the caller. It stores only a pointer, so the vector must
// outlive the reader, and pos stays at or below the vector's size.
struct MemReader {
    const std::vector<uint8_t> *bytes;
    size_t pos;
};

size_t memRead(void *dst, size_t size, size_t count, void *source) {
    auto *r = static_cast<MemReader *>(source);
    // Near the end the request is cut to what is left, and at the end it returns 0, which
    // vorbisfile takes as end of file.
    size_t want = size * count, left = r->bytes->size() - r->pos;
    size_t n = want < left ? want : left;
    std::memcpy(dst, r->bytes->data() + r->pos, n);
    r->pos += n;
    return size ? n / size : 0;
}

// mgr must stay the first member: jpegFail casts libjpeg's pointer to it back to the whole struct
// to reach jump.
struct JpegErr {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};
void jpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegErr *>(info->err)->jump, 1); }

} // namespace

Pcm decodeOgg(const std::vector<uint8_t> &bytes) {
    Pcm pcm;
    MemReader reader{&bytes, 0};
    // Without a seek callback vorbisfile treats the source as a forward-only stream, so memRead is
    // all it needs.
    ov_callbacks callbacks{memRead, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) return pcm;
    vorbis_info *info = ov_info(&vf, -1);
    int channels = info->channels;
    float **out;
    int section = 0;
    long n;
    // A result of 0 is the end of the stream, a negative one an error. n counts samples per
    // channel, so stereo adds 2 * n floats, left and right in turn.
    while ((n = ov_read_float(&vf, &out, 4096, &section)) > 0)
        for (long i = 0; i < n; i++)
            for (int c = 0; c < channels; c++) pcm.samples.push_back(out[c][i]);
    // info belongs to vf, so the rate is taken before ov_clear. After an error channels becomes 0,
    // though samples decoded up to then stay in the result.
    pcm.rate = int(info->rate);
    pcm.channels = n == 0 ? channels : 0;
    ov_clear(&vf);
    return pcm;
}

Pcm decodeMp3(const std::vector<uint8_t> &bytes) {
    Pcm pcm;
    mpg123_handle *h = mpg123_new(nullptr, nullptr);
    if (!h) return pcm;
    // FORCE_FLOAT is what makes the cast of the output buffer to float below valid.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
    mpg123_open_feed(h);
    mpg123_feed(h, bytes.data(), bytes.size());
    std::vector<unsigned char> buf(1 << 16);
    pcm.samples.reserve(bytes.size() * 6); // about 5.5 float samples per byte at 128 kbit/s stereo
    long rate = 0;
    int channels = 0, encoding = 0;
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(h, buf.data(), buf.size(), &done);
        // A new format is reported before its first samples, so this round has nothing to append.
        // If no format is ever found, channels stays 0.
        if (rc == MPG123_NEW_FORMAT) {
            mpg123_getformat(h, &rate, &channels, &encoding);
            continue;
        }
        const float *f = reinterpret_cast<const float *>(buf.data());
        // done is in bytes. The samples are added before rc is tested because the read that runs
        // out of input can still deliver some.
        pcm.samples.insert(pcm.samples.end(), f, f + done / sizeof(float));
        if (rc != MPG123_OK) break;
    }
    mpg123_delete(h);
    pcm.rate = int(rate);
    pcm.channels = channels;
    return pcm;
}

bool jpegSize(const std::vector<uint8_t> &bytes, int &width, int &height) {
    // Zeroed so that the failure branch can destroy it even when creation itself did not finish.
    jpeg_decompress_struct info{};
    JpegErr err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    // A libjpeg error in the calls below comes back here with 1. The jump has to be set before the
    // first of them.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    width = int(info.image_width);
    height = int(info.image_height);
    // A progressive or multi-scan file also gives false, but with width and height already filled
    // in.
    bool baseline = !jpeg_has_multiple_scans(&info) && !info.progressive_mode;
    jpeg_destroy_decompress(&info);
    return baseline;
}

// Sums in double to keep precision over long clips: {1, -1, 0, 0} gives sqrt(2 / 4), about 0.71.
// No samples give 0 rather than a division by zero.
double rms(const std::vector<float> &s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

} // namespace datagentest
