// Reads and seeks at and beyond the ends of a file inside a package: zeros before the start, a
// short read past the end, and never a byte written outside the caller's count.

#include "PackageFixture.h"

#include "GResourceArchiveVRX.h"
#include "KResource.h"

#include <climits>
#include <memory>

using namespace orvtest;

namespace {

const std::string kData = "ABCDEFGHIJKLMNOP"; // one 16-byte file

struct BoundsCase {
    const char *lpszWhat;
    KResourceWhence nWhence;
    int32_t nOffset;
    uint32_t nCount;
    KResourceResult nExpected;
    std::string szDelivered; // the first bytes of the buffer afterwards
    int32_t nPosition;
};

const BoundsCase g_boundsCases[] = {
    {"past the end", K_RES_BEGIN, 5, 20, K_RES_IOERROR, "FGHIJKLMNOP", 25},
    {"last four from the end", K_RES_END, -4, 4, K_RES_OK, "MNOP", 16},
    {"at the end", K_RES_END, 0, 1, K_RES_IOERROR, "", 17},
    {"before the start", K_RES_BEGIN, -3, 8, K_RES_OK, std::string(3, '\0') + "ABCDE", 5},
    {"far before the start", K_RES_BEGIN, -100, 8, K_RES_OK, std::string(8, '\0'), -92},
    {"over both ends", K_RES_BEGIN, -3, 30, K_RES_IOERROR, std::string(3, '\0') + kData, 27},
    {"far past the end", K_RES_BEGIN, 1000, 4, K_RES_IOERROR, "", 1004},
    {"nothing asked", K_RES_BEGIN, 3, 0, K_RES_OK, "", 3},
};

class ReadBounds : public PackageFixture, public ::testing::WithParamInterface<BoundsCase> {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        pack(2, {{"pad", "x"}, {"file", kData}, {"after", "must never show"}});
        ASSERT_EQ(_archive.openArchive(packagePath().c_str(), 0, nullptr), K_RES_OK);
        _lpFile.reset(_archive.openFile("file"));
        ASSERT_NE(_lpFile, nullptr);
    }

    GResourceArchiveVRX _archive;
    std::unique_ptr<KResourceFile> _lpFile;
};

TEST_P(ReadBounds, DeliversWhatLiesInsideTheFileOnly) {
    const BoundsCase &c = GetParam();
    ASSERT_EQ(_lpFile->seek(c.nWhence, c.nOffset), K_RES_OK);
    // Guard bytes behind the count catch any write past it.
    std::vector<char> buffer(c.nCount + 8, '#');
    EXPECT_EQ(_lpFile->read(buffer.data(), c.nCount), c.nExpected);
    EXPECT_EQ(std::string(buffer.data(), c.szDelivered.size()), c.szDelivered);
    for (size_t i = c.szDelivered.size(); i < buffer.size(); i++)
        ASSERT_EQ(buffer[i], '#') << "byte " << i << " written";
    int32_t nPosition = 0;
    EXPECT_EQ(_lpFile->tell(nPosition), K_RES_OK);
    EXPECT_EQ(nPosition, c.nPosition);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadBounds, ::testing::ValuesIn(g_boundsCases), CaseName());

using SeekLimits = ReadBounds;

TEST_F(SeekLimits, PositionsOutside32BitsAreRefusedAndLeaveThePosition) {
    ASSERT_EQ(_lpFile->seek(K_RES_BEGIN, 5), K_RES_OK);
    EXPECT_EQ(_lpFile->seek(K_RES_CURRENT, INT32_MAX), K_RES_IOERROR);
    EXPECT_EQ(_lpFile->seek(K_RES_END, INT32_MAX), K_RES_IOERROR);
    EXPECT_EQ(_lpFile->seek(7, 0), K_RES_IOERROR);
    int32_t nPosition = 0;
    _lpFile->tell(nPosition);
    EXPECT_EQ(nPosition, 5);

    // A read that would carry the position past the range stops it at the top.
    ASSERT_EQ(_lpFile->seek(K_RES_BEGIN, INT32_MAX - 2), K_RES_OK);
    char c;
    EXPECT_EQ(_lpFile->read(&c, 1), K_RES_IOERROR);
    EXPECT_EQ(_lpFile->read(&c, 1), K_RES_IOERROR);
    EXPECT_EQ(_lpFile->read(&c, 1), K_RES_IOERROR);
    _lpFile->tell(nPosition);
    EXPECT_EQ(nPosition, INT32_MAX);
}

} // namespace
