#pragma once
// The rounds of a test that needs moments to fall inside windows it cannot aim at (a kill inside
// a write, a save completed between two kills). A fixed number of rounds sees enough of them on a
// quiet machine and may see none on a busy one, where the other programs decide when the test's
// processes run. So the rounds go on until each count the test needs has reached its least, and
// at least a given number of rounds has run; a bound of rounds and of time that a busy machine
// still reaches ends a run whose counts never get there, and the test then fails: it judged less
// than it needs. What was reached is printed.

#include <chrono>
#include <string>
#include <vector>

namespace orvtest {

class RoundsUntil {
public:
    /** A count the test keeps (read at each round) and the least it needs. */
    struct Need {
        const char *lpszWhat;
        const int &nCount;
        int nLeast;
    };

    RoundsUntil(int nLeastRounds, int nMostRounds, double fMostSeconds, std::vector<Need> needs);
    /** Whether another round is to run: fewer than the least rounds have run, or a count still
     *  lacks and neither bound is reached. Counts the round it allows. */
    bool next();
    int rounds() const { return _nRounds; }
    /** Whether each count reached its least (a test asserts it, with the summary). */
    bool reached() const;
    /** The rounds, the time and each count against its least: "412 rounds in 31.2 s (each count
     *  reached its least): 37 kills inside a write (10 needed), ...". */
    std::string summary() const;
    /** The summary on the test's output, as GoogleTest's own lines are. */
    void print() const;

private:
    int _nLeastRounds, _nMostRounds;
    std::chrono::duration<double> _most;
    std::vector<Need> _needs;
    int _nRounds = 0;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace orvtest
