#pragma once
// Small builders shared by the menu's panels: buttons on the large button strip, pictures,
// labels measured with their font, and the language tests of the layouts.

#include <cstdint>

class GText;
class KGraphic;
class KWidget;
class KWidgetButton;
class KWidgetGraphic;
class KWidgetText;

namespace GMenuWidgets {

/** A panel's slide in or out. */
inline constexpr uint32_t kSlideMillis = 500;
/** The blend of a control that does not apply in the current mode. */
inline constexpr float kDimmed = 0.65f;
/** The background of a panel on the big screen (picture 25). */
inline constexpr float kBackgroundWidth = 589, kBackgroundHeight = 414;

/** The large button strip (picture 21) as a button's five states, fitted to the button. */
KWidgetButton *makeStripButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight, GText *lpFont,
                               float fFontHeight, const char *lpszText);
/** A panel of the big screen: a screen-sized widget at the layer given, above the screen (it
 *  slides down), and on it the big screen's picture as its background, read from its corner over
 *  fSourceHeight rows and within the picture's width. Returns the background, which holds the
 *  panel's controls. */
KWidgetGraphic *makeBigScreenPanel(KWidget *lpRoot, int32_t nLayer, float fSourceHeight, KWidget *&lpPanel);
/** A picture widget showing the whole of picture nId (or the given source when its size is not
 *  0). */
KWidgetGraphic *makePicture(KWidget *lpParent, float x, float y, float fWidth, float fHeight, int32_t nId);
/** A label whose width is its text's. */
KWidgetText *makeLabel(KWidget *lpParent, float x, float y, float fHeight, GText *lpFont, const char *lpszText,
                       float fKerning, float fZoom);
/** A text's width in a font, 0 for an empty text or a missing font. */
float textWidth(GText *lpFont, const char *lpszText, float fKerning, float fZoom);
/** Whether the options' language is the one named. */
bool isLanguage(const char *lpszLanguage);
/** Japanese, Korean and the two Chinese: captions in the small font, lines broken anywhere. */
bool isCjkLanguage();
/** A widget's enabled flag; a button's state follows it. */
void setEnabled(KWidget *lpWidget, bool bEnabled);
/** The picture of a resource id, null when it is not loaded. */
KGraphic *picture(int32_t nId);

} // namespace GMenuWidgets
