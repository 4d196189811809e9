// Fuzz target of the device report's answer: the input read as the body of a 200 answer and of
// an error answer. A 200 answer is always delivered; an error answer never is and never gives a
// newsletter flag.

#include "vrxReportAnswer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    const std::string_view szBody(reinterpret_cast<const char *>(lpData), nSize);
    if (!vrxReadReportAnswer(200, szBody).bDelivered)
        abort();
    const vrxReportAnswer error = vrxReadReportAnswer(500, szBody);
    if (error.bDelivered || error.nNewsletterSent)
        abort();
    return 0;
}
