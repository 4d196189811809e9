// The view tree: frames of turned and scaled views, coordinates between
// views, which view a point hits, the order of subviews, and the screen's mapping into the
// game's window.

#include "ViewsFixture.h"

#include "vrxScreenMap.h"
#include "vrxView.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using vrxtest::samePoint;

std::shared_ptr<vrxView> makeView(float x, float y, float w, float h) {
    return std::make_shared<vrxView>(vrxRect::make(x, y, w, h));
}

// A quarter turn swaps the sides of the upright box and leaves the centre where it is: about (200,
// 100) a box 100 wide and 200 high starts at (200 - 50, 100 - 100), which is (150, 0).
TEST(ViewGeometry, FrameIsTheUprightBoxOfTheTurnedBoundsAboutTheCentre) {
    auto lpView = makeView(100, 50, 200, 100);
    EXPECT_EQ(lpView->center(), (vrxPoint{200, 100}));
    lpView->setTransform(vrxTransform::rotation(std::numbers::pi_v<float> / 2));
    const vrxRect f = lpView->frame();
    EXPECT_TRUE(samePoint(f.origin, {150, 0}));
    EXPECT_TRUE(samePoint({f.size.width, f.size.height}, {100, 200}));
    // Setting the frame keeps the transform: the bounds take the frame's size.
    lpView->setTransform(vrxTransform::scale(2, 2));
    // The frame read back is not the one set: the centre comes from the given rectangle, the
    // bounds become 40 by 20, and the scale of 2 still in place doubles the upright box to 80 by
    // 40.
    lpView->setFrame(vrxRect::make(0, 0, 40, 20));
    EXPECT_EQ(lpView->center(), (vrxPoint{20, 10}));
    EXPECT_TRUE(samePoint({lpView->frame().size.width, lpView->frame().size.height}, {80, 40}));
}

TEST(ViewGeometry, PointsConvertBetweenNestedTurnedViewsAndBack) {
    auto lpRoot = makeView(0, 0, 1024, 768);
    auto lpPanel = makeView(100, 100, 400, 300);
    auto lpIcon = makeView(10, 20, 50, 50);
    // The panel turns about its centre, (300, 250). Its point (10, 20) lies 190 left of and 130
    // above the middle of its bounds, so the half turn puts it 190 right of and 130 below that
    // centre.
    lpPanel->setTransform(vrxTransform::rotation(std::numbers::pi_v<float>)); // upside down
    lpRoot->addSubview(lpPanel);
    lpPanel->addSubview(lpIcon);
    // The icon's top left is the panel's (10, 20), which the half turn puts at (490, 380).
    EXPECT_TRUE(samePoint(lpIcon->convertPointToView({0, 0}, nullptr), {490, 380}));
    EXPECT_TRUE(samePoint(lpIcon->convertPointFromView({490, 380}, nullptr), {0, 0}));
    EXPECT_TRUE(samePoint(lpPanel->convertPointFromView({5, 5}, lpIcon.get()), {15, 25}));
    // A scrolled superview moves its content the other way.
    lpPanel->setTransform(vrxTransform::identity());
    // The scrolled origin is taken off before the panel's place is added: x is 10 - 100 + 100 =
    // 10, y is 20 - 0 + 100 = 120. The transform is cleared first so that only the scroll shows.
    lpPanel->setBoundsOrigin({100, 0});
    EXPECT_TRUE(samePoint(lpIcon->convertPointToView({0, 0}, nullptr), {10, 120}));
}

TEST(ViewHitTest, TheTopmostShownViewThatTakesTouchesIsHit) {
    auto lpRoot = makeView(0, 0, 1024, 768);
    lpRoot->setPassesTouchesThrough(true);
    auto lpBack = makeView(100, 100, 300, 300);
    auto lpFront = makeView(200, 200, 100, 100);
    auto lpChild = makeView(0, 0, 20, 20); // at the front view's top left
    // In the root's points this view spans x 490 to 540, so (500, 210) lies on it but beyond the
    // front view's edge at 300, and the search does not get to it.
    auto lpOutside = makeView(290, 0, 50, 50); // sticks out of the front view
    lpRoot->addSubview(lpBack);
    lpRoot->addSubview(lpFront);
    lpFront->addSubview(lpChild);
    lpFront->addSubview(lpOutside);
    struct Case {
        const char *lpszWhat;
        std::function<void()> change;
        vrxPoint p;
        vrxView *lpExpected;
    };
    // (250, 250) lies on the front and back views but clear of the small child; (205, 205) lies on
    // the child too, so that case shows that a view without interaction takes its subviews out
    // with it. The quarter turn carries the child from (-45, -45) off the centre (250, 250) to
    // (45, -45), which is why (295, 205) hits it.
    const Case cases[] = {
        {"the front view over the back one", [] {}, {250, 250}, lpFront.get()},
        {"a subview", [] {}, {205, 205}, lpChild.get()},
        {"only the back view there", [] {}, {150, 150}, lpBack.get()},
        {"a subview outside its superview's bounds", [] {}, {500, 210}, nullptr},
        {"the root passes touches through", [] {}, {10, 10}, nullptr},
        {"left edge in, right edge out", [] {}, {400, 150}, nullptr},
        {"a hidden front view", [&] { lpFront->setHidden(true); }, {250, 250}, lpBack.get()},
        {"a transparent front view", [&] { lpFront->setAlpha(0); }, {250, 250}, lpBack.get()},
        {"a front view without interaction", [&] { lpFront->setUserInteractionEnabled(false); }, {205, 205},
         lpBack.get()},
        {"a front view turned a quarter", [&] { lpFront->setTransform(vrxTransform::rotation(std::numbers::pi_v<float> / 2)); },
         {295, 205}, lpChild.get()},
        {"a front view scaled to nothing", [&] { lpFront->setTransform(vrxTransform::scale(0, 0)); }, {250, 250},
         lpBack.get()},
    };
    for (const Case &c : cases) {
        // The cases share one tree, so each first undoes what the one before did to the front
        // view; otherwise a hidden view would stay hidden for the cases after it.
        lpFront->setHidden(false);
        lpFront->setAlpha(1);
        lpFront->setUserInteractionEnabled(true);
        lpFront->setTransform(vrxTransform::identity());
        c.change();
        EXPECT_EQ(lpRoot->hitTest(c.p), c.lpExpected) << c.lpszWhat;
    }
}

