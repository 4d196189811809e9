// The pictures: every file of the resource table exists under its exact name, at the size
// the drawing code reads, with something painted in every cell the game draws from.

#include "Decode.h"
#include "FontPages.h"
#include "Generator.h"
#include "PictureWriter.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace datagen;

namespace {

/** Largest alpha inside a rectangle [x0,x1)x[y0,y1). */
float maxAlpha(const Canvas &c, int x0, int y0, int x1, int y1) {
    // The right and bottom bounds are exclusive, and an empty rectangle gives 0. One strong pixel
    // is enough to raise the result, so it shows that something is painted, not how much.
    float m = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) m = std::max(m, c.get(x, y).a);
    return m;
}

/** Where a profile first reaches half coverage walking from its start (nStep 1) or its end (-1),
 *  in pixels to a fraction, counted between pixel centres; -1 when never. */
double halfCoverage(const std::vector<float> &profile, int nStep) {
    const int nCount = int(profile.size());
    // prev trails k by one step and stays -1 on the first sample, which tells the body whether
    // there is a neighbour to interpolate from.
    for (int k = nStep > 0 ? 0 : nCount - 1, prev = -1; k >= 0 && k < nCount; prev = k, k += nStep) {
        if (profile[size_t(k)] < 0.5f) continue;
        // The ink already touches the end where the walk starts, so the answer is that end's own
        // index.
        if (prev < 0) return k;
        // Linear interpolation between the last sample below one half and the first at or above
        // it, so the divisor is positive. For {0, 0.2, 0.8} walked from the start: 1 + 0.3 / 0.6 =
        // 1.5. Walking from the end, nStep turns the fraction towards lower indices.
        return prev + nStep * (0.5 - profile[size_t(prev)]) / (profile[size_t(k)] - profile[size_t(prev)]);
    }
    return -1;
}

// An unknown name is reported as a failure, and a one-pixel canvas is returned so that the null
// pointer is not followed.
Canvas paint(const char *name) {
    const PictureSpec *spec = findPicture(name);
    EXPECT_NE(spec, nullptr) << name;
    return spec ? spec->paint(spec->width, spec->height) : Canvas(1, 1);
}

} // namespace

TEST(Pictures, EveryResourceNameIsProduced) {
    std::set<std::string> names;
    // A false second from insert means the name was already there, so a picture listed twice in
    // the table is reported.
    for (const PictureSpec &p : pictureTable()) EXPECT_TRUE(names.insert(p.name).second) << "twice: " << p.name;
    // The font pages come from their own maker with full output paths; cutting off the directory
    // prefix makes them comparable with the table's bare names.
    for (const OutputFile &f : makeFontPages("")) names.insert(f.path.substr(std::string("data/images/").size()));
    std::vector<std::string> expected = {
        "font.tga", "font_jp_small.tga", "font_jp_big.tga", "font_kr_small.tga", "font_kr_big.tga",
        "font_cnsimp_small.tga", "font_cnsimp_big.tga", "channel.jpg", "cursor.tga", "loading.jpg",
        "loadingballs.tga", "particles.tga", "interface.tga", "menubg_device.jpg", "menumain.tga",
        "menuoptionsfnd.tga", "menuoptionscache.tga", "menumachine.tga", "menumecaanimg.tga", "menumecaanimd.tga",
        "logo.tga", "boutonlarge.tga", "boutonsmall.tga", "boutonverysmall.tga", "boutonveryverysmall.tga",
        "ecranbigvierge.tga", "ecraninsert.tga", "chooseplayer.jpg", "highscores.jpg", "credit.jpg",
        "helpscreen.jpg", "ratingbg.jpg", "fndmap.tga", "map.jpg", "mapsmall.tga", "arena.jpg",
        "arenaminiatures.tga", "fontnews.tga", "fontnews_jp.tga", "fontnews_kr.tga", "fontnews_cnsimp.tga",
        "storybg.jpg", "endgame.jpg", "barre.tga", "barrepvp.tga", "digits.tga", "ecrantiny.tga",
        "ecrangameover.tga", "ecranbig.tga", "menuingame.tga", "tutofenetre.tga", "ball12.tga", "ball34.tga",
        "ball56.tga", "ballmetal.tga", "bonusbase.tga", "bonuscoin.tga", "buse.tga", "puzzleitems.tga",
        "puzzleanim.tga", "puzzleanim2.tga", "launchball.tga", "lanceur.tga", "lanceur2.tga", "canonbase.tga",
        "canonanim.tga", "exit.tga", "canonbase2.tga", "canonanim2.tga", "exit2.tga", "cursor2.tga",
        "upgradefnd.jpg", "updatescreen.tga", "minigame.jpg", "ballons.tga", "ipad-buttons.tga",
        "ipad-gamecenter.tga"};
    for (const char *lang : {"french", "german", "italian", "japanese", "spanish", "swedish", "dutch"})
        expected.push_back(std::string("channel_") + lang + ".jpg");
    for (int i = 1; i <= 10; i++) {
        expected.push_back("storypaper" + std::to_string(i) + ".jpg");
        expected.push_back("backgroundpvp" + std::to_string(i) + ".jpg");
        expected.push_back("mask" + std::to_string(i) + ".tga");
    }
    for (int i = 1; i <= 4; i++) expected.push_back("bonusanim" + std::to_string(i) + ".tga");
    for (int i = 1; i <= 40; i++) expected.push_back("background" + std::to_string(i) + ".jpg");
    for (const std::string &name : expected) EXPECT_TRUE(names.count(name)) << "missing: " << name;
    // Each expected name was looked up above, so equal counts leave no room for a picture that the
    // list does not know. A new picture must therefore be added to the list, and a name entered
    // there twice would break the count.
    EXPECT_EQ(names.size(), expected.size());
}

