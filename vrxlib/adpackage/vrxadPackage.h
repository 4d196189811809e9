#pragma once
// An ad package: a zip archive holding "rules.json", the banners' pictures and the promotion
// dashboard's files, read in place. Its rules give the times of the rotation and one vrxad per
// ad; the package draws the next ad from a list where each listed ad stands as many times as its
// weight, never the same ad twice in a row while another one is listed.
//
// A package is only ever held by shared pointers: the pictures and texts taken from it point into
// its archive's mapping, and the ads it hands out share its ownership, so a banner that keeps
// its ad keeps the whole package. Main thread.

#include "vrxValue.h"
#include "vrxZipMapping.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class NSObjectPathWalker;
class ZipLoaderVM;
class vrxad;

class vrxadPackage : public std::enable_shared_from_this<vrxadPackage> {
public:
    static constexpr const char *kRulesFileName = "rules.json";
    /** The most entries the weighted list holds: an ad whose weight would take the list past it
     *  is left out. */
    static constexpr size_t kMaxWeightListSize = 10000;

    /** The package of the zip at that path (or the bundle's resource of that name); null when it
     *  cannot be opened. Rules that are missing or do not parse give a package with no ads. The
     *  ads' pictures are those of szLanguage, else the English ones; an empty szLanguage is the
     *  player's first language, which only the main thread may ask for. */
    static std::shared_ptr<vrxadPackage> initFromFile(const std::string &szPath,
                                                      const std::string &szLanguage = std::string());
    /** The package of an archive already opened (tests, fuzz targets); null for a null reader. */
    static std::shared_ptr<vrxadPackage> initFromLoader(std::unique_ptr<ZipLoaderVM> lpLoader,
                                                        const std::string &szLanguage = std::string());

    ~vrxadPackage();
    vrxadPackage(const vrxadPackage &) = delete;
    vrxadPackage &operator=(const vrxadPackage &) = delete;

    /** Reads the times and the ads from a walker over the parsed "rules.json" ("rules/0"). An ad
     *  already held under a member's name reads the member again. */
    void loadRules0(const NSObjectPathWalker &walker);
    /** Lists the ads that the tags, their dates (at this moment) and their type allow, each as
     *  many times as its weight. */
    void createWeightList();
    /** The next ad drawn from the weighted list, sharing the package's ownership; null when the
     *  list is empty. */
    std::shared_ptr<vrxad> chooseAd();

    /** The ad of that name, sharing the package's ownership; null when there is none. */
    std::shared_ptr<vrxad> getAd(const std::string &szName);
    /** The ads in the order of the rules. */
    const std::vector<std::unique_ptr<vrxad>> &getAds() const { return _ads; }
    /** The names of the weighted list, in order. */
    const std::vector<std::string> &getWeightList() const { return _weightlist; }
    /** True when "rules.json" was there and parsed to rules ("rules/0" an object). */
    bool hasRules() const { return _bRulesLoaded; }
    /** True when a parsed "rules.json" holds rules: "rules/0" an object. */
    static bool holdsRules(const vrxValue &rulesJson);
    /** Why the package cannot serve as the current one; empty when it can. It can when its
     *  archive is of the library's shape (no irregular entry), its rules were read, they list at
     *  least one ad with a picture for the device's orientation, and every picture its ads name
     *  opens. A download is taken only then. Decodes every picture named, each once: any thread
     *  (the updater asks on its worker, the package manager once per waiting download). */
    std::string servingFault() const;

    /** The bytes of an entry of the package's archive (its device variant); empty when missing. */
    vrxZipData fileAddress(const std::string &szName) const;
    const ZipLoaderVM &getMappedFile() const { return *_lpMappedFile; }

    /** The tag filter: an ad is listed only when it carries one of these (any when empty). The
     *  list is rebuilt by each change. */
    void addTag(const std::string &szTag);
    void removeTag(const std::string &szTag);
    void clearAllTags();

    /** The source of the draws' 32-bit random numbers (arc4random unless replaced). */
    void setRandomSource(std::function<uint32_t()> lpRandom) { _lpRandom = std::move(lpRandom); }
    /** The source given to packages made from now on; null restores arc4random (tests). */
    static void setDefaultRandomSource(std::function<uint32_t()> lpRandom);

    /** Seconds an ad stays on screen, with no ad between two ads, and of each transition. */
    uint32_t _nDisplayLength = 0;
    uint32_t _nTimeBetweenAds = 0;
    uint32_t _nTransitionTime = 0;
    std::vector<std::string> _tags;
    /** The name of the ad chosen last, or nothing. */
    std::optional<std::string> _szLastad;

private:
    vrxadPackage(std::unique_ptr<ZipLoaderVM> lpMappedFile, std::string szLanguage);

    /** Parses "rules.json" and reads it. */
    void readRulesFile();
    /** The ad of that name, made when the package has none. */
    vrxad &adNamed(const std::string &szName);
    std::shared_ptr<vrxad> share(vrxad *lpAd);
    uint32_t nextRandom();

    std::unique_ptr<ZipLoaderVM> _lpMappedFile;
    std::vector<std::unique_ptr<vrxad>> _ads;
    std::unordered_map<std::string, vrxad *> _adsByName;
    std::vector<std::string> _weightlist;
    std::function<uint32_t()> _lpRandom;
    /** The language whose pictures the ads read. */
    std::string _szLanguage;
    bool _bRulesLoaded = false;
};
