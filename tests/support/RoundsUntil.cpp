/*
 * Decides whether a test's loop runs again, from the rounds done, the time since construction and
 * counts that the test itself raises. The counts are held by reference, so they must outlive the
 * object.
 */
#include "RoundsUntil.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <utility>

namespace orvtest {

RoundsUntil::RoundsUntil(int nLeastRounds, int nMostRounds, double fMostSeconds, std::vector<Need> needs)
    : _nLeastRounds(nLeastRounds), _nMostRounds(nMostRounds), _most(fMostSeconds), _needs(std::move(needs)) {}

bool RoundsUntil::reached() const {
    return std::all_of(_needs.begin(), _needs.end(), [](const Need &need) { return need.nCount >= need.nLeast; });
}

bool RoundsUntil::next() {
    // The least rounds run even past the time bound. With a least of 20 and the counts reached by
    // round 12, calls 1 to 20 return true and the 21st false, leaving _nRounds at 20.
    const bool bMore = _nRounds < _nLeastRounds ||
                       (!reached() && _nRounds < _nMostRounds && std::chrono::steady_clock::now() - _start < _most);
    _nRounds += bMore ? 1 : 0;
    return bMore;
}

std::string RoundsUntil::summary() const {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << _nRounds << " rounds in "
         << std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count() << " s ("
         << (reached() ? "each count reached its least" : "stopped by the bound, a count short of its least") << ")";
    for (size_t i = 0; i < _needs.size(); i++)
        text << (i == 0 ? ": " : ", ") << _needs[i].nCount << " " << _needs[i].lpszWhat << " (" << _needs[i].nLeast
             << " needed)";
    return text.str();
}

void RoundsUntil::print() const { std::cout << "[          ] " << summary() << std::endl; }

} // namespace orvtest
