// Throughput of whole-file reads through KResource (folder tree, stored zip entry, tar entry),
// each as a ratio to a plain fread of the same bytes into a new array, and of KMd5 as a ratio to
// the system's md5sum on the same bytes. Every round times each reader once next to its
// reference; a ratio is the median of the rounds' ratios, so that a busy machine skews it
// little. The files are written to a temporary folder and removed at the end.

#include "KMd5.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// 64 MiB, or 67,108,864 bytes. It must stay a multiple of 8, the step in which makeData fills the
// array, and of 512, since writeTar adds no padding after the data.
constexpr uint32_t kFileSize = 64u << 20;
// An odd count gives the median a true middle: of seven sorted ratios it takes index 3, with three
// on either side.
constexpr int kRounds = 7;

double seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Fills the array from a 64-bit xorshift generator with a fixed seed, so every run reads the same
// bytes. The seed must not be zero, because shifts and xors would then yield zeros for ever.
std::vector<unsigned char> makeData() {
    std::vector<unsigned char> data(kFileSize);
    uint64_t nState = 0x9e3779b97f4a7c15ull;
    for (uint32_t i = 0; i < kFileSize; i += 8) {
        nState ^= nState << 13;
        nState ^= nState >> 7;
        nState ^= nState << 17;
        memcpy(&data[i], &nState, 8);
    }
    return data;
}

bool writeWhole(const std::string &path, const void *lpData, size_t nSize) {
    FILE *lpFile = fopen(path.c_str(), "wb");
    bool bOk = lpFile && fwrite(lpData, 1, nSize, lpFile) == nSize;
    // fclose comes before bOk so that the file is closed even after a short write. Its own result
    // counts too, as buffered bytes may only reach the disk, or fail to, at that point.
    return lpFile && fclose(lpFile) == 0 && bOk;
}

/** A tar holding one file: a ustar header, the data (a multiple of 512 here), two zero blocks. */
bool writeTar(const std::string &path, const char *lpszName, const std::vector<unsigned char> &data) {
    std::vector<unsigned char> tar(512, 0);
    snprintf(reinterpret_cast<char *>(&tar[0]), 100, "%s", lpszName);
    // Tar keeps numbers as octal text: 67,108,864 becomes "00400000000", eleven digits and the
    // terminating NUL filling the 12-byte field.
    snprintf(reinterpret_cast<char *>(&tar[124]), 12, "%011o", static_cast<unsigned>(data.size()));
    snprintf(reinterpret_cast<char *>(&tar[136]), 12, "%011o", 0u);
    tar[156] = '0';
    // The literal is split because "\000" in one piece would be read as a single octal escape,
    // losing the two '0' characters of the version.
    memcpy(&tar[257], "ustar\0" "00", 8);
    // The checksum is taken with its own field holding spaces, so every other header field must be
    // set before this line.
    memset(&tar[148], ' ', 8);
    unsigned nSum = 0;
    for (unsigned char c : tar)
        nSum += c;
    // Six digits and a NUL take seven of the eight bytes; the last keeps its space from the
    // memset. The sum always fits: at most 512 * 255 = 130,560, which is 377000 in octal.
    snprintf(reinterpret_cast<char *>(&tar[148]), 8, "%06o", nSum);
    tar.insert(tar.end(), data.begin(), data.end());
    tar.resize(tar.size() + 1024, 0);
    return writeWhole(path, tar.data(), tar.size());
}

bool writeStoredZip(const std::string &path, const char *lpszName, const std::vector<unsigned char> &data) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    zip_fileinfo info = {};
    // The last two arguments are method 0 (stored, no compression) and level 0. The chain stops at
    // the first step that fails.
    bool bOk = zipOpenNewFileInZip(zf, lpszName, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0) == ZIP_OK &&
               zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK &&
               zipCloseFileInZip(zf) == ZIP_OK;
    // zipClose is called first so that the handle is released whatever bOk says; it also writes
    // the central directory, without which the archive cannot be read.
    return zipClose(zf, nullptr) == ZIP_OK && bOk;
}

/** Seconds to read the file whole with fread into a new array; negative on failure. */
double timeFread(const std::string &path, const std::vector<unsigned char> &expected) {
    double nStart = seconds();
    FILE *lpFile = fopen(path.c_str(), "rb");
    if (!lpFile)
        return -1;
    // Allocated inside the timed span, and left uninitialised so that no time goes into clearing
    // it.
    auto *lpData = new unsigned char[kFileSize];
    bool bOk = fread(lpData, 1, kFileSize, lpFile) == kFileSize;
    fclose(lpFile);
    double nTime = seconds() - nStart;
    // The comparison runs after the clock has stopped, so checking the bytes costs the reader
    // nothing.
    bOk = bOk && memcmp(lpData, expected.data(), kFileSize) == 0;
    delete[] lpData;
    return bOk ? nTime : -1;
}

/** Seconds to load the file whole through KResource; negative on failure. */
double timeLoad(const std::string &path, const std::vector<unsigned char> &expected) {
    double nStart = seconds();
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    bool bOk = KResource::loadResource(path.c_str(), lpData, nSize);
    double nTime = seconds() - nStart;
    // The size is tested before memcmp, which would otherwise run past the end of a shorter array.
    bOk = bOk && nSize == kFileSize && memcmp(lpData, expected.data(), kFileSize) == 0;
    delete[] lpData;
    return bOk ? nTime : -1;
}

