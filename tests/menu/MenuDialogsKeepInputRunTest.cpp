// The program run through its main menu with the rating offered: a dialog keeps every press until
// it is closed. Over each dialog the menu shows (the game service's two panels, the notices, the
// shake-control and music panels, the resume panel and its confirmation) a press at the rating
// button's stars raises no rating panel (should one rise, it is closed), then a press where Play
// lies and one where Help lies change nothing the player meets: the same widgets show, at the
// same places and strength, the same ones take presses; no help, no game. The dialog still
// closes with its own button, and then the menu's Help opens. The notice of a page the desktop
// could not open comes seconds after its press: there the stars are pressed before it comes and
// let go once it has come.

#include "EarlierRun.h"
#include "MenuRunFixture.h"
#include "RatingPublisher.h"
#include "ShownWidgets.h"

#include "DesktopWithoutPrograms.h"
#include "GGame.h"
#include "GMessageIds.h"
#include "GVrxLib.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"
#include "vrxReachability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace keepsinput {
namespace {

using namespace menutest;

struct Point {
    float x, y;
};

/** Places of the menu a player presses. Help's place on the main disc is also where the options'
 *  OK lies when the options disc is up. */
constexpr Point kPlay{404, 244}, kOptions{404, 305}, kHelp{404, 375};
constexpr Point kStars{kRatingX, kRatingY}, kRatingClose{kRatingCloseX, kRatingCloseY};
constexpr Point kGameService{603, 572}, kLeaderboard{565, 572}, kAchievements{643, 572}, kSupport{195, 573};
constexpr Point kTellAFriend{260, 133}, kShake{351, 338}, kMyMusic{458, 338}, kNewGame{276, 322};
constexpr Point kNoticeOk{400, 314}, kResumeCancel{276, 375};

/** Time enough, in menu time, for a desktop helper that runs for a moment of real time. */
constexpr uint32_t kLongWait = 60000;

/** What a dialog needs of the run and of the menu. */
struct DialogNeeds {
    bool bOverOptions = false;
    bool bSavedGame = false;
    bool bNetwork = true;
    /** A desktop with no mail program and no browser. */
    bool bNoDesktopPrograms = false;
    /** The caption of a notice that comes by itself seconds after its press: the stars are held
     *  down before it comes and let go as soon as it has come; 0 for a dialog at rest when the
     *  stars are pressed. */
    uint32_t nComesByItself = 0;
};

/** A dialog of the menu and the way to it. */
struct DialogCase {
    const char *lpszId;
    const char *lpszName;
    /** The presses that open it, 1.5 s apart. */
    std::vector<Point> opening;
    /** Its own buttons that close it (and the dialog it came over). */
    std::vector<Point> closing;
    DialogNeeds needs;
};

const DialogCase kDialogs[] = {
    {"Leaderboard", "the leaderboard's panel", {kGameService, kLeaderboard}, {{400, 407}}, {}},
    {"Achievements", "the achievements' panel", {kGameService, kAchievements}, {{400, 470}}, {}},
    {"NoNetwork", "the notice of no network", {kSupport}, {kNoticeOk}, {.bNetwork = false}},
    {"PageNotOpened", "the notice of a page not opened", {kSupport}, {kNoticeOk},
     {.bNoDesktopPrograms = true, .nComesByItself = G_MSG_WEB_PAGE_NOT_OPENED}},
    {"NoEmailOverOptions", "the notice of no e-mail over the options", {kOptions, kTellAFriend}, {kNoticeOk},
     {.bOverOptions = true, .bNoDesktopPrograms = true}},
    {"ShakePanel", "the shake-control panel", {kOptions, kShake}, {{408, 417}}, {.bOverOptions = true}},
    {"MusicPanel", "the player's music panel", {kOptions, kMyMusic}, {{530, 407}}, {.bOverOptions = true}},
    {"ResumePanel", "the resume panel", {kPlay}, {kResumeCancel}, {.bSavedGame = true}},
    {"Confirmation", "the confirmation of a new game", {kPlay, kNewGame}, {{482, 314}, kResumeCancel},
     {.bSavedGame = true}},
};

/** The case as gtest names it in its messages. */
void PrintTo(const DialogCase &dialog, std::ostream *lpStream) { *lpStream << dialog.lpszName; }

/** A widget that shows, as the player meets it: where it stands, how strongly it shows, and
 *  whether it takes presses (it and every widget above it enabled, and it not disabled). */
struct Offered {
    std::string szText;
    int32_t x = 0, y = 0, nBlend = 0;
    bool bTakesPresses = false;
    bool operator==(const Offered &) const = default;
};
/** The widgets that show, by their places in the tree ("/0/2": the root's first child's third). */
using Offer = std::map<std::string, Offered>;

std::string firstText(const KWidget *lpWidget) {
    if (const auto *lpText = dynamic_cast<const KWidgetText *>(lpWidget))
        return lpText->_szText;
    for (const KObjectListable *lpChild = lpWidget->_children._lpHead; lpChild; lpChild = lpChild->_lpNext)
        if (std::string szText = firstText(static_cast<const KWidget *>(lpChild)); !szText.empty())
            return szText;
    return "";
}

void collectOffer(const KWidget *lpWidget, const std::string &szPath, float xAbove, float yAbove, bool bEnabledAbove,
                  Offer &offer) {
    if (!lpWidget->_bVisible || !(lpWidget->_fBlendingFactor > 0))
        return;
    const bool bEnabled = bEnabledAbove && lpWidget->_bActive;
    const float x = xAbove + lpWidget->_fX, y = yAbove + lpWidget->_fY;
    offer[szPath] = {firstText(lpWidget), static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)),
                     static_cast<int32_t>(std::lround(lpWidget->_fBlendingFactor * 100)),
                     bEnabled && lpWidget->_nState != K_WIDGET_DISABLED};
    int32_t i = 0;
    for (const KObjectListable *lpChild = lpWidget->_children._lpHead; lpChild; lpChild = lpChild->_lpNext)
        collectOffer(static_cast<const KWidget *>(lpChild), szPath + "/" + std::to_string(i++), x, y, bEnabled, offer);
}

