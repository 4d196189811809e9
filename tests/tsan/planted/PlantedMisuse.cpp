// Misuses planted for the ThreadSanitizer suppressions' test, one per run: the program loads the
// stand-in library (tests/tsan/standin) whose path it is given, as the real one is loaded, makes
// the misuse that its argument names, and prints "done" if the sanitizer let it reach its end.
// Some misuses are the library's own; the others are ours, made beside the library, through it
// (a callback on its thread), or on memory of its making.
//   tsan_planted <stand-in library> <misuse>

#include "StandInLibrary.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The stand-in's functions, found in it as a loader finds a driver's.
struct StandIn {
    void (*raceInside)();
    void (*destroyLockedInside)();
    void *(*allocate)(unsigned long);
    void *(*startCopy)(const void *, unsigned long);
    void *(*startCallback)(void (*)(void *), void *);
    void (*wait)(void *);
    void (*join)(void *);
};

template <typename Function> bool find(void *lpLibrary, const char *lpszName, Function &function) {
    function = reinterpret_cast<Function>(dlsym(lpLibrary, lpszName));
    return function != nullptr;
}

bool load(const char *lpszPath, StandIn &standIn) {
    void *lpLibrary = dlopen(lpszPath, RTLD_NOW | RTLD_LOCAL);
    return lpLibrary && find(lpLibrary, "standinRaceInside", standIn.raceInside) &&
           find(lpLibrary, "standinDestroyLockedInside", standIn.destroyLockedInside) &&
           find(lpLibrary, "standinAllocate", standIn.allocate) && find(lpLibrary, "standinStartCopy", standIn.startCopy) &&
           find(lpLibrary, "standinStartCallback", standIn.startCallback) && find(lpLibrary, "standinWait", standIn.wait) &&
           find(lpLibrary, "standinJoin", standIn.join);
}

pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
int g_nShared = 0;

void plantedLockAndKeep(void *) { pthread_mutex_lock(&g_mutex); }
void plantedWrite(void *) { g_nShared = 1; }

/** Our mutex, locked by our callback on a thread of the library and left locked; then destroyed
 *  by our own code. */
void ourMutexLockedOnLibraryThread(const StandIn &standIn) {
    void *lpThread = standIn.startCallback(plantedLockAndKeep, nullptr);
    standIn.join(lpThread);
    pthread_mutex_destroy(&g_mutex);
}

/** Our variable, written by our callback on a thread of the library and by our main thread,
 *  ordered only by the library's flag. */
void ourRaceWithLibraryThread(const StandIn &standIn) {
    void *lpThread = standIn.startCallback(plantedWrite, nullptr);
    standIn.wait(lpThread);
    g_nShared = 2;
    standIn.join(lpThread);
}

/** Our mutex locked and destroyed by our main thread, the library not involved. */
void ourMutexDestroyedLocked(const StandIn &) {
    pthread_mutex_lock(&g_mutex);
    pthread_mutex_destroy(&g_mutex);
}

/** Two threads of ours writing one block, ordered only by a relaxed atomic. */
void writeFromTwoThreads(char *lpBlock) {
    std::atomic<bool> written{false};
    std::thread writer([&] {
        lpBlock[0] = 1;
        written.store(true, std::memory_order_relaxed);
    });
    while (!written.load(std::memory_order_relaxed))
        std::this_thread::yield();
    lpBlock[0] = 2;
    writer.join();
}

void ourRaceOnOurMemory(const StandIn &) {
    static char block[16];
    writeFromTwoThreads(block);
}

/** The same race, on memory that the library allocated. */
void ourRaceOnLibraryMemory(const StandIn &standIn) {
    writeFromTwoThreads(static_cast<char *>(standIn.allocate(16)));
}

/** Our block, copied by a thread of the library and then written by our main thread, ordered
 *  only by the library's flag. */
void libraryCopiesOurMemory(const StandIn &standIn) {
    static char block[16];
    void *lpThread = standIn.startCopy(block, sizeof(block));
    standIn.wait(lpThread);
    block[0] = 1;
    standIn.join(lpThread);
}

struct Misuse {
    const char *lpszName;
    void (*make)(const StandIn &);
};

const Misuse kMisuses[] = {
    {"library-race-inside", [](const StandIn &standIn) { standIn.raceInside(); }},
    {"library-destroys-locked-inside", [](const StandIn &standIn) { standIn.destroyLockedInside(); }},
    {"library-copies-our-memory", libraryCopiesOurMemory},
    {"our-mutex-locked-on-library-thread", ourMutexLockedOnLibraryThread},
    {"our-race-with-library-thread", ourRaceWithLibraryThread},
    {"our-mutex-destroyed-locked", ourMutexDestroyedLocked},
    {"our-race-on-our-memory", ourRaceOnOurMemory},
    {"our-race-on-library-memory", ourRaceOnLibraryMemory},
};

} // namespace

int main(int argc, char **argv) {
    StandIn standIn{};
    if (argc != 3 || !load(argv[1], standIn)) {
        std::fprintf(stderr, "usage: tsan_planted <stand-in library> <misuse> (%s)\n", dlerror());
        return 2;
    }
    for (const Misuse &misuse : kMisuses) {
        if (std::strcmp(argv[2], misuse.lpszName) == 0) {
            misuse.make(standIn);
            std::printf("done\n");
            return 0;
        }
    }
    std::fprintf(stderr, "no misuse called %s\n", argv[2]);
    return 2;
}
