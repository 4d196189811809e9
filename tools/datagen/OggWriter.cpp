// libvorbisenc in variable-bit-rate mode. A fixed stream serial and no time-dependent
// comments keep the bytes the same from run to run.

#include "OggWriter.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

namespace datagen {
namespace {

// Turns samples into a complete Ogg stream in memory. encodeOggVorbis sends the headers first,
// then passes the audio from analysis blocks to packets to pages, and appendPage copies each page
// out before the next libogg call can reuse its memory. The library objects are cleared in reverse
// order of set-up, since the later ones refer to the earlier.
void appendPage(std::vector<uint8_t> &out, const ogg_page &page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> encodeOggVorbis(const Samples &mono, int serial, float quality) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "orvalune-datagen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing, unlike pageout, emits pages that are not yet full, so the first audio packet
    // starts on a fresh page, as Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

    const size_t chunk = 4096;
    size_t pos = 0;
    bool ended = false;
    while (!ended) {
        // Becomes 0 once pos reaches the end, and at once for empty input; pos never passes the
        // size, so the subtraction can't wrap.
        size_t n = std::min(chunk, mono.size() - pos);
        if (n > 0) {
            float **buffer = vorbis_analysis_buffer(&vd, int(n));
            std::copy(mono.begin() + long(pos), mono.begin() + long(pos + n), buffer[0]);
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        } else {
            // Zero samples marks the end of input, which lets libvorbis release its last blocks
            // and flag the final packet.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // Yields a page only when enough data has gathered or the stream ends, so packets
                // may wait in os across chunks.
                while (ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // If no page carried the end flag after the input ran out, write what is left and stop, or
        // the loop would never finish.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);
            ended = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace datagen
