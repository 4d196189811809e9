// Damaged and crafted archives: every offset, length and count that points outside the file or
// outside its directory makes the reader refuse the archive whole, without reading a byte past
// it. The archives are walked in arrays of exactly their size, so the address sanitizer sees any
// read past the end.

#include "ZipLoaderVM.h"

#include "SoundTestKit.h"
#include "VrxZipBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using vrxtest::put16;
using vrxtest::put32;
using vrxtest::ZipBuilder;
using vrxtest::ZipLayout;

/** A valid archive of two entries (one with an extra field) and where its records lie. */
std::string validArchive(ZipLayout &layout) {
    return ZipBuilder().add("first.txt", "first bytes").add("second.txt", "second", 0, "EXTRA!").build(&layout);
}

std::unique_ptr<ZipLoaderVM> hostileReaderOf(const std::string &szZip) {
    return ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "hostile.zip");
}

/** Touches every byte of every entry the reader hands out. */
size_t touchAll(const ZipLoaderVM &zip) {
    size_t nSum = 0;
    for (const std::string &szName : zip.fileNames()) {
        vrxZipData data = zip.fileAddress(szName);
        for (size_t i = 0; i < data.getSize(); i++)
            nSum += data.getBytes()[i];
    }
    return nSum;
}

TEST(ZipHostile, TheValidArchiveReadsWhole) {
    ZipLayout layout;
    auto lpZip = hostileReaderOf(validArchive(layout));
    ASSERT_TRUE(lpZip);
    EXPECT_EQ(lpZip->fileNames(), (std::vector<std::string>{"first.txt", "second.txt"}));
}

