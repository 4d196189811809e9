// The archive reader: opening (bundle resource, then path), the lookups through the device
// variants, and the entries read as text, JSON, pictures and sounds.

#include "ZipLoaderVM.h"

#include "vrxDevice.h"
#include "vrxJson.h"

#include "KImage.h"
#include "KQRN.h"

#include <algorithm>

std::unique_ptr<ZipLoaderVM> ZipLoaderVM::initFromZipFile(const std::string &szNameOrPath) {
    const std::string szPath = vrxDevice::resourceOrPath(szNameOrPath);
    std::shared_ptr<const vrxZipMapping> lpMapping = vrxZipMapping::mapFile(szPath);
    if (!lpMapping)
        return nullptr;
    return initFromMapping(std::move(lpMapping), szPath);
}

std::unique_ptr<ZipLoaderVM> ZipLoaderVM::initFromMapping(std::shared_ptr<const vrxZipMapping> lpMapping,
                                                          const std::string &szLabel) {
    if (!lpMapping)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ZipLoaderVM>(new ZipLoaderVM(std::move(lpMapping), szLabel));
}

// Finds the directory, then fills the name table from it. The parameter has been moved into the
// member by the time the body runs, so the bytes are reached through _lpMapping. A failure does
// not throw: it leaves a reader with an empty table, whose lookups all come back empty.
ZipLoaderVM::ZipLoaderVM(std::shared_ptr<const vrxZipMapping> lpMapping, const std::string &szLabel)
    : _lpMapping(std::move(lpMapping)) {
    const uint8_t *lpBytes = _lpMapping->getBytes();
    const size_t nSize = _lpMapping->getSize();
    vrxZipDirectory::vrxCentralDirectory directory;
    std::string szWhy;
    vrxZipDirectory::vrxZipRead result = vrxZipDirectory::findCentralDirectory(lpBytes, nSize, directory, szWhy);
    // The second step runs only on a directory the first has found, and its result replaces the
    // first's, so the one switch below reports both.
    if (result == vrxZipDirectory::vrxZipRead::kRead)
        result = vrxZipDirectory::loadFileAddresses(lpBytes, nSize, directory, szLabel.c_str(), _fileAddresses,
                                                     _irregular, szWhy);
    switch (result) {
    case vrxZipDirectory::vrxZipRead::kNoDirectory:
        KQRN::logMessage("vrxlib: zip '%s' has no end record at its end; it holds no entries", szLabel.c_str());
        break;
    case vrxZipDirectory::vrxZipRead::kRefused:
        KQRN::logMessage("vrxlib: zip '%s' refused: %s; it holds no entries", szLabel.c_str(), szWhy.c_str());
        break;
    case vrxZipDirectory::vrxZipRead::kRead:
        // This is the end record's count, which can be larger than the table: with 5 entries of
        // which one is a folder, it is 5 while fileNames() lists 4.
        _nEntryCount = directory.nEntryCount;
        break;
    }
}

// The table is keyed by escaped names (vrxZipDirectory::escapeName), so an entry stored as
// "a/b.png" is found only as "a\/b.png".
vrxZipData ZipLoaderVM::entry(const std::string &szName) const {
    auto it = _fileAddresses.find(szName);
    if (it == _fileAddresses.end())
        return vrxZipData();
    // The offset and size were checked against the file when the table was filled. The result
    // shares the mapping, which keeps the bytes valid after the reader is gone.
    return vrxZipData(_lpMapping, _lpMapping->getBytes() + it->second.nOffset, it->second.nSize);
}

// The order of the candidates is the preference, and the first one held wins. The plain name is
// the fallback and is not looked up here, so a returned name may still be missing from the
// archive; entry() settles that.
std::string ZipLoaderVM::findDeviceAppropriateName(const std::string &szName) const {
    for (const std::string &szCandidate : vrxDeviceNames::candidates(szName, _screen))
        if (_fileAddresses.count(szCandidate))
            return szCandidate;
    return szName;
}

vrxZipData ZipLoaderVM::fileAddress(const std::string &szName) const {
    return entry(findDeviceAppropriateName(szName));
}

