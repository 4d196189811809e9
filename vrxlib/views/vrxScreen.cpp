// The screen over the game: its root, the modal views, the window's hooks and the engine
// pictures' life with the window.

#include "vrxScreen.h"

#include "vrxAnimation.h"
#include "vrxOverlayDrawer.h"
#include "vrxScreenMap.h"
#include "vrxTouchRouter.h"
#include "vrxView.h"

#include "KQRN.h"
#include "KRunLoop.h"
#include "KWindow.h"
#include "KWindowListener.h"
#include "KWindowOverlay.h"

#include <algorithm>
#include <vector>

namespace {

/** The window's notices: the engine pictures go with the window they were made for. */
class vrxScreenListener : public KWindowListener {
public:
    explicit vrxScreenListener(vrxOverlayDrawer &drawer) : _drawer(drawer) {}
    void windowSetup(KWindow *) override {}
    void buffersFlipped() override {}
    void windowCleanup() override { _drawer.forgetWindow(); }

private:
    vrxOverlayDrawer &_drawer;
};

struct vrxScreenState {
    std::shared_ptr<vrxView> lpRoot;
    vrxTouchRouter router;
    vrxOverlayDrawer drawer;
    vrxScreenListener listener{drawer};
    /** Bottom to top; a view leaves the list when its dismissal starts. */
    std::vector<std::shared_ptr<vrxView>> modals;
    /** Esc's action of each modal view that has one. */
    std::vector<std::pair<std::weak_ptr<vrxView>, std::function<void()>>> escapes;
    bool bInstalled = false;

    vrxScreenState() { lpRoot = makeRoot(); }
    ~vrxScreenState() {
        // At exit: no window may call a listener that is gone.
        if (bInstalled)
            KWindowListener::remove(&listener);
    }
    vrxScreenState(const vrxScreenState &) = delete;
    vrxScreenState &operator=(const vrxScreenState &) = delete;
    static std::shared_ptr<vrxView> makeRoot() {
        auto lpRoot = std::make_shared<vrxView>(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight));
        lpRoot->setPassesTouchesThrough(true);
        return lpRoot;
    }
};

vrxScreenState &screenState() {
    static vrxScreenState g_state;
    return g_state;
}

vrxTouchPhase phaseOf(int32_t nPhase) {
    switch (nPhase) {
    case K_TOUCH_BEGAN:
        return vrxTouchPhase::BEGAN;
    case K_TOUCH_MOVED:
        return vrxTouchPhase::MOVED;
    case K_TOUCH_ENDED:
        return vrxTouchPhase::ENDED;
    default:
        return vrxTouchPhase::CANCELLED;
    }
}

bool filterTouch(KWindow *lpWindow, const KEvent &event) {
    if (!lpWindow)
        return false;
    const vrxScreenMap map = vrxMapScreen(lpWindow->getWindowWidth(), lpWindow->getWindowHeight(), 0, 0);
    const vrxPoint p = map.fromGame({static_cast<float>(event.nTouchPosX), static_cast<float>(event.nTouchPosY)});
    return vrxScreen::handleTouch(event.nTouchIndex, phaseOf(event.nTouchPhase), p);
}

bool filterKey(KWindow *, const KEvent &event) { return vrxScreen::handleKey(event.nKeyCode); }

bool drawOver(KWindow *lpWindow) {
    return lpWindow && vrxScreen::draw(*lpWindow);
}

bool isModalUp() { return vrxScreen::modalView() != nullptr; }

/** Drops the Esc action of a view, and those of views that are gone. */
void forgetEscape(const std::shared_ptr<vrxView> &lpView) {
    std::erase_if(screenState().escapes, [&](const auto &escape) {
        const std::shared_ptr<vrxView> lpOwner = escape.first.lock();
        return !lpOwner || lpOwner == lpView;
    });
}

/** Where a modal view stands below the screen, its frame's top at the screen's bottom. */
vrxPoint belowScreen(const vrxView &view) {
    const vrxRect frame = view.frame();
    return {view.center().x, view.center().y + vrxScreenMap::kHeight - frame.minY()};
}

/** A completion that runs in a later run-loop pass, or after an animation. */
std::function<void(bool)> completionOf(std::function<void()> lpCompletion) {
    return [lpCompletion = std::move(lpCompletion)](bool) {
        if (lpCompletion)
            lpCompletion();
    };
}

} // namespace

vrxView &vrxScreen::root() {
    return *screenState().lpRoot;
}

std::shared_ptr<vrxView> vrxScreen::rootView() {
    return screenState().lpRoot;
}

void vrxScreen::install() {
    vrxScreenState &s = screenState();
    if (s.bInstalled)
        return;
    s.bInstalled = true;
    KWindowOverlay::setDrawer(drawOver);
    KWindowOverlay::setTouchFilter(filterTouch);
    KWindowOverlay::setKeyFilter(filterKey);
    KWindowOverlay::setModalCheck(isModalUp);
    KWindowListener::add(1, &s.listener);
    KWindowListener::add(2, &s.listener);
}

