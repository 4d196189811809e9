// The promotion's request, its stored answer and its picture.

#include "vrxpromodashboardMoreGamesView.h"

#include "KQRN.h"
#include "KSafeFile.h"
#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxDevice.h"
#include "vrxEndpoint.h"
#include "vrxHttpClient.h"
#include "vrxImage.h"
#include "vrxInstallId.h"
#include "vrxJson.h"
#include "vrxMoreGamesPicture.h"
#include "vrxpromodashboardPicture.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"
#include "vrxutils.h"

#include <cstdio>

// Asks the service for a promotion, keeps its answer and puts the picture it names on the button.
// requestData loads the stored answer and sends the request; onAnswer stores the new one and calls
// requestComplete, which reads the cached picture or downloads it. _nLastPicTime comes from the
// stored answer, so it must be read before the new answer overwrites the file. Callbacks hold the
// view weakly and do nothing once it is gone.
std::shared_ptr<vrxpromodashboardMoreGamesView> vrxpromodashboardMoreGamesView::create(const vrxRect &frame) {
    auto lpView = std::make_shared<vrxpromodashboardMoreGamesView>(frame);
    // Not done in the constructor: get needs weak_from_this(), which is empty until a shared
    // pointer owns the view.
    lpView->requestData();
    return lpView;
}

vrxpromodashboardMoreGamesView::vrxpromodashboardMoreGamesView(const vrxRect &frame)
    : vrxView(frame), _lpPicture(std::make_unique<vrxMoreGamesPicture>()) {
}

vrxpromodashboardMoreGamesView::~vrxpromodashboardMoreGamesView() {
    if (_nRequestId)
        vrxHttpClient::cancel(_nRequestId);
}

void vrxpromodashboardMoreGamesView::start(const ZipLoaderVM &zip) {
    // The zip's picture comes first, so the button has something to show while the service is
    // asked or when it fails.
    setPromoPicture(vrxpromodashboardPicture(&zip, kPromoPicture));
    requestData();
}

void vrxpromodashboardMoreGamesView::requestData() {
    vrxValue stored;
    // When the file is missing or unreadable, the members keep their values; on a first run the
    // last time is therefore 0.
    if (vrxJson::parseObjectFile(vrxDevice::documentsPath(kAnswerFile), stored, nullptr, kMaxAnswerBytes)) {
        _jsonDictionary = stored;
        _nLastPicTime = promotionOf(stored).nPicTime;
    }
    if (_nRequestId)
        vrxHttpClient::cancel(_nRequestId);
    // Cleared even when no new request follows, or isBusy would go on reporting the cancelled one.
    _nRequestId = 0;
    const std::string szEndpoint = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kServicesEndpoint));
    if (!vrxEndpoint::isSet(szEndpoint))
        return;
    // Eight hexadecimal digits and the closing zero: a version of 0x10203 is sent as "00010203".
    char szVersion[9];
    snprintf(szVersion, sizeof(szVersion), "%08x", unsigned(vrxDevice::kLibraryVersion));
    vrxQuery query;
    query.add("udid", vrxInstallId::getIfAllowed()).add("vrxlib", szVersion);
    get(vrxEndpoint::url(szEndpoint, kServicePath, query), kMaxAnswerBytes, &vrxpromodashboardMoreGamesView::onAnswer);
}

void vrxpromodashboardMoreGamesView::get(const std::string &szUrl, size_t nMaxBytes,
                                         void (vrxpromodashboardMoreGamesView::*lpOnDone)(const vrxHttpResponse &)) {
    vrxHttpRequest request;
    request.szUrl = szUrl;
    request.fTimeoutSeconds = kTimeoutSeconds;
    request.nMaxBodyBytes = nMaxBytes;
    vrxHttpHandlers handlers;
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    // The weak pointer is of the base class, where weak_from_this() comes from; the cast back
    // holds because it was taken from this very object.
    handlers.onDone = [lpWeak, lpOnDone](const vrxHttpResponse &response) {
        if (auto lpSelf = lpWeak.lock())
            (static_cast<vrxpromodashboardMoreGamesView &>(*lpSelf).*lpOnDone)(response);
    };
    _nRequestId = vrxHttpClient::get(request, std::move(handlers));
}

void vrxpromodashboardMoreGamesView::onAnswer(const vrxHttpResponse &response) {
    // The request is over, so its id is cleared first; requestComplete may store the id of a
    // picture download in the same member.
    _nRequestId = 0;
    if (!response.succeeded()) {
        KQRN::logMessage("vrxmoregames: no promotion (%s)", response.szErrorText.c_str());
        _bNoConnection = true;
        return;
    }
    // The flag tells only whether an answer arrived: one with status 404 clears it too, although
    // readAnswer then refuses it.
    _bNoConnection = false;
    std::optional<vrxValue> answer = readAnswer(response);
    if (!answer)
        return;
    _jsonDictionary = std::move(*answer);
    // The parsed object is written back as text, so the file holds what was understood and not the
    // body as it came.
    const std::string szAnswer = vrxJson::toText(_jsonDictionary);
    KQRN::logMessage("Dictionary:%s", szAnswer.c_str());
    const std::string szPath = vrxDevice::documentsPath(kAnswerFile);
    if (szPath.empty() || !KSafeFile::write(szPath, szAnswer))
        KQRN::logMessage("vrxmoregames: the promotion's answer could not be kept");
    // Runs even when the answer could not be stored, so the picture is still shown this time.
    requestComplete();
}

