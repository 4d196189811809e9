// The alert's views, their layout and its answer.

#include "vrxAlertView.h"

#include "KNotificationCenter.h"
#include "KQRN.h"
#include "vrxAlertArt.h"
#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxScreen.h"
#include "vrxScreenMap.h"
#include "vrxText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Builds an alert's view tree once, in the constructor, sizes it by its texts and reports a single
// answer. present makes the view, listens for the application's end and puts the view on the
// screen; a button, a key or that notification then ends in answer, which lets only the first call
// through. Layout runs from top to bottom: the texts, the buttons' frames, then one title size for
// all buttons. The height it returns sizes and centres the panel.
constexpr float kMargin = 28;
constexpr float kTextGap = 10;
constexpr float kButtonsGap = 22;
constexpr float kButtonHeight = 48;
constexpr float kButtonGap = 12;
/** Room between a button's title and its edges, and the narrowest single button. */
constexpr float kButtonPadding = 14;
constexpr float kMinSingleButton = 180;
constexpr vrxFont kTitleFont{22, true};
constexpr vrxFont kMessageFont{17, false};
constexpr vrxFont kButtonFont{18, true};
/** The buttons' titles are made no smaller than three quarters of their size. */
constexpr float kMinButtonTitleSize = 14;
/** How dark the game behind the alert is. */
constexpr float kDimming = 0.45f;

// 520 - 2 * 28 = 464 points: the width the texts wrap in and the stacked buttons fill.
constexpr float contentWidth() { return vrxAlertView::kPanelWidth - 2 * kMargin; }

vrxTextStyle textStyle(const vrxFont &font, const vrxColor &color, int32_t nLines) {
    vrxTextStyle style;
    style.font = font;
    style.color = color;
    style.alignment = vrxTextAlignment::CENTER;
    style.lineBreak = vrxLineBreak::TAIL_TRUNCATION;
    style.nLines = nLines;
    return style;
}

/** The height the label's text takes in the content's width (0 for none). */
float textHeight(const vrxLabel &label) {
    if (label.text().empty())
        return 0;
    const vrxTextStyle &style = label.style();
    const size_t nLines = vrxText::breakLines(label.text(), style, contentWidth(), style.nLines).size();
    return static_cast<float>(nLines) * vrxText::lineHeight(style.font);
}

// False for -1, a spec's "no button", and for an index past the last button.
bool isIndex(int32_t nIndex, size_t nCount) { return nIndex >= 0 && static_cast<size_t>(nIndex) < nCount; }

} // namespace

std::shared_ptr<vrxAlertView> vrxAlertView::present(const vrxAlertSpec &spec, vrxAlert::Answer lpAnswer) {
    auto lpAlert = std::make_shared<vrxAlertView>(spec, std::move(lpAnswer));
    // Weak, so that the registered observer does not keep the alert alive; if the alert has gone
    // by then, the notification does nothing.
    const std::weak_ptr<vrxAlertView> lpWeak = lpAlert;
    lpAlert->_nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [lpWeak] {
        if (auto lpSelf = lpWeak.lock())
            lpSelf->answer(-1);
    });
    KQRN::logMessage("vrxlib: alert \"%s\": %s", spec.szTitle.c_str(), spec.szMessage.c_str());
    vrxScreen::install();
    vrxScreen::presentModal(lpAlert, false);
    return lpAlert;
}

vrxAlertView::vrxAlertView(const vrxAlertSpec &spec, vrxAlert::Answer lpAnswer)
    : vrxView(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight)), _spec(spec),
      _lpAnswer(std::move(lpAnswer)) {
    setBackgroundColor({0, 0, 0, kDimming});
    build();
}

// Covers an alert that goes unanswered; answer sets the id to 0 once it has removed the observer,
// so it is not removed twice.
vrxAlertView::~vrxAlertView() {
    if (_nTerminateObserver)
        KNotificationCenter::removeObserver(_nTerminateObserver);
}

