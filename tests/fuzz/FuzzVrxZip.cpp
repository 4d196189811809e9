// Fuzz target of the publisher library's zip reader: the input read as an archive held in an
// array of exactly its size (so a read past it shows under the address sanitizer), then every
// entry it lists asked for as bytes, text, JSON, picture and sound, with its device variants.

#include "FuzzSupport.h"
#include "ZipLoaderVM.h"

#include "KImage.h"

#include <string>

namespace {

/** Entries read per archive; a listing of thousands says nothing more. */
constexpr size_t kMaxEntries = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(lpData, nSize), "fuzz.zip");
    if (!lpZip)
        return 0;
    size_t nRead = 0;
    for (const std::string &szName : lpZip->fileNames()) {
        if (nRead++ >= kMaxEntries)
            break;
        const vrxZipData data = lpZip->fileAddress(szName);
        orvfuzz::touch(data.getBytes(), data.getSize());
        lpZip->findDeviceAppropriateName(szName);
        lpZip->objectFromJSONFile(szName); // the text first, then JSON
        const vrxZipData sound = lpZip->fileAsSoundData(szName);
        orvfuzz::touch(sound.getBytes(), sound.getSize());
        if (vrxZipPicture picture = lpZip->fileAsImage(szName)) {
            const KImage &image = *picture.lpImage;
            orvfuzz::touch(image.getPixels(), size_t(image.getImageWidth()) * image.getImageHeight() * 4);
        }
    }
    return 0;
}
