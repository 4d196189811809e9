#pragma once
// Keeps the ad package current. On a countdown it asks the publisher's services endpoint
// ("ad_link.php") whether a newer package exists and downloads it; a worker thread checks its
// MD5 digest, stores it in the Documents folder ("vrxads_download_<version>.zip") and opens it
// as a package that can serve; then it is recorded in the settings as waiting
// ("current_tempfile", "tempfile_version") and the package manager takes it at its next
// findPackage. The answer also carries the server's settings for the ads and the dashboard
// ("allowed_ad_types", "next_package_check_interval", "immediate_check_wifi",
// "dashboard_active", "dashboard_display_type"); the interval it sets, like one an older
// installation stored and the countdown a stop stores, is brought within a minute and a week,
// and an answer that cannot be read waits three hours, each said in the log.
//
// A package is installed only when the answer gave its digest and the download matches it, the
// download was answered 200 and came whole, and it opens as a package that can serve (its rules
// give an ad to show, every picture they name opens); anything else leaves the working package,
// the settings and the Documents folder as they were, announces nothing, and is logged with the
// package's name and the reason.
//
// One updater per process. Everything runs on the main thread, on the run loop's timers and
// the HTTP client's callbacks, except the check of a download, whose report comes back through
// the run loop; a report that arrives after a stop or after a newer run changes nothing, and
// the file it stored is deleted. A download that waited and was never taken is deleted when a
// newer one takes its place.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

struct vrxAdsAnswer;
struct vrxHttpResponse;
struct vrxPackageCheck;

class vrxadsUpdater {
public:
    /** Posted (no payload) when a new package has been stored and recorded as waiting. */
    static constexpr const char *kPackageUpdatedNotification = "VRXADS_NOTIFICATION_ADPACKAGE_UPDATED";
    /** The inquiry's path on the services endpoint. */
    static constexpr const char *kServicePath = "ad_link.php";

    /** The settings the updater reads and writes. */
    static constexpr const char *kUpdaterActiveKey = "updater_active";
    static constexpr const char *kImmediateCheckWifiKey = "immediate_check_wifi";
    static constexpr const char *kCheckIntervalKey = "next_package_check_interval";
    static constexpr const char *kCheckShutdownKey = "package_check_shutdown";
    // The package's own ("version", "package", "current_tempfile", "tempfile_version") are the
    // package manager's (vrxadPackageManager.h).

    /** Seconds between two ticks of the countdown. */
    static constexpr int32_t kTickSeconds = 5;
    /** The shortest countdown armed, and the one set when the network is out of reach. */
    static constexpr int32_t kMinCountdownSeconds = 60;
    /** The countdown at which a tick asks; with an early check asked for, the wider one. */
    static constexpr int32_t kAskAtSeconds = 9;
    static constexpr int32_t kAskEarlyAtSeconds = 119;
    /** The countdown an early check sets on local Wi-Fi. */
    static constexpr int32_t kWifiCountdownSeconds = 10;
    /** The interval stored when the answer offers no package or does not parse. */
    static constexpr int32_t kNoPackageIntervalSeconds = 10800;
    /** The bounds of a check interval (a minute, a week): what a server's answer sets is brought
     *  within them. A countdown runs from 0 to the longest interval: what a stop stores, and
     *  what an older installation stored, is brought within that. */
    static constexpr int32_t kMinCheckIntervalSeconds = kMinCountdownSeconds;
    static constexpr int32_t kMaxCheckIntervalSeconds = 7 * 86400;
    /** Seconds an inquiry may take; and a download, from its request to the end of its check. */
    static constexpr double kTimeoutSeconds = 30.0;
    /** The largest answer and the largest package accepted. */
    static constexpr size_t kMaxAnswerBytes = 64u << 10;
    static constexpr size_t kMaxPackageBytes = 16u << 20;

    enum State : int32_t {
        STOPPED = 0,
        SEND_INQUIRY = 1,
        INQUIRY_ANSWERED = 2,
        INQUIRY_FAILED = 3,
        START_DOWNLOAD = 4,
        STORE_DOWNLOAD = 5,
        DOWNLOAD_FAILED = 6,
        IDLE_AFTER_FAILURE = 7,
        INQUIRY_RUNNING = 9,
        DOWNLOAD_RUNNING = 10,
        ASK_NOW = 12,
        ARM_COUNTDOWN = 13,
        COUNTING_DOWN = 14,
        DOWNLOAD_RECEIVED = 20,
        DIGEST_MATCHES = 21,
        DIGEST_MISMATCH = 22,
        DIGEST_RUNNING = 23,
    };

    /** The one updater, made on first use: stopped, observing the application's activation
     *  (start), resignation and termination (stop, the countdown saved). Main thread. */
    static vrxadsUpdater &sharedInstance();
    /** Stops and drops the updater, its observers and its worker (tests). */
    static void resetSharedInstance();
    /** The program's end: a running updater stops (its countdown and the time saved, as at a
     *  resign), then it is dropped with its observers and its worker. Nothing made when there
     *  is none. */
    static void endSharedInstance();

