#pragma once
// What the dashboard's benchmark shares between its frames and its layout: the clock it reads,
// the median it reports, and the layout's measure (DashboardLayoutBench.cpp).

#include <algorithm>
#include <chrono>
#include <vector>

namespace dashboardbench {

using Clock = std::chrono::steady_clock;

/** Microseconds since a moment of the clock. */
inline double micros(Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
}

/** The middle value (the upper one of an even count). */
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/** The layout file read into its view tree with its panels and floored, its pictures decoded
 *  before; then the whole controller made and loaded. Printed with the target. */
void measureLayout();

} // namespace dashboardbench
