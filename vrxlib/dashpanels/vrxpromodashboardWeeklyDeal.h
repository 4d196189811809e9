#pragma once
// One offer of "weeklyspecial.json": the texts in the user's language (English when the offer
// has none in it), its dates, savings figure, store link, game title and icon. Main thread only.

#include "vrxValue.h"

#include <cstdint>
#include <optional>
#include <string>

class vrxpromodashboardWeeklyDeal {
public:
    /** The key of the offer shown when no other runs. */
    static constexpr const char *kDefaultName = "default";

    /** Reads one offer (the object under szName) for a language: the symbolic name is
     *  "bundleIdentifier"[language], else the key; title and description fall back to "en";
     *  "start" and "end" are dates only when they read whole. Nothing when the value is no
     *  object. */
    static std::optional<vrxpromodashboardWeeklyDeal> initFromDictionary(const vrxValue &offer,
                                                                          const std::string &szName,
                                                                          const std::string &szLanguage);

    /** The default offer: its key or its symbolic name is "default" (a default offer keeps
     *  its role whatever name it carries in the user's language). */
    bool isDefault() const { return name == kDefaultName || symbolicname == kDefaultName; }

    /** The offer's key in the file. */
    std::string name;
    std::string symbolicname;
    std::string title;
    std::string description;
    std::string url;
    std::string gametitle;
    std::string icon;
    /** Seconds since 1970 (UTC). */
    std::optional<int64_t> start;
    std::optional<int64_t> end;
    int64_t savings = 0;
};
