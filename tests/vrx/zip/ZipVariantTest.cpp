// Device variants of a name, as the lookups find them in an archive, for each device family and
// orientation; and pictures: the name's "png" entry, else its "jpg" entry, decoded by the
// engine's codecs.

#include "ZipLoaderVM.h"

#include "VrxZipBuilder.h"

#include "KImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vrxtest::ZipBuilder;

// The width picks the device family and the flag the orientation. 768 and 1024 both count as a
// tablet in the cases below.
constexpr vrxVariantScreen kTabletLandscape{768, true};
constexpr vrxVariantScreen kTabletPortrait{768, false};

// Opens an archive of the named entries as seen from the given screen. The screen is set after
// opening and before the first lookup, so results do not depend on the device the tests run on. A
// failed open is passed on as null for the caller to assert.
std::unique_ptr<ZipLoaderVM> readerWith(const std::vector<std::string> &entries, const vrxVariantScreen &screen) {
    ZipBuilder builder;
    for (const std::string &szEntry : entries)
        builder.add(szEntry, szEntry); // each entry's bytes are its name
    const std::string szZip = builder.build();
    auto lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "variants.zip");
    if (lpZip)
        lpZip->setScreen(screen);
    return lpZip;
}

TEST(ZipVariants, TheDeviceIsATabletInLandscape) {
    const vrxVariantScreen screen = vrxVariantScreen::device();
    EXPECT_EQ(screen.nPixelsWide, 768);
    EXPECT_TRUE(screen.bLandscape);
}

TEST(ZipVariants, TheFirstCandidateOfTheFamilyThatTheArchiveHolds) {
    struct Case {
        // Each family appears under two widths: 768 and 1024 for the tablet, 320 and 480 for the
        // phone, 640 and 960 for the high-resolution phone. 600 belongs to none of them.
        vrxVariantScreen screen;
        std::vector<std::string> entries;
        const char *lpszAsked;
        const char *lpszFound; // nullptr: nothing
    };
    // Several cases list the entries against their precedence, so archive order cannot explain the
    // result: with "-iphone4", "~ipad" and "-ipad" present, the last one wins. The suffix goes
    // before the last dot, so "a.b.png" becomes "a.b-ipad.png", and a name without an extension
    // gains a dot, as in "readme-ipad.". The extension itself is kept: "bg.jpg" does not find
    // "bg-ipad.png".
    const Case cases[] = {
        // Tablet: landscape variants first, then "-ipad", "~ipad" and the high-resolution
        // phone's "-iphone4"; no plain "-landscape", no phone pictures.
        {kTabletLandscape, {"bg-landscape~ipad.png", "bg-ipad.png"}, "bg.png", "bg-landscape~ipad.png"},
        {kTabletPortrait, {"bg-landscape~ipad.png", "bg-ipad.png"}, "bg.png", "bg-ipad.png"},
        {kTabletLandscape, {"bg-landscape~ipad.png", "bg-landscape-ipad.png"}, "bg.png", "bg-landscape-ipad.png"},
        {kTabletLandscape, {"bg-iphone4.png", "bg~ipad.png", "bg-ipad.png"}, "bg.png", "bg-ipad.png"},
        {kTabletLandscape, {"bg-iphone4.png", "bg~ipad.png"}, "bg.png", "bg~ipad.png"},
        {kTabletLandscape, {"bg-iphone4.png"}, "bg.png", "bg-iphone4.png"},
        {kTabletLandscape, {"bg-landscape.png"}, "bg.png", nullptr},
        {kTabletLandscape, {"bg-landscape.png", "bg.png"}, "bg.png", "bg.png"},
        {kTabletLandscape, {"bg@2x.png", "bg-iphone.png", "bg~iphone4.png"}, "bg.png", nullptr},
        {{1024, true}, {"bg-ipad.png"}, "bg.png", "bg-ipad.png"},
        {kTabletLandscape, {"bg-ipad.png"}, "bg.jpg", nullptr},
        {kTabletLandscape, {"a.b-ipad.png"}, "a.b.png", "a.b-ipad.png"},
        {kTabletLandscape, {"readme-ipad."}, "readme", "readme-ipad."},
        // Phone.
        {{320, true}, {"bg-iphone.png", "bg-landscape.png"}, "bg.png", "bg-landscape.png"},
        {{480, false}, {"bg-iphone.png", "bg-landscape.png"}, "bg.png", "bg-iphone.png"},
        {{320, true}, {"bg~iphone.png", "bg-ipad.png"}, "bg.png", "bg~iphone.png"},
        // High-resolution phone: its own variants, then the phone's.
        {{640, true}, {"bg-landscape-iphone4.png", "bg-landscape@2x.png"}, "bg.png", "bg-landscape@2x.png"},
        {{960, false}, {"bg-landscape@2x.png", "bg~iphone4.png"}, "bg.png", "bg~iphone4.png"},
        {{640, true}, {"bg-iphone.png", "bg-landscape-iphone.png"}, "bg.png", "bg-landscape-iphone.png"},
        // Any other screen: the name itself only.
        {{600, true}, {"bg-ipad.png", "bg-iphone.png"}, "bg.png", nullptr},
        {{600, true}, {"bg-ipad.png", "bg.png"}, "bg.png", "bg.png"},
    };
    for (const Case &c : cases) {
        auto lpZip = readerWith(c.entries, c.screen);
        ASSERT_TRUE(lpZip);
        const vrxZipData data = lpZip->fileAddress(c.lpszAsked);
        const std::string szFound =
            data ? std::string(reinterpret_cast<const char *>(data.getBytes()), data.getSize()) : "<none>";
        EXPECT_EQ(szFound, c.lpszFound ? c.lpszFound : "<none>")
            << "'" << c.lpszAsked << "' on a screen " << c.screen.nPixelsWide << (c.screen.bLandscape ? " landscape" : " portrait")
            << " with " << c.entries.front();
        // When no candidate exists, this returns the name as asked, whereas fileAddress() returns
        // empty data.
        EXPECT_EQ(lpZip->findDeviceAppropriateName(c.lpszAsked), c.lpszFound ? c.lpszFound : c.lpszAsked);
    }
}

