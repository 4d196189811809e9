#pragma once
// What the publisher's services answer to the one-time device report: a JSON object whose
// member "result" tells whether the device's owner already signed up for the newsletter. Only
// a complete answer with status 200 counts: it delivers the report, and its "result" is the
// newsletter flag; any other status, or a body that is not such an object, changes nothing.

#include <cstdint>
#include <optional>
#include <string_view>

struct vrxReportAnswer {
    /** The report reached the services (status 200). */
    bool bDelivered = false;
    /** The answer's "result", when it has one that reads as an integer (a number, a boolean or
     *  a text starting with digits). */
    std::optional<int64_t> nNewsletterSent;
};

/** Reads a whole answer. */
vrxReportAnswer vrxReadReportAnswer(int32_t nStatus, std::string_view szBody);