void vrxScreen::reset() {
    vrxScreenState &s = screenState();
    if (s.bInstalled) {
        KWindowOverlay::setDrawer(nullptr);
        KWindowOverlay::setTouchFilter(nullptr);
        KWindowOverlay::setKeyFilter(nullptr);
        KWindowOverlay::setModalCheck(nullptr);
        KWindowListener::remove(&s.listener);
        s.bInstalled = false;
    }
    s.router.clear();
    s.modals.clear();
    s.escapes.clear();
    s.lpRoot = vrxScreenState::makeRoot();
    s.drawer.forgetWindow();
}

void vrxScreen::presentModal(std::shared_ptr<vrxView> lpView, bool bAnimated, std::function<void()> lpCompletion) {
    vrxScreenState &s = screenState();
    if (!lpView || lpView == s.lpRoot || std::find(s.modals.begin(), s.modals.end(), lpView) != s.modals.end()) {
        KQRN::logMessage("vrxScreen: a view that is up already or no view cannot be presented");
        return;
    }
    // A finger held on the views below does not go on into the modal view's time.
    s.router.cancelAll();
    s.modals.push_back(lpView);
    s.lpRoot->addSubview(lpView);
    const vrxPoint place = lpView->center();
    if (bAnimated) {
        lpView->setCenter(belowScreen(*lpView));
        vrxAnimation::animate(kModalSeconds, [&] { lpView->setCenter(place); }, completionOf(std::move(lpCompletion)));
        return;
    }
    vrxAnimation::animate(0, nullptr, completionOf(std::move(lpCompletion)));
}

void vrxScreen::dismissModal(bool bAnimated, std::function<void()> lpCompletion) {
    vrxScreenState &s = screenState();
    std::shared_ptr<vrxView> lpView;
    if (!s.modals.empty()) {
        lpView = s.modals.back();
        s.modals.pop_back();
        forgetEscape(lpView);
    }
    if (lpView && bAnimated) {
        // It takes no touches while it sinks; once gone it is as it was, to be shown again.
        const vrxPoint place = lpView->center();
        const bool bInteraction = lpView->isUserInteractionEnabled();
        lpView->setUserInteractionEnabled(false);
        auto done = completionOf(std::move(lpCompletion));
        vrxAnimation::animate(kModalSeconds, [&] { lpView->setCenter(belowScreen(*lpView)); },
                              [lpView, done, place, bInteraction](bool bFinished) {
                                  if (lpView->superview() == screenState().lpRoot.get())
                                      lpView->removeFromSuperview();
                                  lpView->setCenter(place);
                                  lpView->setUserInteractionEnabled(bInteraction);
                                  done(bFinished);
                              });
        return;
    }
    if (lpView)
        lpView->removeFromSuperview();
    vrxAnimation::animate(0, nullptr, completionOf(std::move(lpCompletion)));
}

bool vrxScreen::removeModal(const vrxView *lpView) {
    vrxScreenState &s = screenState();
    const auto it = std::find_if(s.modals.begin(), s.modals.end(),
                                 [lpView](const std::shared_ptr<vrxView> &lpModal) { return lpModal.get() == lpView; });
    if (it == s.modals.end())
        return false;
    const std::shared_ptr<vrxView> lpKeep = *it;
    s.modals.erase(it);
    lpKeep->removeFromSuperview();
    return true;
}

vrxView *vrxScreen::modalView() {
    vrxScreenState &s = screenState();
    return s.modals.empty() ? nullptr : s.modals.back().get();
}

void vrxScreen::setEscapeAction(const std::shared_ptr<vrxView> &lpModal, std::function<void()> lpAction) {
    forgetEscape(lpModal);
    screenState().escapes.emplace_back(lpModal, std::move(lpAction));
}

bool vrxScreen::handleKey(int32_t nKeyCode) {
    vrxScreenState &s = screenState();
    if (s.modals.empty())
        return false;
    // Held: the view may go away while it answers.
    const std::shared_ptr<vrxView> lpTop = s.modals.back();
    if (nKeyCode == K_KEY_RETURN && lpTop->keyPressed(vrxKey::RETURN))
        return true;
    if (nKeyCode != K_KEY_ESCAPE || lpTop->keyPressed(vrxKey::ESCAPE))
        return true;
    const auto it =
        std::find_if(s.escapes.begin(), s.escapes.end(), [&](const auto &escape) { return escape.first.lock() == lpTop; });
    if (it != s.escapes.end() && it->second) {
        // A copy: the action may dismiss the view, and its entry with it.
        const std::function<void()> lpAction = it->second;
        lpAction();
    }
    return true;
}

bool vrxScreen::handleTouch(int32_t nFinger, vrxTouchPhase phase, vrxPoint location) {
    vrxScreenState &s = screenState();
    // The root may be replaced while a view handles the touch.
    std::shared_ptr<vrxView> lpRoot = s.lpRoot;
    return s.router.route(*lpRoot, nFinger, phase, location, KRunLoop::now(), !s.modals.empty());
}

bool vrxScreen::isShowingAnything() {
    const vrxView &root = *screenState().lpRoot;
    if (root.isHidden())
        return false;
    return std::any_of(root.subviews().begin(), root.subviews().end(), [](const std::shared_ptr<vrxView> &lpView) {
        return !lpView->isHidden() && lpView->presentation().fAlpha > 0;
    });
}

bool vrxScreen::draw(KWindow &window) {
    if (!isShowingAnything())
        return false;
    std::shared_ptr<vrxView> lpRoot = screenState().lpRoot;
    screenState().drawer.draw(window, *lpRoot);
    return true;
}
