#pragma once
// The rating prompt's rules as plain functions over its counters: the counting step with its
// reset on a new version of the game, the conditions under which the prompt may show, and the
// alert's buttons and texts. vrxRating keeps the counters in the settings and runs these.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/** The prompt's counters, as the settings keep them (vrxRating's keys). */
struct vrxRatingRecord {
    /** The game version the counters belong to; nothing before the first count. */
    std::optional<std::string> szVersion;
    /** Seconds since 1970 of the first use of this version; 0: none yet. */
    double fFirstUse = 0;
    int64_t nUses = 0;
    int64_t nSignificantEvents = 0;
    bool bRated = false;
    bool bDeclined = false;
    /** Seconds since 1970 when the player chose "later"; 0: never. */
    double fReminderRequest = 0;
    bool operator==(const vrxRatingRecord &) const = default;
};

/** The prompt's figures from its string table; a missing one reads 0. */
struct vrxRatingThresholds {
    /** Days since the first use before the prompt may show. */
    int64_t nDaysUntilPrompt = 0;
    /** The use count must exceed it. */
    int64_t nUsesUntilPrompt = 0;
    /** The significant-event count must exceed it; it is also the wait after "later", in days. */
    int64_t nSignificantEventsUntilPrompt = 0;
};

enum class vrxRatingCount { USE, SIGNIFICANT_EVENT };

constexpr double kVrxSecondsPerDay = 86400.0;

/** Counts one use or significant event at fNow for the game's version: a record of another
 *  version starts again (first use now, one use, no significant event, neither rated nor
 *  declined, no reminder), and the event that finds the new version is not counted as a
 *  significant event. */
void vrxRatingCountStep(vrxRatingRecord &record, vrxRatingCount kind, const std::string &szBundleVersion, double fNow);

/** True when the prompt may show at fNow: enough days since the first use, more uses and more
 *  significant events than the thresholds, neither rated nor declined, and the reminder wait
 *  (the significant-events figure in days, counted from the reminder's whole second) over. */
bool vrxRatingConditionsMet(const vrxRatingRecord &record, const vrxRatingThresholds &thresholds, double fNow);

/** The alert's buttons in their order and the index of each role (-1: no such button). */
struct vrxRatingButtons {
    std::vector<std::string> titles;
    int32_t nCancel = -1;
    int32_t nRate = -1;
    int32_t nLater = -1;
    bool operator==(const vrxRatingButtons &) const = default;
};

/** The buttons for the texts: with a cancel text, cancel first, then rate, then later when it
 *  has a text; without one, rate, then later when it has a text. An empty text is no text. */
vrxRatingButtons vrxRatingButtonLayout(const std::optional<std::string> &szCancel, const std::string &szRate,
                                       const std::optional<std::string> &szLater);

/** A text of the table with its "%@" (the first) replaced by the game's name. */
std::string vrxRatingFormat(const std::string &szFormat, const std::string &szAppName);
