// An ad's members read from its rules, and its pictures read from its package.

#include "vrxad.h"

#include "NSObjectPathWalker.h"
#include "vrxDateFormat.h"
#include "vrxImage.h"
#include "vrxadPackage.h"
#include "vrxadRulesReader.h"

#include "KQRN.h"

#include <algorithm>

namespace {

std::string textAt(vrxadRulesReader &reader, std::string_view szPath) {
    const vrxValue *lpValue = reader.text(szPath);
    return lpValue ? vrxValues::toText(*lpValue) : std::string();
}

std::optional<int64_t> dateAt(vrxadRulesReader &reader, std::string_view szPath) {
    const vrxValue *lpValue = reader.text(szPath);
    if (!lpValue)
        return std::nullopt;
    // A date that does not read is no limit.
    return vrxDateFormat::parse(vrxValues::toText(*lpValue));
}

/** Every member of an object put into target, replacing members of the same name. */
void mergeInto(vrxValue &target, const vrxValue *lpSource) {
    if (!lpSource)
        return;
    for (auto it = lpSource->begin(); it != lpSource->end(); ++it)
        target[it.key()] = it.value();
}

/** The pictures of an "images" object of that path: its names, the others noted as misfits. */
void mergePictures(vrxValue &target, vrxadRulesReader &reader, const std::string &szPath) {
    const vrxValue *lpPictures = reader.object(szPath);
    if (!lpPictures)
        return;
    for (auto it = lpPictures->begin(); it != lpPictures->end(); ++it) {
        if (it.value().is_string())
            target[it.key()] = it.value();
        else if (!it.value().is_null())
            reader.noteMisfit(szPath + "/" + it.key());
    }
}

} // namespace

vrxad::vrxad(vrxadPackage *lpParent, std::string szName) : _szName(std::move(szName)), _lpParent(lpParent) {}

void vrxad::loadRules0(const NSObjectPathWalker &walker, const std::string &szLanguage) {
    vrxadRulesReader reader(walker);
    _szBundleIdentifier = textAt(reader, "identifier");
    _szAppstoreUrl = textAt(reader, "appstore_url");
    _szAdtype = textAt(reader, "type");

    const vrxValue *lpWeight = reader.number("weight");
    const int64_t nWeight = lpWeight ? vrxValues::toInteger(*lpWeight) : 0;
    // A negative weight lists the ad no more than none; the weighted list bounds a large one.
    _nWeight = static_cast<uint32_t>(std::clamp<int64_t>(nWeight, 0, UINT32_MAX));

    _nBeginDate = dateAt(reader, "start_datetime");
    _nEndDate = dateAt(reader, "end_datetime");

    _tags.clear();
    if (const vrxValue *lpTags = reader.array("tags")) {
        for (const vrxValue &tag : *lpTags)
            if (tag.is_string())
                _tags.push_back(tag.get_ref<const std::string &>());
    }

    // The pictures of the player's first language, else (none given, or null) the English ones.
    const vrxValue *lpOwn = walker.objectFromPath("images/" + szLanguage);
    const std::string szImages = lpOwn && !lpOwn->is_null() ? "images/" + szLanguage : "images/en";
    mergePictures(_images, reader, szImages);

    mergeInto(_portraitOptions, reader.object("positioning/UIDeviceOrientationPortrait"));
    mergeInto(_landscapeOptions, reader.object("positioning/UIDeviceOrientationLandscape"));
    reader.logMisfits("ad '" + _szName + "'");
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

const char *vrxad::pictureKey(int32_t nOrientation) {
    return nOrientation == 1 || nOrientation == 2 ? "portrait" : "landscape";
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
