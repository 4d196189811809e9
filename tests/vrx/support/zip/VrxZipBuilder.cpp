// The archive writer of the tests: local headers and bytes, then the central directory, then
// the end record and the comment.

#include "VrxZipBuilder.h"

namespace {

// Chained calls collect entries in the builder, and build walks that list twice, noting in the
// first pass where each local header starts and writing that offset into the matching central
// header in the second. All numbers go through the two append helpers, low byte first. A test can
// then take an offset from the returned ZipLayout and overwrite a field of the finished bytes with
// put16 or put32.
void append16(std::string &szBytes, uint16_t nValue) {
    szBytes += static_cast<char>(nValue & 0xFF);
    szBytes += static_cast<char>(nValue >> 8);
}

// The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, which begin with
// "PK".
void append32(std::string &szBytes, uint32_t nValue) {
    append16(szBytes, static_cast<uint16_t>(nValue & 0xFFFF));
    append16(szBytes, static_cast<uint16_t>(nValue >> 16));
}

} // namespace

namespace vrxtest {

// Names are not compared, so adding one twice gives two entries, in the order of the calls.
ZipBuilder &ZipBuilder::add(const std::string &szName, const std::string &szBytes, uint16_t nMethod,
                            const std::string &szExtra) {
    _entries.push_back(Entry{szName, szBytes, szExtra, nMethod});
    return *this;
}

ZipBuilder &ZipBuilder::addFolder(const std::string &szName) {
    // "maps" becomes "maps/", "maps/" stays as it is and an empty name becomes "/"; the empty test
    // must come first, since back() needs a character.
    return add(szName.empty() || szName.back() != '/' ? szName + "/" : szName, std::string());
}

ZipBuilder &ZipBuilder::setComment(const std::string &szComment) {
    _szComment = szComment;
    return *this;
}

std::string ZipBuilder::build(ZipLayout *lpLayout) const {
    ZipLayout layout;
    std::string szZip;
    for (const Entry &entry : _entries) {
        // Taken before the signature is appended, so the offset points at the record's first byte.
        layout.localHeaders.push_back(szZip.size());
        append32(szZip, 0x04034b50);
        append16(szZip, 20);            // version needed
        append16(szZip, 0);             // flags
        append16(szZip, entry.nMethod); // method
        append32(szZip, 0);             // time and date
        append32(szZip, 0);             // checksum (not read)
        // Compressed and uncompressed size are the same number whatever nMethod says, because the
        // bytes go in unchanged.
        append32(szZip, static_cast<uint32_t>(entry.szBytes.size()));
        append32(szZip, static_cast<uint32_t>(entry.szBytes.size()));
        append16(szZip, static_cast<uint16_t>(entry.szName.size()));
        append16(szZip, static_cast<uint16_t>(entry.szExtra.size()));
        szZip += entry.szName + entry.szExtra + entry.szBytes;
    }
    layout.nDirectory = szZip.size();
    for (size_t i = 0; i < _entries.size(); i++) {
        const Entry &entry = _entries[i];
        layout.centralHeaders.push_back(szZip.size());
        append32(szZip, 0x02014b50);
        append16(szZip, 20); // version made by
        append16(szZip, 20); // version needed
        append16(szZip, 0);  // flags
        append16(szZip, entry.nMethod);
        append32(szZip, 0); // time and date
        append32(szZip, 0); // checksum
        append32(szZip, static_cast<uint32_t>(entry.szBytes.size()));
        append32(szZip, static_cast<uint32_t>(entry.szBytes.size()));
        append16(szZip, static_cast<uint16_t>(entry.szName.size()));
        append16(szZip, static_cast<uint16_t>(entry.szExtra.size()));
        append16(szZip, 0); // comment
        append16(szZip, 0); // disk
        append16(szZip, 0); // internal attributes
        append32(szZip, 0); // external attributes
        // Relies on the first pass having filled localHeaders in the same order as _entries.
        append32(szZip, static_cast<uint32_t>(layout.localHeaders[i]));
        szZip += entry.szName + entry.szExtra;
    }
    // One stored entry "a" with the bytes "xyz" takes 30 + 1 + 3 = 34 bytes, so nDirectory is 34;
    // its central header takes 46 + 1, so nEnd is 81. With no entries both are 0.
    layout.nEnd = szZip.size();
    append32(szZip, 0x06054b50);
    append16(szZip, 0); // this disk
    append16(szZip, 0); // the directory's disk
    append16(szZip, static_cast<uint16_t>(_entries.size()));
    append16(szZip, static_cast<uint16_t>(_entries.size()));
    append32(szZip, static_cast<uint32_t>(layout.nEnd - layout.nDirectory));
    append32(szZip, static_cast<uint32_t>(layout.nDirectory));
    append16(szZip, static_cast<uint16_t>(_szComment.size()));
    szZip += _szComment;
    if (lpLayout)
        *lpLayout = layout;
    return szZip;
}

// Replaces bytes without changing the length, so the layout's other offsets stay right. Both bytes
// must already exist, as the index is not checked.
void put16(std::string &szBytes, size_t nOffset, uint16_t nValue) {
    szBytes[nOffset] = static_cast<char>(nValue & 0xFF);
    szBytes[nOffset + 1] = static_cast<char>(nValue >> 8);
}

// For example, nEnd + 16 is where the end record keeps the directory's offset.
void put32(std::string &szBytes, size_t nOffset, uint32_t nValue) {
    put16(szBytes, nOffset, static_cast<uint16_t>(nValue & 0xFFFF));
    put16(szBytes, nOffset + 2, static_cast<uint16_t>(nValue >> 16));
}

} // namespace vrxtest
