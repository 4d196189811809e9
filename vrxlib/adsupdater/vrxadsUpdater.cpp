// The updater's state machine: the countdown, the inquiry, the download, its check and its
// record in the settings.

#include "vrxadsUpdater.h"

#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "vrxAdsAnswer.h"
#include "vrxAdsPackageCheck.h"
#include "vrxDevice.h"
#include "vrxEndpoint.h"
#include "vrxHttpClient.h"
#include "vrxInstallId.h"
#include "vrxJson.h"
#include "vrxPlist.h"
#include "vrxReachability.h"
#include "vrxadPackageManager.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"
#include "vrxutils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

// Counts down to a check, asks the services endpoint for a newer ad package, downloads it, lets a
// worker thread check and store it, and records it in the settings. step() sets a state and posts
// its work to the run loop; stateCheck() carries it out, while the waiting states are ended by a
// timer, the network or the worker. A step draws a new generation number, which voids posted steps
// and worker reports holding an older one. The countdown and the time-outs share one timer field.
// A finished check arms the next countdown, while a failed exchange idles until start() is called.
std::mutex g_clockMutex;

std::function<double()> &clockHook() {
    static std::function<double()> lpClock;
    return lpClock;
}

/** The process's one updater, or null. */
vrxadsUpdater *&instance() {
    static vrxadsUpdater *lpInstance = nullptr;
    return lpInstance;
}

/** Generations count for the whole process, so that a report meant for a dropped updater never
 *  matches the next one. Main thread. */
uint64_t g_nLastGeneration = 0;

/** A header's text for the log: control characters replaced, length bounded. */
std::string printable(const std::string &szText) {
    constexpr size_t kMaxLength = 200;
    std::string szOut;
    for (char c : szText.substr(0, kMaxLength))
        szOut += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return szOut;
}

std::string libraryVersion() {
    // Eight hexadecimal digits and the closing zero: 0x10203 becomes "00010203".
    char szVersion[9];
    snprintf(szVersion, sizeof(szVersion), "%08x", unsigned(vrxDevice::kLibraryVersion));
    return szVersion;
}

std::string resolution() {
    // The smaller side comes first, so a screen gives the same text whichever way it is held: 1024
    // by 768 is "768x1024".
    return std::to_string(std::min(vrxDevice::kScreenPixelsWide, vrxDevice::kScreenPixelsHigh)) + "x" +
           std::to_string(std::max(vrxDevice::kScreenPixelsWide, vrxDevice::kScreenPixelsHigh));
}

} // namespace

vrxadsUpdater &vrxadsUpdater::sharedInstance() {
    // No lock guards the creation, so callers must be on one thread.
    if (!instance())
        instance() = new vrxadsUpdater();
    return *instance();
}

void vrxadsUpdater::resetSharedInstance() {
    // The destructor waits for the worker, whose report may still be queued. When it runs, it
    // finds no updater or one with another generation, and the stored file is dropped.
    delete instance();
    instance() = nullptr;
}

void vrxadsUpdater::endSharedInstance() {
    // Stopped already (the application resigned or was told to terminate): its saved countdown
    // and stop time stand.
    if (instance() && instance()->_nState != STOPPED)
        instance()->stop();
    resetSharedInstance();
}

void vrxadsUpdater::setClock(std::function<double()> lpClock) {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    clockHook() = std::move(lpClock);
}

double vrxadsUpdater::now() {
    {
        std::lock_guard<std::mutex> guard(g_clockMutex);
        // The hook runs with the lock held and the mutex is not recursive, so a clock must not
        // call now() or setClock() itself.
        if (clockHook())
            return clockHook()();
    }
    using namespace std::chrono;
    // This is wall-clock time, so it can be compared across runs of the application; it may also
    // jump when the system's time is changed.
    return duration<double>(system_clock::now().time_since_epoch()).count() - vrxPlist::kReferenceDateSeconds;
}

vrxadsUpdater::vrxadsUpdater() {
    _nActiveObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, [] { sharedInstance().start(); });
    _nResignObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_RESIGN_ACTIVE, [] { sharedInstance().stop(); });
    _nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [] { sharedInstance().stop(); });
}

