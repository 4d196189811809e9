#pragma once
// What the publisher's services answer to the one-time device report: a JSON object whose
// member "result", an integer, tells whether the device's owner already signed up for the
// newsletter. Only that answer with status 200 counts: it delivers the report, and its "result"
// is the newsletter flag. Any other status, or a body that is not such an object (a network
// portal's page, a body cut short, a result of another kind or none), changes nothing.

#include <cstdint>
#include <optional>
#include <string_view>

struct vrxReportAnswer {
    /** The report reached the services: status 200 and the report's answer. */
    bool bDelivered = false;
    /** The answer's "result", when it was delivered. */
    std::optional<int64_t> nNewsletterSent;
};

/** Reads a whole answer. */
vrxReportAnswer vrxReadReportAnswer(int32_t nStatus, std::string_view szBody);
