#pragma once
// The members of an ad package's "rules.json" read only with the kind the rules give them, as the
// server's answers are: texts as strings, weights and times as numbers, the pictures, tags and
// options as objects and arrays. A member that is absent or null reads as absent, quietly; one of
// another kind (a weight written "3", a picture's name written 4) reads as absent too, and the
// reader names it in one log line for its ad, so that a package whose rules are not what they
// should be shows no ad rather than one read by guess. Any thread.

#include "vrxValue.h"

#include <string>
#include <string_view>
#include <vector>

class NSObjectPathWalker;

class vrxadRulesReader {
public:
    explicit vrxadRulesReader(const NSObjectPathWalker &walker) : _walker(walker) {}
    vrxadRulesReader(const vrxadRulesReader &) = delete;
    vrxadRulesReader &operator=(const vrxadRulesReader &) = delete;

    /** The member at the path when it is of that kind; null otherwise. */
    const vrxValue *text(std::string_view szPath);
    const vrxValue *number(std::string_view szPath);
    const vrxValue *object(std::string_view szPath);
    const vrxValue *array(std::string_view szPath);

    /** Notes a member of the wrong kind found by the caller (the path it has under the walker). */
    void noteMisfit(std::string szPath) { _misfits.push_back(std::move(szPath)); }

    /** One log line naming lpszWhat ("ad 'moth'") and the members left out for their kind;
     *  nothing when there were none. */
    void logMisfits(const std::string &szWhat) const;

private:
    const vrxValue *member(std::string_view szPath, bool (*lpIsKind)(const vrxValue &));

    const NSObjectPathWalker &_walker;
    std::vector<std::string> _misfits;
};
