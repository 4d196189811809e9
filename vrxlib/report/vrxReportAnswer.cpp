// The device report's answer.

#include "vrxReportAnswer.h"

#include "vrxJson.h"

namespace {

/** The answer is a few bytes; anything much larger is not one. */
constexpr size_t kMaxAnswerSize = 64u << 10;

} // namespace

vrxReportAnswer vrxReadReportAnswer(int32_t nStatus, std::string_view szBody) {
    vrxReportAnswer answer;
    if (nStatus != 200)
        return answer;
    answer.bDelivered = true;
    vrxValue body;
    if (!vrxJson::parse(szBody, body, nullptr, kMaxAnswerSize))
        return answer;
    const vrxValue *lpResult = vrxValues::member(body, "result");
    if (lpResult && (lpResult->is_number() || lpResult->is_boolean() || lpResult->is_string()))
        answer.nNewsletterSent = vrxValues::toInteger(*lpResult);
    return answer;
}
