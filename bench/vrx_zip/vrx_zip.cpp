// The publisher library's zip reader: looking an entry up (through its device variants, as every
// lookup goes) and reading its bytes where they lie in the mapping, as the library's decoders
// do, against a plain pread of the same bytes from the same file at an offset known beforehand
// into an array, read there. Two entry sizes: small ones, where the
// lookup counts, and large ones, where the copy does. Every round times the reader once next to
// its reference; a ratio is the median of the rounds' ratios (reader time / pread time), which
// must stay at or below 1.2. The archive is written to a temporary folder and removed at the end.

#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"

#include "KQRN.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr double kTarget = 1.2;

double seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/** A family of entries of one size and where their bytes lie in the archive. */
struct Family {
    const char *lpszTitle;
    size_t nEntrySize;
    int nEntries;
    int nReadsPerRound;
    std::vector<std::string> names;
    std::vector<size_t> offsets;
};

std::string entryBytes(size_t nSize, int nSeed) {
    std::string szBytes(nSize, '\0');
    uint32_t nState = 0x9e3779b9u + static_cast<uint32_t>(nSeed);
    for (char &c : szBytes) {
        nState = nState * 1664525u + 1013904223u;
        c = static_cast<char>(nState >> 24);
    }
    return szBytes;
}

/** Reads every byte (eight at a time), so that both readers can be compared. */
uint64_t sum(const unsigned char *lpBytes, size_t nSize) {
    uint64_t nSum = 0;
    for (size_t i = 0; i + 8 <= nSize; i += 8) {
        uint64_t nWord;
        memcpy(&nWord, lpBytes + i, 8);
        nSum += nWord;
    }
    return nSum;
}

double timeReader(const ZipLoaderVM &zip, const Family &family, uint64_t &nCheck) {
    nCheck = 0;
    const double fStart = seconds();
    for (int i = 0; i < family.nReadsPerRound; i++) {
        const vrxZipData data = zip.fileAddress(family.names[i % family.nEntries]);
        if (!data || data.getSize() != family.nEntrySize)
            return -1;
        nCheck += sum(data.getBytes(), data.getSize());
    }
    return seconds() - fStart;
}

double timePread(int nFd, const Family &family, std::vector<unsigned char> &buffer, uint64_t &nCheck) {
    nCheck = 0;
    const double fStart = seconds();
    for (int i = 0; i < family.nReadsPerRound; i++) {
        const size_t nOffset = family.offsets[i % family.nEntries];
        if (pread(nFd, buffer.data(), family.nEntrySize, static_cast<off_t>(nOffset)) !=
            static_cast<ssize_t>(family.nEntrySize))
            return -1;
        nCheck += sum(buffer.data(), family.nEntrySize);
    }
    return seconds() - fStart;
}

} // namespace

int main() {
    KQRN::enableLog("/dev/null", "bench_vrx_zip", "1", false);
    std::string szTemplate = (std::filesystem::temp_directory_path() / "orv-vrx-zip-XXXXXX").string();
    if (!mkdtemp(szTemplate.data())) {
        fprintf(stderr, "vrx_zip: cannot make a temporary folder\n");
        return 1;
    }
    const std::string szFolder = szTemplate;
    const std::string szPath = szFolder + "/resources.zip";

    std::vector<Family> families = {{"small entries (4 KiB)", 4096, 400, 200000, {}, {}},
                                    {"large entries (1 MiB)", 1u << 20, 24, 2400, {}, {}}};
    vrxtest::ZipBuilder builder;
    for (Family &family : families) {
        for (int i = 0; i < family.nEntries; i++) {
            char szName[64];
            snprintf(szName, sizeof(szName), "picture_%zu_%03d.png", family.nEntrySize, i);
            family.names.push_back(szName);
            builder.add(szName, entryBytes(family.nEntrySize, i));
        }
    }
    vrxtest::ZipLayout layout;
    const std::string szZip = builder.build(&layout);
    size_t nEntry = 0;
    for (Family &family : families) {
        for (int i = 0; i < family.nEntries; i++, nEntry++)
            family.offsets.push_back(layout.localHeaders[nEntry] + 30 + family.names[i].size());
    }
    FILE *lpFile = fopen(szPath.c_str(), "wb");
    const bool bWritten = lpFile && fwrite(szZip.data(), 1, szZip.size(), lpFile) == szZip.size();
    if (lpFile)
        fclose(lpFile);
    std::unique_ptr<ZipLoaderVM> lpZip = bWritten ? ZipLoaderVM::initFromZipFile(szPath) : nullptr;
    const int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (!lpZip || nFd < 0) {
        fprintf(stderr, "vrx_zip: cannot prepare the archive in %s\n", szFolder.c_str());
        std::filesystem::remove_all(szFolder);
        return 1;
    }

    printf("vrx_zip: a %.1f MiB stored archive, %d rounds; reference: pread of the same bytes at a known offset;\n"
           "ratio: median over the rounds of reader time / pread time\n",
           static_cast<double>(szZip.size()) / (1 << 20), kRounds);
    std::vector<unsigned char> buffer(1u << 20);
    bool bFailed = false;
    for (const Family &family : families) {
        std::vector<double> ratios, times, references;
        uint64_t nOurs = 0, nTheirs = 0;
        timeReader(*lpZip, family, nOurs); // the mapping's pages and the file cache warm
        timePread(nFd, family, buffer, nTheirs);
        bool bOk = nOurs == nTheirs;
        for (int nRound = 0; bOk && nRound < kRounds; nRound++) {
            const double fReference = timePread(nFd, family, buffer, nTheirs);
            const double fTime = timeReader(*lpZip, family, nOurs);
            bOk = fReference > 0 && fTime > 0 && nOurs == nTheirs;
            references.push_back(fReference);
            times.push_back(fTime);
            ratios.push_back(fTime / fReference);
        }
        if (!bOk) {
            printf("%-24s FAILED\n", family.lpszTitle);
            bFailed = true;
            continue;
        }
        const double fRatio = median(ratios);
        const double fBest = *std::min_element(times.begin(), times.end());
        const double fBestReference = *std::min_element(references.begin(), references.end());
        const double fBytes = static_cast<double>(family.nEntrySize) * family.nReadsPerRound;
        printf("%-24s %8.0f ns/read %7.0f MB/s (pread %8.0f ns/read %7.0f MB/s)  ratio %.2f (target <= %.2f)%s\n",
               family.lpszTitle, fBest / family.nReadsPerRound * 1e9, fBytes / fBest / 1e6,
               fBestReference / family.nReadsPerRound * 1e9, fBytes / fBestReference / 1e6, fRatio, kTarget,
               fRatio <= kTarget ? "" : "  ABOVE TARGET");
    }
    close(nFd);
    lpZip.reset();
    std::filesystem::remove_all(szFolder);
    return bFailed ? 1 : 0;
}
