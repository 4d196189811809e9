// The rating prompt's rules over tables of counters: the counting step and its reset on a new
// version, the conditions (thresholds of 3 days, 5 uses and 2 significant events, the reminder
// wait of 2 days), and the alert's buttons for the texts the table gives.

#include "vrxRatingRules.h"

#include <gtest/gtest.h>

namespace {

// Taken from the rules' own constant, so a time such as kStart + 3 * kDay lands exactly on the day
// threshold and one second less falls short.
constexpr double kDay = kVrxSecondsPerDay;
constexpr double kStart = 1.7e9; // seconds since 1970

// The fields not set here keep their defaults; a test changes them on its own copy.
vrxRatingRecord record(int64_t nUses, int64_t nEvents) {
    vrxRatingRecord r;
    r.szVersion = "1.0";
    r.fFirstUse = kStart;
    r.nUses = nUses;
    r.nSignificantEvents = nEvents;
    return r;
}

// One counting step is taken as version "1.0", a day after kStart, and the whole record is
// compared, so a field that changes unasked fails too.
TEST(RatingRules, CountsAndStartsAgainForANewVersion) {
    struct Case {
        const char *lpszWhat;
        vrxRatingRecord before;
        vrxRatingCount kind;
        vrxRatingRecord expected;
    };
    vrxRatingRecord fresh;
    vrxRatingRecord firstUse = record(1, 0);
    firstUse.fFirstUse = kStart + kDay;
    // A first-use date of 0 stands for no date: the step fills in the present time and still
    // counts, 4 uses becoming 5.
    vrxRatingRecord noDate = record(4, 1);
    noDate.fFirstUse = 0;
    vrxRatingRecord noDateAfter = record(5, 1);
    noDateAfter.fFirstUse = kStart + kDay;
    // Each field set here differs from the renewed record, so a value left over from the old
    // version shows.
    vrxRatingRecord old = record(40, 9);
    old.szVersion = "0.9";
    old.bRated = true;
    old.bDeclined = true;
    old.fReminderRequest = kStart;
    // Expected after a use and after an event alike: the step that finds a new version records one
    // use and no events, whichever kind it was given.
    vrxRatingRecord renewed = record(1, 0);
    renewed.fFirstUse = kStart + kDay;
    vrxRatingRecord rated = record(6, 3);
    rated.bRated = true;
    vrxRatingRecord ratedAfter = record(6, 4);
    ratedAfter.bRated = true;
    const Case cases[] = {
        {"the very first use", fresh, vrxRatingCount::USE, firstUse},
        {"a use", record(4, 1), vrxRatingCount::USE, record(5, 1)},
        {"an event", record(4, 1), vrxRatingCount::SIGNIFICANT_EVENT, record(4, 2)},
        {"a use without a first-use date", noDate, vrxRatingCount::USE, noDateAfter},
        {"a use of a new version", old, vrxRatingCount::USE, renewed},
        {"an event of a new version does not count as one", old, vrxRatingCount::SIGNIFICANT_EVENT, renewed},
        {"rated stays for the same version", rated, vrxRatingCount::SIGNIFICANT_EVENT, ratedAfter},
    };
    for (const Case &c : cases) {
        // The step changes its argument in place, and the cases are const.
        vrxRatingRecord got = c.before;
        vrxRatingCountStep(got, c.kind, "1.0", kStart + kDay);
        EXPECT_EQ(got, c.expected) << c.lpszWhat;
    }
}

TEST(RatingRules, ConditionsAllHold) {
    // Days, uses, events. The days need only be reached, while the counts must be exceeded: 5 uses
    // or 2 events are too few, 6 and 3 are enough.
    const vrxRatingThresholds thresholds{3, 5, 2};
    struct Case {
        const char *lpszWhat;
        vrxRatingRecord r;
        double fNow;
        bool bMet;
    };
    // Counts and days are met by day 9, so only the flag can hold the prompt back.
    vrxRatingRecord declined = record(6, 3);
    declined.bDeclined = true;
    vrxRatingRecord rated = record(6, 3);
    rated.bRated = true;
    vrxRatingRecord reminded = record(6, 3);
    reminded.fReminderRequest = kStart + 3 * kDay;
    // With the fraction kept, day 5 would come 0.1 of a second... short of two days by 0.9
    // seconds, and the prompt would not show.
    vrxRatingRecord remindedLate = record(6, 3);
    remindedLate.fReminderRequest = kStart + 3 * kDay + 0.9; // read as its whole second
    const Case cases[] = {
        {"three days, six uses, three events", record(6, 3), kStart + 3 * kDay, true},
        {"a second short of three days", record(6, 3), kStart + 3 * kDay - 1, false},
        {"five uses", record(5, 3), kStart + 3 * kDay, false},
        {"two events", record(6, 2), kStart + 3 * kDay, false},
        {"declined", declined, kStart + 9 * kDay, false},
        {"rated", rated, kStart + 9 * kDay, false},
        {"a day after later", reminded, kStart + 4 * kDay, false},
        {"two days after later", reminded, kStart + 5 * kDay, true},
        {"two days after later, from its whole second", remindedLate, kStart + 5 * kDay, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxRatingConditionsMet(c.r, thresholds, c.fNow), c.bMet) << c.lpszWhat;
    // One use and one event exceed 0, and no day has to pass.
    EXPECT_TRUE(vrxRatingConditionsMet(record(1, 1), vrxRatingThresholds{}, kStart)) << "missing figures read 0";
}

TEST(RatingRules, ButtonsFollowTheTextsGiven) {
    struct Case {
        std::optional<std::string> szCancel;
        std::optional<std::string> szLater;
        vrxRatingButtons expected;
    };
    // The numbers are the positions of the cancel, rate and later buttons, -1 for one left out. An
    // empty text counts as a missing one; without "Never", "Rate" moves from 1 to 0 and "Later"
    // from 2 to 1.
    const Case cases[] = {
        {"Never", "Later", {{"Never", "Rate", "Later"}, 0, 1, 2}},
        {"Never", "", {{"Never", "Rate"}, 0, 1, -1}},
        {"Never", std::nullopt, {{"Never", "Rate"}, 0, 1, -1}},
        {"", "Later", {{"Rate", "Later"}, -1, 0, 1}},
        {std::nullopt, "Later", {{"Rate", "Later"}, -1, 0, 1}},
        {std::nullopt, std::nullopt, {{"Rate"}, -1, 0, -1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxRatingButtonLayout(c.szCancel, "Rate", c.szLater), c.expected)
            << c.szCancel.value_or("(none)") << " / " << c.szLater.value_or("(none)");
    // Only the first %@ takes the name; later marks stay as text.
    EXPECT_EQ(vrxRatingFormat("Enjoying %@? %@ %d", "Orvalune HD"), "Enjoying Orvalune HD? %@ %d");
}

} // namespace
