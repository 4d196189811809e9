#pragma once
// The library's alert drawn with its view kit: the screen dimmed, and in its middle a panel in
// the game's look (vrxAlertArt) with the title, the message and the buttons in the kit's fonts.
// It is a modal view of the screen (vrxScreen), so the game gets no touch while it is up, but
// the game's frames, the run loop and its timers go on. A tap on a button answers with its
// index; Return presses the default button and Escape the cancel button, and the game gets
// neither key while the alert is on top. The answer comes once, after the alert has left the
// screen; an alert still up when the application ends answers -1 (closed without a button).
// Two buttons whose titles fit stand side by side, more stand one above the other; the buttons'
// titles share one size, made smaller where one must fit, to three quarters of their size (a
// title too long even then takes two lines). Main thread.

#include "vrxAlert.h"
#include "vrxView.h"

#include <memory>
#include <vector>

class vrxButton;
class vrxImageView;
class vrxLabel;

class vrxAlertView : public vrxView {
public:
    /** The panel's width in points, and the most lines of its title and of its message (a
     *  longer text ends in "..."). */
    static constexpr float kPanelWidth = 520;
    static constexpr int32_t kMaxTitleLines = 3;
    static constexpr int32_t kMaxMessageLines = 10;

    /** Makes the alert and presents it over everything the screen shows (the screen joins the
     *  game's window first). */
    static std::shared_ptr<vrxAlertView> present(const vrxAlertSpec &spec, vrxAlert::Answer lpAnswer);

    vrxAlertView(const vrxAlertSpec &spec, vrxAlert::Answer lpAnswer);
    ~vrxAlertView() override;

    const vrxAlertSpec &spec() const { return _spec; }
    /** The panel, the title and message labels (the message hidden when empty) and the buttons. */
    vrxView &panel() const;
    const vrxLabel &titleLabel() const { return *_lpTitle; }
    const vrxLabel &messageLabel() const { return *_lpMessage; }
    const std::vector<std::shared_ptr<vrxButton>> &buttons() const { return _buttons; }

    /** Takes the alert off the screen and answers with the button (-1: none). Once only. */
    void answer(int32_t nButton);

    bool keyPressed(vrxKey key) override;

private:
    void build();
    /** Lays the texts and buttons out in the panel and sizes it; the panel's height. */
    float layout();

    vrxAlertSpec _spec;
    vrxAlert::Answer _lpAnswer;
    bool _bAnswered = false;
    int32_t _nTerminateObserver = 0;
    std::shared_ptr<vrxImageView> _lpPanel;
    std::shared_ptr<vrxLabel> _lpTitle;
    std::shared_ptr<vrxLabel> _lpMessage;
    std::vector<std::shared_ptr<vrxButton>> _buttons;
};
