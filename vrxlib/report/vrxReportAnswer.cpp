// The device report's answer.

#include "vrxReportAnswer.h"

#include "vrxJson.h"

namespace {

/** The answer is a few bytes; anything much larger is not one. */
constexpr size_t kMaxAnswerSize = 64u << 10;

} // namespace

vrxReportAnswer vrxReadReportAnswer(int32_t nStatus, std::string_view szBody) {
    vrxReportAnswer answer;
    vrxValue body;
    if (nStatus != 200 || !vrxJson::parse(szBody, body, nullptr, kMaxAnswerSize))
        return answer;
    const vrxValue *lpResult = vrxValues::member(body, "result");
    if (!lpResult || !lpResult->is_number_integer()) // signed or unsigned
        return answer;
    answer.bDelivered = true;
    answer.nNewsletterSent = vrxValues::toInteger(*lpResult);
    return answer;
}