/** What the whole tree offers now. */
Offer offerNow() {
    Offer offer;
    if (GGame::_lpWidRoot)
        collectOffer(GGame::_lpWidRoot, "", 0, 0, true, offer);
    return offer;
}

std::string describe(const Offer &offer, const std::string &szPath) {
    const auto it = offer.find(szPath);
    if (it == offer.end())
        return "not shown";
    const Offered &o = it->second;
    char szWhere[96];
    snprintf(szWhere, sizeof(szWhere), " at (%d, %d), strength %d%%, %s", o.x, o.y, o.nBlend,
             o.bTakesPresses ? "takes presses" : "takes none");
    return "\"" + o.szText + "\"" + szWhere;
}

/** The widgets that differ between two offers, the first few of them, for a message. */
std::string differences(const Offer &a, const Offer &b) {
    Offer all = a;
    all.insert(b.begin(), b.end());
    std::string szSaid;
    int32_t nDiffering = 0;
    for (const auto &[szPath, unused] : all) {
        const auto ia = a.find(szPath), ib = b.find(szPath);
        if (ia != a.end() && ib != b.end() && ia->second == ib->second)
            continue;
        if (++nDiffering <= 6)
            szSaid += "\n  " + szPath + ": was " + describe(a, szPath) + ", now " + describe(b, szPath);
    }
    return szSaid + "\n  (" + std::to_string(nDiffering) + " widgets differ)";
}