std::optional<std::string> ZipLoaderVM::fileAsText(const std::string &szName) const {
    const vrxZipData data = fileAddress(szName);
    if (!data)
        return std::nullopt;
    std::string szText(reinterpret_cast<const char *>(data.getBytes()), data.getSize());
    if (!vrxValues::isPlainText(szText)) {
        KQRN::logMessage("vrxlib: zip entry '%s' is not UTF-8 text", szName.c_str());
        return std::nullopt;
    }
    return szText;
}

std::optional<vrxValue> ZipLoaderVM::objectFromJSONFile(const std::string &szName) const {
    const std::optional<std::string> szText = fileAsText(szName);
    // A missing entry ends here without a log line; one that is not UTF-8 has already been logged
    // by fileAsText.
    if (!szText)
        return std::nullopt;
    vrxValue value;
    std::string szWhy;
    if (!vrxJson::parse(*szText, value, &szWhy)) {
        KQRN::logMessage("vrxlib: zip entry '%s' is no JSON file: %s", szName.c_str(), szWhy.c_str());
        return std::nullopt;
    }
    return value;
}

// The name's own extension is dropped at its last ".": "a.b.gif" looks for "a.b.png", then
// "a.b.jpg".
vrxZipPicture ZipLoaderVM::fileAsImage(const std::string &szName) const {
    const std::string szBase = vrxDeviceNames::split(szName).szBase;
    for (const auto &[lpszExtension, nFormat] : {std::pair{"png", K_IMAGE_PNG}, std::pair{"jpg", K_IMAGE_JPG}}) {
        // All variants of the png, the plain name included, are tried before any jpg, so a plain
        // "a.png" wins over a tablet's "a-ipad.jpg".
        const std::string szVariant = findDeviceAppropriateName(szBase + "." + lpszExtension);
        const vrxZipData data = entry(szVariant);
        if (!data)
            continue;
        vrxZipPicture picture;
        // A high-resolution phone's own picture is drawn at twice its points.
        if (_screen.nPixelsWide == 640 &&
            (szVariant.find("iphone4") != std::string::npos || szVariant.find("@2x.") != std::string::npos))
            picture.fScale = 2.0f;
        picture.lpImage = std::make_unique<KImage>();
        if (!picture.lpImage->decodeImage(nFormat, data.getBytes(), static_cast<uint32_t>(data.getSize()))) {
            KQRN::logMessage("vrxlib: zip entry '%s' is no picture", szVariant.c_str());
            // Only a missing png leads on to the jpg; one that is there but does not decode ends
            // the search.
            return vrxZipPicture();
        }
        return picture;
    }
    return vrxZipPicture();
}

vrxZipData ZipLoaderVM::fileAsSoundData(const std::string &szName) const {
    if (szName.empty())
        return vrxZipData();
    // The base ends at the first "." while the extension starts after the last: "a.b.ogg" tries
    // "a.ogg", "a.wav", "a.caf" and "a.mp3".
    const std::string szBase = szName.substr(0, szName.find('.'));
    std::vector<std::string> extensions = {"wav", "caf", "mp3"};
    if (const size_t nDot = szName.rfind('.'); nDot != std::string::npos) {
        const std::string szOwn = szName.substr(nDot + 1);
        // A listed extension gets no priority: "click.mp3" still tries "click.wav" and "click.caf"
        // first.
        if (std::find(extensions.begin(), extensions.end(), szOwn) == extensions.end())
            extensions.insert(extensions.begin(), szOwn);
    }
    for (const std::string &szExtension : extensions)
        if (vrxZipData data = entry(szBase + "." + szExtension))
            return data;
    return vrxZipData();
}

std::vector<std::string> ZipLoaderVM::fileNames() const {
    std::vector<std::string> names;
    names.reserve(_fileAddresses.size());
    for (const auto &[szName, where] : _fileAddresses)
        names.push_back(szName);
    // Sorted so that the result does not depend on the table's order of iteration.
    std::sort(names.begin(), names.end());
    return names;
}
