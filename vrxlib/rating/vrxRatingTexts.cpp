// TEMPORARY until the string tables land: texts from an installed lookup.

#include "vrxRatingTexts.h"

#include <functional>
#include <mutex>

namespace {
std::mutex g_mutex;
std::function<std::optional<std::string>(const std::string &)> g_lpLookup;
} // namespace

namespace vrxRatingTexts {

void load() {}

std::optional<std::string> text(const std::string &szKey) {
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_lpLookup ? g_lpLookup(szKey) : std::nullopt;
}

void setLookup(std::function<std::optional<std::string>(const std::string &)> lpLookup) {
    std::lock_guard<std::mutex> guard(g_mutex);
    g_lpLookup = std::move(lpLookup);
}

} // namespace vrxRatingTexts