vrxadsUpdater::~vrxadsUpdater() {
    KNotificationCenter::removeObserver(_nActiveObserver);
    KNotificationCenter::removeObserver(_nResignObserver);
    KNotificationCenter::removeObserver(_nTerminateObserver);
    newGeneration();
    dropExchange();
    // A std::thread destroyed while joinable ends the program, so the worker is waited for here.
    joinWorker();
}

void vrxadsUpdater::start() {
    // A countdown or an exchange under way is left alone, so a second activation does not restart
    // it.
    if (_nState != STOPPED && _nState != IDLE_AFTER_FAILURE)
        return;
    step(ARM_COUNTDOWN);
}

int64_t vrxadsUpdater::boundCheckInterval(double fSeconds, const char *lpszWhat,
                                          const std::function<std::string()> &asItCame) {
    return boundSeconds(fSeconds, kMinCheckIntervalSeconds, lpszWhat, asItCame);
}

int64_t vrxadsUpdater::boundCountdown(double fSeconds, const char *lpszWhat,
                                      const std::function<std::string()> &asItCame) {
    // The least is 0 here, unlike for an interval, because a stop may come when the countdown is
    // all but over.
    return boundSeconds(fSeconds, 0, lpszWhat, asItCame);
}

int64_t vrxadsUpdater::boundSeconds(double fSeconds, int32_t nLeast, const char *lpszWhat,
                                    const std::function<std::string()> &asItCame) {
    // Converting NaN to an integer is undefined, so it is replaced by 0 and then brought to the
    // least. With a least of 60, 61.9 gives 61 without a log line, as the comparison is with the
    // whole part; 5 gives 60 and is logged. asItCame is called only for the log.
    const bool bNumber = !std::isnan(fSeconds);
    const double fWhole = bNumber ? std::trunc(fSeconds) : 0.0;
    const double fBounded = std::clamp(fWhole, double(nLeast), double(kMaxCheckIntervalSeconds));
    if (!bNumber || fBounded != fWhole)
        KQRN::logMessage("vrxads: %s of %s s is out of bounds; %.0f s is used", lpszWhat, asItCame().c_str(), fBounded);
    return int64_t(fBounded);
}

void vrxadsUpdater::stop() {
    // The rest of the countdown is stored with the time of the stop, so that arm() can subtract
    // the time spent away. A stop during an exchange stores what was left when it began, and the
    // next start begins from there.
    vrxsettings::set(kCheckIntervalKey, boundCountdown(double(_nCountdown), "the countdown to store",
                                                       [this] { return std::to_string(_nCountdown); }));
    vrxsettings::set(kCheckShutdownKey, now());
    // This voids a posted step and the report of a worker still running, which is not waited for
    // here; a package it stores is dropped when the report comes.
    newGeneration();
    dropExchange();
    _nState = STOPPED;
    vrxsettings::writeInBackground();
}

void vrxadsUpdater::attemptImmediateUpdate() {
    if (!vrxValues::toFlag(vrxsettings::get(kUpdaterActiveKey), true))
        return;
    // Once an inquiry is on its way there is nothing to hasten.
    if (_nState != STOPPED && _nState != ARM_COUNTDOWN && _nState != COUNTING_DOWN)
        return;
    // tick() uses this once and clears it, so the early check happens if the countdown has reached
    // kAskEarlyAtSeconds by the next tick.
    _bImmediateCheck = true;
    if (vrxValues::toFlag(vrxsettings::get(kImmediateCheckWifiKey), true) && vrxReachability::isLocalWifi())
        _nCountdown = kWifiCountdownSeconds;
}

// Runs the new state at once in the caller's turn, where step() would leave it to the run loop.
void vrxadsUpdater::stateCheck(int32_t nState) {
    newGeneration();
    _nState = nState;
    stateCheck();
}