TEST(Pictures, SizesFollowTheDrawingCode) {
    struct Size {
        const char *name;
        int w, h;
        // Set for sheets that may be larger than the cells need; the others must match exactly.
        bool atLeast;
    };
    // The minimum of a sheet follows from its cells: digits.tga has 100 cells of 19 x 28, 13 to a
    // row, so 13 x 19 = 247 wide and 8 x 28 = 224 high.
    const Size sizes[] = {
        {"channel.jpg", 800, 600, false},       {"loading.jpg", 800, 600, false},     {"loadingballs.tga", 108, 72, true},
        {"interface.tga", 512, 512, false},     {"menubg_device.jpg", 800, 600, false}, {"menumain.tga", 270, 270, false},
        {"menuoptionsfnd.tga", 270, 270, false}, {"menuoptionscache.tga", 270, 270, false}, {"menumachine.tga", 507, 475, true},
        {"menumecaanimg.tga", 490, 570, true},  {"menumecaanimd.tga", 490, 570, true}, {"logo.tga", 325, 149, false},
        {"boutonlarge.tga", 256, 512, false},   {"ecranbigvierge.tga", 588, 414, false}, {"ecranbig.tga", 588, 414, false},
        {"ecraninsert.tga", 242, 155, false},   {"highscores.jpg", 800, 600, false},  {"fndmap.tga", 800, 600, false},
        {"map.jpg", 1278, 755, false},          {"mapsmall.tga", 256, 158, false},    {"storypaper1.jpg", 756, 593, false},
        {"digits.tga", 247, 224, true},         {"ball12.tga", 512, 512, false},      {"ballmetal.tga", 512, 512, false},
        {"bonusbase.tga", 60, 60, false},       {"bonusanim1.tga", 504, 504, true},   {"bonuscoin.tga", 500, 326, true},
        {"buse.tga", 19, 19, false},            {"puzzleanim.tga", 252, 216, true},   {"launchball.tga", 180, 72, true},
        {"lanceur.tga", 196, 170, true},        {"canonbase.tga", 50, 70, true},      {"canonanim.tga", 473, 427, true},
        {"exit.tga", 131, 130, false},          {"mask1.tga", 512, 512, false},       {"updatescreen.tga", 250, 170, false},
        {"ballons.tga", 331, 205, true},        {"ipad-buttons.tga", 454, 470, true}, {"ipad-gamecenter.tga", 224, 184, true},
        {"background40.jpg", 800, 600, false},  {"backgroundpvp10.jpg", 800, 600, false}, {"tutofenetre.tga", 371, 190, true},
    };
    for (const Size &s : sizes) {
        const PictureSpec *spec = findPicture(s.name);
        ASSERT_NE(spec, nullptr) << s.name;
        if (s.atLeast) {
            EXPECT_GE(spec->width, s.w) << s.name;
            EXPECT_GE(spec->height, s.h) << s.name;
        } else {
            EXPECT_EQ(spec->width, s.w) << s.name;
            EXPECT_EQ(spec->height, s.h) << s.name;
        }
    }
    // The HUD bar is four strips; the cards fit above it.
    const PictureSpec *bar = findPicture("barre.tga");
    // A remainder would make the integer division below cut the strips at the wrong rows.
    EXPECT_EQ(bar->height % 4, 0);
    int barHeight = bar->height / 4;
    for (const char *card : {"ecrantiny.tga", "ecrangameover.tga", "menuingame.tga", "ecranbig.tga"}) {
        EXPECT_LE(findPicture(card)->width, 800) << card;
        // Height is limited to what one strip leaves of the 600-pixel screen, not to what the
        // whole four-strip picture would leave.
        EXPECT_LE(findPicture(card)->height, 600 - barHeight) << card;
    }
}

