// The package's rules, its weighted list and the draw of the next ad.

#include "vrxadPackage.h"

#include "NSObjectPathWalker.h"
#include "ZipLoaderVM.h"
#include "vrxDateFormat.h"
#include "vrxDevice.h"
#include "vrxad.h"
#include "vrxadRulesReader.h"
#include "vrxutils.h"

#include "KQRN.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace {

// Opens an ad package's archive, builds its ads from the rules and draws the one to show next.
// Creation has a fixed order, archive, rules, then weighted list, because the list is computed
// from the ads that the rules made. The list holds names only, and a map leads from a name to the
// ad, which the package owns. Each draw stores the chosen name so that the next one can avoid it.
// The default random source here is shared by the whole process and copied into each package at
// construction.
std::function<uint32_t()> &defaultRandomSource() {
    static std::function<uint32_t()> lpRandom;
    return lpRandom;
}

// A missing number counts as 0, and the clamp keeps the cast from wrapping: -5 gives 0 and
// 5000000000 gives 4294967295.
uint32_t timeField(vrxadRulesReader &reader, std::string_view szPath) {
    const vrxValue *lpValue = reader.number(szPath);
    const int64_t nValue = lpValue ? vrxValues::toInteger(*lpValue) : 0;
    return static_cast<uint32_t>(std::clamp<int64_t>(nValue, 0, UINT32_MAX));
}

/** Draws that land on the last ad before the draw takes the first other name instead: only a
 *  broken random source gets there. */
constexpr int32_t kMaxRedraws = 1000;

} // namespace

std::shared_ptr<vrxadPackage> vrxadPackage::initFromFile(const std::string &szPath, const std::string &szLanguage) {
    std::unique_ptr<ZipLoaderVM> lpLoader = ZipLoaderVM::initFromZipFile(szPath);
    if (!lpLoader) {
        KQRN::logMessage("vrxlib: ad package '%s' cannot be opened", szPath.c_str());
        return nullptr;
    }
    return initFromLoader(std::move(lpLoader), szLanguage);
}

std::shared_ptr<vrxadPackage> vrxadPackage::initFromLoader(std::unique_ptr<ZipLoaderVM> lpLoader,
                                                           const std::string &szLanguage) {
    if (!lpLoader)
        return nullptr;
    // The constructor is private, so std::make_shared cannot be used. Holding the package by a
    // shared pointer is what lets share() call shared_from_this later.
    std::shared_ptr<vrxadPackage> lpPackage(
        new vrxadPackage(std::move(lpLoader), szLanguage.empty() ? vrxutils::userPreferredLanguage() : szLanguage));
    lpPackage->readRulesFile();
    lpPackage->createWeightList();
    return lpPackage;
}

vrxadPackage::vrxadPackage(std::unique_ptr<ZipLoaderVM> lpMappedFile, std::string szLanguage)
    : _lpMappedFile(std::move(lpMappedFile)), _lpRandom(defaultRandomSource()), _szLanguage(std::move(szLanguage)) {}

// Defined here because the header only forward-declares ZipLoaderVM and vrxad, and the unique
// pointers need the complete types to delete them.
vrxadPackage::~vrxadPackage() = default;

void vrxadPackage::setDefaultRandomSource(std::function<uint32_t()> lpRandom) {
    defaultRandomSource() = std::move(lpRandom);
}

void vrxadPackage::readRulesFile() {
    std::optional<vrxValue> rules = _lpMappedFile->objectFromJSONFile(kRulesFileName);
    if (!rules) {
        KQRN::logMessage("vrxlib: ad package has no readable \"%s\"; it holds no ads", kRulesFileName);
        return;
    }
    // This check has to come before the next line, which moves the parsed rules away.
    _bRulesLoaded = holdsRules(*rules);
    loadRules0(NSObjectPathWalker(std::move(*rules)));
}

bool vrxadPackage::holdsRules(const vrxValue &rulesJson) {
    const vrxValue *lpAll = vrxValues::member(rulesJson, "rules");
    const vrxValue *lpRules0 = lpAll ? vrxValues::member(*lpAll, "0") : nullptr;
    return lpRules0 && lpRules0->is_object();
}

// Times absent from the rules go back to 0, while ads already held stay even when the rules no
// longer name them. The weighted list is not rebuilt here, so createWeightList has to follow.
void vrxadPackage::loadRules0(const NSObjectPathWalker &walker) {
    vrxadRulesReader reader(walker);
    _nDisplayLength = timeField(reader, "rules/0/display_length");
    _nTimeBetweenAds = timeField(reader, "rules/0/time_between_ads");
    _nTransitionTime = timeField(reader, "rules/0/transition_time");
    const vrxValue *lpAds = reader.object("rules/0/ads");
    // Logged before the early return, so misfits among the times are reported even when there are
    // no ads.
    reader.logMisfits("its times");
    if (!lpAds)
        return;
    for (auto it = lpAds->begin(); it != lpAds->end(); ++it)
        adNamed(it.key()).loadRules0(NSObjectPathWalker(it.value()), _szLanguage);
}

