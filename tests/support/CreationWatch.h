#pragma once
// The files created in a folder as they come (inotify), for a test that must act at the moment a
// program it runs begins to write (a kill that falls inside a write): where a random moment of the
// machine's clock may never fall inside one on a busy machine, the creation of the writer's
// temporary file marks it whatever the load.

#include <string>

namespace orvtest {

class CreationWatch {
public:
    explicit CreationWatch(const std::string &szFolder);
    ~CreationWatch();
    CreationWatch(const CreationWatch &) = delete;
    CreationWatch &operator=(const CreationWatch &) = delete;

    /** Whether the folder is watched (inotify could be set up for it). */
    bool isWatching() const { return _nFd >= 0; }
    /** Forgets the creations seen so far. */
    void forget();
    /** Waits until a file whose name holds szPart is created in the folder (after the last
     *  forget or wait), at most fSeconds; false when none was. */
    bool waitFor(const std::string &szPart, double fSeconds);

private:
    int _nFd = -1;
};

} // namespace orvtest