/** A press at a place would reach a button now. */
KWidgetButton *buttonAt(Point p) {
    KWidget *lpTarget = KWidget::pointerTargetAt(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    return dynamic_cast<KWidgetButton *>(lpTarget);
}

/** The widget of the root's that holds a widget: the dialog a caption belongs to. */
const KWidget *dialogOf(const KWidget *lpWidget) {
    while (lpWidget && lpWidget->_lpParent && lpWidget->_lpParent != GGame::_lpWidRoot)
        lpWidget = lpWidget->_lpParent;
    return lpWidget;
}

bool ratingPanelShows() {
    const KWidgetText *lpLine = findMessage(G_MSG_RATING_LINE_1);
    return lpLine && shownAmount(lpLine) >= 0.99f;
}

bool helpShows() {
    const KWidget *lpDone = GGame::_lpWidHelpDoneButton;
    return lpDone && shownAmount(lpDone) > 0;
}

/** What the run saw and judged. */
struct Judged {
    Offer before, after;
    bool bRatingRose = false;
    bool bHelpAfterPresses = false;
    bool bMenuGone = false;
    bool bClosedByItsButton = false;
    bool bHelpAtTheEnd = false;
    bool bEnded = false;
};

class DialogKeepsInputRun : public MenuRunFixture, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        GVrxLib::setBackend(&_publisher);
        vrxReachability::setFakeState(vrxNetworkState{GetParam().needs.bNetwork, false});
        if (GetParam().needs.bNoDesktopPrograms)
            _desktop = std::make_unique<orvtest::DesktopWithoutPrograms>();
        if (GetParam().needs.bSavedGame) {
            useStatePath();
            writeEarlierRun(statePath());
            GGame::_szGameStatePath[0] = '\0';
        }
    }
    void TearDown() override {
        _desktop.reset();
        vrxReachability::setFakeState(std::nullopt);
        GVrxLib::setBackend(nullptr);
        MenuRunFixture::TearDown();
    }

    /** Once the dialog has the input at rest (its first button takes presses, no button lies
     *  where Play and Help lie, nothing moves): the menu as it offers itself with the dialog up,
     *  then lpThen. */
    void atRest(uint32_t nFrom, std::function<void(uint32_t)> lpThen) {
        const Point close = GetParam().closing.front();
        when(nFrom, nFrom + kLongWait,
             [close] { return buttonAt(close) && !buttonAt(kPlay) && !buttonAt(kHelp) && KWidget::_nAnimCount == 0; },
             [this, close, lpThen](uint32_t nNow) {
                 _judged.before = offerNow();
                 _lpDialogButton = buttonAt(close);
                 lpThen(nNow);
             });
    }

    /** The stars pressed: over the dialog at rest, or held down before a notice that comes by
     *  itself and let go once it has come (it is closed first and asked for again). */
    void pressTheStars(uint32_t nNow, std::function<void(uint32_t)> lpThen) {
        const DialogCase &dialog = GetParam();
        if (!dialog.needs.nComesByItself) {
            tap(nNow + 200, kStars.x, kStars.y);
            lpThen(nNow + 300);
            return;
        }
        tap(nNow + 200, dialog.closing.front().x, dialog.closing.front().y);
        for (size_t i = 0; i < dialog.opening.size(); i++)
            tap(nNow + 1200 + 1500 * static_cast<uint32_t>(i), dialog.opening[i].x, dialog.opening[i].y);
        const uint32_t nHeld = nNow + 1500 + 1500 * static_cast<uint32_t>(dialog.opening.size() - 1);
        at(nHeld, [this] { mouseDown(kStars.x, kStars.y); });
        const uint32_t nCaption = dialog.needs.nComesByItself;
        when(nHeld + 100, nHeld + kLongWait,
             [nCaption] {
                 const KWidget *lpDialog = dialogOf(findMessage(nCaption));
                 return lpDialog && lpDialog->_bActive;
             },
             [this, lpThen](uint32_t nCame) {
                 mouseUp(kStars.x, kStars.y);
                 lpThen(nCame);
             });
    }

    /** The rating panel closed when it rose, then Play's and Help's places pressed; the menu
     *  read again; the dialog closed with its own buttons; Help. */
    void afterTheStars(uint32_t nNow) {
        const DialogCase &dialog = GetParam();
        at(nNow + 1000, [this] {
            _judged.bRatingRose = ratingPanelShows();
            if (_judged.bRatingRose)
                tap(menuMillis() + 100, kRatingClose.x, kRatingClose.y);
        });
        tap(nNow + 2500, kPlay.x, kPlay.y);
        tap(nNow + 3300, kHelp.x, kHelp.y);
        at(nNow + 4600, [this] {
            _judged.after = offerNow();
            _judged.bHelpAfterPresses = helpShows();
            _judged.bMenuGone = GGame::_lpWidHelpDoneButton == nullptr;
        });
        uint32_t t = nNow + 5000;
        for (const Point &p : dialog.closing) {
            tap(t, p.x, p.y);
            t += 1200;
        }
        at(t, [this, dialog] { _judged.bClosedByItsButton = buttonAt(dialog.closing.front()) != _lpDialogButton; });
        if (dialog.needs.bOverOptions) {
            tap(t, kHelp.x, kHelp.y); // the options' OK: the disc turns back
            t += 1500;
        }
        tap(t, kHelp.x, kHelp.y);
        at(t + 1500, [this] {
            _judged.bHelpAtTheEnd = helpShows();
            _judged.bEnded = true;
            _script.pushQuit();
        });
    }

    RatingPublisher _publisher;
    std::unique_ptr<orvtest::DesktopWithoutPrograms> _desktop;
    Judged _judged;
    const KWidgetButton *_lpDialogButton = nullptr;
};

