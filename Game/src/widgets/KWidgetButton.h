#pragma once
// The game's clickable control: menu entries, panel buttons, check boxes. A button shows one
// picture rectangle per state through a graphic child and a centred label through a text
// child. Screens poll isClicked after each frame; every press also calls the global hook
// _lpOnClick (the game's click sound). A button may answer Return or Esc as a press.

#include "KWidget.h"

class GText;
class KGraphic;
class KWidgetGraphic;
class KWidgetText;

class KWidgetButton : public KWidget {
public:
    static constexpr int32_t kStates = 5;

    KWidgetButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor);
    ~KWidgetButton() override;

    /** Whether a click completed since the last call; clears the flag. */
    bool isClicked();
    /** 0 push button, 1 toggle button. */
    void setMode(int32_t nMode);
    /** Toggle buttons only: selects or deselects, keeping the logical state. */
    void setSelection(bool bSelected);
    void setGraphic(KWidgetState nState, KGraphic *lpPicture, float x, float y, float fWidth, float fHeight);
    /** Five states from one vertical strip, top to bottom; 0 means the picture's size. */
    void setGraphic(KGraphic *lpPicture, float x, float y, float fWidth, float fHeight);
    void setText(const char *lpszText);
    void setFont(GText *lpFont, float fHeight);
    void setTextZoom(float fZoom);
    /** Draws the label at another zoom, fitted to the button; its style's zoom is kept. */
    void fitTextZoom(float fZoom);
    void setKerning(float fKerning);
    void setTextOffset(float x, float y);
    void setGraphicZoom(float fZoom);
    /** True: the picture zooms about its top-left corner. */
    void setGraphicZoomAnchor(bool bAnchor);
    void setGraphicAngle(float fAngle);
    void updateTextDimensions();
    void updateTextPosition();

    /** A key (K_KEY_RETURN or K_KEY_ESCAPE) that presses the button as a click would, with the
     *  hook, whenever a click could reach it and no button above it answers the key. At most two
     *  keys. */
    void answerKey(int32_t nKeyCode);
    /** The one button that closes its panel: Return (and the keypad's Enter) and Esc press it. */
    void answerCloseKeys();

    void setLayer(int32_t nLayer) override;
    void setState(KWidgetState nState) override;
    bool handleEvent(KEvent *lpEvent, bool &bHandled) override;
    bool pressForKey(int32_t nKeyCode) override;

    int32_t _nMode = 0;
    bool _bClicked = false;
    bool _bSelected = false;
    bool _bClickHook = true;
    /** The keys it answers; 0 for none. */
    int32_t _nKeys[2] = {};
    KWidgetGraphic *_lpGraphic = nullptr;
    KWidgetText *_lpText = nullptr;
    float _fFontHeight = 0;
    float _fTextWidth = 0, _fTextHeight = 0;
    float _fPressOffsetX = 0, _fPressOffsetY = 0;
    float _fTextOffsetX = 0, _fTextOffsetY = 0;
    KGraphic *_lpStateGraphic[kStates] = {};
    float _fStateX[kStates] = {}, _fStateY[kStates] = {}, _fStateW[kStates] = {}, _fStateH[kStates] = {};

    inline static void (*_lpOnClick)() = nullptr;

private:
    /** The state whose picture shows: selected for a held toggle or a selected button. */
    KWidgetState lookOf(KWidgetState nState) const;
    void showLook(KWidgetState nLook);
    /** A press completed (released on the button, or its key): clicked, and selected when a
     *  toggle. */
    void completeClick();
};
