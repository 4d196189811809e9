// Creation, sizes and the simple state of the window, shared by both OpenGL ES back ends.

#include "KWindowCommon.h"

#include "KDriverHeap.h"
#include "KGestureArea.h"
#include "KInput.h"
#include "KQRN.h"
#include "KWindowListener.h"

#include <GLES2/gl2.h>

#include <cstring>

// Keeps the window's sizes and state and passes them between the view and the drawing.
// createGameWindow takes the current view, works out the sizes, sets up GL and then tells the
// listeners; restoreState repeats the GL part, and followView picks up later changes of the view.
// System sizes are fixed at creation, game sizes are the same two numbers turned by the
// orientation, and backing sizes come from the view. _bAutoRotate decides where width and height
// are exchanged, so the size methods have to agree about it.
KWindowCommon::KWindowCommon(bool bDepthBuffer, bool bStencilBuffer, int32_t nGLESVersion)
    : _nGLESVersion(nGLESVersion), _bDepthBuffer(bDepthBuffer), _bStencilBuffer(bStencilBuffer) {
}

// The callback goes first, so events raised during the cleanup no longer reach it. A back end may
// already have sent the cleanup notice, in which case it is not sent again.
KWindowCommon::~KWindowCommon() {
    _lpCallBack = nullptr;
    notifyCleanupOnce();
    // The engine entry object must never hand events to a window that is gone.
    if (KQRN::g_lpKWindow == this)
        KQRN::g_lpKWindow = nullptr;
}

void KWindowCommon::notifyCleanupOnce() {
    if (_bCleanupNotified)
        return;
    // Set before the call, so a listener that leads back here does not start a second round.
    _bCleanupNotified = true;
    KWindowListener::notifyCleanup(_nGLESVersion);
}

// Needs a current GL view. Depth and title are accepted but not used.
bool KWindowCommon::createGameWindow(int32_t nWidth, int32_t nHeight, int32_t, bool bWindowed, const char *,
                                     int32_t nOrientation) {
    _lpView = KGLView::getCurrent();
    if (!_lpView) {
        KQRN::logMessage("%s: no GL view to create the game window on", getLogWord());
        return false;
    }
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 16384 || nHeight > 16384) {
        KQRN::logMessage("%s: invalid game window size %dx%d", getLogWord(), nWidth, nHeight);
        return false;
    }
    _lpView->setFullScreen(!bWindowed);

    _fScreenScale = _lpView->getScaleFactor();
    _bAutoRotate = _lpView->isPortraitAutorotateEnabled() || _lpView->isLandscapeAutorotateEnabled();
    // Without autorotation the system size is the request turned round: 480 x 320 is stored as 320
    // x 480, and a landscape orientation turns the game size back to 480 x 320. With autorotation
    // both stay 480 x 320.
    _nSysWidth = _bAutoRotate ? nWidth : nHeight;
    _nSysHeight = _bAutoRotate ? nHeight : nWidth;
    readBacking();
    _nOrientation = nOrientation;
    bool bTurned = kIsLandscape(nOrientation) && !_bAutoRotate;
    _nGameWidth = bTurned ? _nSysHeight : _nSysWidth;
    _nGameHeight = bTurned ? _nSysWidth : _nSysHeight;
    _nRenderWidth = _nSysWidth;
    _nRenderHeight = _nSysHeight;

    if (!setupGLState())
        return false;
    kKeepHeapForRenderer(reinterpret_cast<const char *>(glGetString(GL_RENDERER)));

    KQRN::logMessage("%s: %dx%d game window created", getLogWord(), getWindowWidth(), getWindowHeight());
    KQRN::logMessage("%s: actual screen size is %dx%d", getLogWord(), _nBackingHeight, _nBackingWidth);
    KQRN::logMessage("%s: screen scaling factor is %f", getLogWord(), static_cast<double>(_fScreenScale));

    _bRenderingToTarget = false;
    // Listeners hear of the window after its GL state is set up, so a failed setup never reaches
    // them.
    KWindowListener::notifySetup(_nGLESVersion, this);
    KGestureArea::setup(this);

    _lpView->beginFrame();
    applyViewport();
    setDefaultWorldView();
    resetFrameTime();
    _nLastTapTime = -1;
    processEvents();
    return true;
}

// Uses the view without a test; both callers have made sure there is one.
void KWindowCommon::readBacking() {
    _fScreenScale = _lpView->getScaleFactor();
    _nBackingWidth = _lpView->getBackingWidth();
    _nBackingHeight = _lpView->getBackingHeight();
    _nBackingOffsetX = _lpView->getBackingOffsetX();
    _nBackingOffsetY = _lpView->getBackingOffsetY();
}

// Returns early when size, offset and scale are unchanged, which keeps frequent calls cheap.
void KWindowCommon::followView() {
    if (!_lpView || !_lpView->isInitialized())
        return;
    if (_nBackingWidth == _lpView->getBackingWidth() && _nBackingHeight == _lpView->getBackingHeight() &&
        _nBackingOffsetX == _lpView->getBackingOffsetX() && _nBackingOffsetY == _lpView->getBackingOffsetY() &&
        _fScreenScale == _lpView->getScaleFactor())
        return;
    readBacking();
    KQRN::logMessage("%s: the game area follows the window: %dx%d at %d,%d", getLogWord(), getAreaWidth(),
                     getAreaHeight(), _nBackingOffsetX, _nBackingOffsetY);
    // While a render target is bound the viewport belongs to it. The new backing values are stored
    // all the same.
    if (!_bRenderingToTarget)
        applyViewport();
}