TEST_P(DialogKeepsInputRun, TheStarsAndTheRatingPanelGiveNoPressToTheMenuBeneath) {
    const DialogCase &dialog = GetParam();
    tap(300, 600, 300);
    for (size_t i = 0; i < dialog.opening.size(); i++)
        tap(2000 + 1500 * static_cast<uint32_t>(i), dialog.opening[i].x, dialog.opening[i].y);
    atRest(2200 + 1500 * static_cast<uint32_t>(dialog.opening.size() - 1),
           [this](uint32_t nNow) { pressTheStars(nNow, [this](uint32_t nPressed) { afterTheStars(nPressed); }); });

    EXPECT_EQ(runProgram(), 0);
    ASSERT_TRUE(_judged.bEnded) << "the run stopped short of its end";

    const Judged &j = _judged;
    printf("%s: %zu widgets shown with it; the stars %s; after the presses at Play and Help %zu shown, %s; "
           "help %s; the menu %s; its own button %s it; then Help %s\n",
           dialog.lpszName, j.before.size(), j.bRatingRose ? "raised the rating panel" : "raised nothing",
           j.after.size(), j.after == j.before ? "all as they were" : "changed",
           j.bHelpAfterPresses ? "shown" : "not shown", j.bMenuGone ? "gone" : "still there",
           j.bClosedByItsButton ? "closed" : "did not close", j.bHelpAtTheEnd ? "opened" : "did not open");
    ASSERT_FALSE(j.before.empty()) << "nothing was read of the menu with the dialog up";
    EXPECT_FALSE(j.bRatingRose) << "the stars took a press over the dialog";
    EXPECT_FALSE(j.bMenuGone) << "a press where Play lies started the game from behind the dialog";
    EXPECT_FALSE(j.bHelpAfterPresses) << "a press where Help lies opened the help from behind the dialog";
    EXPECT_TRUE(j.after == j.before) << "the menu offers itself otherwise than with the dialog up:"
                                     << differences(j.before, j.after);
    EXPECT_TRUE(j.bClosedByItsButton) << "the dialog's own button did not close it";
    EXPECT_TRUE(j.bHelpAtTheEnd) << "the menu's Help did not open after the dialog had closed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeepsInputRun, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase> &param) {
                             return std::string(param.param.lpszId);
                         });

} // namespace
} // namespace keepsinput