    /** Whole seconds (fSeconds cut toward zero; no number, NaN, reads 0) brought within the
     *  bounds of a check interval; when that raises or cuts them, or they are no number, a log
     *  line says what they are (lpszWhat), the value as it came (asItCame, asked only then) and
     *  what is used. */
    static int64_t boundCheckInterval(double fSeconds, const char *lpszWhat,
                                      const std::function<std::string()> &asItCame);
    /** The same within the bounds of a countdown: 0 to the longest interval. */
    static int64_t boundCountdown(double fSeconds, const char *lpszWhat, const std::function<std::string()> &asItCame);

    /** The clock the stored stop time is read against: seconds since 2001-01-01 UTC. Null
     *  restores the system's (tests replace it). */
    static void setClock(std::function<double()> lpClock);
    static double now();

    /** In state 0 or 7 only: arms the countdown (state 13) in a later pass; else nothing. */
    void start();
    /** Saves the countdown (within the bounds of a countdown) and the time of the stop,
     *  drops the timer, the request and the download, and stops (state 0). */
    void stop();
    /** Asks for an early check (when "updater_active" and the state is 0, 13 or 14): the next
     *  tick asks when the countdown is 119 s or less; on local Wi-Fi with
     *  "immediate_check_wifi", the countdown becomes 10 s. */
    void attemptImmediateUpdate();
    /** Runs the step of the current state. */
    void stateCheck();
    /** Sets the state and runs its step. */
    void stateCheck(int32_t nState);

    int32_t getState() const { return _nState; }
    /** Seconds until the next inquiry while counting down. */
    int64_t getCountdown() const { return _nCountdown; }
    /** Whether an early check was asked for since the last tick. */
    bool isImmediateCheck() const { return _bImmediateCheck; }
    /** Whether the worker is still checking a download (its report not posted yet). */
    bool isCheckRunning() const { return _lpCheckDone && !*_lpCheckDone; }

    vrxadsUpdater(const vrxadsUpdater &) = delete;
    vrxadsUpdater &operator=(const vrxadsUpdater &) = delete;

private:
    vrxadsUpdater();
    ~vrxadsUpdater();

    /** Whole seconds within nLeast and the longest interval, as boundCheckInterval says. */
    static int64_t boundSeconds(double fSeconds, int32_t nLeast, const char *lpszWhat,
                                const std::function<std::string()> &asItCame);

    /** Sets the state and runs its step in a later pass, unless the updater has moved on. */
    void step(int32_t nState);
    static void runStep(uint64_t nGeneration);
    /** Makes every step, timer and report of the run so far stale. */
    void newGeneration();

    using Handler = void (vrxadsUpdater::*)(const vrxHttpResponse &);
    /** Starts a GET whose head and end go to the handlers, and the one-shot time-out. */
    void startExchange(const std::string &szUrl, size_t nMaxBodyBytes, Handler lpOnHead, Handler lpOnDone,
                       void (vrxadsUpdater::*lpOnTimeout)());
    void inquiryTimeout();
    void updateTimeout();

    void arm();
    void tick();
    void sendInquiry();
    void onInquiryHead(const vrxHttpResponse &head);
    void onInquiryDone(const vrxHttpResponse &response);
    void readAnswer();
    void startDownload();
    void onDownloadHead(const vrxHttpResponse &head);
    void onDownloadDone(const vrxHttpResponse &response);
    void startCheck();
    void onCheckReported(uint64_t nGeneration, const vrxPackageCheck &check, const std::string &szName);
    /** Deletes a stored download that no setting names. */
    static void dropStrayPackage(const std::string &szName);
    void storeDownload();
    /** Drops the timer, the request and the bytes received: what a failure leaves. */
    void dropExchange();
    void stopTimer();
    /** Waits for the worker, which has reported or is about to. */
    void joinWorker();
    /** Stores the answer's settings, "dashboard_display_type" only when asked. */
    void storeAnswerSettings(bool bWithDisplayType);

    int32_t _nState = STOPPED;
    int64_t _nCountdown = 0;
    bool _bImmediateCheck = false;
    uint64_t _nGeneration = 0;
    int32_t _nTimerId = 0;
    int32_t _nRequestId = 0;
    /** The download's bytes, shared with the worker while it checks them. */
    std::shared_ptr<const std::string> _lpBytes;
    std::unique_ptr<vrxAdsAnswer> _lpAnswer;
    /** The file the worker stores the download in, and whether it did. */
    std::string _szStoredName;
    bool _bStored = false;
    std::thread _worker;
    /** Set by the worker once its report is posted. */
    std::shared_ptr<std::atomic<bool>> _lpCheckDone;
    int32_t _nActiveObserver = 0;
    int32_t _nResignObserver = 0;
    int32_t _nTerminateObserver = 0;
};