std::optional<vrxValue> vrxpromodashboardMoreGamesView::readAnswer(const vrxHttpResponse &response) {
    if (!response.succeeded())
        return std::nullopt;
    if (response.nStatus != 200) {
        // An error page is no promotion: the stored answer stays.
        KQRN::logMessage("vrxmoregames: the promotion was answered with status %d; the stored one stays",
                         int(response.nStatus));
        return std::nullopt;
    }
    vrxValue answer;
    std::string szWhy;
    if (!vrxJson::parseObject(response.szBody, answer, &szWhy, kMaxAnswerBytes)) {
        // The stored answer stays: an unreadable one would only wipe out a good one.
        KQRN::logMessage("vrxmoregames: the promotion's answer cannot be read (%s)", szWhy.c_str());
        return std::nullopt;
    }
    return answer;
}

vrxMoreGamesPromotion vrxpromodashboardMoreGamesView::promotionOf(const vrxValue &answer) {
    auto text = [&answer](const char *lpszKey) {
        // A missing member counts as empty text, so an answer without "link" gives an empty link.
        const vrxValue *lpValue = vrxValues::member(answer, lpszKey);
        return lpValue ? vrxValues::toText(*lpValue) : std::string();
    };
    vrxMoreGamesPromotion promotion;
    promotion.szLink = text("link");
    if (const vrxValue *lpTime = vrxValues::member(answer, "pic_time"))
        promotion.nPicTime = vrxValues::toInteger(*lpTime);
    // The two parts are joined as they are, with no separator added: "pics/" and "a.png" give
    // "pics/a.png", while "pics" would give "picsa.png".
    promotion.szPictureUrl = text("basepath") + text("image");
    return promotion;
}

void vrxpromodashboardMoreGamesView::requestComplete() {
    KQRN::logMessage("begin loading promo");
    const vrxMoreGamesPromotion promotion = promotionOf(_jsonDictionary);
    _szPromoURL = promotion.szLink;
    const int64_t nPicTime = promotion.nPicTime;
    const std::string szCache = vrxDevice::documentsPath(kCacheFile);
    // With a stored time of 5, an answer with 7 drops the cache and downloads, and one with 5
    // reads the cache. Any difference counts, a smaller number too. Without a cache path there is
    // nothing to read, so the picture is downloaded each time.
    if (nPicTime != _nLastPicTime || szCache.empty()) {
        // The answer with the new time is stored already: the old picture goes, so that a failed
        // download is tried again next time rather than the old picture shown as the new one.
        if (!szCache.empty())
            _lpPicture->dropCache(szCache);
        downloadPicture();
        return;
    }
    // The same picture as last time: the cache file, unless it cannot be read.
    _nPictureJobs++;
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    _lpPicture->readCache(szCache, [lpWeak](std::shared_ptr<vrxImage> lpPicture) {
        auto lpSelf = lpWeak.lock();
        if (!lpSelf)
            return;
        auto &view = static_cast<vrxpromodashboardMoreGamesView &>(*lpSelf);
        // Lowered before the download starts, so that each job is counted once. It is a count and
        // not a flag because a new job can start before the last one's callback has run.
        view._nPictureJobs--;
        if (lpPicture)
            view.showPicture(lpPicture);
        else
            view.downloadPicture();
    });
}

void vrxpromodashboardMoreGamesView::downloadPicture() {
    get(promotionOf(_jsonDictionary).szPictureUrl, vrxMoreGamesPicture::kMaxPictureBytes, &vrxpromodashboardMoreGamesView::onPictureDownloaded);
}

void vrxpromodashboardMoreGamesView::onPictureDownloaded(const vrxHttpResponse &response) {
    _nRequestId = 0;
    // succeeded() does not cover the status, so an error page is turned away here and never
    // reaches the cache. The button keeps its picture.
    if (!response.succeeded() || response.nStatus != 200) {
        KQRN::logMessage("vrxmoregames: the promotion picture did not come (%d %s)", response.nStatus,
                         response.szErrorText.c_str());
        return;
    }
    _nPictureJobs++;
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    _lpPicture->storeAndDecode(vrxDevice::documentsPath(kCacheFile), response.szBody,
                               [lpWeak](std::shared_ptr<vrxImage> lpPicture) {
                                   if (auto lpSelf = lpWeak.lock()) {
                                       auto &view = static_cast<vrxpromodashboardMoreGamesView &>(*lpSelf);
                                       view._nPictureJobs--;
                                       // The picture is null when the bytes did not decode;
                                       // setPromoPicture then leaves the button as it is.
                                       view.showPicture(lpPicture);
                                   }
                               });
}

void vrxpromodashboardMoreGamesView::showPicture(const std::shared_ptr<vrxImage> &lpPicture) {
    setPromoPicture(lpPicture);
    KQRN::logMessage("loading promo image...");
}

void vrxpromodashboardMoreGamesView::setPromoPicture(const std::shared_ptr<vrxImage> &lpPicture) {
    if (!promoButton || !lpPicture)
        return;
    for (vrxControlState state : {vrxControlState::NORMAL, vrxControlState::HIGHLIGHTED, vrxControlState::SELECTED})
        promoButton->setBackgroundImage(state, lpPicture);
}
