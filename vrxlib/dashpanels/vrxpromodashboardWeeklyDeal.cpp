// One offer of the week read from its object in "weeklyspecial.json".

#include "vrxpromodashboardWeeklyDeal.h"

#include "vrxDateFormat.h"
#include "vrxDevice.h"

namespace {

/** The text of an object's member for a language; nothing when it has none. */
std::optional<std::string> textIn(const vrxValue &offer, const char *lpszKey, const std::string &szLanguage) {
    const vrxValue *lpTexts = vrxValues::member(offer, lpszKey);
    // The member is itself keyed by language, as in "title": {"en": "..."}. A value that is no
    // string counts as absent, so the caller's fallback applies.
    const vrxValue *lpText = lpTexts ? vrxValues::member(*lpTexts, szLanguage) : nullptr;
    if (!lpText || !lpText->is_string())
        return std::nullopt;
    return lpText->get<std::string>();
}

/** In the language, else in English, else empty. */
std::string localized(const vrxValue &offer, const char *lpszKey, const std::string &szLanguage) {
    // An empty string in the wanted language still counts as a text and is returned; English is
    // used just when there is no string at all.
    if (std::optional<std::string> szText = textIn(offer, lpszKey, szLanguage))
        return *szText;
    return textIn(offer, lpszKey, "en").value_or(std::string());
}

std::optional<int64_t> dateOf(const vrxValue &offer, const char *lpszKey) {
    const vrxValue *lpDate = vrxValues::member(offer, lpszKey);
    // An offer that lacks either date is still read, but getActiveDeal can then pick it only as
    // the default.
    if (!lpDate || !lpDate->is_string())
        return std::nullopt;
    return vrxDateFormat::parse(lpDate->get<std::string>());
}

} // namespace

std::optional<vrxpromodashboardWeeklyDeal> vrxpromodashboardWeeklyDeal::initFromDictionary(
    const vrxValue &offer, const std::string &szName, const std::string &szLanguage) {
    if (!offer.is_object())
        return std::nullopt;
    vrxpromodashboardWeeklyDeal deal;
    deal.name = szName;
    // Unlike title and description this does not fall back to English: without an entry for the
    // language the key itself becomes the symbolic name.
    deal.symbolicname = textIn(offer, "bundleIdentifier", szLanguage).value_or(szName);
    deal.title = localized(offer, "title", szLanguage);
    deal.start = dateOf(offer, "start");
    deal.end = dateOf(offer, "end");
    // Without the member the savings figure stays 0.
    if (const vrxValue *lpSavings = vrxValues::member(offer, "savings"))
        deal.savings = vrxValues::toInteger(*lpSavings);
    deal.description = localized(offer, "description", szLanguage);
    // The link depends on the kind of device, not on the language. If the key for this device is
    // missing the link stays empty, and the manager's fromValue then leaves the offer out.
    if (const vrxValue *lpUrls = vrxValues::member(offer, "appstore_url"))
        if (const vrxValue *lpUrl = vrxValues::member(*lpUrls, vrxDevice::kIsTablet ? "ipad" : "iphone"))
            deal.url = vrxValues::toText(*lpUrl);
    if (const vrxValue *lpTitle = vrxValues::member(offer, "gametitle"))
        deal.gametitle = vrxValues::toText(*lpTitle);
    if (const vrxValue *lpIcon = vrxValues::member(offer, "icon"))
        deal.icon = vrxValues::toText(*lpIcon);
    return deal;
}
