// archive_read: reads every file of a 100 MiB game package through KResource and compares the
// throughput with reading the same bytes from loose files through KResource in the same run.
// The package's figure includes unmasking. Target: a ratio of at least 0.90.

#include "GPKPack.h"
#include "GResourceArchiveManagerVRX.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kTotalBytes = 100ull << 20;
constexpr double kTargetRatio = 0.90;
constexpr int kRounds = 5;

/** Sizes from 1 KiB to 4 MiB, spread evenly over the powers of two, until 100 MiB are reached. */
std::vector<uint32_t> makeSizes() {
    std::vector<uint32_t> sizes;
    uint64_t nTotal = 0;
    uint32_t nSeed = 12345;
    while (nTotal < kTotalBytes) {
        nSeed = nSeed * 1103515245u + 12345u;
        const int nShift = static_cast<int>((nSeed >> 16) % 13); // 2^10 .. 2^22
        uint32_t nSize = (1u << 10) << nShift;
        nSize += (nSeed >> 8) % (nSize / 2 + 1) - nSize / 4; // not all powers of two
        nSize = std::min<uint32_t>(std::max<uint32_t>(nSize, 1u << 10), 4u << 20);
        nSize = static_cast<uint32_t>(std::min<uint64_t>(nSize, kTotalBytes - nTotal + 1024));
        sizes.push_back(nSize);
        nTotal += nSize;
    }
    return sizes;
}

bool writeLoose(const std::string &szPath, uint32_t nSize, uint32_t nSeed) {
    std::vector<char> data(nSize);
    for (uint32_t i = 0; i < nSize; i++)
        data[i] = static_cast<char>((i * 2654435761u + nSeed) >> 24);
    fs::create_directories(fs::path(szPath).parent_path());
    std::ofstream out(szPath, std::ios::binary);
    out.write(data.data(), nSize);
    return static_cast<bool>(out);
}

/** Loads every name once through KResource; seconds taken, or a negative value on a failure. */
double loadAll(const std::vector<std::string> &names, uint64_t &nBytes) {
    nBytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string &szName : names) {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        if (!KResource::loadResource(szName.c_str(), lpData, nSize)) {
            fprintf(stderr, "archive_read: cannot load %s\n", szName.c_str());
            return -1;
        }
        nBytes += nSize;
        delete[] lpData;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("archive_read-" + std::to_string(getpid()));
    const std::vector<uint32_t> sizes = makeSizes();
    std::vector<GPKPack::Source> sources;
    std::vector<std::string> looseNames, packedNames;
    for (size_t i = 0; i < sizes.size(); i++) {
        const std::string szName = "data/bench/" + std::to_string(i) + ".bin";
        const std::string szPath = (root / "loose" / szName).string();
        if (!writeLoose(szPath, sizes[i], static_cast<uint32_t>(i))) {
            fprintf(stderr, "archive_read: cannot write %s\n", szPath.c_str());
            return 1;
        }
        sources.push_back({szName, szPath});
        looseNames.push_back(szPath);
        packedNames.push_back(szName);
    }
    fs::create_directories(root / "bundle");
    const std::string szPackage = (root / "bundle" / "data_ipad.gpk").string();
    std::string szError;
    if (!GPKPack::writePackage(szPackage, 3, sources, szError)) {
        fprintf(stderr, "archive_read: %s\n", szError.c_str());
        return 1;
    }

    KMiscTools::setGameFolder((root / "bundle").string().c_str());
    KResource::initialize();
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    if (KResource::addArchive(szPackage.c_str(), 0, nullptr) != K_RES_OK) {
        fprintf(stderr, "archive_read: cannot mount %s\n", szPackage.c_str());
        return 1;
    }

    // Rounds alternate so that both sides see the same cache state; the best round counts.
    double fBestLoose = 1e30, fBestPacked = 1e30;
    uint64_t nLooseBytes = 0, nPackedBytes = 0;
    for (int nRound = 0; nRound < kRounds; nRound++) {
        const double fLoose = loadAll(looseNames, nLooseBytes);
        const double fPacked = loadAll(packedNames, nPackedBytes);
        if (fLoose < 0 || fPacked < 0 || nLooseBytes != nPackedBytes)
            return 1;
        fBestLoose = std::min(fBestLoose, fLoose);
        fBestPacked = std::min(fBestPacked, fPacked);
    }
    KResource::cleanup();
    std::error_code ec;
    fs::remove_all(root, ec);

    const double fMiB = static_cast<double>(nPackedBytes) / (1 << 20);
    const double fRatio = (fMiB / fBestPacked) / (fMiB / fBestLoose);
    printf("archive_read: %zu files, %.1f MiB, best of %d rounds\n", sizes.size(), fMiB, kRounds);
    printf("  loose files through KResource: %8.1f MiB/s\n", fMiB / fBestLoose);
    printf("  package (v3, unmasked)       : %8.1f MiB/s\n", fMiB / fBestPacked);
    printf("  ratio package / loose        : %8.2f (target >= %.2f) %s\n", fRatio, kTargetRatio,
           fRatio >= kTargetRatio ? "ok" : "BELOW TARGET");
    return 0;
}
