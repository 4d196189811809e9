// Fuzz target of the device report's answer: the input read as the body of a 200 answer and of
// an error answer. A 200 answer is delivered exactly when it gives a newsletter flag (the
// report's answer); an error answer never is and never gives one.

#include "vrxReportAnswer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    const std::string_view szBody(reinterpret_cast<const char *>(lpData), nSize);
    const vrxReportAnswer answer = vrxReadReportAnswer(200, szBody);
    if (answer.bDelivered != answer.nNewsletterSent.has_value())
        abort();
    const vrxReportAnswer error = vrxReadReportAnswer(500, szBody);
    if (error.bDelivered || error.nNewsletterSent)
        abort();
    return 0;
}
