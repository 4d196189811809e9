#pragma once
// A log file in a temporary folder for the duration of a test, read back as lines.

#include "KQRN.h"
#include "TestSupport.h"

#include <string>
#include <vector>

namespace coretest {

class ScopedLog {
public:
    ScopedLog() : _szPath(_dir.file("log.txt")) { KQRN::enableLog(_szPath.c_str(), "Test", "1.0", false); }
    ~ScopedLog() { KQRN::disableLog(); }
    ScopedLog(const ScopedLog &) = delete;
    ScopedLog &operator=(const ScopedLog &) = delete;

    const std::string &path() const { return _szPath; }
    /** Every line written so far, without time stamps or line feeds. */
    std::vector<std::string> messages() const;

private:
    orvtest::TempDir _dir;
    std::string _szPath;
};

/** Splits text at line feeds; a last line without one is kept. */
std::vector<std::string> splitLines(const std::string &szText);
/** The text of a log line after its "hh:mm:ss: " stamp; empty when the stamp is missing. */
std::string messageOf(const std::string &szLine);

} // namespace coretest
