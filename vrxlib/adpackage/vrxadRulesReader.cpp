// Members taken with their kind, the others named in the log.

#include "vrxadRulesReader.h"

#include "NSObjectPathWalker.h"

#include "KQRN.h"

namespace {

// These kind tests are plain functions so that their addresses can be handed to member() as its
// test.
bool isText(const vrxValue &value) { return value.is_string(); }
bool isNumber(const vrxValue &value) { return value.is_number(); }
bool isObject(const vrxValue &value) { return value.is_object(); }
bool isArray(const vrxValue &value) { return value.is_array(); }

} // namespace

const vrxValue *vrxadRulesReader::text(std::string_view szPath) { return member(szPath, isText); }
const vrxValue *vrxadRulesReader::number(std::string_view szPath) { return member(szPath, isNumber); }
const vrxValue *vrxadRulesReader::object(std::string_view szPath) { return member(szPath, isObject); }
const vrxValue *vrxadRulesReader::array(std::string_view szPath) { return member(szPath, isArray); }

// An absent or null member returns null without a note; one that fails the kind test returns null
// and leaves its path in _misfits. Otherwise the walker's own pointer is passed on, so no value is
// copied here.
const vrxValue *vrxadRulesReader::member(std::string_view szPath, bool (*lpIsKind)(const vrxValue &)) {
    const vrxValue *lpValue = _walker.objectFromPath(szPath);
    if (!lpValue || lpValue->is_null())
        return nullptr;
    if (!lpIsKind(*lpValue)) {
        noteMisfit(std::string(szPath));
        return nullptr;
    }
    return lpValue;
}

void vrxadRulesReader::logMisfits(const std::string &szWhat) const {
    if (_misfits.empty())
        return;
    // Paths come out quoted in the order they were noted, repeats included: weight and then tags
    // give "weight", "tags". The list is not cleared, so a second call logs it again.
    std::string szList;
    for (const std::string &szPath : _misfits)
        szList += (szList.empty() ? "\"" : ", \"") + szPath + "\"";
    KQRN::logMessage("vrxlib: ad package rules, %s: left out for their kind: %s", szWhat.c_str(), szList.c_str());
}