// Sets up GL again with the sizes already known, and has the listeners do their setup anew.
// Without a view it does nothing.
void KWindowCommon::restoreState() {
    if (!_lpView)
        return;
    setupGLState();
    KWindowListener::notifySetup(_nGLESVersion, this);
    setDefaultWorldView();
}

// System and render sizes stay as they are. For a system size of 320 x 480, landscape gives a game
// of 480 x 320 and portrait 320 x 480; with autorotation nothing is exchanged.
void KWindowCommon::setOrientation(int32_t nOrientation) {
    // The game keeps one orientation; a change only turns the coordinate system.
    _nOrientation = nOrientation;
    bool bTurned = kIsLandscape(nOrientation) && !_bAutoRotate;
    _nGameWidth = bTurned ? _nSysHeight : _nSysWidth;
    _nGameHeight = bTurned ? _nSysWidth : _nSysHeight;
    if (_lpView)
        setDefaultWorldView();
}

void KWindowCommon::enableMultiTouch(bool bEnable) {
    if (_lpView)
        _lpView->setMultipleTouchEnabled(bEnable);
}

// Width comes from the backing height, the reverse of getActualWindowWidth: a backing of 640 x 960
// at scale 2 gives a desktop of 480 x 320. A scale of zero or less gives 0 instead of a division.
int32_t KWindowCommon::getDesktopWidth() {
    return _fScreenScale > 0 ? static_cast<int32_t>(static_cast<float>(_nBackingHeight) / _fScreenScale) : 0;
}

int32_t KWindowCommon::getDesktopHeight() {
    return _fScreenScale > 0 ? static_cast<int32_t>(static_cast<float>(_nBackingWidth) / _fScreenScale) : 0;
}

// Undoes the exchange made in createGameWindow, so the caller gets the width it asked for,
// whatever the orientation.
int32_t KWindowCommon::getWindowWidth() {
    return _bAutoRotate ? _nSysWidth : _nSysHeight;
}

int32_t KWindowCommon::getWindowHeight() {
    return _bAutoRotate ? _nSysHeight : _nSysWidth;
}

int32_t KWindowCommon::getActualWindowWidth() {
    return _fScreenScale > 0 ? static_cast<int32_t>(static_cast<float>(_nBackingWidth) / _fScreenScale) : 0;
}

int32_t KWindowCommon::getActualWindowHeight() {
    return _fScreenScale > 0 ? static_cast<int32_t>(static_cast<float>(_nBackingHeight) / _fScreenScale) : 0;
}

// Reports an empty name, and leaves the buffer alone if it has no room for the terminator.
void KWindowCommon::getAdapterName(char *lpszName, int32_t nSize) {
    if (lpszName && nSize > 0)
        lpszName[0] = 0;
}

// A fixed answer, not a query of GL; picture uploads check against the context's nMaxTextureSize
// instead.
bool KWindowCommon::getMaxTextureSize(int32_t &nWidth, int32_t &nHeight) {
    nWidth = 1024;
    nHeight = 1024;
    return true;
}

void KWindowCommon::setClearColor(float r, float g, float b, float a) {
    _fClearColor[0] = r;
    _fClearColor[1] = g;
    _fClearColor[2] = b;
    _fClearColor[3] = a;
}

void KWindowCommon::bindBackbuffer() {
    if (_lpView)
        _lpView->bindBackbuffer();
}

int32_t KWindowCommon::getOrientation() {
    if (!_bAutoRotate || !_lpView)
        return _nOrientation;
    const int32_t nOrientation = _lpView->getInterfaceOrientation();
    // The view may report something that is neither portrait nor landscape; callers then get
    // landscape right.
    return kIsPortrait(nOrientation) || kIsLandscape(nOrientation) ? nOrientation : K_ORIENTATION_LANDSCAPE_RIGHT;
}

KWindowGeometry KWindowCommon::getGeometry() const {
    KWindowGeometry geo;
    geo.nBackingWidth = _nBackingWidth;
    geo.nBackingHeight = _nBackingHeight;
    geo.nSysWidth = _nSysWidth;
    geo.nSysHeight = _nSysHeight;
    geo.nOrientation = _nOrientation;
    geo.bAutoRotate = _bAutoRotate;
    return geo;
}

// When bBound is false the passed sizes are ignored and the system size applies again.
void KWindowCommon::setRenderTarget(bool bBound, int32_t nWidth, int32_t nHeight) {
    _bRenderingToTarget = bBound;
    _nRenderWidth = bBound ? nWidth : _nSysWidth;
    _nRenderHeight = bBound ? nHeight : _nSysHeight;
}

// Just logs the change and sets the flag that isInBackground returns; no GL state is touched.
void KWindowCommon::dispatchBackgroundState(bool bInBackground) {
    KQRN::logMessage("%s: entering %s", getLogWord(), bInBackground ? "background" : "foreground");
    _bInBackground = bInBackground;
}