// Checks the encoded bytes rather than the canvas: the JPEG through its decoded header, the TGA
// files through their raw header fields.
TEST(Pictures, EncodedFilesDecodeAtTheirSize) {
    for (const char *name : {"bonusbase.tga", "buse.tga", "cursor.tga", "storypaper3.jpg"}) {
        const PictureSpec *spec = findPicture(name);
        OutputFile file = makePicture(*spec);
        EXPECT_EQ(file.path, std::string("data/images/") + name);
        if (file.path.find(".jpg") != std::string::npos) {
            int w = 0, h = 0;
            EXPECT_TRUE(datagentest::jpegSize(file.bytes, w, h)) << name << " is not baseline";
            EXPECT_EQ(w, spec->width);
            EXPECT_EQ(h, spec->height);
        } else {
            // A TGA header takes 18 bytes; stopping here keeps the indexed reads below inside the
            // buffer.
            ASSERT_GT(file.bytes.size(), 18u);
            EXPECT_EQ(file.bytes[2], 2);   // uncompressed true colour
            EXPECT_EQ(file.bytes[16], 32); // 32 bits with alpha
            // Width and height are stored low byte first, two bytes each.
            EXPECT_EQ(file.bytes[12] | file.bytes[13] << 8, spec->width);
            EXPECT_EQ(file.bytes[14] | file.bytes[15] << 8, spec->height);
            // Header and pixels fill the file exactly, with no identification text, palette or
            // footer: a 60 x 60 picture takes 18 + 60 x 60 x 4 = 14418 bytes.
            EXPECT_EQ(file.bytes.size(), 18u + size_t(spec->width) * spec->height * 4);
        }
    }
}

// Each picture is made twice within one process, so random numbers or state carried over from the
// first making would show as differing bytes.
TEST(Pictures, TwoRunsGiveTheSameBytes) {
    for (const char *name : {"interface.tga", "background7.jpg", "launchball.tga"}) {
        const PictureSpec *spec = findPicture(name);
        EXPECT_EQ(makePicture(*spec).bytes, makePicture(*spec).bytes) << name;
    }
}

TEST(Pictures, BallSheetsHoldSeventyTwoFramesPerColour) {
    Canvas c = paint("ball56.tga");
    for (int half = 0; half < 2; half++) {
        for (int f = 0; f < 72; f++) {
            // Frames run 14 to a row in cells of 36 pixels, and each colour owns six rows, 6 x 36
            // = 216 pixels. Frame 71 of the first colour sits in column 1, row 5, at (36, 180).
            int x = (f % 14) * 36, y = (f / 14) * 36 + half * 216;
            Color centre = c.get(x + 18, y + 18);
            EXPECT_GT(centre.a, 0.99f) << "frame " << f << " half " << half;
            // A round ball leaves its cell's corner clear; paint there would mean that it is too
            // large or out of place.
            EXPECT_LT(c.get(x, y).a, 0.05f) << "corner of frame " << f;
        }
        // Past frame 71 the row is empty.
        EXPECT_LT(maxAlpha(c, 2 * 36, 5 * 36 + half * 216, 14 * 36, 6 * 36 + half * 216), 0.01f);
    }
    // Colour 5 (violet) on top, colour 4 (sand) below: violet is bluer than it is green.
    Color top = c.get(12, 12), bottom = c.get(12, 216 + 12);
    // Only the order of the channels is tested, so the shading may change as long as each half
    // keeps its hue.
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(bottom.r, bottom.b);
}

