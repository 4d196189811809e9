#pragma once
// The correlation of two series of samples, given pair by pair: how the frames' tests tell that
// a picture shows where it should, even dimmed or brightened.

#include <cmath>

namespace orvtest {

class Correlation {
public:
    void add(double p, double q) {
        _fP += p;
        _fQ += q;
        _fPP += p * p;
        _fQQ += q * q;
        _fPQ += p * q;
        _n++;
    }
    /** -1 to 1, near 1 when one series follows the other whatever its scale; 0 when either does
     *  not vary or no pair was given. */
    double value() const {
        if (_n == 0)
            return 0;
        const double fCov = _fPQ / _n - _fP / _n * (_fQ / _n);
        const double fVarP = _fPP / _n - _fP / _n * (_fP / _n), fVarQ = _fQQ / _n - _fQ / _n * (_fQ / _n);
        return fVarP > 0 && fVarQ > 0 ? fCov / std::sqrt(fVarP * fVarQ) : 0;
    }

private:
    double _fP = 0, _fQ = 0, _fPP = 0, _fQQ = 0, _fPQ = 0, _n = 0;
};

} // namespace orvtest
