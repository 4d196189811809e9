// Legacy PVR headers: which files are taken as PVRTC textures and which are refused, with no
// read outside the file for headers that lie about their sizes.

#include "GfxWindow.h"
#include "KGraphicGLES.h"
#include "KGraphicPvr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace gfxtest;

namespace {

// Builds small PVR files in memory, some with false sizes, and checks how they are recognised,
// loaded and reported. The file's real length depends on the data size passed in, never on the
// header size it claims, so the two can be made to disagree. The table test stops after decoding;
// the second test goes on to the upload, where the GL itself turns the format down.
std::vector<unsigned char> pvrFile(uint32_t w, uint32_t h, uint32_t bpp, uint32_t flags, size_t nDataBytes,
                                   uint32_t nHeaderSize = 52) {
    std::vector<unsigned char> file(52 + nDataBytes, 0x5a);
    // Thirteen 32-bit words make the 52-byte header, with height before width. Word 11, at byte
    // 44, is a placeholder that the next copy overwrites with the "PVR!" mark.
    const uint32_t words[13] = {nHeaderSize, h, w, 0, flags, static_cast<uint32_t>(nDataBytes), bpp, 0, 0, 0, 0, 0, 1};
    memcpy(file.data(), words, sizeof(words));
    memcpy(file.data() + 44, "PVR!", 4);
    return file;
}

} // namespace

TEST(Pvr, HeadersAcceptedAndRefused) {
    struct Case {
        const char *lpszLabel;
        const char *lpszName;
        std::vector<unsigned char> file;
        // Being recognised and being loaded are separate: a file can count as PVR and still be
        // refused.
        bool bPvr, bAccepted;
        // Text expected in the log, or null where the log isn't checked.
        const char *lpszLog;
    };
    // At 4 bits per pixel 256 x 256 needs 32768 bytes, so 1000 is too short. The 8 x 8 file does
    // hold its 32 bytes; only its header size of 100000 is wrong. The last file is one byte short
    // of a header.
    const Case cases[] = {
        {"valid", "t.pvr", pvrFile(256, 256, 4, 0, 256 * 256 / 2), true, true, nullptr},
        {"capitals", "T.PVR", pvrFile(256, 256, 4, 0, 256 * 256 / 2), true, true, nullptr},
        {"2 bpp", "t.pvr", pvrFile(64, 64, 2, 0, 64 * 64 / 4), true, true, nullptr},
        {"not square", "t.pvr", pvrFile(256, 128, 4, 0, 256 * 128 / 2), true, false,
         "OpenGL: 256 x 128 PVRTC texture not supported, dimensions must be square and a power of two"},
        {"mipmaps", "t.pvr", pvrFile(64, 64, 4, 0x100, 4096), true, false,
         "OpenGL: loading PVRTC textures with mipmaps not supported, please use texturetool without the -m option"},
        {"3 bpp", "t.pvr", pvrFile(64, 64, 3, 0, 4096), true, false, "OpenGL: 3 bpp PVRTC texture not supported"},
        {"truncated data", "t.pvr", pvrFile(256, 256, 4, 0, 1000), true, false, "PVRTC file too short"},
        {"header longer than file", "t.pvr", pvrFile(8, 8, 4, 0, 32, 100000), true, false, "PVRTC file too short"},
        {"other name", "t.png", pvrFile(256, 256, 4, 0, 256 * 256 / 2), false, false, nullptr},
        {"short file", "t.pvr", std::vector<unsigned char>(51, 0), false, false, nullptr},
    };
    // Decoding (mode 1) makes no GL call: no window is needed.
    for (const Case &c : cases) {
        KPvrHeader header;
        EXPECT_EQ(kIsPvrFile(c.lpszName, c.file.data(), static_cast<int32_t>(c.file.size()), header), c.bPvr)
            << c.lpszLabel;
        KGraphicGLES backEnd;
        KGraphic &picture = backEnd;
        // Empties the log, so that a line from the previous case can't satisfy this one.
        takeLogLines();
        EXPECT_EQ(picture.loadPictureFromPtr(c.lpszName, c.file.data(), static_cast<int32_t>(c.file.size()), true,
                                             true, false, 1),
                  c.bAccepted)
            << c.lpszLabel;
        if (c.lpszLog) {
            EXPECT_TRUE(logHas(takeLogLines(), c.lpszLog)) << c.lpszLabel;
        }
        if (c.bAccepted) {
            EXPECT_EQ(picture.getWidth(), picture.getHeight());
        }
    }
}

TEST(Pvr, UploadWithoutTheExtensionIsLoggedNotFatal) {
    GfxWindow gw(2);
    ASSERT_TRUE(gw.isReady());
    const std::vector<unsigned char> file = pvrFile(64, 64, 4, 0, 64 * 64 / 2);
    KGraphic *lpPicture = gw.picture();
    takeLogLines();
    // The 2048 data bytes are what 64 x 64 needs, so the header checks pass, and loading reports
    // success although the upload fails.
    EXPECT_TRUE(lpPicture->loadPictureFromPtr("t.pvr", file.data(), static_cast<int32_t>(file.size()), true, true));
    EXPECT_EQ(lpPicture->getSurfaceWidth(), 64);
    // Mesa has no PVRTC: the GL error is reported, the mipmap switch of ES 1.1 is not tried.
    const auto lines = takeLogLines();
    EXPECT_TRUE(logHas(lines, "GLES2: error")) << (lines.empty() ? "" : lines[0]);
}
