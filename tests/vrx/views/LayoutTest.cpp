// Layout files: a dashboard-like layout read into a tree with its outlets, pictures, texts,
// actions and the owner's own classes; damaged nodes left out with a log line; texts that give
// no tree.

#include "ViewsFixture.h"

#include "HeadlessWindow.h"
#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxLayout.h"
#include "vrxPageControl.h"
#include "vrxScreen.h"
#include "vrxScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/** An owner's own panel class. */
class TitlePanel : public vrxView {
public:
    using vrxView::vrxView;
};

// Looks for the text anywhere in a line, so whatever else a log line carries does not matter; no
// lines at all gives false.
bool logHas(const std::vector<std::string> &lines, const std::string &szText) {
    for (const std::string &sz : lines)
        if (sz.find(szText) != std::string::npos)
            return true;
    return false;
}

// Plays the owner of a layout: the context supplies pictures, actions and one custom class, while
// _asked and _actions record what the reader and the controls requested. The context's callbacks
// capture the fixture, so a tree that can still call them must not be used after it.
class Layout : public vrxtest::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // Drops lines logged before the test, so that the check for an empty log sees only the
        // reader's own.
        orvtest::takeLogLines();
        _context.lpPictures = [this](const std::string &szName) -> std::shared_ptr<vrxImage> {
            // Recorded before the name is looked at, so a request for a missing picture counts
            // too.
            _asked.push_back(szName);
            if (szName == "missing.png")
                return nullptr;
            // Only the background is 1024 wide, which lets a test tell by width that the right
            // picture reached the view.
            return vrxtest::solidImage(szName == "background.png" ? 1024 : 32, 16, 0xff336699u);
        };
        // The key must equal the action's name in the layout text, colon included.
        _context.actions["playbuttonclick:"] = [this](vrxControl &) { _actions.push_back("play"); };
        _context.actions["changePage:"] = [this](vrxControl &) { _actions.push_back("page"); };
        // The factory is handed the node's frame and builds the view; the node's outlet and
        // subviews are still read for it as for a built-in class.
        _context.classes["vrxpromodashboardMainTitleView"] = [](const vrxRect &frame) {
            return std::make_shared<TitlePanel>(frame);
        };
    }

    vrxLayoutContext _context;
    std::vector<std::string> _asked, _actions;
};

// Frames are relative to the parent view, which the touch points further down depend on. The nodes
// name nine outlets, the root's "view" among them, and the root has four direct subviews.
constexpr const char *kDashboard = R"({
  "class": "vrxView", "outlet": "view", "frame": [0, 0, 1024, 768], "subviews": [
    {"class": "vrxImageView", "outlet": "backgroundImageView", "frame": [0, 0, 1024, 768], "image": "background.png"},
    {"class": "vrxView", "outlet": "winBackground", "frame": [0, 0, 1024, 768], "background": "#00000080",
     "hidden": true},
    {"class": "vrxpromodashboardMainTitleView", "outlet": "maintitleView", "frame": [40, 60, 400, 500], "subviews": [
      {"class": "vrxLabel", "outlet": "title", "frame": [10, 10, 380, 40], "text": "Orvalune HD",
       "font": {"size": 24, "bold": true}, "textColor": "#ffffff", "alignment": "center", "lines": 2,
       "shadowColor": "#000000", "shadowOffset": [2, 2]},
      {"class": "vrxButton", "outlet": "playbutton", "frame": [100, 400, 200, 60], "tag": 7,
       "images": {"normal": "btn_play_up.png", "highlighted": "btn_play_down.png", "selected": "btn_play_down.png"},
       "titles": {"normal": "Play now"}, "titleColors": {"highlighted": "#ffcc00ff"}, "titleInsets": [48, 6],
       "actions": {"touchUpInside": "playbuttonclick:"}}]},
    {"class": "vrxView", "outlet": "gameiconView", "frame": [480, 400, 520, 300], "subviews": [
      {"class": "vrxScrollView", "outlet": "scrollview", "frame": [0, 40, 520, 220], "paging": true,
       "contentSize": [1040, 220]},
      {"class": "vrxPageControl", "outlet": "pages", "frame": [0, 264, 520, 36], "pages": 2,
       "actions": {"valueChanged": "changePage:"}}]}]})";