double timeKMd5(const std::vector<unsigned char> &data, std::string &szDigest) {
    double nStart = seconds();
    KMd5 md5;
    md5.update(data.data(), static_cast<uint32_t>(data.size()));
    unsigned char digest[16];
    md5.final(digest);
    double nTime = seconds() - nStart;
    char szHex[33];
    for (int i = 0; i < 16; i++)
        snprintf(szHex + i * 2, 3, "%02x", digest[i]);
    szDigest = szHex;
    return nTime;
}

// The time spans the command's whole life, from starting the shell to its exit, because pclose
// waits for it.
double timeMd5sum(const std::string &path, std::string &szDigest) {
    std::string command = "md5sum '" + path + "'";
    double nStart = seconds();
    FILE *lpPipe = popen(command.c_str(), "r");
    if (!lpPipe)
        return -1;
    char szLine[256] = {};
    bool bRead = fgets(szLine, sizeof(szLine), lpPipe) != nullptr;
    bool bOk = pclose(lpPipe) == 0 && bRead;
    double nTime = seconds() - nStart;
    // md5sum prints the digest as the first 32 characters, followed by the file name; strnlen
    // guards against a shorter line.
    szDigest = std::string(szLine, strnlen(szLine, 32));
    return bOk ? nTime : -1;
}

/** One reader's times, each next to its reference's time measured just before it. */
struct Figure {
    explicit Figure(const char *lpszName) : name(lpszName) {}
    const char *name;
    std::vector<double> times;
    std::vector<double> references;
    bool failed = false;
    void add(double nReference, double nTime) {
        // One failed measurement marks the figure for good. The pair is dropped whole, which keeps
        // both vectors equally long, with index i meaning the same round in each.
        if (nReference < 0 || nTime < 0) {
            failed = true;
            return;
        }
        references.push_back(nReference);
        times.push_back(nTime);
    }
};

// Sorts its own copy, so the caller's order survives. The list must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const Figure &figure, double nTarget) {
    if (figure.failed || figure.times.empty()) {
        printf("%-30s FAILED\n", figure.name);
        return;
    }
    // Reference time over reader time, so higher is better: 20 ms for fread against 25 ms for the
    // reader gives 0.80.
    std::vector<double> ratios;
    for (size_t i = 0; i < figure.times.size(); i++)
        ratios.push_back(figure.references[i] / figure.times[i]);
    double nRatio = median(ratios);
    // The speeds come from each side's fastest round, while the ratio is a median, so dividing the
    // printed speeds need not give the printed ratio.
    double nBest = *std::min_element(figure.times.begin(), figure.times.end());
    double nBestReference = *std::min_element(figure.references.begin(), figure.references.end());
    printf("%-30s %7.1f MB/s (reference %7.1f MB/s)  ratio %.2f (target >= %.2f)%s\n", figure.name,
           kFileSize / nBest / 1e6, kFileSize / nBestReference / 1e6, nRatio, nTarget,
           nRatio >= nTarget ? "" : "  BELOW TARGET");
}

} // namespace

int main() {
    std::string szTemplate = (std::filesystem::temp_directory_path() / "orv-resource-read-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer; the length stays the same, so the
    // string remains valid.
    if (!mkdtemp(szTemplate.data())) {
        fprintf(stderr, "resource_read: cannot make a temporary folder\n");
        return 1;
    }
    const std::string folder = szTemplate;
    std::vector<unsigned char> data = makeData();
    const std::string loosePath = folder + "/loose.bin";
    bool bReady = writeWhole(loosePath, data.data(), data.size()) &&
                  writeStoredZip(folder + "/pack.zip", "zipped.bin", data) &&
                  writeTar(folder + "/pack.tar", "tarred.bin", data);

    KMiscTools::setGameFolder(folder.c_str());
    bReady = bReady && KResource::addArchive((folder + "/pack.zip").c_str(), 0, nullptr) == K_RES_OK &&
             KResource::addArchive((folder + "/pack.tar").c_str(), 0, nullptr) == K_RES_OK;
    if (!bReady) {
        fprintf(stderr, "resource_read: cannot prepare the files in %s\n", folder.c_str());
        std::filesystem::remove_all(folder);
        return 1;
    }

    Figure loose("KResource, folder tree"), zipped("KResource, stored zip entry"), tarred("KResource, tar entry"),
        kmd5("KMd5");
    std::string szOurs, szTheirs;
    for (int i = 0; i < kRounds; i++) {
        loose.add(timeFread(loosePath, data), timeLoad(loosePath, data));
        // No zipped.bin or tarred.bin lies in the folder itself, so these two loads can only be
        // answered from the archives.
        zipped.add(timeFread(loosePath, data), timeLoad(folder + "/zipped.bin", data));
        tarred.add(timeFread(loosePath, data), timeLoad(folder + "/tarred.bin", data));
        kmd5.add(timeMd5sum(loosePath, szTheirs), timeKMd5(data, szOurs));
    }
    // The strings hold the last round's digests. A mismatch fails the figure, since the speed of a
    // wrong digest means nothing.
    if (szOurs != szTheirs)
        kmd5.failed = true;

    printf("resource_read: %u MiB, %d rounds; reference: fread into a new array, md5sum for KMd5;\n"
           "ratio: median over the rounds of reference time / time\n",
           kFileSize >> 20, kRounds);
    report(loose, 0.9);
    report(zipped, 0.8);
    report(tarred, 0.9);
    report(kmd5, 0.7);

    KResource::cleanup();
    std::filesystem::remove_all(folder);
    // A missed target or a failed reader shows only in the printed lines; the exit code is 1 just
    // for a failed setup.
    return 0;
}
