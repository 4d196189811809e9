// Writing a package: the layout is planned first (so that a refused package leaves no file
// behind), then the blocks and the data are streamed through the crash-safe writer, which puts
// the package in place of the old one at the end.

#include "GPKPack.h"

#include "GVRXFormat.h"
#include "KSafeFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace GPKPack {
namespace {

using namespace GVRXFormat;

struct Planned {
    const Source *lpSource;
    int64_t nSize;
};

std::string lowerAscii(std::string szText) {
    for (char &c : szText) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return szText;
}

void makeBlock(uint8_t *lpBlock, const std::string &szName, int64_t nSize) {
    memset(lpBlock, 0, kBlockSize);
    memcpy(lpBlock, szName.data(), szName.size());
    // Eleven octal digits hold every size up to the format's limit; the rest stays zero.
    snprintf(reinterpret_cast<char *>(lpBlock + kSizeFieldOffset), kSizeFieldLength, "%011llo",
             static_cast<unsigned long long>(nSize));
    maskBlock(lpBlock);
}

/** The package file being written, through the crash-safe writer: it replaces the output only
 *  on commit. The writer logs why a step failed. */
class Output {
public:
    explicit Output(const std::string &szPath) : _szPath(szPath), _file(szPath.c_str()) {}

    bool open(std::string &szError) {
        if (!_file.isGood())
            szError = "cannot write " + _szPath;
        return _file.isGood();
    }
    bool write(const void *lpData, size_t nCount) { return _file.append(lpData, nCount); }
    bool pad(int64_t nCount) {
        static const uint8_t zeros[kDataAlign] = {};
        return nCount <= 0 || write(zeros, static_cast<size_t>(nCount));
    }
    bool commit(std::string &szError) {
        if (_file.commit())
            return true;
        szError = "cannot write " + _szPath;
        return false;
    }

private:
    std::string _szPath;
    KSafeFile _file;
};

bool plan(const std::vector<Source> &sources, std::vector<Planned> &planned, std::string &szError) {
    std::set<std::string> names;
    for (const Source &source : sources) {
        std::string szWhy = checkName(source.szName);
        if (!szWhy.empty()) {
            szError = szWhy;
            return false;
        }
        if (!names.insert(lowerAscii(source.szName)).second) {
            szError = "name given twice (names are compared without case): " + source.szName;
            return false;
        }
        std::error_code ec;
        if (!fs::is_regular_file(source.szPath, ec)) {
            szError = "not a readable file: " + source.szPath;
            return false;
        }
        const uintmax_t nSize = fs::file_size(source.szPath, ec);
        if (ec) {
            szError = "cannot read the size of " + source.szPath + ": " + ec.message();
            return false;
        }
        if (nSize > static_cast<uintmax_t>(kMaxEntrySize)) {
            szError = "file larger than the format's limit of " + std::to_string(kMaxEntrySize) +
                      " bytes: " + source.szPath;
            return false;
        }
        planned.push_back({&source, static_cast<int64_t>(nSize)});
    }
    return true;
}

/** The whole package's length, or -1 when it does not fit the format's offsets. */
int64_t packageLength(const std::vector<Planned> &planned) {
    int64_t nLength = kHeaderSize + kBlockSize; // header and end block
    for (const Planned &entry : planned)
        nLength += kBlockSize + paddedSize(entry.nSize);
    return nLength > kMaxFileOffset ? -1 : nLength;
}

/** Copies one file's bytes, masked, and its padding; checks the file did not change size. */
bool copyData(Output &output, const Planned &entry, uint8_t nMask, std::string &szError) {
    std::unique_ptr<FILE, int (*)(FILE *)> lpIn(fopen(entry.lpSource->szPath.c_str(), "rb"), fclose);
    if (!lpIn) {
        szError = "cannot open " + entry.lpSource->szPath;
        return false;
    }
    std::vector<uint8_t> buffer(1 << 20);
    int64_t nCopied = 0;
    size_t nRead;
    while ((nRead = fread(buffer.data(), 1, buffer.size(), lpIn.get())) > 0) {
        nCopied += static_cast<int64_t>(nRead);
        if (nCopied > entry.nSize)
            break;
        maskData(buffer.data(), nRead, nMask);
        if (!output.write(buffer.data(), nRead)) {
            szError = "write failed";
            return false;
        }
    }
    if (nCopied != entry.nSize || ferror(lpIn.get())) {
        szError = "file changed or could not be read while packing: " + entry.lpSource->szPath;
        return false;
    }
    if (!output.pad(paddedSize(entry.nSize) - entry.nSize)) {
        szError = "write failed";
        return false;
    }
    return true;
}

} // namespace

bool writePackage(const std::string &szOutput, int32_t nVersion, const std::vector<Source> &sources,
                  std::string &szError) {
    if (nVersion < kMinVersion || nVersion > kMaxVersion) {
        szError = "unknown package version " + std::to_string(nVersion);
        return false;
    }
    std::vector<Planned> planned;
    if (!plan(sources, planned, szError))
        return false;
    if (packageLength(planned) < 0) {
        szError = "package would be larger than the format's limit of " + std::to_string(kMaxFileOffset) + " bytes";
        return false;
    }

    Output output(szOutput);
    if (!output.open(szError))
        return false;

    const int64_t nFirstData = kHeaderSize + (static_cast<int64_t>(planned.size()) + 1) * kBlockSize;
    uint8_t header[kHeaderSize] = {'v', 'r', 'x', static_cast<uint8_t>(kVersionBase + nVersion)};
    if (nVersion == 3) {
        writeLE32(header + 4, static_cast<uint32_t>(nFirstData));
        maskOffset(header + 4);
    }
    bool bOk = output.write(header, sizeof(header));

    const uint8_t nMask = dataMaskOf(nVersion);
    uint8_t block[kBlockSize];
    for (const Planned &entry : planned) {
        makeBlock(block, entry.lpSource->szName, entry.nSize);
        bOk = bOk && output.write(block, kBlockSize);
        if (bOk && nVersion < 3 && !copyData(output, entry, nMask, szError))
            return false;
    }
    // The end block is all zeros once unmasked, so it is written masked like every other block.
    memset(block, 0, kBlockSize);
    maskBlock(block);
    bOk = bOk && output.write(block, kBlockSize);
    if (bOk && nVersion == 3) {
        for (const Planned &entry : planned) {
            if (!copyData(output, entry, nMask, szError))
                return false;
        }
    }
    if (!bOk) {
        szError = "write failed: " + szOutput;
        return false;
    }
    return output.commit(szError);
}

} // namespace GPKPack