/** A picture file of one colour in the format. */
std::string pictureFile(int32_t nFormat, uint32_t nWidth, uint32_t nHeight, uint32_t nPixel) {
    // Pixels are 32-bit words with red in the lowest byte and alpha in the highest, so 0xFF0000FF
    // is opaque red and 0xFF00FF00 opaque green.
    KImage image;
    uint32_t *lpPixels = new uint32_t[nWidth * nHeight];
    std::fill(lpPixels, lpPixels + nWidth * nHeight, nPixel);
    image.setPixels(nWidth, nHeight, false, lpPixels, false);
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    // On success the encoder hands over a buffer that this function must release with delete[],
    // after copying it into the string. On failure the result is empty, which the first picture
    // test asserts against before using the files.
    if (!image.encodeImage(nFormat, lpBuffer, nSize, 90))
        return std::string();
    std::string szFile(reinterpret_cast<char *>(lpBuffer), nSize);
    delete[] lpBuffer;
    return szFile;
}

TEST(ZipVariants, APictureIsThePngElseTheJpgWhateverTheExtensionAsked) {
    // The two files differ in width, 3 against 8, so the width of the decoded picture tells which
    // entry was used.
    const std::string szPng = pictureFile(K_IMAGE_PNG, 3, 2, 0xFF0000FFu); // red, opaque
    const std::string szJpg = pictureFile(K_IMAGE_JPG, 8, 8, 0xFFFFFFFFu);
    ASSERT_FALSE(szPng.empty());
    ASSERT_FALSE(szJpg.empty());
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        const char *lpszAsked;
        uint32_t nWidth; // 0: no picture
    };
    // The extension asked for plays no part: "logo.gif" is not found even when that entry holds a
    // valid PNG. The png variants come before any jpg, so "logo-ipad.png" wins although "logo.jpg"
    // was asked for by its exact name. The choice rests on presence alone, so a png entry that
    // does not decode gives no picture, and the jpg is not tried.
    const Case cases[] = {
        {{{"logo.png", szPng}, {"logo.jpg", szJpg}}, "logo.gif", 3},
        {{{"logo.jpg", szJpg}}, "logo.gif", 8},
        {{{"logo.jpg", szJpg}}, "logo", 8},
        {{{"logo-ipad.png", szPng}, {"logo.jpg", szJpg}}, "logo.jpg", 3}, // variants apply
        {{{"logo.gif", szPng}}, "logo.gif", 0},
        {{{"logo.png", "not a picture"}, {"logo.jpg", szJpg}}, "logo.gif", 0}, // found, no decode
        {{}, "logo.png", 0},
    };
    for (const Case &c : cases) {
        ZipBuilder builder;
        for (const auto &[szName, szBytes] : c.entries)
            builder.add(szName, szBytes);
        const std::string szZip = builder.build();
        // No screen is set here, so the case with "logo-ipad.png" relies on the reader starting
        // out with the tablet screen.
        auto lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "pictures.zip");
        ASSERT_TRUE(lpZip);
        vrxZipPicture picture = lpZip->fileAsImage(c.lpszAsked);
        // Without a picture there is no image to inspect, so the case ends before lpImage is used.
        if (!c.nWidth) {
            EXPECT_FALSE(picture) << c.lpszAsked;
            continue;
        }
        ASSERT_TRUE(picture) << c.lpszAsked;
        EXPECT_EQ(picture.lpImage->getImageWidth(), c.nWidth) << c.lpszAsked;
        EXPECT_EQ(picture.fScale, 1.0f);
        // Only the PNG is 3 pixels wide. It is lossless, so its first pixel must match exactly;
        // for the JPG the width is enough.
        if (c.nWidth == 3) {
            EXPECT_EQ(picture.lpImage->getPixels()[0], 0xFF0000FFu);
        }
    }
}

TEST(ZipVariants, AHighResolutionPhonesOwnPictureHasScaleTwo) {
    const std::string szPng = pictureFile(K_IMAGE_PNG, 2, 2, 0xFF00FF00u);
    // The scale follows from the entry's name, not from the picture, as all three archives hold
    // the same 2 x 2 file. The high-resolution phone's own suffixes give 2, while the plain
    // phone's "-iphone", found as a fallback, gives 1.
    for (const auto &[szEntry, fScale] : {std::pair{"icon@2x.png", 2.0f}, std::pair{"icon-iphone4.png", 2.0f},
                                          std::pair{"icon-iphone.png", 1.0f}}) {
        const std::string szZip = ZipBuilder().add(szEntry, szPng).build();
        auto lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "phone.zip");
        ASSERT_TRUE(lpZip);
        lpZip->setScreen({640, false});
        vrxZipPicture picture = lpZip->fileAsImage("icon.png");
        ASSERT_TRUE(picture) << szEntry;
        EXPECT_EQ(picture.fScale, fScale) << szEntry;
    }
}

} // namespace