TEST(ViewTree, SubviewsMoveBetweenSuperviewsAndKeepTheirOrder) {
    auto lpA = makeView(0, 0, 10, 10), lpB = makeView(0, 0, 10, 10), lpC = makeView(0, 0, 10, 10);
    auto lpParent = makeView(0, 0, 100, 100), lpOther = makeView(0, 0, 100, 100);
    lpParent->addSubview(lpA);
    lpParent->addSubview(lpB);
    lpParent->insertSubviewBelow(lpC, lpA.get());
    auto order = [&] {
        std::vector<vrxView *> v;
        for (auto &lp : lpParent->subviews())
            v.push_back(lp.get());
        return v;
    };
    EXPECT_EQ(order(), (std::vector<vrxView *>{lpC.get(), lpA.get(), lpB.get()}));
    // lpC is already a subview here, so inserting it again moves it instead of listing it twice.
    lpParent->insertSubviewAbove(lpC, lpB.get());
    EXPECT_EQ(order(), (std::vector<vrxView *>{lpA.get(), lpB.get(), lpC.get()}));
    lpParent->sendSubviewToBack(lpB.get());
    EXPECT_EQ(order(), (std::vector<vrxView *>{lpB.get(), lpA.get(), lpC.get()}));
    lpOther->addSubview(lpA);
    EXPECT_EQ(order(), (std::vector<vrxView *>{lpB.get(), lpC.get()}));
    EXPECT_EQ(lpA->superview(), lpOther.get());
    // A view never becomes a subview of its own descendant.
    lpA->addSubview(lpOther);
    EXPECT_EQ(lpOther->superview(), nullptr);
    EXPECT_TRUE(lpA->subviews().empty());
}

/** A view that drops the last hold on itself while it is told it leaves. */
class SelfDroppingView : public vrxView {
public:
    using vrxView::vrxView;
    std::shared_ptr<vrxView> *lpHolder = nullptr;
    void didMoveToSuperview() override {
        // Being told with a superview set, as after being added, must leave the holder alone; only
        // leaving resets it.
        if (lpHolder && !superview())
            lpHolder->reset();
    }
};

TEST(ViewTree, AViewRemovedByItsLastHolderOutlivesItsOwnNotice) {
    auto lpParent = makeView(0, 0, 100, 100);
    auto lpView = std::make_shared<SelfDroppingView>(vrxRect::make(0, 0, 10, 10));
    std::shared_ptr<vrxView> lpHolder = lpView;
    lpView->lpHolder = &lpHolder;
    lpParent->addSubview(lpView);
    std::weak_ptr<vrxView> lpWeak = lpView;
    // Two holds are left, lpHolder and the parent's list. Removal gives up the parent's, and the
    // notice resets lpHolder while a method of the view is still running, so removeFromSuperview
    // has to keep the view alive until the notice returns.
    lpView.reset();
    lpParent->subviews().front()->removeFromSuperview();
    EXPECT_TRUE(lpWeak.expired());
    EXPECT_TRUE(lpParent->subviews().empty());
}

TEST(ViewScreenMap, PointsFillTheGameScreenAndItsAreaBetweenTheBars) {
    // The game's picture keeps its shape and is centred in the drawable. 1024 x 768 in 1280 x 768
    // leaves (1280 - 1024) / 2 = 128 pixels on either side, so the far corner lands at 1152; 800 x
    // 600 in 800 x 800 leaves 100 above and below. Game coordinates do not count the bars, so
    // their origin stays (0, 0).
    const struct {
        int32_t nGameW, nGameH, nDrawW, nDrawH;
        vrxPoint game, pixels; // where point (1024, 768) lands
        vrxPoint gameOrigin, pixelOrigin;
    } cases[] = {
        {800, 600, 1024, 768, {800, 600}, {1024, 768}, {0, 0}, {0, 0}},
        {1024, 768, 1280, 768, {1024, 768}, {1152, 768}, {0, 0}, {128, 0}}, // bars left and right
        {800, 600, 800, 800, {800, 600}, {800, 700}, {0, 0}, {0, 100}},    // bars above and below
    };
    for (const auto &c : cases) {
        const vrxScreenMap map = vrxMapScreen(c.nGameW, c.nGameH, c.nDrawW, c.nDrawH);
        EXPECT_TRUE(samePoint(map.toGame({1024, 768}), c.game)) << c.nGameW << "x" << c.nGameH;
        EXPECT_TRUE(samePoint(map.toGame({0, 0}), c.gameOrigin)) << c.nGameW << "x" << c.nGameH;
        EXPECT_TRUE(samePoint(map.toPixels({1024, 768}), c.pixels)) << c.nDrawW << "x" << c.nDrawH;
        EXPECT_TRUE(samePoint(map.toPixels({0, 0}), c.pixelOrigin)) << c.nDrawW << "x" << c.nDrawH;
        EXPECT_TRUE(samePoint(map.fromGame(map.toGame({300, 200})), {300, 200}));
    }
    // No window yet: points are game units.
    EXPECT_TRUE(samePoint(vrxMapScreen(0, 0, 0, 0).toGame({5, 6}), {5, 6}));
}

} // namespace