void vrxadsUpdater::stateCheck() {
    switch (_nState) {
    case ARM_COUNTDOWN:
        arm();
        break;
    case ASK_NOW:
        step(SEND_INQUIRY);
        break;
    case SEND_INQUIRY:
        sendInquiry();
        break;
    case INQUIRY_ANSWERED:
        readAnswer();
        break;
    case INQUIRY_FAILED:
    case DOWNLOAD_FAILED:
        // This also cancels a request that a time-out left running. No retry is armed.
        dropExchange();
        step(IDLE_AFTER_FAILURE);
        break;
    case START_DOWNLOAD:
        startDownload();
        break;
    case DOWNLOAD_RECEIVED:
        startCheck();
        break;
    case DIGEST_MATCHES:
        // The worker posts its report just before it ends, so this wait is short.
        joinWorker();
        step(STORE_DOWNLOAD);
        break;
    case DIGEST_MISMATCH:
        joinWorker();
        _lpBytes.reset();
        // A refused package takes the same way as a good one; with this false, storeDownload()
        // records nothing and arms the next countdown.
        _bStored = false;
        step(STORE_DOWNLOAD);
        break;
    case STORE_DOWNLOAD:
        storeDownload();
        break;
    default:
        // 0, 7, 9, 10, 14 and 23 wait for a call, a timer, the network or the worker.
        break;
    }
}

void vrxadsUpdater::newGeneration() { _nGeneration = ++g_nLastGeneration; }

void vrxadsUpdater::step(int32_t nState) {
    newGeneration();
    _nState = nState;
    const uint64_t nGeneration = _nGeneration;
    // The generation travels instead of a pointer, so a step overtaken by a stop, a later step or
    // another updater is dropped in runStep().
    KRunLoop::post([nGeneration] { runStep(nGeneration); });
}

void vrxadsUpdater::runStep(uint64_t nGeneration) {
    if (instance() && instance()->_nGeneration == nGeneration)
        instance()->stateCheck();
}

void vrxadsUpdater::arm() {
    const double fShutdown = vrxValues::toReal(vrxsettings::get(kCheckShutdownKey));
    // A shutdown time of 0 means no stop was recorded. The lower limit covers a clock set back
    // while the application was away.
    const double fElapsed = fShutdown > 0 ? std::max(0.0, now() - fShutdown) : 0.0;
    // Cleared once used; otherwise the next countdown in this run would have the same absence
    // taken off again.
    vrxsettings::set(kCheckShutdownKey, 0);
    // Stored is the interval an answer set or the countdown a stop left, from none to a week. One
    // stored before the answers were bounded may park the updater for years, or be no number at
    // all; none stored is a first start, armed at the shortest countdown.
    const vrxValue stored = vrxsettings::get(kCheckIntervalKey);
    double fInterval = 0;
    if (!stored.is_null()) {
        fInterval = double(boundCountdown(stored.is_number() ? vrxValues::toReal(stored) : std::nan(""),
                                          "the stored check interval", [&stored] { return vrxJson::toText(stored); }));
        // The bounded value replaces the stored one, so the same bad value is not logged at each
        // start.
        if (stored != vrxValue(int64_t(fInterval)))
            vrxsettings::set(kCheckIntervalKey, int64_t(fInterval));
    }
    // With 86400 s stored and 3600 s away, 82800 s remain. An absence longer than the interval
    // gives the shortest countdown, not an immediate check.
    _nCountdown =
        int64_t(std::clamp(fInterval - fElapsed, double(kMinCountdownSeconds), double(kMaxCheckIntervalSeconds)));
    stopTimer();
    _nTimerId = KRunLoop::addTimer(kTickSeconds, true, [] {
        if (instance())
            instance()->tick();
    });
    _nState = COUNTING_DOWN;
}

void vrxadsUpdater::tick() {
    if (_nState != COUNTING_DOWN)
        return;
    _nCountdown -= kTickSeconds;
    if (_nCountdown <= kAskAtSeconds || (_bImmediateCheck && _nCountdown <= kAskEarlyAtSeconds)) {
        if (!vrxReachability::isNetworkReachable()) {
            // Without a network the shortest countdown is run again, so the check follows soon
            // after the network returns.
            _nCountdown = kMinCountdownSeconds;
        } else {
            stopTimer();
            step(ASK_NOW);
        }
    }
    _bImmediateCheck = false;
}

