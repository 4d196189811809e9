// The newsletter prompt's and the branding splash's zips and table.

#include "VrxSplashFiles.h"

#include "PictureWriter.h"
#include "SplashArt.h"
#include "ZipWriter.h"
#include "VrxLibFiles.h"

#include <vector>

namespace datagen {

std::string makeVrxSplashGameStrings() {
    return "{\n"
           "  \"app_title\": {\"en\": \"Orvalune HD\"},\n"
           "  \"update_url\": {\"en\": \"https://store.quillmoorgames.example/orvalune-hd\"}\n"
           "}\n";
}

// One list text is used for both devices, so the phone and the tablet cannot come to differ. The
// picture names must match the entries that makeBrandingResourcesZip packs beside this list.
std::string makeBrandingList() {
    const char *lpszDevice = R"({"images": ["branding_quillmoor.png", "branding_orvalune.png"], "orientation": "landscape"})";
    return std::string("{\n  \"iphone\": ") + lpszDevice + ",\n  \"ipad\": " + lpszDevice + "\n}\n";
}

// The three pictures are painted and encoded in memory, each at a fixed size in pixels, and packed
// in the order listed.
OutputFile makeSplashResourcesZip() {
    std::vector<OutputFile> files = {
        textFile("vrxsplash.vrxstrings", makeVrxSplashStrings()),
        {"nag_brimmel.png", encodePng(paintBrimmel(240, 320))},
        {"nag_bubble.png", encodePng(paintSpeechBubble(440, 220))},
        {"mailattach.png", encodePng(paintMailBanner(480, 200))},
    };
    // storedZip returns no bytes when the entries do not fit, and the file is then returned empty
    // under its usual name.
    return {"vrxsplash_resources.zip", storedZip(files)};
}

OutputFile makeBrandingResourcesZip() {
    std::vector<OutputFile> files = {
        textFile("branding.json", makeBrandingList()),
        {"branding_quillmoor.png", encodePng(paintPublisherCard(1024, 768))},
        {"branding_orvalune.png", encodePng(paintGameCard(1024, 768))},
    };
    return {"vrxbranding_resources.zip", storedZip(files)};
}

} // namespace datagen
