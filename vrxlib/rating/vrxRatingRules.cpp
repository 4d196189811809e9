// Counting, conditions and the alert's buttons.

#include "vrxRatingRules.h"

#include <cmath>

// Plain functions that keep no state and take no lock: the caller passes in the record and the
// time, and must keep other threads off the record while a step changes it. The conditions judge
// the counters as the counting step left them.
void vrxRatingCountStep(vrxRatingRecord &record, vrxRatingCount kind, const std::string &szBundleVersion, double fNow) {
    // A record without a version takes this one and counts normally below, so a first significant
    // event leaves nUses at 0.
    if (!record.szVersion)
        record.szVersion = szBundleVersion;
    if (*record.szVersion == szBundleVersion) {
        if (record.fFirstUse == 0)
            record.fFirstUse = fNow;
        if (kind == vrxRatingCount::USE)
            record.nUses++;
        else
            record.nSignificantEvents++;
        return;
    }
    record.szVersion = szBundleVersion;
    record.fFirstUse = fNow;
    record.nUses = 1;
    record.nSignificantEvents = 0;
    record.bRated = false;
    record.bDeclined = false;
    record.fReminderRequest = 0;
}

bool vrxRatingConditionsMet(const vrxRatingRecord &record, const vrxRatingThresholds &thresholds, double fNow) {
    if (fNow - record.fFirstUse < double(thresholds.nDaysUntilPrompt) * kVrxSecondsPerDay)
        return false;
    // A threshold of 5 passes at the sixth use, and 0 still needs one.
    if (record.nUses <= thresholds.nUsesUntilPrompt)
        return false;
    if (record.nSignificantEvents <= thresholds.nSignificantEventsUntilPrompt)
        return false;
    if (record.bDeclined || record.bRated)
        return false;
    // A reminder at 1000.9 counts from 1000, so a one-day wait ends at 87400.
    const double fReminder = std::trunc(record.fReminderRequest);
    return fNow - fReminder >= double(thresholds.nSignificantEventsUntilPrompt) * kVrxSecondsPerDay;
}

vrxRatingButtons vrxRatingButtonLayout(const std::optional<std::string> &szCancel, const std::string &szRate,
                                       const std::optional<std::string> &szLater) {
    vrxRatingButtons buttons;
    if (szCancel && !szCancel->empty()) {
        // The size before the push is the new title's index: all three texts give 0, 1, 2; without
        // cancel, rate is 0.
        buttons.nCancel = int32_t(buttons.titles.size());
        buttons.titles.push_back(*szCancel);
    }
    buttons.nRate = int32_t(buttons.titles.size());
    buttons.titles.push_back(szRate);
    if (szLater && !szLater->empty()) {
        buttons.nLater = int32_t(buttons.titles.size());
        buttons.titles.push_back(*szLater);
    }
    return buttons;
}

std::string vrxRatingFormat(const std::string &szFormat, const std::string &szAppName) {
    std::string szText = szFormat;
    const size_t nAt = szText.find("%@");
    // A text without the mark is returned unchanged.
    if (nAt != std::string::npos)
        szText.replace(nAt, 2, szAppName);
    return szText;
}
