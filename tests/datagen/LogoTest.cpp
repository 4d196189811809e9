// The game's logo at every size the data set paints it (the loading screen's, the promotion
// dashboard's title, the splash cards'): nothing of the logo is painted over its "HD", which is
// painted alone to find its letters.

#include "DashboardArt.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace datagen;

namespace {

/** The letters' pixels of the "HD" (fully covered in the painting alone) that the logo shows
 *  otherwise. */
int coveredLetterPixels(const Canvas &logo) {
    Canvas alone(logo.width(), logo.height());
    paintLogoHD(alone, logo.width());
    int nCovered = 0, nLetters = 0;
    for (int y = 0; y < logo.height(); y++)
        for (int x = 0; x < logo.width(); x++) {
            const Color a = alone.get(x, y);
            if (a.a < 0.99f)
                continue;
            nLetters++;
            const Color b = logo.get(x, y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.02f)
                nCovered++;
        }
    EXPECT_GT(nLetters, 200) << "the letters of the HD";
    return nCovered;
}

TEST(Logo, NothingCoversTheHDAtAnySize) {
    for (const DashboardPicture &picture : dashboardGamePictures()) {
        if (picture.name == "maintitle.png") {
            EXPECT_EQ(coveredLetterPixels(picture.paint(picture.width, picture.height)), 0) << picture.name;
        }
    }
    const PictureSpec *lpLogo = findPicture("logo.tga");
    ASSERT_NE(lpLogo, nullptr);
    EXPECT_EQ(coveredLetterPixels(lpLogo->paint(lpLogo->width, lpLogo->height)), 0) << "logo.tga";
    // The splash cards' sizes.
    for (const auto &size : {std::pair{336, 140}, std::pair{614, 307}})
        EXPECT_EQ(coveredLetterPixels(paintLogo(size.first, size.second)), 0) << size.first << "x" << size.second;
}

} // namespace
