#pragma once
// A folder read-only as it is for a player who may not write there: its write permissions taken
// away. A test that runs as root (whom permissions do not stop) also gives up the power to
// override them: the thread that makes the object, and the threads it starts while the object
// lives, are refused as an unprivileged player is; a child program is started without it
// (unprivilegedPrefix). All put back when the object goes.

#include <string>
#include <vector>

namespace orvtest {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string szPath);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    /** "" when the folder refuses writes now, else why it does not. */
    const std::string &failure() const { return _szFailure; }

    /** The words that start a program without the power to override permissions (setpriv),
     *  for a test run as root; none otherwise. */
    static std::vector<std::string> unprivilegedPrefix();

private:
    std::string _szPath, _szFailure;
    unsigned _nMode = 0;
    bool _bOverrideDropped = false;
};

} // namespace orvtest
