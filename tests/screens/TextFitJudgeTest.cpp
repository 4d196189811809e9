// The text-fit check's judgement of a screen, by a table of small screens: a text inside its box
// and clear of the others passes; no ink at all, ink out of its box, within 3 game pixels of the
// frame round its face (in the game's pixels or the library's points; on a small button's face
// within 2, or off its middle from top to bottom), within 3 of a framed box beside it in its row,
// across a button, divider or counter (not its own), into another text, below three quarters of
// its size, with letters merging or words run together, cut by its label, or larger than a
// sibling (by zoom, or by size across fonts), a caption off its box's middle, a label nearer or
// farther than a word's gap from what it names, and a window within 3 game pixels of its area's
// edge or over what it leaves in sight, is one fault that names the screen, the language, the
// text (or window) and the box.

#include "TextFitJudge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using textfit::Box;
using textfit::Rect;
using textfit::Screen;
using textfit::Text;

/** A label "Play" on a button's face from (100, 100) to (200, 140), owned by widget 7. */
Text play() {
    Text text;
    text.szText = "Play";
    text.ink = Rect{120, 110, 180, 130};
    text.room = Box{"button's face", Rect{100, 100, 200, 140}, 7};
    text.owners = {1, 7};
    return text;
}

/** "Replay" on a button beside "Play", drawn at that zoom and size (0: none given), among the
 *  card's buttons. */
Text sibling(float fZoom, float fSize) {
    Text other = play();
    other.szText = "Replay";
    other.ink = Rect{320, 110, 380, 130};
    other.room = Box{"button's face", Rect{300, 100, 400, 140}, 8};
    other.fZoom = other.fNominalZoom = fZoom;
    other.fSize = fSize;
    other.szSizeGroup = "the card's buttons#42";
    return other;
}

/** "Play" on the face inside its button's rim, which it keeps clear of: its ink from x1 on. */
void onFramedFace(Screen &s, float x1) {
    s.texts[0].room->bFramed = true;
    s.texts[0].ink.x1 = x1;
}

/** "Play" on a small button's face from y 100 to 123, its ink fAbove below the face's top and
 *  fBelow above its bottom. */
void onSmallFace(Screen &s, float fAbove, float fBelow) {
    s.texts[0].room->bFramed = true;
    s.texts[0].room->lpKind = &textfit::kSmallButtonFace;
    s.texts[0].room->rect.y2 = 123;
    s.texts[0].ink.y1 = 100 + fAbove;
    s.texts[0].ink.y2 = 123 - fBelow;
}

/** A price box in its rim on the line of "Play" (its ink from 120 to 180), from x on. */
void priceBoxFrom(Screen &s, float x, bool bFramed = true) {
    s.boxes.push_back(Box{"the price box", Rect{x, 105, x + 80, 140}, 0, bFramed});
}

/** A counter's box in its rim after "Play" (its ink from y 110 to 130), from y1 to y2, that
 *  "Play" is the caption of. */
void captionOf(Screen &s, float y1, float y2) {
    s.boxes.push_back(Box{"the counter's box", Rect{190, y1, 290, y2}, 0, true});
    s.boxes.back().bCaptioned = true;
}

/** "Play" naming a counter whose digits' ink starts at x, in a font of 10-pixel spaces. */
void naming(Screen &s, float x) {
    s.texts[0].named = Box{"the counter", Rect{x, 110, x + 60, 130}, 5};
    s.texts[0].fSpace = 10;
}

/** A bubble over the play above the bar (800 by 550), leaving the arrow at (389, 280) in sight. */
void bubble(Screen &s, const Rect &rect) {
    s.windows.push_back(textfit::Window{"the bubble", rect, Box{"the play area", Rect{0, 0, 800, 550}},
                                        {Box{"the arrow", Rect{389, 280, 421, 340}}}});
}

/** Another text on the line of "Play", in no box of its own. */
Text besidePlay(const char *lpszText, const Rect &ink) {
    Text text = play();
    text.szText = lpszText;
    text.ink = ink;
    text.room.reset();
    return text;
}

