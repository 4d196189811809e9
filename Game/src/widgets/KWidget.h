#pragma once
// A node of the game's one widget tree: a rectangle relative to its parent with a layer, a
// visibility, a state, a blending factor, children and two timed animations (position and
// blending factor). The tree draws one layer at a time, clipping every node to its parent, and
// routes pointer events to the topmost node under the pointer. KWidget::dispatchEvent is also
// the game's event callback on the window.

#include "GGame.h"
#include "KEvent.h"
#include "KList.h"

#include <cstdint>

class KWindow;
class KWidgetGameEvents;

typedef int32_t KWidgetState;
enum : KWidgetState {
    K_WIDGET_DISABLED = 0,
    K_WIDGET_NORMAL = 1,
    K_WIDGET_OVER = 2,
    K_WIDGET_PRESSED = 3,
    K_WIDGET_SELECTED = 4,
};

class KWidget : public KObjectListable {
public:
    /** The pointer position of the move that tells a widget the pointer left it. */
    static constexpr int32_t kPointerLeft = -32767;

    /** The root: the window's size; becomes the root and the keyboard focus. */
    explicit KWidget(KWindow *lpWindow);
    /** A child, linked at the tail of its parent's children, in its parent's layer. */
    KWidget(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor);
    /** Deletes the children; clears the tree's pointers that name this widget. */
    ~KWidget() override;
    KWidget(const KWidget &) = delete;
    KWidget &operator=(const KWidget &) = delete;

    virtual void setLayer(int32_t nLayer);
    virtual void setState(KWidgetState nState);
    virtual void setBlendingFactor(float fBlendingFactor);
    /** Default handling (hover, press, release); false when the widget did not take the event. */
    virtual bool handleEvent(KEvent *lpEvent, bool &bHandled);
    virtual void move(double fElapsedMillis);
    /** Visible screen x, y, offset of the visible part in the widget, visible width, height,
     *  effective blending factor. */
    virtual void blit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight, float fBlend);
    virtual void postBlit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight,
                          float fBlend);

    void setVisibility(bool bVisible);
    void setPosition(float x, float y, float fWidth, float fHeight);
    void moveToHead();
    void animatePosition(float fFromX, float fFromY, float fToX, float fToY, uint32_t nDelay, uint32_t nDuration);
    void animateBlendingFactor(float fFrom, float fTo, uint32_t nDelay, uint32_t nDuration);

    static void blitAllWidgets(int32_t nLayer);
    static bool dispatchEvent(KEvent *lpEvent);
    static void refreshMouseOver();
    /** The widget that a pointer press at (x, y) on the screen would go to, as the routing picks
     *  it, without sending anything: null when it lands on a widget in motion (which takes no
     *  press) or when no widget would take it (the root is returned when only the root does). */
    static KWidget *pointerTargetAt(int32_t x, int32_t y);
    /** The widget that a press at (x, y) would go to were nothing in motion: for screens that
     *  follow where the pointer is rather than its presses. Null when no widget would take it. */
    static KWidget *widgetAt(int32_t x, int32_t y);
    /** widgetAt the pointer's place: where the last touch was, or where the desktop's mouse is,
     *  with or without a button held. What a screen shows as hovered. */
    static KWidget *widgetUnderPointer();

    /** The widget or one of its parents is moving or fading: it takes no press, pointer move or
     *  key until it has come to rest (a release still reaches a held widget). Presses elsewhere
     *  go on as usual. */
    bool isInMotion() const;
    /** A key (K_KEY_RETURN, which the keypad's Enter is too, or K_KEY_ESCAPE) offered to this
     *  widget as a press of it; true when taken. Only buttons take keys, those told to. */
    virtual bool pressForKey(int32_t nKeyCode);

    bool dispatchEventToSubTree(KEvent *lpEvent, bool &bHandled, float fParentX, float fParentY);
    void blitSubTree(int32_t nLayer, float fClipX, float fClipY, float fClipW, float fClipH, float fParentX,
                     float fParentY, float fParentBlend);
    void animateSubTree(int32_t nLayer);
    void execMovementAnim();
    void execBlendAnim();

    float _fWidth = 0, _fHeight = 0;
    KWidget *_lpParent = nullptr;
    int32_t _nLayer = 0;
    bool _bVisible = true;
    bool _bActive = true;
    bool _bDragTarget = false;
    KWidgetState _nState = K_WIDGET_DISABLED;
    float _fX = 0, _fY = 0;
    float _fBlendingFactor = 1;

    bool _bMoveAnim = false;
    float _fMoveFromX = 0, _fMoveFromY = 0, _fMoveToX = 0, _fMoveToY = 0;
    double _fMoveDelay = 0, _fMoveDuration = 0, _fMoveElapsed = 0;

    bool _bBlendAnim = false;
    float _fBlendFrom = 0, _fBlendTo = 0;
    double _fBlendDelay = 0, _fBlendDuration = 0, _fBlendElapsed = 0;

    KList<KWidget> _children;

    inline static KWindow *_lpKWindow = nullptr;
    inline static KWidget *_lpWidRoot = nullptr;
    inline static KWidget *_lpWidOver = nullptr;
    inline static KWidget *_lpWidClicked = nullptr;
    inline static KWidget *_lpWidKbdFocus = nullptr;
    inline static int32_t _nAnimCount = 0;
    inline static int32_t _nXMouse = -1;
    inline static int32_t _nYMouse = -1;
    /** Set by every press of the pointer, also while widgets animate; screens read and clear
     *  it (a tap that skips a transition). */
    inline static bool _bLeftButtonClicked = false;
    /** The frame time in milliseconds that animations and move use. The game's frame clock, which
     *  sits below the widget tree, stores it every frame in the registry's variable. */
    inline static double &_fElapsedMillis = GGame::_fWidgetElapsedMillis;
    /** The game's handler of focus, music, game-service and device events; not owned. */
    inline static KWidgetGameEvents *_lpGameEvents = nullptr;

private:
    static bool routeEvent(KEvent *lpEvent);
    /** Offers a key to the topmost widget of the subtree that takes it and could take a press
     *  now (shown, active, enabled, at rest, on the screen); true when one did. The subtree's
     *  parent stands at (fParentX, fParentY) on the screen. */
    bool offerKey(int32_t nKeyCode, float fParentX = 0, float fParentY = 0);
    static void sendPointerLeft(KWidget *lpWidget);
    /** The widget, placed at screen position (x, y), can take pointer events at the pointer. */
    bool isPointerInside(float fMouseX, float fMouseY, float x, float y) const;
    /** The widget a press at the point goes to. With bAtRest, a widget in motion under the
     *  point ends the search (bStopped set, null returned): the press ends there. */
    KWidget *findPointerTarget(float fMouseX, float fMouseY, float fParentX, float fParentY, bool bAtRest,
                               bool &bStopped);
    /** This widget's own position or blending factor is being animated. */
    bool isAnimating() const { return _bMoveAnim || _bBlendAnim; }
    /** Screen position: the sum of the positions of the widget and all its ancestors. */
    void getScreenPosition(float &x, float &y) const;
    void endAnimation();
    /** Steps, once a frame, the animations of widgets in layers that no screen drew. */
    static void stepUndrawnLayers(int32_t nLayer);
    void animateUndrawn(uint64_t nDrawnLayers);
    /** Layers drawn since the current frame began (layers 0 to 63; others are not tracked). */
    inline static uint64_t _nDrawnLayers = 0;
};
