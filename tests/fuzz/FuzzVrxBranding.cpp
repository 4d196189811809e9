// Fuzz target of the branding splash's list: the input read as "branding.json" of a splash zip
// that holds the bundle's pictures by their own names (drawn small, so that a run spends its time
// on the list), then the splash built from it, run through every picture's slide to its end and
// asked which orientations it allows. Whatever the list holds, a splash that is made lists a
// picture and ends after as many steps as it lists.

#include "FuzzSupport.h"
#include "KImageWriter.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxBranding.h"
#include "vrxTouch.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/** The bundle's splash zip with its list taken out and its pictures made small. */
vrxtest::ZipBuilder pictures() {
    vrxtest::ZipBuilder zip;
    const std::vector<uint32_t> words(64 * 48, 0xff3070c0u);
    std::vector<unsigned char> file;
    KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(words.data()), 64, 48, true, file);
    const std::string szPicture(file.begin(), file.end());
    const std::unique_ptr<ZipLoaderVM> lpBundle =
        ZipLoaderVM::initFromZipFile(ORV_BUNDLE_DIR "/" + std::string(vrxBranding::kResourcesZip));
    if (!lpBundle)
        abort(); // the data set is built before the fuzz targets
    for (const std::string &szName : lpBundle->fileNames())
        if (szName != vrxBranding::kListFile)
            zip.add(szName, szPicture);
    return zip;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    static const vrxtest::ZipBuilder g_pictures = pictures();
    vrxtest::ZipBuilder zip = g_pictures;
    const std::string szZip = zip.add(vrxBranding::kListFile, std::string(reinterpret_cast<const char *>(lpData), nSize)).build();
    std::shared_ptr<vrxBranding> lpSplash =
        vrxBranding::create(ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "fuzz.zip"));
    if (!lpSplash)
        return 0;
    if (lpSplash->brandinglist().empty() || lpSplash->pageWidth() <= 0)
        abort();
    for (int32_t nOrientation = 0; nOrientation <= 5; nOrientation++)
        lpSplash->shouldAutorotateToInterfaceOrientation(nOrientation);
    lpSplash->start();
    const size_t nSteps = lpSplash->brandinglist().size();
    for (size_t i = 0; i <= nSteps && lpSplash->state() == vrxBranding::kRunning; i++) {
        lpSplash->state_animate();
        lpSplash->runstate();
    }
    if (lpSplash->state() == vrxBranding::kRunning)
        abort();
    vrxTouch tap;
    tap.phase = vrxTouchPhase::ENDED;
    lpSplash->touchesEnded(tap);
    return 0;
}