void vrxadsUpdater::sendInquiry() {
    _lpBytes.reset();
    const std::string szEndpoint = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kServicesEndpoint));
    // An unset endpoint is treated as a failed inquiry, so no countdown is armed that could only
    // end here again.
    if (!vrxEndpoint::isSet(szEndpoint)) {
        // Idle until the next start: there is nothing to ask.
        step(INQUIRY_FAILED);
        return;
    }
    vrxQuery query;
    query.add("udid", vrxInstallId::getIfAllowed())
        .add("gameid", vrxDevice::bundleIdentifier())
        .add("resolution", resolution())
        .add("vrxlib", libraryVersion());
    startExchange(vrxEndpoint::url(szEndpoint, kServicePath, query), kMaxAnswerBytes, &vrxadsUpdater::onInquiryHead,
                  &vrxadsUpdater::onInquiryDone, &vrxadsUpdater::inquiryTimeout);
    // The handlers act only in this state, so the code counts on get() returning before either of
    // them runs.
    _nState = INQUIRY_RUNNING;
}

void vrxadsUpdater::startExchange(const std::string &szUrl, size_t nMaxBodyBytes, Handler lpOnHead, Handler lpOnDone,
                                  void (vrxadsUpdater::*lpOnTimeout)()) {
    vrxHttpRequest request;
    request.szUrl = szUrl;
    request.fTimeoutSeconds = 0; // the updater's own time-out below
    request.nMaxBodyBytes = nMaxBodyBytes;
    vrxHttpHandlers handlers;
    // The handlers look the updater up when they run and hold no pointer to it, as it may have
    // been deleted since.
    handlers.onResponse = [lpOnHead](const vrxHttpResponse &head) {
        if (instance())
            (instance()->*lpOnHead)(head);
    };
    handlers.onDone = [lpOnDone](const vrxHttpResponse &response) {
        if (instance())
            (instance()->*lpOnDone)(response);
    };
    _nRequestId = vrxHttpClient::get(request, std::move(handlers));
    // The timer field may still hold an earlier timer, whose number would be lost by the
    // assignment below.
    stopTimer();
    _nTimerId = KRunLoop::addTimer(kTimeoutSeconds, false, [lpOnTimeout] {
        if (instance())
            (instance()->*lpOnTimeout)();
    });
}

void vrxadsUpdater::inquiryTimeout() {
    if (_nState != INQUIRY_RUNNING)
        return;
    // The one-shot timer has fired, so its number is forgotten without removing it. The request
    // itself is cancelled in the failed state's step.
    _nTimerId = 0;
    KQRN::logMessage("vrxads: the package inquiry got no answer in %.0f s", kTimeoutSeconds);
    step(INQUIRY_FAILED);
}

void vrxadsUpdater::updateTimeout() {
    // The time-out runs from the request to the end of the check.
    if (_nState != DOWNLOAD_RUNNING && _nState != DIGEST_RUNNING)
        return;
    _nTimerId = 0;
    KQRN::logMessage("vrxads: the package download was not done in %.0f s", kTimeoutSeconds);
    // A worker still checking is not interrupted; its report no longer matches the generation, and
    // a package it stored is then deleted.
    step(DOWNLOAD_FAILED);
}

void vrxadsUpdater::onInquiryHead(const vrxHttpResponse &head) {
    if (_nState != INQUIRY_RUNNING || head.nStatus == 200)
        return;
    KQRN::logMessage("VRXADS_UPDATER_STATE_FAILED_INQUIRY - ERROR MESSAGE = %s",
                     printable(head.header("X-Error-Message")).c_str());
    // The state moves on before the cancel, so a report arriving during it finds the inquiry over
    // and is ignored.
    step(INQUIRY_FAILED);
    dropExchange();
}

void vrxadsUpdater::onInquiryDone(const vrxHttpResponse &response) {
    // The request has ended, so dropExchange() must have nothing left to cancel.
    _nRequestId = 0;
    if (_nState != INQUIRY_RUNNING)
        return;
    if (!response.succeeded() || response.nStatus != 200) {
        KQRN::logMessage("vrxads: the package inquiry failed: %s", response.szErrorText.c_str());
        step(INQUIRY_FAILED);
        return;
    }
    _lpBytes = std::make_shared<const std::string>(response.szBody);
    step(INQUIRY_ANSWERED);
}

