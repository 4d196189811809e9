// The pass bracket (see PassWatch.h).

#include "PassWatch.h"

#include <utility>

namespace soaktest {

PassWatch::PassWatch(KEventSource &source, std::function<void(const Pass &)> lpOnPass)
    : _source(source), _lpOnPass(std::move(lpOnPass)) {}

void PassWatch::passBegins() {
    // A bracket still open here was never closed by a poll, so the comparison adds 1 before the
    // new depth replaces it.
    _nDropped += _nOpenDepth > 0;
    _nOpenDepth = KRunLoop::getPassDepth();
    _began = std::chrono::steady_clock::now();
    _start = orvtest::ThreadClocks::now();
}

bool PassWatch::pollEvent(SDL_Event &event) {
    if (_source.pollEvent(event))
        return true;
    // If a nested pass at depth 2 stops before its empty poll, the enclosing pass's poll at depth
    // 1 must not close that bracket.
    if (_nOpenDepth > 0 && _nOpenDepth == KRunLoop::getPassDepth()) {
        const orvtest::ThreadSpan span = orvtest::ThreadSpan::since(_start);
        // Closed before the callback, so a further empty poll reports nothing twice.
        _nOpenDepth = 0;
        _lpOnPass(Pass{_began, std::chrono::steady_clock::now(), span});
    }
    return false;
}

} // namespace soaktest
