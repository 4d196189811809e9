// An ad's members read from its rules, and its pictures read from its package.

#include "vrxad.h"

#include "NSObjectPathWalker.h"
#include "vrxDateFormat.h"
#include "vrxImage.h"
#include "vrxadPackage.h"
#include "vrxutils.h"

#include "KQRN.h"

#include <algorithm>

namespace {

std::string textAt(const NSObjectPathWalker &walker, std::string_view szPath) {
    const vrxValue *lpValue = walker.objectFromPath(szPath);
    return lpValue ? vrxValues::toText(*lpValue) : std::string();
}

std::optional<int64_t> dateAt(const NSObjectPathWalker &walker, std::string_view szPath) {
    const vrxValue *lpValue = walker.objectFromPath(szPath);
    if (!lpValue)
        return std::nullopt;
    // A date that does not read is no limit.
    return vrxDateFormat::parse(vrxValues::toText(*lpValue));
}

/** Every member of an object at that path put into target, replacing members of the same name. */
void mergeInto(vrxValue &target, const vrxValue *lpSource) {
    if (!lpSource || !lpSource->is_object())
        return;
    for (auto it = lpSource->begin(); it != lpSource->end(); ++it)
        target[it.key()] = it.value();
}

} // namespace

vrxad::vrxad(vrxadPackage *lpParent, std::string szName) : _szName(std::move(szName)), _lpParent(lpParent) {}

void vrxad::loadRules0(const NSObjectPathWalker &walker) {
    _szBundleIdentifier = textAt(walker, "identifier");
    _szAppstoreUrl = textAt(walker, "appstore_url");
    _szAdtype = textAt(walker, "type");

    const vrxValue *lpWeight = walker.objectFromPath("weight");
    const int64_t nWeight = lpWeight ? vrxValues::toInteger(*lpWeight) : 0;
    // A negative weight lists the ad no more than none; the weighted list bounds a large one.
    _nWeight = static_cast<uint32_t>(std::clamp<int64_t>(nWeight, 0, UINT32_MAX));

    _nBeginDate = dateAt(walker, "start_datetime");
    _nEndDate = dateAt(walker, "end_datetime");

    _tags.clear();
    if (const vrxValue *lpTags = walker.objectFromPath("tags"); lpTags && lpTags->is_array()) {
        for (const vrxValue &tag : *lpTags)
            if (tag.is_string())
                _tags.push_back(tag.get_ref<const std::string &>());
    }

    // The pictures of the player's first language, else the English ones.
    const vrxValue *lpImages = walker.objectFromPath("images/" + vrxutils::userPreferredLanguage());
    if (!lpImages)
        lpImages = walker.objectFromPath("images/en");
    mergeInto(_images, lpImages);

    mergeInto(_portraitOptions, walker.objectFromPath("positioning/UIDeviceOrientationPortrait"));
    mergeInto(_landscapeOptions, walker.objectFromPath("positioning/UIDeviceOrientationLandscape"));
}

std::shared_ptr<vrxImage> vrxad::loadImage(const std::string &szKey) const {
    const vrxValue *lpName = vrxValues::member(_images, szKey);
    const std::string szFile = lpName ? vrxValues::toText(*lpName) : std::string();
    if (szFile.empty() || !_lpParent)
        return nullptr;
    const vrxZipData data = _lpParent->fileAddress(szFile);
    if (!data) {
        KQRN::logMessage("vrxlib: ad '%s' names picture '%s', which its package lacks", _szName.c_str(), szFile.c_str());
        return nullptr;
    }
    return vrxImage::fromBytes(data.getBytes(), data.getSize());
}

const vrxValue &vrxad::getOptions(int32_t nOrientation) const {
    return (nOrientation == 3 || nOrientation == 4) ? _landscapeOptions : _portraitOptions;
}

bool vrxad::isShownAt(int64_t nNow) const {
    if (_nBeginDate && *_nBeginDate > nNow)
        return false;
    if (_nEndDate && *_nEndDate < nNow)
        return false;
    return true;
}
