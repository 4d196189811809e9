// The memory source and destination managers of the JPEG codec. Each lives in libjpeg's
// permanent pool of its own (de)compressor, so nothing is shared between calls.

#include "KJpegMemory.h"

#include <jerror.h>

namespace {

// Lets libjpeg read from and write to a single memory block through its manager callbacks. The
// setup functions install the callbacks and remember the block; libjpeg then calls the init
// callback, which exposes the whole block at once, so a refill means the input has run out and a
// flush means the output is full. Both structs start with libjpeg's own struct, which is what
// makes the casts from cinfo->src and cinfo->dest valid. The blocks stay the caller's and must
// outlive the codec run.
struct KJpegMemorySource {
    jpeg_source_mgr pub;
    const JOCTET *lpData;
    uint32_t nSize;
    JOCTET eoi[2];
    bool bNoted; // the stderr note is written once per file, not once per refill
};

struct KJpegMemoryDest {
    jpeg_destination_mgr pub;
    JOCTET *lpBuffer;
    uint32_t nSize;
};

void initSource(j_decompress_ptr cinfo) {
    auto *src = reinterpret_cast<KJpegMemorySource *>(cinfo->src);
    src->pub.next_input_byte = src->lpData;
    src->pub.bytes_in_buffer = src->nSize;
}

boolean fillInputBuffer(j_decompress_ptr cinfo) {
    auto *src = reinterpret_cast<KJpegMemorySource *>(cinfo->src);
    if (!src->bNoted) {
        fputs("jmem_src: fill_input_buffer: should not be called.\n", stderr);
        src->bNoted = true;
    }
    WARNMS(cinfo, JWRN_JPEG_EOF);
    // The marker sits in the source struct, not on the stack, because libjpeg reads it after this
    // function has returned.
    src->eoi[0] = 0xFF;
    src->eoi[1] = JPEG_EOI;
    src->pub.next_input_byte = src->eoi;
    src->pub.bytes_in_buffer = 2;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long nBytes) {
    if (nBytes <= 0)
        return;
    jpeg_source_mgr *src = cinfo->src;
    // With 3 bytes left, a skip of 10 uses them up, refills with the 2-byte marker four times and
    // stops with 1 byte unread, so the pointer never leaves its buffer.
    while (static_cast<size_t>(nBytes) > src->bytes_in_buffer) {
        nBytes -= static_cast<long>(src->bytes_in_buffer);
        fillInputBuffer(cinfo);
    }
    src->next_input_byte += nBytes;
    src->bytes_in_buffer -= static_cast<size_t>(nBytes);
}

void termSource(j_decompress_ptr) {}

void initDestination(j_compress_ptr cinfo) {
    auto *dest = reinterpret_cast<KJpegMemoryDest *>(cinfo->dest);
    if (!dest->lpBuffer) {
        fputs("jmem_dest: init_destination: buffer not allocated\n", stderr);
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    dest->pub.next_output_byte = dest->lpBuffer;
    dest->pub.free_in_buffer = dest->nSize;
}

// libjpeg calls this when free_in_buffer reaches zero, so a file that exactly fills the buffer
// fails too. ERREXIT does not return; the return value only satisfies the signature.
boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    fputs("jmem_dest: empty_output_buffer: buffer should not ever be full\n", stderr);
    ERREXIT(cinfo, JERR_BUFFER_SIZE);
    return FALSE;
}

// Nothing needs flushing, since the bytes already lie in the caller's buffer.
void termDestination(j_compress_ptr) {}

} // namespace

void jpeg_memory_src(j_decompress_ptr cinfo, const unsigned char *lpData, uint32_t nSize) {
    // A second call on the same decompressor reuses the struct. A source already installed must
    // therefore be one of this type.
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr *>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(KJpegMemorySource)));
    }
    auto *src = reinterpret_cast<KJpegMemorySource *>(cinfo->src);
    src->pub.init_source = initSource;
    src->pub.fill_input_buffer = fillInputBuffer;
    src->pub.skip_input_data = skipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = termSource;
    src->pub.next_input_byte = nullptr;
    src->pub.bytes_in_buffer = 0;
    src->lpData = lpData;
    src->nSize = nSize;
    src->bNoted = false;
}

void jpeg_memory_dest(j_compress_ptr cinfo, unsigned char *lpBuffer, uint32_t nSize) {
    if (!lpBuffer) {
        fputs("jpeg_memory_dest: memory buffer needs to be allocated\n", stderr);
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr *>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(KJpegMemoryDest)));
    }
    auto *dest = reinterpret_cast<KJpegMemoryDest *>(cinfo->dest);
    dest->pub.init_destination = initDestination;
    dest->pub.empty_output_buffer = emptyOutputBuffer;
    dest->pub.term_destination = termDestination;
    dest->lpBuffer = lpBuffer;
    dest->nSize = nSize;
}

// Meaningful once compression has started, because initDestination sets free_in_buffer. A
// 1000-byte buffer with 400 free gives 600.
uint32_t jpeg_memory_dest_used(j_compress_ptr cinfo) {
    auto *dest = reinterpret_cast<KJpegMemoryDest *>(cinfo->dest);
    if (!dest)
        return 0;
    return dest->nSize - static_cast<uint32_t>(dest->pub.free_in_buffer);
}
