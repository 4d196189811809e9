#pragma once
// libjpeg source and destination managers over one block of memory, used by the JPEG codec.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

/** Reads the whole file from memory; when libjpeg wants more than the data holds it gets an
 *  end-of-image marker and a "Premature end of JPEG file" warning, so a cut file still decodes.
 *  The data is never written. */
void jpeg_memory_src(j_decompress_ptr cinfo, const unsigned char *lpData, uint32_t nSize);

/** Writes into a caller-owned buffer; a full buffer is a libjpeg error. */
void jpeg_memory_dest(j_compress_ptr cinfo, unsigned char *lpBuffer, uint32_t nSize);
/** The bytes written so far into the buffer of jpeg_memory_dest. */
uint32_t jpeg_memory_dest_used(j_compress_ptr cinfo);
