// Reading zip entries past minizip: stored entries straight into the caller's array, encrypted
// entries decrypted, inflated and checked against their CRC here.

#include "KResourceArchiveZip.h"

#include "KQRN.h"
#include "KResourceArchiveZipFormat.h"
#include "KZipCrypto.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <new>

using namespace KZipFormat;

namespace {

/** Inflates a raw deflate stream into exactly nSize bytes. */
bool inflateExactly(const unsigned char *lpPacked, uint32_t nPacked, unsigned char *lpData, uint32_t nSize) {
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = const_cast<unsigned char *>(lpPacked);
    stream.avail_in = nPacked;
    stream.next_out = lpData;
    stream.avail_out = nSize;
    int nResult = inflate(&stream, Z_FINISH);
    bool bWhole = nResult == Z_STREAM_END && stream.total_out == nSize;
    inflateEnd(&stream);
    return bWhole;
}

bool crcMatches(const unz_file_info &info, const unsigned char *lpData, uint32_t nSize) {
    return crc32(0, lpData, nSize) == info.crc;
}

} // namespace

bool KResourceArchiveZip::readPacked(const KResourceArchiveZipEntry *lpEntry, unsigned char *lpPacked,
                                     uint32_t nPacked) {
    uint64_t nDataPos = unzGetCurrentFileZStreamPos64(_zipHandle);
    if (!_lpStream || nDataPos > INT32_MAX || nDataPos + nPacked > _nArchiveSize ||
        nPacked > lpEntry->_fileInfo.compressed_size)
        return false;
    return _lpStream->seek(K_RES_BEGIN, static_cast<int32_t>(nDataPos)) == K_RES_OK &&
           _lpStream->read(lpPacked, nPacked) == K_RES_OK;
}

bool KResourceArchiveZip::readStoredEntry(const KResourceArchiveZipEntry *lpEntry, unsigned char *lpData) {
    // Stored data goes straight into the caller's array. Its CRC is not checked: a second pass
    // over a large entry costs more than the read itself, and the archive layer never checked
    // stored entries.
    return readPacked(lpEntry, lpData, static_cast<uint32_t>(lpEntry->_fileInfo.uncompressed_size));
}

bool KResourceArchiveZip::readEncryptedEntry(const KResourceArchiveZipEntry *lpEntry, unsigned char *lpData) {
    const unz_file_info &info = lpEntry->_fileInfo;
    uint32_t nSize = static_cast<uint32_t>(info.uncompressed_size);
    // The size was checked against the archive's length before anything was allocated.
    uint32_t nPacked = static_cast<uint32_t>(info.compressed_size);
    if (nPacked < KZipCrypto::kHeaderSize)
        return false;
    std::unique_ptr<unsigned char[]> lpPacked(new (std::nothrow) unsigned char[nPacked]);
    if (!lpPacked || !readPacked(lpEntry, lpPacked.get(), nPacked))
        return false;

    KZipCrypto crypto(_szPassword);
    crypto.decrypt(lpPacked.get(), nPacked);
    // The header's last byte repeats the CRC's top byte (or the time's, with a data descriptor).
    unsigned char nCheck = (info.flag & kFlagDataDescriptor) ? static_cast<unsigned char>(info.dosDate >> 8)
                                                              : static_cast<unsigned char>(info.crc >> 24);
    if (lpPacked[KZipCrypto::kHeaderSize - 1] != nCheck) {
        KQRN::logMessage("Resource: archive '%s': wrong password for entry '%s'", _szArchiveName, lpEntry->_szName);
        return false;
    }

    const unsigned char *lpBody = lpPacked.get() + KZipCrypto::kHeaderSize;
    uint32_t nBody = nPacked - static_cast<uint32_t>(KZipCrypto::kHeaderSize);
    bool bUnpacked = false;
    if (info.compression_method == kMethodStored) {
        bUnpacked = nBody == nSize;
        if (bUnpacked)
            memcpy(lpData, lpBody, nSize);
    } else if (info.compression_method == kMethodDeflated) {
        bUnpacked = inflateExactly(lpBody, nBody, lpData, nSize);
    }
    return bUnpacked && crcMatches(info, lpData, nSize);
}