TEST(Pictures, AtlasHasEveryPieceTheGameReads) {
    Canvas c = paint("interface.tga");
    struct R {
        int x0, y0, x1, y1;
    };
    // Each box is left, top, right, bottom, with the last two exclusive as maxAlpha takes them.
    const R pieces[] = {{3, 4, 152, 18},     {6, 29, 33, 56},      {40, 24, 79, 62},     {6, 68, 72, 134},
                        {85, 72, 164, 151},  {184, 61, 284, 161},  {294, 61, 395, 160},  {404, 60, 504, 161},
                        {264, 393, 414, 413}, {264, 365, 414, 386}, {59, 209, 101, 241},  {270, 439, 355, 476},
                        {86, 32, 107, 53},   {110, 32, 131, 53},   {365, 209, 392, 237}, {328, 210, 355, 237},
                        {418, 169, 463, 210}, {468, 169, 496, 210}, {260, 246, 341, 308}, {282, 190, 324, 246},
                        {340, 331, 350, 339}, {353, 331, 363, 339}, {361, 186, 375, 202}, {381, 188, 389, 202},
                        {302, 319, 335, 341}, {283, 321, 297, 342}, {395, 247, 501, 299}, {458, 435, 508, 486},
                        {458, 312, 508, 362}, {458, 374, 508, 425}, {56, 253, 106, 303},  {368, 444, 381, 473},
                        {382, 444, 395, 473}, {414, 448, 452, 486}};
    for (const R &r : pieces) EXPECT_GT(maxAlpha(c, r.x0, r.y0, r.x1, r.y1), 0.9f) << r.x0 << "," << r.y0;
    // The number frame's middle is the same in every column, so pieces of it can be repeated.
    for (int y = 439; y < 476; y++) {
        // Two columns, 22 and 64 pixels into the frame that starts at x = 270, stand for the whole
        // middle; red and alpha are compared on each row.
        Color a = c.get(292, y), b = c.get(334, y);
        EXPECT_NEAR(a.r, b.r, 0.02f) << y;
        EXPECT_NEAR(a.a, b.a, 0.02f) << y;
    }
}

TEST(Pictures, EachDigitStandsInTheMiddleOfItsCell) {
    // The wheel's frame 10 x d shows digit d: its ink (fill and outline) as far from the cell's
    // left edge as from its right, and from its top as from its bottom, all ten on one band of
    // rows. A counter's figure then stands in the middle of its cells whichever digits it shows.
    constexpr int kWidth = 19, kHeight = 28, kPerRow = 13;
    // In pixels. A limit below one pixel only makes sense because halfCoverage interpolates
    // between pixel centres.
    constexpr double kTolerance = 0.2;
    Canvas strip = paint("digits.tga");
    double fTop = -1, fBottom = -1;
    for (int d = 0; d < 10; d++) {
        // Digit 7 is frame 70: column 70 % 13 = 5 and row 70 / 13 = 5, so its cell starts at (95,
        // 140).
        const int x0 = (10 * d % kPerRow) * kWidth, y0 = (10 * d / kPerRow) * kHeight;
        // The digit's outline projected on each axis: the strongest alpha in each column and in
        // each row. Taking the maximum instead of a sum lets a thin stroke count as much as a
        // thick one.
        std::vector<float> across(kWidth, 0), down(kHeight, 0);
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++) {
                const float a = strip.get(x0 + x, y0 + y).a;
                across[size_t(x)] = std::max(across[size_t(x)], a);
                down[size_t(y)] = std::max(down[size_t(y)], a);
            }
        const double fLeft = halfCoverage(across, 1), fRight = halfCoverage(across, -1);
        const double fInkTop = halfCoverage(down, 1), fInkBottom = halfCoverage(down, -1);
        // halfCoverage gives -1 for a blank cell; the test stops here, as the rooms worked out
        // from it would mean nothing.
        ASSERT_GE(std::min({fLeft, fRight, fInkTop, fInkBottom}), 0) << "digit " << d << " shows nothing";
        // Rooms from the cell's edges, pixel centres counted from the cell's first.
        const double fRoom[4] = {fLeft + 0.5, kWidth - 0.5 - fRight, fInkTop + 0.5, kHeight - 0.5 - fInkBottom};
        printf("digit %d: %.2f pixels from its cell's left edge, %.2f from its right, %.2f from its top, %.2f from its "
               "bottom\n",
               d, fRoom[0], fRoom[1], fRoom[2], fRoom[3]);
        // With ink from 3 to 15 across, the rooms are 3 + 0.5 = 3.5 on the left and 19 - 0.5 - 15
        // = 3.5 on the right, so the digit is centred.
        EXPECT_NEAR(fRoom[0], fRoom[1], kTolerance) << "digit " << d << " stands to one side of its cell";
        EXPECT_NEAR(fRoom[2], fRoom[3], kTolerance) << "digit " << d << " stands above or below its cell's middle";
        // Digit 0 sets the band of rows for the others. It has to come first in the loop, and its
        // own comparison below holds trivially.
        if (d == 0) {
            fTop = fInkTop;
            fBottom = fInkBottom;
        }
        EXPECT_NEAR(fInkTop, fTop, kTolerance) << "digit " << d << " begins on other rows than 0";
        EXPECT_NEAR(fInkBottom, fBottom, kTolerance) << "digit " << d << " ends on other rows than 0";
    }
}