TEST(TextFitJudge, FindsEachFaultAndNamesIt) {
    struct Case {
        const char *lpszWhat;
        void (*lpChange)(Screen &);
        /** The fault's words; "" when the screen passes. */
        const char *lpszFault;
    };
    const Case cases[] = {
        {"inside its box, clear of the rest", [](Screen &) {}, ""},
        {"a pixel of smoothing past its box", [](Screen &s) { s.texts[0].ink.x2 = 201; }, ""},
        {"out of its box", [](Screen &s) { s.texts[0].ink.x2 = 205; },
         "\"Play\" inks (120, 110)-(205, 130) out of its button's face (100, 100)-(200, 140)"},
        {"touching a divider by a pixel", [](Screen &s) { s.boxes.push_back(Box{"the divider", Rect{90, 129, 210, 135}, 0}); },
         ""},
        {"across a thicker divider", [](Screen &s) { s.boxes.push_back(Box{"the divider", Rect{90, 124, 210, 129}, 0}); },
         "\"Play\" inks (120, 110)-(180, 130) across the divider (90, 124)-(210, 129)"},
        {"over its own button's face", [](Screen &s) { s.boxes.push_back(Box{"button \"Play\"", Rect{100, 100, 200, 140}, 7}); },
         ""},
        {"over another button",
         [](Screen &s) { s.boxes.push_back(Box{"button \"Menu\"", Rect{170, 100, 260, 140}, 9}); },
         "across button \"Menu\" (170, 100)-(260, 140)"},
        {"beside a text on its line",
         [](Screen &s) { s.texts.push_back(besidePlay("Menu", Rect{185, 110, 230, 130})); },
         ""},
        {"running into a text on its line",
         [](Screen &s) { s.texts.push_back(besidePlay("Menu", Rect{183, 110, 230, 130})); },
         "\"Play\" inks (120, 110)-(180, 130) into \"Menu\" (183, 110)-(230, 130)"},
        {"a word of its own paragraph beside it",
         [](Screen &s) {
             s.texts[0].nParagraph = 3;
             Text other = play();
             other.szText = "on";
             other.ink = Rect{181, 110, 195, 130};
             other.nParagraph = 3;
             s.texts.push_back(other);
         },
         ""},
        {"at three quarters of its size", [](Screen &s) { s.texts[0].fZoom = 0.75f; }, ""},
        {"below three quarters of its size",
         [](Screen &s) {
             s.texts[0].fNominalZoom = 0.85f;
             s.texts[0].fZoom = 0.6f;
         },
         "\"Play\" is drawn at zoom 0.600, below 75% of its 0.850"},
        {"letters touching", [](Screen &s) { s.texts[0].fSqueeze = 0.25f; }, ""},
        {"letters merging", [](Screen &s) { s.texts[0].fSqueeze = 0.5f; },
         "\"Play\" has letters merging (one covers 50% of its neighbour's stroke)"},
        {"words run together", [](Screen &s) { s.texts[0].fWordGap = 0.4f; },
         "\"Play\" has its words run together (40% of its font's space)"},
        {"larger than its sibling",
         [](Screen &s) { s.texts.push_back(sibling(0.8f, 0)); s.texts[0].szSizeGroup = s.texts[1].szSizeGroup; },
         "\"Play\" is drawn at size 1.00 where its sibling \"Replay\" among the card's buttons is at 0.80 (80% of it)"},
        {"a sibling in another font, as large to the eye",
         [](Screen &s) {
             s.texts[0].fSize = 20;
             s.texts.push_back(sibling(0.7f, 19.5f));
             s.texts[0].szSizeGroup = s.texts[1].szSizeGroup;
         },
         ""},
        {"a sibling in another font, drawn smaller",
         [](Screen &s) {
             s.texts[0].fSize = 20;
             s.texts.push_back(sibling(1, 15.4f));
             s.texts[0].szSizeGroup = s.texts[1].szSizeGroup;
         },
         "\"Play\" is drawn at size 20.00 where its sibling \"Replay\" among the card's buttons is at 15.40 (77% of it)"},
        {"leaving no ink", [](Screen &s) { s.texts[0].ink = Rect{}; },
         "\"Play\" inks nothing (nothing of it stands out from what it is drawn on)"},
        {"a symbol of the font out of its box",
         [](Screen &s) {
             s.texts[0].szText = "\x10";
             s.texts[0].ink.y2 = 145;
         },
         "\"\\x10\" inks (120, 110)-(180, 145) out of its button's face (100, 100)-(200, 140)"},
        {"a blank text leaving no ink",
         [](Screen &s) {
             s.texts[0].szText = " ^ ";
             s.texts[0].ink = Rect{};
         },
         ""},
        {"cut to the lines its label allows", [](Screen &s) { s.texts[0].szCut = "to 2 of its 3 lines"; },
         "\"Play\" is cut to 2 of its 3 lines"},
        {"3 pixels clear of the frame round its face", [](Screen &s) { onFramedFace(s, 103); }, ""},
        {"2 pixels from the frame round its face", [](Screen &s) { onFramedFace(s, 102); },
         "\"Play\" inks (102, 110)-(180, 130), 2.0 game pixels from the edge of its button's face (100, 100)-(200, 140) "
         "(3 asked)"},
        {"a smoothed pixel over the frame round its face", [](Screen &s) { onFramedFace(s, 99.5f); },
         "\"Play\" inks (100, 110)-(180, 130) out of its button's face (100, 100)-(200, 140) (3 asked)"},
        {"3 game pixels clear of its frame in the library's points (1024 over 800)",
         [](Screen &s) {
             s.fGamePixel = 1.28f;
             onFramedFace(s, 103.84f);
         },
         ""},
        {"3 points from its frame in the library's points",
         [](Screen &s) {
             s.fGamePixel = 1.28f;
             onFramedFace(s, 103);
         },
         "2.3 game pixels from the edge of its button's face"},
        {"2 pixels from the frame round the panel it belongs in",
         [](Screen &s) {
             s.texts[0].frame = s.texts[0].room;
             s.texts[0].frame->szName = "inset screen";
             s.texts[0].frame->bFramed = true;
             s.texts[0].room->rect = Rect{90, 90, 210, 150};
             s.texts[0].ink.y2 = 138;
         },
         "\"Play\" inks (120, 110)-(180, 138), 2.0 game pixels from the edge of its inset screen (100, 100)-(200, 140)"},
        {"2 pixels from the rims of a small button's face, centred", [](Screen &s) { onSmallFace(s, 2, 2.5f); }, ""},
        {"1.5 pixels from the top rim of a small button's face", [](Screen &s) { onSmallFace(s, 1.5f, 2); },
         "\"Play\" inks (120, 102)-(180, 121), 1.5 game pixels from the edge of its button's face (100, 100)-(200, 123) "
         "(2 asked)"},
        {"above the middle of a small button's face", [](Screen &s) { onSmallFace(s, 2, 4); },
         "\"Play\" inks (120, 102)-(180, 119) off the middle of its button's face (100, 100)-(200, 123): 2.0 game "
         "pixels above it, 4.0 below (1.5 apart at most)"},
        {"3 pixels before a framed box beside it", [](Screen &s) { priceBoxFrom(s, 183); }, ""},
        {"2 pixels before a framed box beside it", [](Screen &s) { priceBoxFrom(s, 182); },
         "\"Play\" inks (120, 110)-(180, 130), 2.0 game pixels from the price box (182, 105)-(262, 140) beside it (3 "
         "asked)"},
        {"2 pixels after a framed box beside it",
         [](Screen &s) { s.boxes.push_back(Box{"the price box", Rect{38, 105, 118, 140}, 0, true}); },
         "2.0 game pixels from the price box (38, 105)-(118, 140) beside it"},
        {"2 pixels before a box without a frame", [](Screen &s) { priceBoxFrom(s, 182, false); }, ""},
        {"2 pixels before its own button's framed box", [](Screen &s) {
             priceBoxFrom(s, 182);
             s.boxes.back().nOwner = 7;
         },
         ""},
        {"near a framed box below its row",
         [](Screen &s) { s.boxes.push_back(Box{"the price box", Rect{182, 131, 262, 160}, 0, true}); }, ""},
        {"a caption on its box's middle", [](Screen &s) { captionOf(s, 101, 141); }, ""},
        {"a caption high beside its box", [](Screen &s) { captionOf(s, 105, 140); },
         "\"Play\" inks (120, 110)-(180, 130) off the middle of the counter's box (190, 105)-(290, 140), its ink's "
         "middle 2.5 game pixels above the box's (1 apart at most)"},
        {"a text high after a captioned box, not its caption",
         [](Screen &s) {
             s.boxes.push_back(Box{"the counter's box", Rect{20, 105, 117, 140}, 0, true});
             s.boxes.back().bCaptioned = true;
         },
         ""},
        {"a label a space before what it names", [](Screen &s) { naming(s, 192); }, ""},
        {"a label far before what it names", [](Screen &s) { naming(s, 221); },
         "\"Play\" inks (120, 110)-(180, 130) 41.0 game pixels before the counter (221, 110)-(281, 130) that it "
         "names, 4.10 of its font's 10.0-pixel spaces (0.5 to 2 asked)"},
        {"a label run into what it names", [](Screen &s) { naming(s, 183); },
         "\"Play\" inks (120, 110)-(180, 130) 3.0 game pixels before the counter"},
        {"a bubble 3 pixels inside the play area, off the arrow",
         [](Screen &s) { bubble(s, Rect{430, 3, 797, 200}); }, ""},
        {"a bubble to the play area's last column", [](Screen &s) { bubble(s, Rect{430, 20, 800, 200}); },
         "the bubble (430, 20)-(800, 200) keeps 0.0 game pixels from the right edge of the play area (0, 0)-(800, "
         "550) (3 asked)"},
        {"a bubble past the play area's top", [](Screen &s) { bubble(s, Rect{430, -4, 790, 200}); },
         "the bubble (430, -4)-(790, 200) runs out past the top edge of the play area"},
        {"a bubble over its arrow", [](Screen &s) { bubble(s, Rect{340, 176, 790, 300}); },
         "the bubble (340, 176)-(790, 300) covers the arrow (389, 280)-(421, 340)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        Screen screen;
        screen.szName = "the lost card";
        screen.szLanguage = "spanish";
        screen.texts.push_back(play());
        c.lpChange(screen);
        const std::vector<std::string> faults = textfit::judge(screen);
        if (!c.lpszFault[0]) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].rfind("the lost card in spanish: ", 0), 0u) << faults[0];
        EXPECT_NE(faults[0].find(c.lpszFault), std::string::npos) << faults[0];
    }
}

} // namespace