void vrxadsUpdater::readAnswer() {
    stopTimer();
    _lpAnswer = std::make_unique<vrxAdsAnswer>(vrxReadAdsAnswer(_lpBytes ? std::string_view(*_lpBytes) : std::string_view()));
    _lpBytes.reset();
    const vrxAdsAnswer &answer = *_lpAnswer;
    if (!answer.bParsed)
        KQRN::logMessage("vrxads: the package inquiry's answer cannot be read; the next check in %d s",
                         kNoPackageIntervalSeconds);
    if (answer.bVersionRefused)
        KQRN::logMessage("vrxads: the answer's package version is no decimal integer; no package offered");
    // An unreadable body ends here too, since it leaves the version empty. Other settings in the
    // answer are not stored in this case.
    if (!answer.nPackageVersion) {
        vrxsettings::set(kCheckIntervalKey, kNoPackageIntervalSeconds);
        step(ARM_COUNTDOWN);
        return;
    }
    const int64_t nInstalled = vrxValues::toInteger(vrxsettings::get(vrxadPackageManager::kVersionKey));
    // With version 7 installed, an offer of 8 is downloaded and its settings wait until the
    // package is stored. An offer of 7 or less stores the settings at once, without the display
    // type.
    if (*answer.nPackageVersion > nInstalled) {
        const bool bActive = vrxValues::toFlag(vrxsettings::get(kUpdaterActiveKey), true);
        if (bActive && !answer.szPackageMd5.empty()) {
            step(START_DOWNLOAD);
            return;
        }
        if (bActive)
            KQRN::logMessage("vrxads: package %lld is offered without a digest; not downloaded",
                             static_cast<long long>(*answer.nPackageVersion));
        // With the updater switched off the newer package is not fetched, yet its display type is
        // taken; with a digest missing, the display type is left out.
        storeAnswerSettings(!bActive);
        step(ARM_COUNTDOWN);
        return;
    }
    storeAnswerSettings(false);
    step(ARM_COUNTDOWN);
}

void vrxadsUpdater::startDownload() {
    _lpBytes.reset();
    startExchange(_lpAnswer ? _lpAnswer->szPackageUrl : std::string(), kMaxPackageBytes, &vrxadsUpdater::onDownloadHead,
                  &vrxadsUpdater::onDownloadDone, &vrxadsUpdater::updateTimeout);
    _nState = DOWNLOAD_RUNNING;
}

void vrxadsUpdater::onDownloadHead(const vrxHttpResponse &head) {
    if (_nState != DOWNLOAD_RUNNING || head.nStatus == 200)
        return;
    KQRN::logMessage("vrxads: the package download was answered with status %d", int(head.nStatus));
    step(DOWNLOAD_FAILED);
    dropExchange();
}

void vrxadsUpdater::onDownloadDone(const vrxHttpResponse &response) {
    _nRequestId = 0;
    if (_nState != DOWNLOAD_RUNNING)
        return;
    // A body cut short is refused here, which gives the log a clearer reason than a digest that
    // does not match.
    if (!response.succeeded() || response.nStatus != 200 || !response.cameWhole()) {
        KQRN::logMessage("vrxads: the package download failed: %s",
                         response.succeeded() ? "its body is shorter than its length" : response.szErrorText.c_str());
        step(DOWNLOAD_FAILED);
        return;
    }
    _lpBytes = std::make_shared<const std::string>(response.szBody);
    step(DOWNLOAD_RECEIVED);
}

void vrxadsUpdater::startCheck() {
    if (!_lpBytes || !_lpAnswer || !_lpAnswer->nPackageVersion) {
        step(DIGEST_MISMATCH);
        return;
    }
    // Version 12 gives "vrxads_download_12.zip"; the version is a parsed integer, so the answer's
    // text cannot shape the path.
    _szStoredName = "vrxads_download_" + std::to_string(*_lpAnswer->nPackageVersion) + ".zip";
    // A package that fails its check is deleted at its path, which under this name would be the
    // file in use.
    if (_szStoredName == vrxValues::toText(vrxsettings::get(vrxadPackageManager::kPackageKey))) {
        KQRN::logMessage("vrxads: the offered package would replace the one in use; not installed");
        step(DIGEST_MISMATCH);
        return;
    }
    // Assigning to a std::thread that is still joinable ends the program. The wait also keeps two
    // workers from writing at once.
    joinWorker();
    _nState = DIGEST_RUNNING;
    newGeneration();
    const uint64_t nGeneration = _nGeneration;
    _lpCheckDone = std::make_shared<std::atomic<bool>>(false);
    // The worker gets copies and its own share of the bytes and touches no member, so the updater
    // may drop _lpBytes meanwhile. The path and the language are read here, on the calling thread,
    // before it starts.
    _worker = std::thread([nGeneration, lpBytes = _lpBytes, szExpected = _lpAnswer->szPackageMd5,
                           szPath = vrxDevice::documentsPath(_szStoredName), szName = _szStoredName,
                           szLanguage = vrxutils::userPreferredLanguage(), lpDone = _lpCheckDone] {
        const vrxPackageCheck check = vrxCheckAndStorePackage(*lpBytes, szExpected, szPath, szLanguage);
        KRunLoop::post([nGeneration, check, szName] {
            if (instance())
                instance()->onCheckReported(nGeneration, check, szName);
            else if (check.bGood)
                dropStrayPackage(szName);
        });
        *lpDone = true;
    });
}

