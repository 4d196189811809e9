#pragma once
// A test bundle folder with a package mounted in the resource registry, and a builder of raw
// package bytes for the cases the packer refuses to write.

#include "GPKPack.h"
#include "GVRXFormat.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace orvtest {

/** Bytes of 'size' length that differ from entry to entry and from position to position. */
std::string patternBytes(size_t nSize, uint8_t nSeed);

/** Names a parameterised case after its lpszWhat text, made into an identifier. */
struct CaseName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T> &param) const {
        std::string szName;
        for (const char *p = param.param.lpszWhat; *p; p++)
            szName += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return szName;
    }
};

/** One file for a package: its name and its bytes. */
struct PackFile {
    std::string szName;
    std::string szData;
};

class PackageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Writes the files under src/ and packs them into the bundle's data_ipad.gpk. */
    void pack(int32_t nVersion, const std::vector<PackFile> &files);
    /** Registers the game's package kind (a fresh registry) and mounts the package file. */
    int32_t mount(const std::string &szPackage);
    int32_t mountDefault() { return mount(packagePath()); }
    std::string packagePath() const { return _dir.file("data_ipad.gpk"); }

    TempDir _dir;
};

/** Builds package bytes by hand: header, masked blocks with any size text, raw data. */
class RawPackage {
public:
    explicit RawPackage(uint8_t nVersionByte) {
        _bytes.assign(GVRXFormat::kHeaderSize, 0);
        memcpy(_bytes.data(), "vrx", 3);
        _bytes[3] = nVersionByte;
    }
    void setFirstData(uint32_t nOffset) {
        GVRXFormat::writeLE32(_bytes.data() + 4, nOffset);
        GVRXFormat::maskOffset(_bytes.data() + 4);
    }
    void addBlock(const std::string &szName, const std::string &szSizeField) {
        uint8_t block[GVRXFormat::kBlockSize] = {};
        memcpy(block, szName.data(), std::min(szName.size(), GVRXFormat::kNameSize));
        memcpy(block + GVRXFormat::kSizeFieldOffset, szSizeField.data(),
               std::min(szSizeField.size(), GVRXFormat::kSizeFieldLength));
        GVRXFormat::maskBlock(block);
        _bytes.insert(_bytes.end(), block, block + sizeof(block));
    }
    void addEndBlock() { addBlock("", ""); }
    void addBytes(const std::string &szData) { _bytes.insert(_bytes.end(), szData.begin(), szData.end()); }
    void padTo(size_t nSize) { _bytes.resize(std::max(nSize, _bytes.size()), 0); }
    const std::vector<uint8_t> &bytes() const { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
};

} // namespace orvtest