// Returns the first fault found, with the checks that need no decoding ahead of the pictures.
std::string vrxadPackage::servingFault() const {
    const std::vector<std::string> &irregular = _lpMappedFile->getIrregularEntries();
    if (!irregular.empty())
        return "its zip is not of the library's shape: " + irregular.front();
    if (!_bRulesLoaded)
        return "it does not open as a package with its rules";
    // Each picture opened once, however many ads name it.
    std::unordered_set<std::string> opened;
    for (const std::unique_ptr<vrxad> &lpAd : _ads) {
        for (auto it = lpAd->_images.begin(); it != lpAd->_images.end(); ++it) {
            const std::string szFile = vrxValues::toText(it.value());
            if (opened.count(szFile))
                continue;
            if (!lpAd->loadImage(it.key()))
                return "its ad '" + lpAd->_szName + "' names the picture '" + szFile + "', which does not open";
            opened.insert(szFile);
        }
    }
    const char *lpszKey = vrxad::pictureKey(vrxDevice::kInterfaceOrientation);
    // Looks at the weighted list as it was last built, so an ad left out by its dates, tags, type
    // or a weight of 0 does not count, even if it has the picture.
    const bool bShowable = std::any_of(_weightlist.begin(), _weightlist.end(), [this, lpszKey](const std::string &szName) {
        const auto found = _adsByName.find(szName);
        return found != _adsByName.end() && vrxValues::member(found->second->_images, lpszKey);
    });
    if (!bShowable)
        return std::string("its rules list no ad with a ") + lpszKey + " picture to show";
    return std::string();
}

vrxad &vrxadPackage::adNamed(const std::string &szName) {
    const auto found = _adsByName.find(szName);
    if (found != _adsByName.end())
        return *found->second;
    // Ads are allocated one by one, so the plain pointers in the map stay valid when the vector
    // grows.
    _ads.push_back(std::make_unique<vrxad>(this, szName));
    _adsByName.emplace(szName, _ads.back().get());
    return *_ads.back();
}

// Weights of 3 for A and 1 for B give A, A, A, B, so a uniform index picks A three times in four.
// A weight of 0 adds nothing.
void vrxadPackage::createWeightList() {
    _weightlist.clear();
    // Dates are compared only here: an ad that begins or ends later enters or leaves the list at
    // the next rebuild.
    const int64_t nNow = vrxDateFormat::now();
    for (const std::unique_ptr<vrxad> &lpAd : _ads) {
        const vrxad &ad = *lpAd;
        if (!_tags.empty() && std::none_of(_tags.begin(), _tags.end(), [&ad](const std::string &szTag) {
                return std::find(ad._tags.begin(), ad._tags.end(), szTag) != ad._tags.end();
            }))
            continue;
        if (!ad.isShownAt(nNow))
            continue;
        // Only picture ads: this system has no ad banner of its own for "apple" ones.
        if (ad._szAdtype != vrxad::kTypeVrx)
            continue;
        // The list never exceeds the limit, so the subtraction cannot wrap. With 9990 names listed
        // a weight of 10 still fits and 11 does not; a lighter ad further on may still be added.
        if (ad._nWeight > kMaxWeightListSize - _weightlist.size()) {
            KQRN::logMessage("vrxlib: ad '%s' with a weight of %u would take the weighted list past %zu names; it is left out",
                             ad._szName.c_str(), ad._nWeight, kMaxWeightListSize);
            continue;
        }
        _weightlist.insert(_weightlist.end(), ad._nWeight, ad._szName);
    }
}

std::shared_ptr<vrxad> vrxadPackage::chooseAd() {
    if (_weightlist.empty()) {
        // Forgetting the last name lets the first draw from a refilled list take any ad.
        _szLastad.reset();
        return nullptr;
    }
    const size_t nCount = _weightlist.size();
    size_t nIndex = nextRandom() % nCount;
    if (nCount > 1 && _szLastad && _weightlist[nIndex] == *_szLastad) {
        const std::string &szLast = *_szLastad;
        // Makes sure another name exists before redrawing; a list of A, A, A would otherwise use
        // up every redraw for nothing.
        const auto other = std::find_if(_weightlist.begin(), _weightlist.end(),
                                        [&szLast](const std::string &szName) { return szName != szLast; });
        if (other != _weightlist.end()) {
            int32_t nRedraws = 0;
            // Redrawing over the whole list keeps the other ads' proportions: after A, the list A,
            // A, A, B, C, C gives B one time in three and C two in three.
            while (_weightlist[nIndex] == szLast && ++nRedraws <= kMaxRedraws)
                nIndex = nextRandom() % nCount;
            if (_weightlist[nIndex] == szLast)
                nIndex = static_cast<size_t>(other - _weightlist.begin());
        }
    }
    _szLastad = _weightlist[nIndex];
    return getAd(*_szLastad);
}

std::shared_ptr<vrxad> vrxadPackage::getAd(const std::string &szName) {
    const auto found = _adsByName.find(szName);
    return found == _adsByName.end() ? nullptr : share(found->second);
}

std::shared_ptr<vrxad> vrxadPackage::share(vrxad *lpAd) {
    // The ad lives as long as the package: whoever holds it holds the package.
    return std::shared_ptr<vrxad>(shared_from_this(), lpAd);
}

// An empty function means arc4random, which is how a null default source restores it.
uint32_t vrxadPackage::nextRandom() {
    return _lpRandom ? _lpRandom() : arc4random();
}

vrxZipData vrxadPackage::fileAddress(const std::string &szName) const {
    return _lpMappedFile->fileAddress(szName);
}

void vrxadPackage::addTag(const std::string &szTag) {
    if (std::find(_tags.begin(), _tags.end(), szTag) == _tags.end())
        _tags.push_back(szTag);
    // Runs even when the tag was already present, so the dates are checked afresh as well.
    createWeightList();
}

void vrxadPackage::removeTag(const std::string &szTag) {
    // Removing the last tag empties the filter, which then lets ads through whatever their tags.
    _tags.erase(std::remove(_tags.begin(), _tags.end(), szTag), _tags.end());
    createWeightList();
}

void vrxadPackage::clearAllTags() {
    _tags.clear();
    createWeightList();
}
