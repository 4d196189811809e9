#pragma once
// What the level's widgets share: the interface bar's height, picture sizes, the language's
// name, the texts by id, and makers of labels and buttons in the level's styles.

#include "GMessageIds.h"
#include "KWidgetFit.h"

#include <cstdint>
#include <vector>

class GText;
class GWidgetNumber;
class KGraphic;
class KWidget;
class KWidgetButton;
class KWidgetGraphic;
class KWidgetText;

namespace GLevelUi {

constexpr float kScreenWidth = 800;
constexpr float kScreenHeight = 600;
/** A card's texts keep this far from its picture's sides: inside its rim. */
constexpr float kCardTextMargin = 24;

/** The picture ids the level's interface draws with. */
enum : int32_t {
    kGfxInterface = 12,
    kGfxLargeButton = 21,
    kGfxSmallButton = 22,
    kGfxBigScreenBlank = 25,
    kGfxInsert = 26,
    kGfxHelpPage = 30,
    kGfxBar = 53,
    kGfxDigits = 55,
    kGfxStartupCard = 56,
    kGfxGameOverCard = 57,
    kGfxCompletionCard = 58,
    kGfxPauseMenu = 59,
    kGfxTutorialFrame = 60,
    kGfxBall12 = 121,
    kGfxBall56 = 123,
    kGfxNozzle = 131,
    kGfxLauncher1 = 136,
    kGfxLauncher2 = 137,
};

/** True when the game's language (the options' name) is this one. */
bool isLanguage(const char *lpszName);
/** Japanese, Korean and the two Chinese: texts break anywhere and captions take the small font. */
bool isCJK();

/** The picture of an id, null when it is not loaded. */
KGraphic *picture(int32_t nId);
/** The size of a picture (the loaded one's, or its file's). */
void pictureSize(int32_t nId, float &fWidth, float &fHeight);
/** The interface bar's height: a quarter of the bar picture's. */
float barHeight();
/** The interface bar's top on the 800 by 600 screen. */
float barTop();

/** A message's text; "" when there is none. */
const char *message(uint32_t nId);
/** A text's width in a font; 0 without a font or a text. */
float textWidth(GText *lpFont, const char *lpszText, float fKerning = 0, float fZoom = 1);

/** A label: a text widget with its font and text. */
KWidgetText *makeText(KWidget *lpParent, float x, float y, float fWidth, float fHeight, GText *lpFont,
                      const char *lpszText);
/** A label of the text's own width in the font, centred in the span from x over fSpan. */
KWidgetText *makeCenteredText(KWidget *lpParent, float x, float fSpan, float y, float fHeight, GText *lpFont,
                              const char *lpszText, float fKerning = 0, float fZoom = 1);
/** A push button whose five state pictures come from a vertical strip, each band fitted to the
 *  button's box, with a label. */
KWidgetButton *makeButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlend,
                          int32_t nStrip, GText *lpFont, float fFontSize, const char *lpszText, float fTextOffsetX);

/** A card: a plain root under lpRoot, off screen at x 10000, 800 wide and as high as the area
 *  above the interface bar, on layer 1, with the card's picture centred in it (fTrim pixels
 *  less high). Returns the picture widget, the parent of the card's other widgets, and the
 *  picture's size. */
KWidgetGraphic *makeCard(KWidget *lpRoot, KWidget *&lpCard, int32_t nPicture, bool bSpliced, float fTrim,
                         float &fWidth, float &fHeight);
/** The face of a button of the small strip ("boutonsmall.tga") drawn 30 high: the strip paints
 *  each button of its 32-pixel bands from 1.3 below the band's top to 2.3 above its bottom, in a
 *  brass rim 8% as wide as the button is high, so the face runs from 3.3 to 25.7, a little above
 *  the middle. A face that low leaves its label's ink 2 from the rims above and below, not the 3
 *  of a larger face, its ink centred between them. The bar's menu button and the tutorial
 *  bubbles' buttons are such buttons. */
constexpr KWidgetFit::GButtonFace kSmallButtonFace = {3.3f, 25.7f, 2};
/** The line of a small button's label: the small font's own size. */
constexpr float kSmallButtonLabel = 20;
/** Fits small buttons' labels to their faces, all at one size. */
void fitSmallButtonLabels(const std::vector<KWidgetButton *> &buttons);
/** A card button: 144 by 45 from the large button strip, the small font at 28. */
KWidgetButton *makeCardButton(KWidget *lpParent, float x, float y, float fBlend, const char *lpszText,
                              float fTextOffsetX);
/** A rolling counter of the digits picture. */
GWidgetNumber *makeNumber(KWidget *lpParent, float x, float y, float fWidth, float fHeight, int32_t nDigits);

/** The bar's widgets, made by makeBarWidgets. */
struct GBarWidgets {
    KWidgetButton *lpMenuButton;
    GWidgetNumber *lpScoreNumber;
    GWidgetNumber *lpCoinsNumber;
};
/** The widgets along the bar at the bottom of the screen, shared by the level and the minigame:
 *  the "PLAY_MENU" button (the small font, its letters centred on its face), the score caption
 *  with its 10-digit counter, and the coins caption with its 4-digit counter; the coins caption
 *  is moved for the language, the captions are at the small font's own size where they fit
 *  before their counters' boxes (else both as small as one needs) and stand on the boxes'
 *  middle, and the counters show nScore and nCoins at once. */
GBarWidgets makeBarWidgets(KWidget *lpParent, int32_t nScore, int32_t nCoins);
/** The bar itself: the four strips of the bar picture side by side along the screen's bottom. */
void blitBar();

/** Enables or disables a widget for the pointer (it stays drawn), then refreshes which widget is
 *  under the pointer. An enabled widget is also shown. */
void setEnabled(KWidget *lpWidget, bool bEnabled);

} // namespace GLevelUi
