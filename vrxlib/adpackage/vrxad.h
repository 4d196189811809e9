#pragma once
// One banner ad of an ad package, as its package's "rules.json" describes it: what it advertises
// (the application's identifier and the link a tap opens), how often it stands in the package's
// weighted list, when it may be shown, its pictures in the player's language and how it comes
// and goes in each orientation. An ad belongs to its package: its pictures are read from the
// package's archive, so whoever keeps an ad keeps it through a pointer that shares the package
// (vrxadPackage::chooseAd). Main thread.

#include "vrxValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSObjectPathWalker;
class vrxImage;
class vrxadPackage;

class vrxad {
public:
    /** The type of a picture ad; "apple" stands for the system's ad banner, which this system
     *  does not have. */
    static constexpr const char *kTypeVrx = "vrx";
    static constexpr const char *kTypeApple = "apple";

    /** An ad of that name with no pictures or options and a weight of 1. */
    vrxad(vrxadPackage *lpParent, std::string szName);

    /** Reads the ad's members from a walker over its object in "rules.json", each only with its
     *  kind (vrxadRulesReader.h); pictures (those of szLanguage, else the English ones) and
     *  options are merged into what the ad holds, everything else replaced. */
    void loadRules0(const NSObjectPathWalker &walker, const std::string &szLanguage);

    /** The key of the pictures a banner of that interface orientation shows: "portrait" for 1
     *  and 2, else "landscape". */
    static const char *pictureKey(int32_t nOrientation);

    /** The picture of that key ("portrait", "landscape") decoded from the package; null when the
     *  ad names no file for it, the package has no such file or it does not decode. */
    std::shared_ptr<vrxImage> loadImage(const std::string &szKey) const;

    /** The options of an interface orientation: landscape's for 3 and 4, else portrait's. */
    const vrxValue &getOptions(int32_t nOrientation) const;

    /** True when the ad may be shown at that moment (seconds since 1970): not before its begin
     *  date nor after its end date. */
    bool isShownAt(int64_t nNow) const;

    std::string _szName;
    std::string _szBundleIdentifier;
    std::string _szAppstoreUrl;
    std::string _szAdtype;
    uint32_t _nWeight = 1;
    std::vector<std::string> _tags;
    /** Seconds since 1970; nothing when the file gives no date or one that does not parse. */
    std::optional<int64_t> _nBeginDate;
    std::optional<int64_t> _nEndDate;
    /** Picture key to file name in the package (names only: a member of another kind is left
     *  out). */
    vrxValue _images = vrxValue::object();
    /** "effect" ({"on", "off"}) and "display_from" of each orientation. */
    vrxValue _portraitOptions = vrxValue::object();
    vrxValue _landscapeOptions = vrxValue::object();
    /** The package the ad belongs to; not owned. */
    vrxadPackage *_lpParent;
};