void vrxAlertView::build() {
    _lpPanel = std::make_shared<vrxImageView>(vrxRect{}, nullptr);
    // Needed for the buttons: the hit test stops at a view without user interaction and never asks
    // its subviews.
    _lpPanel->setUserInteractionEnabled(true);
    addSubview(_lpPanel);
    _lpTitle = std::make_shared<vrxLabel>();
    _lpTitle->setStyle(textStyle(kTitleFont, vrxAlertArt::titleColor(), kMaxTitleLines));
    _lpTitle->setText(_spec.szTitle);
    _lpPanel->addSubview(_lpTitle);
    _lpMessage = std::make_shared<vrxLabel>();
    _lpMessage->setStyle(textStyle(kMessageFont, vrxAlertArt::messageColor(), kMaxMessageLines));
    _lpMessage->setText(_spec.szMessage);
    _lpPanel->addSubview(_lpMessage);
    // The position in the spec ties everything together: it is captured as the button's answer,
    // and layout pairs _buttons[i] with _spec.buttons[i]. Both lists must keep the same order and
    // length.
    for (size_t i = 0; i < _spec.buttons.size(); i++) {
        auto lpButton = std::make_shared<vrxButton>();
        lpButton->setTitle(vrxControlState::NORMAL, _spec.buttons[i]);
        const bool bDefault = _spec.nDefaultButton == static_cast<int32_t>(i);
        lpButton->setTitleColor(vrxControlState::NORMAL, vrxAlertArt::buttonTitleColor(bDefault));
        lpButton->setAdjustsImageWhenHighlighted(true);
        // Captures the plain pointer: the alert holds its buttons, so a shared pointer here would
        // close a cycle and keep it alive. None could be had anyway, as this runs in the
        // constructor.
        lpButton->addTarget(VRX_CONTROL_TOUCH_UP_INSIDE,
                            [this, nButton = static_cast<int32_t>(i)](vrxControl &) { answer(nButton); });
        _lpPanel->addSubview(lpButton);
        _buttons.push_back(lpButton);
    }
    // Comes after the labels and buttons have their texts, because layout measures them. The
    // frames it sets are in the panel's coordinates, so the panel itself can be placed afterwards.
    const float fHeight = layout();
    const float fLeft = std::floor((vrxScreenMap::kWidth - kPanelWidth) / 2);
    const float fTop = std::floor((vrxScreenMap::kHeight - fHeight) / 2);
    _lpPanel->setFrame(vrxRect::make(fLeft, fTop, kPanelWidth, fHeight));
    _lpPanel->setImage(
        vrxAlertArt::panel(static_cast<int32_t>(kPanelWidth), static_cast<int32_t>(std::ceil(fHeight))));
}

vrxView &vrxAlertView::panel() const { return *_lpPanel; }