TEST_F(Layout, ADashboardLayoutGivesItsTreeOutletsPicturesAndActions) {
    const vrxLayout layout = vrxLayout::read(kDashboard, _context);
    ASSERT_NE(layout.root(), nullptr);
    EXPECT_EQ(layout.outlets().size(), 9u);
    EXPECT_TRUE(orvtest::takeLogLines().empty()) << "a sound layout logs nothing";
    EXPECT_EQ(layout.root()->subviews().size(), 4u);

    auto lpBackground = layout.outlet<vrxImageView>("backgroundImageView");
    ASSERT_NE(lpBackground, nullptr);
    EXPECT_EQ(lpBackground->image()->width(), 1024);
    auto lpDim = layout.outlet<vrxView>("winBackground");
    EXPECT_TRUE(lpDim->isHidden());
    // The layout's "#00000080" has its digits in the same order as this word, with alpha last:
    // black at 0x80.
    EXPECT_EQ(lpDim->backgroundColor(), vrxColor::fromRGBA(0x00000080u));

    EXPECT_NE(layout.outlet<TitlePanel>("maintitleView"), nullptr) << "the owner's class";
    // A typed lookup gives null for a view of another class just as for an unknown name, so null
    // alone does not tell the two apart.
    EXPECT_EQ(layout.outlet<vrxLabel>("maintitleView"), nullptr) << "an outlet of another class";
    auto lpTitle = layout.outlet<vrxLabel>("title");
    ASSERT_NE(lpTitle, nullptr);
    EXPECT_EQ(lpTitle->text(), "Orvalune HD");
    EXPECT_EQ(lpTitle->style().font, (vrxFont{24, true}));
    EXPECT_EQ(lpTitle->style().alignment, vrxTextAlignment::CENTER);
    EXPECT_EQ(lpTitle->style().nLines, 2);
    EXPECT_EQ(lpTitle->style().shadowOffset, (vrxPoint{2, 2}));

    auto lpPlay = layout.outlet<vrxButton>("playbutton");
    ASSERT_NE(lpPlay, nullptr);
    EXPECT_EQ(lpPlay->tag(), 7);
    EXPECT_EQ(lpPlay->currentTitle(), "Play now");
    EXPECT_NE(lpPlay->backgroundImage(vrxControlState::HIGHLIGHTED), nullptr);
    // This getter reports only what was set for the state itself, without the fallback to NORMAL
    // that the shown look uses.
    EXPECT_EQ(lpPlay->backgroundImage(vrxControlState::DISABLED), nullptr);
    EXPECT_EQ(lpPlay->frame(), vrxRect::make(100, 400, 200, 60));
    // The insets [48, 6] come off the left and right: 200 - 48 - 6 = 146 wide, at the button's
    // full height.
    EXPECT_EQ(lpPlay->titleLabel().frame(), vrxRect::make(48, 0, 146, 60)) << "right of the picture's symbol";

    auto lpScroll = layout.outlet<vrxScrollView>("scrollview");
    ASSERT_NE(lpScroll, nullptr);
    EXPECT_TRUE(lpScroll->isPagingEnabled());
    EXPECT_EQ(lpScroll->contentSize(), (vrxSize{1040, 220}));
    EXPECT_EQ(layout.outlet<vrxPageControl>("pages")->numberOfPages(), 2);
    // Requests come in document order, one for each use: the button names the same picture for
    // highlighted and selected, so it is asked for twice. Any sharing is up to the owner's
    // callback.
    EXPECT_EQ(_asked, (std::vector<std::string>{"background.png", "btn_play_up.png", "btn_play_down.png",
                                                 "btn_play_down.png"}));

    // The actions are the owner's, called by fingers on the shown tree.
    vrxScreen::root().addSubview(layout.root());
    // The play button starts at (40 + 100, 60 + 400) = (140, 460), so (240, 490) is its centre.
    // The page control spans x from 480 to 1000 at y 664 to 700; 900 lies in its right half, so
    // the tap steps from page 0 to 1 and reports a change.
    for (const vrxPoint p : {vrxPoint{240, 490}, vrxPoint{900, 680}}) {
        vrxScreen::handleTouch(0, vrxTouchPhase::BEGAN, p);
        vrxScreen::handleTouch(0, vrxTouchPhase::ENDED, p);
    }
    EXPECT_EQ(_actions, (std::vector<std::string>{"play", "page"}));
}