void vrxadsUpdater::onCheckReported(uint64_t nGeneration, const vrxPackageCheck &check, const std::string &szName) {
    if (nGeneration != _nGeneration || _nState != DIGEST_RUNNING) {
        // The updater has moved on: what the worker stored is recorded nowhere (unless a newer
        // check is storing the same file right now).
        if (check.bGood && !(_nState == DIGEST_RUNNING && szName == _szStoredName))
            dropStrayPackage(szName);
        return;
    }
    if (!check.bGood)
        KQRN::logMessage("vrxads: the downloaded package '%s' is not installed, the package in use stays: %s",
                         szName.c_str(), check.szWhy.c_str());
    _bStored = check.bGood;
    stateCheck(check.bGood ? DIGEST_MATCHES : DIGEST_MISMATCH);
}

void vrxadsUpdater::dropStrayPackage(const std::string &szName) {
    // A file that the settings name as waiting or in use is spared, so callers may pass a name
    // without checking it.
    if (szName.empty() || szName == vrxValues::toText(vrxsettings::get(vrxadPackageManager::kTempFileKey)) ||
        szName == vrxValues::toText(vrxsettings::get(vrxadPackageManager::kPackageKey)))
        return;
    std::error_code ec;
    std::filesystem::remove(vrxDevice::documentsPath(szName), ec);
}

void vrxadsUpdater::storeDownload() {
    stopTimer();
    _lpBytes.reset();
    if (_bStored && _lpAnswer && _lpAnswer->nPackageVersion) {
        _bStored = false;
        // A download that waited and was never taken gives way to this one.
        const std::string szWaiting = vrxValues::toText(vrxsettings::get(vrxadPackageManager::kTempFileKey));
        // The name and version are stored before the notice below, so its observers find both in
        // place.
        vrxsettings::set(vrxadPackageManager::kTempFileKey, _szStoredName);
        vrxsettings::set(vrxadPackageManager::kTempVersionKey, *_lpAnswer->nPackageVersion);
        // These settings may hold a new check interval, so they are stored before the countdown is
        // armed from it.
        storeAnswerSettings(true);
        vrxsettings::writeInBackground();
        // This must follow the new name's storing: the old waiting name is then no longer
        // protected, unless it is the same file, which must stay.
        dropStrayPackage(szWaiting);
        KNotificationCenter::post(kPackageUpdatedNotification);
    }
    step(ARM_COUNTDOWN);
}

void vrxadsUpdater::storeAnswerSettings(bool bWithDisplayType) {
    if (!_lpAnswer)
        return;
    for (const auto &[szKey, value] : _lpAnswer->settings.items()) {
        // The display type is held back unless the caller asks for it; the other settings are
        // stored either way.
        if (bWithDisplayType || szKey != "dashboard_display_type")
            vrxsettings::set(szKey, value);
    }
}

void vrxadsUpdater::dropExchange() {
    stopTimer();
    if (_nRequestId) {
        vrxHttpClient::cancel(_nRequestId);
        _nRequestId = 0;
    }
    // A running worker holds its own share of the bytes, so this does not take them from it.
    _lpBytes.reset();
}

void vrxadsUpdater::stopTimer() {
    if (_nTimerId) {
        KRunLoop::removeTimer(_nTimerId);
        // Zero stands for no timer, so a second call does nothing.
        _nTimerId = 0;
    }
}

void vrxadsUpdater::joinWorker() {
    // This blocks the caller until the worker ends. After a join the thread is no longer joinable,
    // so repeated calls do no harm.
    if (_worker.joinable())
        _worker.join();
}
