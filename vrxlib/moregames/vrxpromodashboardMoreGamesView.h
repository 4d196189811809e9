#pragma once
// The more-games screen's promotion: a button that shows "promo.png" of the dashboard's
// resources zip until the publisher's service names a picture of its own. The service is asked
// at "promo_ipad.php" on the services endpoint (nothing is asked while the endpoint setting is
// empty) with the install id, only when the player allowed it to be sent, and the library's
// version. Its answer, a JSON object ("basepath" and "image" make the picture's address,
// "pic_time" its version, "link" the promotion's link), is kept as "promoJSON" in the Documents
// folder; the picture is kept in a cache file of the library's own name and downloaded again
// only when "pic_time" changes. An answer that cannot be read, or that came with a status other
// than 200, leaves the stored one as it was.
// The cache file is read and written, and the picture decoded, on a worker thread that hands
// the picture to the main thread. Main thread only.

#include "vrxValue.h"
#include "vrxView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZipLoaderVM;
class vrxButton;
class vrxImage;
class vrxMoreGamesPicture;
struct vrxHttpResponse;

/** What a promotion names: its link, its picture's version ("pic_time") and address. */
struct vrxMoreGamesPromotion {
    std::string szLink;
    int64_t nPicTime = 0;
    std::string szPictureUrl;
};

class vrxpromodashboardMoreGamesView : public vrxView {
public:
    static constexpr const char *kServicePath = "promo_ipad.php";
    /** The stored answer ("promoJSON") and the picture's cache, in the Documents folder. */
    static constexpr const char *kAnswerFile = "promoJSON.json";
    static constexpr const char *kCacheFile = "vrxmoregames_promo_picture";
    static constexpr const char *kPromoPicture = "promo.png";
    /** The answer is a small JSON object. */
    static constexpr size_t kMaxAnswerBytes = 64u << 10;
    static constexpr double kTimeoutSeconds = 30.0;

    /** A view of that frame that asks the service at once (initWithFrame:). */
    static std::shared_ptr<vrxpromodashboardMoreGamesView> create(const vrxRect &frame);
    explicit vrxpromodashboardMoreGamesView(const vrxRect &frame);
    ~vrxpromodashboardMoreGamesView() override;

    /** The promotion button shows the zip's "promo.png" in its normal, highlighted and selected
     *  states; then the service is asked. */
    void start(const ZipLoaderVM &zip);
    /** Takes the stored answer and asks the service again (a request still running is dropped). */
    void requestData();

    /** The service's answer as an object; none, with a log line, when it came with a status
     *  other than 200 or does not read as one. */
    static std::optional<vrxValue> readAnswer(const vrxHttpResponse &response);
    /** What an answer, or the stored copy of one, names (missing or odd members empty or 0). */
    static vrxMoreGamesPromotion promotionOf(const vrxValue &answer);

    /** The layout's promotion button (the controller connects it). */
    std::shared_ptr<vrxButton> promoButton;

    const vrxValue &jsonDictionary() const { return _jsonDictionary; }
    int64_t lastPicTime() const { return _nLastPicTime; }
    const std::string &promoURL() const { return _szPromoURL; }
    bool noConnection() const { return _bNoConnection; }
    /** Whether a request or the picture's job is running (tests). */
    bool isBusy() const { return _nRequestId != 0 || _nPictureJobs > 0; }
    /** Whether the picture's worker has a job whose end has not reached the view (tests). */
    bool isLoadingPicture() const { return _nPictureJobs > 0; }

private:
    /** A GET whose end reaches the method while the view lives. */
    void get(const std::string &szUrl, size_t nMaxBytes,
             void (vrxpromodashboardMoreGamesView::*lpOnDone)(const vrxHttpResponse &));
    void onAnswer(const vrxHttpResponse &response);
    void requestComplete();
    /** The picture from its address ("basepath" then "image"), kept in the cache file. */
    void downloadPicture();
    void onPictureDownloaded(const vrxHttpResponse &response);
    void showPicture(const std::shared_ptr<vrxImage> &lpPicture);
    /** The promotion button shows the picture in each of its states; nothing without one. */
    void setPromoPicture(const std::shared_ptr<vrxImage> &lpPicture);

    vrxValue _jsonDictionary = vrxValue::object();
    int64_t _nLastPicTime = 0;
    std::string _szPromoURL;
    bool _bNoConnection = false;
    int32_t _nRequestId = 0;
    int32_t _nPictureJobs = 0;
    std::unique_ptr<vrxMoreGamesPicture> _lpPicture;
};