// y is the lower edge of what has been placed so far. With a title 30 high and a message 40 high,
// the title starts at 28, the message at 28 + 30 + 10 = 68 and the buttons at 68 + 40 + 22 = 130;
// one row of buttons makes the panel 130 + 48 + 28 = 206 high.
float vrxAlertView::layout() {
    float y = kMargin;
    const float fTitle = textHeight(*_lpTitle);
    _lpTitle->setHidden(fTitle <= 0);
    _lpTitle->setFrame(vrxRect::make(kMargin, y, contentWidth(), fTitle));
    y += fTitle;
    const float fMessage = textHeight(*_lpMessage);
    _lpMessage->setHidden(fMessage <= 0);
    // The gap parts two texts; with only one of them, that text starts right at the top margin.
    if (fMessage > 0 && fTitle > 0)
        y += kTextGap;
    _lpMessage->setFrame(vrxRect::make(kMargin, y, contentWidth(), fMessage));
    y += fMessage;
    // The code below reads the last frame, so it needs at least one button.
    if (_buttons.empty())
        return y + kMargin;
    y += kButtonsGap;

    // Side by side when each title fits half the width; else one above the other.
    const size_t nButtons = _buttons.size();
    // (464 - 12) / 2 = 226, which leaves a title 226 - 28 = 198 points. If either of two titles is
    // wider, both buttons go into the stack.
    const float fHalf = (contentWidth() - kButtonGap) / 2;
    bool bInRow = nButtons <= 2;
    for (const std::string &szTitle : _spec.buttons)
        if (nButtons == 2 && vrxText::measure(szTitle, kButtonFont).width + 2 * kButtonPadding > fHalf)
            bInRow = false;
    std::vector<vrxRect> frames;
    if (nButtons == 1) {
        // The title's width plus 56, kept within 180 and 464: a title 100 wide gives 156, raised
        // to 180, and the button starts at (520 - 180) / 2 = 170.
        const float w = std::clamp(vrxText::measure(_spec.buttons[0], kButtonFont).width + 4 * kButtonPadding,
                                   kMinSingleButton, contentWidth());
        frames.push_back(vrxRect::make(std::floor((kPanelWidth - w) / 2), y, w, kButtonHeight));
    } else if (bInRow) {
        frames.push_back(vrxRect::make(kMargin, y, fHalf, kButtonHeight));
        frames.push_back(vrxRect::make(kPanelWidth - kMargin - fHalf, y, fHalf, kButtonHeight));
    } else {
        for (size_t i = 0; i < nButtons; i++)
            frames.push_back(vrxRect::make(kMargin, y + static_cast<float>(i) * (kButtonHeight + kButtonGap),
                                           contentWidth(), kButtonHeight));
    }
    // A long title in a narrow button is drawn smaller, never cut; the titles of one alert are
    // all drawn at the size the longest needs.
    float fTitleSize = kButtonFont.fSize;
    // A pass of its own, since a later title may still lower the size for all. It needs the
    // finished frames, whose widths limit the titles.
    for (size_t i = 0; i < nButtons; i++)
        fTitleSize = std::min(fTitleSize, vrxText::fitSize(_spec.buttons[i], kButtonFont,
                                                           frames[i].size.width - 2 * kButtonPadding,
                                                           kMinButtonTitleSize));
    for (size_t i = 0; i < nButtons; i++) {
        vrxButton &button = *_buttons[i];
        const vrxRect &frame = frames[i];
        button.setFrame(frame);
        const bool bDefault = _spec.nDefaultButton == static_cast<int32_t>(i);
        button.setBackgroundImage(vrxControlState::NORMAL,
                                  vrxAlertArt::button(static_cast<int32_t>(frame.size.width),
                                                      static_cast<int32_t>(frame.size.height), bDefault));
        button.setTitleFont({fTitleSize, kButtonFont.bBold});
        // The title is laid out in the width it was measured for, clear of the button's rim.
        button.setTitleInsets(kButtonPadding, kButtonPadding);
        // A title too wide even so takes two lines, which the button's height holds.
        const bool bTwoLines = vrxText::measure(_spec.buttons[i], {fTitleSize, kButtonFont.bBold}).width >
                               frame.size.width - 2 * kButtonPadding;
        button.setTitleLines(bTwoLines ? 2 : 1);
    }
    // The last frame is also the lowest: stacked frames go downwards, and two in a row end at the
    // same height.
    return frames.back().maxY() + kMargin;
}

void vrxAlertView::answer(int32_t nButton) {
    if (_bAnswered)
        return;
    // Set before the alert leaves the screen and the callback runs, so a call that comes back in
    // here from either returns at once.
    _bAnswered = true;
    KNotificationCenter::removeObserver(_nTerminateObserver);
    _nTerminateObserver = 0;
    // The alert leaves the screen first: what the answer shows comes over what was below it.
    const std::shared_ptr<vrxView> lpKeep = shared_from_this();
    // Leaving the screen may drop the last other pointer to the alert; lpKeep holds it until the
    // end, as the lines below still use its members.
    if (!vrxScreen::removeModal(this))
        removeFromSuperview();
    // Taken out of the member so that the callback and what it captured are released when this
    // call ends, even if somebody still holds the alert.
    vrxAlert::Answer lpAnswer = std::exchange(_lpAnswer, nullptr);
    KQRN::logMessage("vrxlib: alert \"%s\" answered with button %d", _spec.szTitle.c_str(), nButton);
    if (lpAnswer)
        lpAnswer(nButton);
}

bool vrxAlertView::keyPressed(vrxKey key) {
    // A key other than Return counts as the cancel key. When the spec names no valid button for
    // it, the key is swallowed and the alert stays up.
    const int32_t nButton = key == vrxKey::RETURN ? _spec.nDefaultButton : _spec.nCancelButton;
    if (isIndex(nButton, _buttons.size()))
        answer(nButton);
    // Up on top, the alert keeps both keys from the game either way.
    return true;
}