TEST(Pictures, StripsAndFramesLeaveTheirGaps) {
    Canvas bar = paint("barre.tga");
    int h = bar.height() / 4;
    for (int k = 0; k < 4; k++) {
        EXPECT_GT(maxAlpha(bar, 0, k * h, 200, (k + 1) * h), 0.99f) << "strip " << k;
        // Ink belongs in the first 200 columns of each strip; the rest of the 800 must stay clear.
        EXPECT_LT(maxAlpha(bar, 200, k * h, 800, (k + 1) * h), 0.01f) << "strip " << k << " must not overlap the next";
    }
    Canvas frame = paint("fndmap.tga");
    EXPECT_LT(maxAlpha(frame, 73, 76, 723, 478), 0.01f); // the window, inside its rounded corners
    EXPECT_GT(frame.get(30, 30).a, 0.99f);
    EXPECT_GT(frame.get(400, 560).a, 0.99f);
    Canvas buttons = paint("boutonlarge.tga");
    // Five button states are stacked in equal bands. For a height of 512 a band is 102 rows,
    // sampled at its middle, y = 51, 153, 255, 357 and 459; the two rows left over belong to no
    // state.
    int band = buttons.height() / 5;
    for (int s = 0; s < 5; s++) EXPECT_GT(buttons.get(128, s * band + band / 2).a, 0.99f) << "state " << s;
    EXPECT_NE(buttons.get(128, band / 2).r, buttons.get(128, band + band / 2).r); // disabled looks different
}

TEST(Pictures, AnimationSheetsHaveNoEmptyCells) {
    struct Sheet {
        const char *name;
        int x0, y0, w, h, perRow, count;
    };
    // The bonuscoin sheet holds two animations: 36 cells of 50 x 50, ten to a row, fill four rows,
    // so the second set starts at y = 200. Its three rows of 42 end at 326, the height demanded in
    // the size test.
    const Sheet sheets[] = {{"digits.tga", 0, 0, 19, 28, 13, 100},     {"bonusanim2.tga", 0, 0, 42, 42, 12, 144},
                            {"bonuscoin.tga", 0, 0, 50, 50, 10, 36},   {"bonuscoin.tga", 0, 200, 42, 42, 12, 36},
                            {"canonanim.tga", 0, 0, 43, 61, 11, 71},   {"menumecaanimg.tga", 0, 0, 35, 95, 14, 71},
                            {"puzzleanim.tga", 0, 0, 36, 36, 7, 36},   {"loadingballs.tga", 0, 0, 36, 36, 3, 6},
                            {"particles.tga", 0, 0, 64, 64, 2, 8},     {"menumachine.tga", 3, 3, 56, 59, 9, 66}};
    for (const Sheet &s : sheets) {
        Canvas c = paint(s.name);
        for (int f = 0; f < s.count; f++) {
            // The last menumachine cell, 65, is in column 2, row 7: x = 3 + 2 x 56 = 115, y = 3 +
            // 7 x 59 = 416.
            int x = s.x0 + (f % s.perRow) * s.w, y = s.y0 + (f / s.perRow) * s.h;
            // The limit is lower than for the solid pieces, so a half-faded frame still passes
            // while a blank one fails.
            EXPECT_GT(maxAlpha(c, x, y, x + s.w, y + s.h), 0.5f) << s.name << " cell " << f;
        }
    }
    Canvas balls = paint("launchball.tga");
    // These are the corners of four 36-pixel cells, the fifth of the top row and the first three
    // of the second; adding 18 reaches each centre.
    for (auto [x, y] : {std::pair{144, 0}, {72, 36}, {36, 36}, {0, 36}}) EXPECT_GT(balls.get(x + 18, y + 18).a, 0.99f);
    Canvas balloons = paint("ballons.tga");
    // Balloons stand three to a row, 110 pixels apart across and 104 down, and are probed 62 and
    // 45 pixels into the cell. Balloon 5 is read at (282, 149).
    for (int t = 0; t < 6; t++) EXPECT_GT(balloons.get((t % 3) * 110 + 13 + 49, (t / 3) * 104 + 3 + 42).a, 0.99f) << t;
}