TEST(ZipHostile, AnyFieldPointingOutsideRefusesTheArchive) {
    struct Case {
        const char *lpszName;
        std::function<void(std::string &, const ZipLayout &)> damage;
        const char *lpszWhy; // in the log line
    };
    const Case cases[] = {
        {"directory offset past the end", [](std::string &z, const ZipLayout &l) { put32(z, l.nEnd + 16, 0xFFFFFFF0u); },
         "its directory lies outside the file"},
        {"directory offset inside the end record",
         [](std::string &z, const ZipLayout &l) { put32(z, l.nEnd + 16, static_cast<uint32_t>(l.nEnd + 4)); },
         "its directory lies outside the file"},
        {"directory size past the end record",
         [](std::string &z, const ZipLayout &l) { put32(z, l.nEnd + 12, static_cast<uint32_t>(l.nEnd - l.nDirectory + 1)); },
         "its directory lies outside the file"},
        {"directory size wraps", [](std::string &z, const ZipLayout &l) { put32(z, l.nEnd + 12, 0xFFFFFFFFu); },
         "its directory lies outside the file"},
        {"more entries than the directory holds", [](std::string &z, const ZipLayout &l) { put16(z, l.nEnd + 10, 3); },
         "its directory is too small for 3 entries"},
        {"a huge entry count", [](std::string &z, const ZipLayout &l) { put16(z, l.nEnd + 10, 0xFFFF); },
         "its directory is too small for 65535 entries"},
        {"name length past the directory",
         [](std::string &z, const ZipLayout &l) { put16(z, l.centralHeaders[1] + 28, 0xFFFF); },
         "entry 1's name, extra field or comment runs past its directory"},
        {"extra length past the directory",
         [](std::string &z, const ZipLayout &l) { put16(z, l.centralHeaders[1] + 30, 7); },
         "entry 1's name, extra field or comment runs past its directory"},
        {"comment length past the directory",
         [](std::string &z, const ZipLayout &l) { put16(z, l.centralHeaders[0] + 32, 200); },
         "entry 0's name, extra field or comment runs past its directory"},
        {"a comment swallowing the next header's start",
         [](std::string &z, const ZipLayout &l) { put16(z, l.centralHeaders[0] + 32, 10); },
         "entry 1 has no directory header"},
        {"second header broken", [](std::string &z, const ZipLayout &l) { z[l.centralHeaders[1]] = 'Q'; },
         "entry 1 has no directory header"},
        {"local header offset past the end",
         [](std::string &z, const ZipLayout &l) { put32(z, l.centralHeaders[0] + 42, 0xFFFFFFFFu); },
         "entry 0's local header lies outside the file"},
        {"local header cut by the file's end",
         [](std::string &z, const ZipLayout &l) { put32(z, l.centralHeaders[0] + 42, static_cast<uint32_t>(z.size() - 29)); },
         "entry 0's local header lies outside the file"},
        {"local header offset at no local header",
         [](std::string &z, const ZipLayout &l) { put32(z, l.centralHeaders[1] + 42, static_cast<uint32_t>(l.nDirectory)); },
         "entry 1 has no local header at its offset"},
        {"local name length past the end",
         [](std::string &z, const ZipLayout &l) { put16(z, l.localHeaders[1] + 26, 0xFFFF); },
         "entry 1's bytes run past the end of the file"},
        {"local extra length past the end",
         [](std::string &z, const ZipLayout &l) { put16(z, l.localHeaders[0] + 28, 0xFFFF); },
         "entry 0's bytes run past the end of the file"},
        {"size one byte past the end",
         [](std::string &z, const ZipLayout &l) {
             put32(z, l.localHeaders[1] + 18, static_cast<uint32_t>(z.size() - (l.localHeaders[1] + 30 + 10 + 6) + 1));
         },
         "entry 1's bytes run past the end of the file"},
        {"size of 4 GB", [](std::string &z, const ZipLayout &l) { put32(z, l.localHeaders[0] + 18, 0xFFFFFFFFu); },
         "entry 0's bytes run past the end of the file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        ZipLayout layout;
        std::string szZip = validArchive(layout);
        c.damage(szZip, layout);
        soundtest::LogCapture log;
        auto lpZip = hostileReaderOf(szZip);
        ASSERT_TRUE(lpZip);
        touchAll(*lpZip);
        EXPECT_TRUE(lpZip->fileNames().empty());
        EXPECT_FALSE(lpZip->fileAddress("first.txt"));
        EXPECT_EQ(lpZip->getEntryCount(), 0u);
        EXPECT_EQ(log.count(std::string("zip 'hostile.zip' refused: ") + c.lpszWhy), 1);
    }
}

TEST(ZipHostile, TheLastByteOfTheFileIsTheLastByteAnEntryMayHave) {
    // An entry whose bytes end exactly at the file's end (no directory after it is needed for
    // the check) is read; one byte more is refused above.
    ZipLayout layout;
    std::string szZip = validArchive(layout);
    const size_t nData = layout.localHeaders[1] + 30 + 10 + 6;
    put32(szZip, layout.localHeaders[1] + 18, static_cast<uint32_t>(szZip.size() - nData));
    auto lpZip = hostileReaderOf(szZip);
    ASSERT_TRUE(lpZip);
    EXPECT_EQ(lpZip->fileAddress("second.txt").getSize(), szZip.size() - nData);
    EXPECT_GT(touchAll(*lpZip), 0u);
}

TEST(ZipHostile, EveryCutOfAnArchiveIsReadInsideItsBytes) {
    // Each prefix (a download cut short) and each suffix (a file whose start was lost): an end
    // record at the very end is needed, and then its directory must lie inside what is left.
    ZipLayout layout;
    const std::string szZip = validArchive(layout);
    for (size_t nLength = 0; nLength < szZip.size(); nLength++) {
        for (const std::string &szCut : {szZip.substr(0, nLength), szZip.substr(szZip.size() - nLength)}) {
            auto lpZip = hostileReaderOf(szCut);
            ASSERT_TRUE(lpZip);
            EXPECT_TRUE(lpZip->fileNames().empty()) << nLength << " bytes";
            touchAll(*lpZip);
        }
    }
}

TEST(ZipHostile, ATruncatedEndRecordIsNoEndRecord) {
    ZipLayout layout;
    std::string szZip = validArchive(layout);
    szZip.pop_back(); // the comment length's last byte
    soundtest::LogCapture log;
    auto lpZip = hostileReaderOf(szZip);
    ASSERT_TRUE(lpZip);
    EXPECT_TRUE(lpZip->fileNames().empty());
    EXPECT_EQ(log.count("zip 'hostile.zip' has no end record at its end"), 1);
}

} // namespace
