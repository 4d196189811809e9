#pragma once
// The affiliate link opener: one link at a time (vrxutils::openLinkshareURL puts it in the
// process's current-link slot). It requests the link, follows its redirects (each one checked
// by the library's address rules, the last address wins) and, once the final answer's head has
// come, opens that address in the desktop's browser; the body is never read. Its notices:
// STARTED when the request goes out, LONGDELAY when it is still going 0.8 s later, ENDED exactly
// once per opening: 0.25 s after the address was handed to the browser, at once when the request
// failed, or when it is cancelled. A page that did not open (the request failed, or the browser
// could not take it) is reported to the caller's failure callback, so that it can tell the
// player. After a failure the slot stays taken for 0.25 s, so a tap repeated at
// once is not a second request. Main thread; the request, the timers and the notices are the
// main run loop's.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct vrxHttpResponse;

class openReferralURL : public std::enable_shared_from_this<openReferralURL> {
public:
    /** Seconds from the start to LONGDELAY, and from opening or failing to leaving the slot. */
    static constexpr double kLongDelaySeconds = 0.8;
    static constexpr double kEndDelaySeconds = 0.25;

    /** Makes an opener and starts its request (initWithURL:); the address must be one the
     *  library's address rules allow. lpOnFailed runs once when the page does not open: the
     *  request failed, or the browser could not take the last address. */
    static std::shared_ptr<openReferralURL> initWithURL(const std::string &szUrl,
                                                        std::function<void()> lpOnFailed = {});
    ~openReferralURL();
    openReferralURL(const openReferralURL &) = delete;
    openReferralURL &operator=(const openReferralURL &) = delete;

    /** The address that will be opened: the link, then each redirect's target. */
    const std::string &url() const { return _szUrl; }
    /** ENDED was posted for this opening. */
    bool hasEnded() const { return _bEnded; }
    /** Ends the opening: ENDED unless it was posted, the request and the timers stopped. The
     *  slot is the caller's to empty. */
    void cancel();

private:
    openReferralURL(std::string szUrl, std::function<void()> lpOnFailed);
    void start();
    void onAnswered();
    void onFailed(const vrxHttpResponse &response);
    void onLongDelay();
    /** Posts ENDED once and stops the request and the timers. */
    void end();
    /** In kEndDelaySeconds: bEnd ends the opening first, then the slot is emptied. */
    void leaveSlotSoon(bool bEnd);

    std::string _szUrl;
    std::function<void()> _lpOnFailed;
    int32_t _nRequestId = 0;
    int32_t _nLongDelayTimer = 0;
    int32_t _nLeaveTimer = 0;
    bool _bEnded = false;
};
