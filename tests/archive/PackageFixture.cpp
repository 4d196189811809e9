// The package test bundle: source files, packing and mounting in a fresh resource registry.

#include "PackageFixture.h"

#include "GResourceArchiveManagerVRX.h"
#include "KMiscTools.h"
#include "KResource.h"

namespace orvtest {

// Packs files into a package in a temporary game folder and mounts it in the resource registry. A
// test packs first and mounts after, with SetUp having pointed the game folder at the temporary
// one. Filler bytes come from a formula: with seed 1, position 0 gives 7 and position 256 gives 8,
// since the i >> 8 term breaks the repeat every 256 bytes.
std::string patternBytes(size_t nSize, uint8_t nSeed) {
    std::string szData(nSize, 0);
    for (size_t i = 0; i < nSize; i++)
        szData[i] = static_cast<char>((i * 31 + nSeed * 7 + (i >> 8)) & 0xFF);
    return szData;
}

void PackageFixture::SetUp() {
    KMiscTools::setGameFolder(_dir.path().c_str());
    KResource::cleanup();
    KResource::initialize();
}

void PackageFixture::TearDown() { KResource::cleanup(); }

void PackageFixture::pack(int32_t nVersion, const std::vector<PackFile> &files) {
    std::vector<GPKPack::Source> sources;
    int n = 0;
    for (const PackFile &file : files) {
        const std::string szPath = _dir.file("src/" + std::to_string(n++));
        ASSERT_TRUE(writeFile(szPath, file.szData));
        sources.push_back({file.szName, szPath});
    }
    std::string szError;
    ASSERT_TRUE(GPKPack::writePackage(packagePath(), nVersion, sources, szError)) << szError;
}

int32_t PackageFixture::mount(const std::string &szPackage) {
    // Starting the registry afresh on each mount keeps an earlier package from answering for this
    // one.
    KResource::cleanup();
    KResource::initialize();
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    return KResource::addArchive(szPackage.c_str(), 0, nullptr);
}

} // namespace orvtest