TEST_F(Layout, DamagedNodesAreLeftOutWithALogLine) {
    // Each row gives one damaged node, a piece of the log line it must cause and, where something
    // is left to see, a check. A bad value leaves the view in place with its default, such as
    // alpha 1 or font size 17, and an unknown class still yields a plain vrxView under its outlet.
    const struct {
        const char *lpszWhat;
        const char *lpszNode;
        const char *lpszLog;
        std::function<void(const vrxLayout &)> check;
    } cases[] = {
        {"a subview that is no object", R"(5)", "root/0 is no object", nullptr},
        {"an unknown class", R"({"class": "UIWebView", "outlet": "web"})", "unknown class \"UIWebView\"",
         [](const vrxLayout &l) { EXPECT_NE(l.outlet<vrxView>("web"), nullptr); }},
        {"a frame of three numbers", R"({"outlet": "v", "frame": [1, 2, 3]})", "bad frame",
         [](const vrxLayout &l) { EXPECT_EQ(l.outlet<vrxView>("v")->frame(), vrxRect{}); }},
        {"a negative size", R"({"outlet": "v", "frame": [0, 0, -5, 10]})", "bad frame", nullptr},
        {"a frame beyond any screen", R"({"outlet": "v", "frame": [1e30, 0, 10, 10]})", "bad frame", nullptr},
        {"a colour that is no colour", R"({"outlet": "v", "background": "#12345"})", "bad \"background\"",
         [](const vrxLayout &l) { EXPECT_TRUE(l.outlet<vrxView>("v")->backgroundColor().isClear()); }},
        {"an alpha out of range", R"({"outlet": "v", "alpha": 3})", "bad \"alpha\"",
         [](const vrxLayout &l) { EXPECT_EQ(l.outlet<vrxView>("v")->alpha(), 1); }},
        {"a missing picture", R"({"class": "vrxImageView", "outlet": "i", "image": "missing.png"})",
         "\"missing.png\", which is missing",
         [](const vrxLayout &l) { EXPECT_EQ(l.outlet<vrxImageView>("i")->image(), nullptr); }},
        {"an unknown action", R"({"class": "vrxButton", "actions": {"touchUpInside": "format:"}})",
         "unknown action \"format:\"", nullptr},
        {"a font too large", R"({"class": "vrxLabel", "outlet": "l", "font": {"size": 5000}})", "bad \"font\"",
         [](const vrxLayout &l) { EXPECT_EQ(l.outlet<vrxLabel>("l")->style().font.fSize, 17); }},
        {"a page count too large", R"({"class": "vrxPageControl", "outlet": "p", "pages": 1e12})",
         "bad \"pages\"", [](const vrxLayout &l) { EXPECT_EQ(l.outlet<vrxPageControl>("p")->numberOfPages(), 0); }},
        {"an outlet named twice", R"({"class": "vrxLabel", "outlet": "view"})", "outlet \"view\" again",
         [](const vrxLayout &l) { EXPECT_EQ(l.outlet<vrxLabel>("view"), nullptr) << "the first is kept"; }},
        {"subviews that are no list", R"({"subviews": {"a": 1}})", "subviews that are no list", nullptr},
    };
    for (const auto &c : cases) {
        // The damaged node comes first, which makes its path "root/0", and a sound sibling follows
        // it. The root takes the outlet "view", so the row that names it again clashes with the
        // root; asking for that name as a vrxLabel then finds the root and gives null.
        const std::string szText =
            std::string(R"({"outlet": "view", "subviews": [)") + c.lpszNode + R"(, {"outlet": "after"}]})";
        // Emptied before each read, so a match can come only from this row's node.
        orvtest::takeLogLines();
        const vrxLayout layout = vrxLayout::read(szText, _context);
        ASSERT_NE(layout.root(), nullptr) << c.lpszWhat;
        EXPECT_TRUE(logHas(orvtest::takeLogLines(), c.lpszLog)) << c.lpszWhat;
        EXPECT_NE(layout.outlet<vrxView>("after"), nullptr) << c.lpszWhat << ": the rest is read";
        // Rows without a check hold an empty std::function, and calling one would throw.
        if (c.check)
            c.check(layout);
    }
}

TEST_F(Layout, OnlyATextThatIsNoLayoutGivesNoTree) {
    // The list, the string and null are well-formed JSON, but their top level is no object; the
    // empty and the cut-off text do not parse at all.
    for (const char *lpszText : {"", "[1, 2]", "{\"subviews\": [", "\"view\"", "null"})
        EXPECT_EQ(vrxLayout::read(lpszText, _context).root(), nullptr) << lpszText;
    // The length is passed explicitly because a string_view made from the bare pointer would stop
    // at the NUL and see a sound layout. The - 1 drops only the literal's own terminator.
    const char kNul[] = "{\"subviews\": []}\0garbage";
    EXPECT_EQ(vrxLayout::read(std::string_view(kNul, sizeof(kNul) - 1), _context).root(), nullptr);
    // Nesting past the limit leaves the deep part out; the views past the most a file holds too.
    std::string szDeep;
    // Each turn opens one object and one list, closed in the second loop; with the innermost {}
    // the text nests kMaxDepth + 6 views.
    for (int32_t i = 0; i < vrxLayout::kMaxDepth + 5; i++)
        szDeep += R"({"subviews": [)";
    szDeep += "{}";
    for (int32_t i = 0; i < vrxLayout::kMaxDepth + 5; i++)
        szDeep += "]}";
    const vrxLayout deep = vrxLayout::read(szDeep, _context);
    ASSERT_NE(deep.root(), nullptr);
    int32_t nDepth = 0;
    // Follows the first subview down to a view without any. The root counts as level one, so
    // kMaxDepth includes it.
    for (vrxView *lp = deep.root().get(); lp; lp = lp->subviews().empty() ? nullptr : lp->subviews()[0].get())
        nDepth++;
    EXPECT_EQ(nDepth, vrxLayout::kMaxDepth);

    std::string szWide = R"({"subviews": [)";
    // The comma goes before each view but the first, since a trailing one would be no valid JSON.
    for (size_t i = 0; i < vrxLayout::kMaxViews + 10; i++)
        szWide += i ? ",{}" : "{}";
    szWide += "]}";
    const vrxLayout wide = vrxLayout::read(szWide, _context);
    ASSERT_NE(wide.root(), nullptr);
    // The root counts towards kMaxViews, so one fewer fits below it: of the kMaxViews + 10
    // subviews given, the last 11 are left out.
    EXPECT_EQ(wide.root()->subviews().size(), vrxLayout::kMaxViews - 1);
}

} // namespace
