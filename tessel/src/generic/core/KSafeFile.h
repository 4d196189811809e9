#pragma once
// The one way the engine, the game and the tools write a file: the new content goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed over the old file,
// and the folder is flushed too. A crash or a power cut at any moment leaves either the old
// file or the new one, whole, never a mix and never no file at all. On any failure the old
// file stays as it was, the temporary file is removed, one log line says why and the call
// returns false.
//
// The whole-buffer call is what most writers need:
//     KSafeFile::write(lpszPath, lpData, nSize);
// A writer that produces its content piece by piece streams it into a KSafeFile object (small
// pieces are collected in memory and written in large blocks) and commits it at the end; an
// object that is destroyed without a commit leaves the old file.
//
// A file that its reader refuses is moved out of the way with keepAside, so that the next write
// cannot destroy what it held.
//
// A watcher may be told of the steps that can make a thread wait on the disk (tests use it to
// see which thread saved a file): its own writes and flushes, and its waits for the saves of a
// save thread, which hold it as long (where each begins and where it is over).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class KSafeFile {
public:
    /** Replaces the file at lpszPath by nSize bytes of lpData; true when the new content is on
     *  the disk under that name. Any thread; two writers must not write one path at once. */
    static bool write(const char *lpszPath, const void *lpData, size_t nSize);
    static bool write(const std::string &szPath, const std::string &szContent) {
        return write(szPath.c_str(), szContent.data(), szContent.size());
    }

    /** Renames a refused file to "<file>.bad" (replacing an older one; a name too long for that
     *  ending is shortened as the temporary names are) and logs one line with lpszWhy. True
     *  when the file was moved. */
    static bool keepAside(const std::string &szPath, const char *lpszWhy);

    /** The steps a watcher is told of: bytes handed to the temporary file, the file flushed to
     *  the disk and put in place, and a wait for the saves of another thread and its end (the
     *  path then names that thread). */
    enum class Step { WRITE, SYNC, WAIT, WAIT_OVER };
    using Watcher = std::function<void(const std::string &szPath, Step step)>;
    /** Tells lpWatcher of every step of every writer, on the writer's thread, as the step is
     *  taken; null stops it. Any thread; once it returns, no call of the previous watcher runs
     *  any more. The watcher must not write files itself. */
    static void setWatcher(Watcher lpWatcher);
    /** Made by a thread about to wait for the saves handed to the thread named szThread (a save
     *  thread's drain), which waits on the disk as a writer does, and kept while it waits: the
     *  watcher hears WAIT when it is made and WAIT_OVER when it goes. */
    class Waiting {
    public:
        explicit Waiting(std::string szThread);
        ~Waiting();
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;

    private:
        std::string _szThread;
    };

    /** Starts a new content for lpszPath (its temporary file is made at once). */
    explicit KSafeFile(const char *lpszPath);
    /** Without a commit the temporary file is removed and the old file stays. */
    ~KSafeFile();
    KSafeFile(const KSafeFile &) = delete;
    KSafeFile &operator=(const KSafeFile &) = delete;

    /** Adds bytes to the new content; false once anything failed (logged once). */
    bool append(const void *lpData, size_t nSize);
    bool append(const std::string &szText) { return append(szText.data(), szText.size()); }
    /** Puts the new content in place of the old one; false (and the old file kept) when any
     *  step failed. Once only. */
    bool commit();
    /** False once a step failed; the failure was logged. */
    bool isGood() const { return !_bFailed; }

private:
    bool writeOut(const unsigned char *lpData, size_t nSize);
    bool flushBuffer();
    void fail(const char *lpszStep, int nError);
    void discard();

    std::string _szPath;
    std::string _szTemp;
    std::vector<unsigned char> _buffer;
    int _nFd = -1;
    bool _bFailed = false;
    bool _bCommitted = false;
};
