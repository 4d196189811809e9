// The package's data reader gives the same bytes from its memory mapping and, where a stream
// cannot be mapped, through the locked stream; both stop at the end of the package.

#include "GVRXDataReader.h"
#include "GVRXFormat.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace orvtest;

namespace {

// Runs one table of reads on a 100-byte package through a mapped file and through a memory stream,
// so both paths must deliver the same counts and bytes. The content is masked first and readAt()
// gets the same mask, which must give the plain bytes back. The last test has two threads read
// through one unmapped reader. The tests own the FILE, so each stream is declared before its
// reader and outlives it.
struct ReadCase {
    int64_t nOffset;
    size_t nCount;
    size_t nDelivered;
};

// The package ends at 100: 30 bytes asked for at 90 deliver 10, and a read at 100 or at -1
// delivers none.
const ReadCase g_reads[] = {{0, 100, 100}, {7, 70, 70}, {90, 30, 10}, {100, 5, 0}, {-1, 5, 0}, {3, 0, 0}};

void expectReads(GVRXDataReader &reader, const std::string &szPlain) {
    for (const ReadCase &c : g_reads) {
        SCOPED_TRACE(c.nOffset);
        // Four spare bytes keep out[nDelivered] inside the buffer even for a full read, and reveal
        // a write just past the delivered bytes.
        std::vector<uint8_t> out(c.nCount + 4, '#');
        EXPECT_EQ(reader.readAt(c.nOffset, out.data(), c.nCount, GVRXFormat::kDataMask), c.nDelivered);
        // substr() throws on a start beyond the end, which -1 would become as size_t; 100 is still
        // allowed and gives an empty string.
        EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(c.nDelivered)),
                  szPlain.substr(static_cast<size_t>(std::max<int64_t>(c.nOffset, 0)), c.nDelivered));
        EXPECT_EQ(out[c.nDelivered], '#');
    }
}

std::string plainBytes() {
    std::string szPlain(100, 0);
    // Multiplying by 7 makes all 100 values differ modulo 256, so a read from a wrong offset
    // shows.
    for (size_t i = 0; i < szPlain.size(); i++)
        szPlain[i] = static_cast<char>(i * 7 + 1);
    return szPlain;
}

std::string maskedBytes(const std::string &szPlain) {
    std::string szMasked = szPlain;
    GVRXFormat::maskData(reinterpret_cast<uint8_t *>(szMasked.data()), szMasked.size(), GVRXFormat::kDataMask);
    return szMasked;
}

TEST(DataReader, MappedFileAndUnmappableStreamReadAlike) {
    const std::string szPlain = plainBytes();
    std::string szMasked = maskedBytes(szPlain);

    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("p.gpk"), szMasked));
    std::unique_ptr<FILE, int (*)(FILE *)> lpFile(fopen(dir.file("p.gpk").c_str(), "rb"), fclose);
    ASSERT_NE(lpFile, nullptr);
    GVRXDataReader mapped;
    mapped.attach(lpFile.get(), 100);
    expectReads(mapped, szPlain);
    mapped.detach();

    // A memory stream has no file descriptor, so it cannot be mapped.
    std::unique_ptr<FILE, int (*)(FILE *)> lpStream(fmemopen(szMasked.data(), szMasked.size(), "rb"), fclose);
    ASSERT_NE(lpStream, nullptr);
    GVRXDataReader streamed;
    streamed.attach(lpStream.get(), 100);
    expectReads(streamed, szPlain);

    uint8_t byte = 0;
    streamed.detach();
    EXPECT_EQ(streamed.readAt(0, &byte, 1, 0), 0u);
}

TEST(DataReader, TwoThreadsShareTheLockedStream) {
    const std::string szPlain = plainBytes();
    std::string szMasked = maskedBytes(szPlain);
    std::unique_ptr<FILE, int (*)(FILE *)> lpStream(fmemopen(szMasked.data(), szMasked.size(), "rb"), fclose);
    ASSERT_NE(lpStream, nullptr);
    GVRXDataReader reader;
    reader.attach(lpStream.get(), 100);
    std::atomic<int> nWrong{0};
    auto readPart = [&](int64_t nOffset) {
        uint8_t out[40];
        for (int i = 0; i < 2000; i++) {
            if (reader.readAt(nOffset, out, sizeof(out), GVRXFormat::kDataMask) != sizeof(out) ||
                memcmp(out, szPlain.data() + nOffset, sizeof(out)) != 0)
                nWrong++;
        }
    };
    // The parts are bytes 0 to 39 and 60 to 99, so a stream position moved by the other thread
    // gives wrong bytes.
    std::thread first(readPart, 0), second(readPart, 60);
    first.join();
    second.join();
    EXPECT_EQ(nWrong.load(), 0);
}

} // namespace
