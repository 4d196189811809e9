// The report's request, its wait for the network and its answer.

#include "udidTrackerClient.h"

#include "KMd5.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "vrxDevice.h"
#include "vrxEndpoint.h"
#include "vrxHttpClient.h"
#include "vrxInstallId.h"
#include "vrxReachability.h"
#include "vrxReportAnswer.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"

#include <cstdio>

namespace {

/** The answer is a small JSON object. */
constexpr size_t kMaxAnswerBytes = 64u << 10;

/** The process's one report, or null. Never destroyed, so that a report still waiting when the
 *  process ends does not outlive the run loop and the notification centre. */
std::shared_ptr<udidTrackerClient> &current() {
    static auto *lpCurrent = new std::shared_ptr<udidTrackerClient>();
    return *lpCurrent;
}

} // namespace

void udidTrackerClient::submitUDID() {
    if (current())
        return;
    current().reset(new udidTrackerClient());
    current()->send();
}

bool udidTrackerClient::isRunning() { return current() && current()->isAtWork(); }

void udidTrackerClient::reset() { current().reset(); }

std::string udidTrackerClient::titleDigest(const std::string &szBundleName) {
    return KMd5::hexDigest(szBundleName.data(), szBundleName.size(), true);
}

udidTrackerClient::~udidTrackerClient() {
    if (_nRequestId)
        vrxHttpClient::cancel(_nRequestId);
    if (_nObserver)
        KNotificationCenter::removeObserver(_nObserver);
}

void udidTrackerClient::send() {
    if (vrxValues::toFlag(vrxsettings::get(kHaveSentKey)))
        return;
    const std::string szEndpoint = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kServicesEndpoint));
    if (!vrxEndpoint::isSet(szEndpoint))
        return;
    const std::string szId = vrxInstallId::getIfAllowed();
    if (szId.empty()) {
        KQRN::logMessage("vrxlib: the install id may not be sent; no device report");
        return;
    }
    char szVersion[9];
    snprintf(szVersion, sizeof(szVersion), "%08x", unsigned(vrxDevice::kLibraryVersion));
    vrxQuery query;
    query.add("udid", szId)
        .add("title", titleDigest(vrxDevice::bundleName()))
        .add("id", vrxDevice::bundleIdentifier())
        .add("vrxlib", szVersion);
    const std::string szUrl = vrxEndpoint::url(szEndpoint, kServicePath, query);
    if (!vrxReachability::isNetworkReachable()) {
        waitForNetwork();
        return;
    }
    vrxHttpRequest request;
    request.szUrl = szUrl;
    request.fTimeoutSeconds = kTimeoutSeconds;
    request.nMaxBodyBytes = kMaxAnswerBytes;
    vrxHttpHandlers handlers;
    handlers.onDone = [lpWeak = weak_from_this()](const vrxHttpResponse &response) {
        if (auto lpSelf = lpWeak.lock())
            lpSelf->onAnswer(response);
    };
    _nRequestId = vrxHttpClient::get(request, std::move(handlers));
}

void udidTrackerClient::waitForNetwork() {
    _lpNotifier.reset();
    if (!_nObserver) {
        _nObserver = KNotificationCenter::addObserver(VRX_REACHABILITY_CHANGED, [lpWeak = weak_from_this()] {
            if (auto lpSelf = lpWeak.lock())
                lpSelf->onNetworkChanged();
        });
    }
    _lpNotifier = std::make_unique<vrxReachabilityNotifier>();
    _lpNotifier->start();
}

void udidTrackerClient::onNetworkChanged() {
    _lpNotifier.reset();
    if (_nRequestId) {
        vrxHttpClient::cancel(_nRequestId);
        _nRequestId = 0;
    }
    if (_nRetries <= 0) {
        finish();
        return;
    }
    _nRetries--;
    send();
}

bool udidTrackerClient::isAtWork() const { return _nRequestId != 0 || _lpNotifier != nullptr; }

void udidTrackerClient::onAnswer(const vrxHttpResponse &response) {
    _nRequestId = 0;
    if (!response.succeeded()) {
        // The report stays, so that later calls in this run send nothing; the next start tries
        // again, since "haveSentUDID" is still unset.
        KQRN::logMessage("vrxlib: the device report failed (%s); it is sent again at the next start",
                         response.szErrorText.c_str());
        giveUp();
        return;
    }
    if (response.nStatus != 200) {
        KQRN::logMessage("vrxlib: the device report was answered with status %d", int(response.nStatus));
        finish();
        return;
    }
    const vrxReportAnswer answer = vrxReadReportAnswer(response.nStatus, response.szBody);
    if (!answer.bDelivered) {
        // A network portal's page or a broken answer: the report may not have reached the
        // services. As after a failed request, it stays and sends nothing more in this run.
        KQRN::logMessage("vrxlib: the device report's answer does not read as one (status 200, %zu bytes); it is "
                         "sent again at the next start",
                         response.szBody.size());
        giveUp();
        return;
    }
    vrxsettings::set(kHaveSentKey, true);
    vrxsettings::set(kNewsletterSentKey, *answer.nNewsletterSent);
    // Saved off the main thread: the answer comes while the game draws its frames.
    vrxsettings::writeInBackground();
    finish();
}

void udidTrackerClient::giveUp() {
    _lpNotifier.reset();
    if (_nObserver) {
        KNotificationCenter::removeObserver(_nObserver);
        _nObserver = 0;
    }
}

void udidTrackerClient::finish() {
    if (current().get() == this)
        current().reset();
}
