#pragma once
// A stand-in for a library that ThreadSanitizer's suppressions (tests/tsan.supp) name, for their
// test: built without the sanitizer as the real ones are, and given the file name of the one it
// stands in for (Mesa's driver, swrast_dri.so; OpenAL Soft, libopenal.so.1), loaded with dlopen.
// It does by itself what such a library does that the sanitizer would report (threads of its own
// that fill a block and destroy a lock that another of them uses, ordered by flags the sanitizer
// cannot see), hands out memory of its own, copies memory it is handed on a thread of its own, and
// calls back into the caller on a thread it starts.

#ifdef __cplusplus
extern "C" {
#endif

/** Two threads of the library fill one block of its own, one after the other, ordered by a flag. */
void standinRaceInside();
/** A thread of the library locks a mutex of its own and ends with it locked; the calling thread,
 *  in the library, then destroys it. */
void standinDestroyLockedInside();
/** A block of lSize bytes that the library allocated (malloc), for the caller to use. */
void *standinAllocate(unsigned long lSize);
/** A thread of the library copies lSize bytes from lpSource to a block of its own, and the call
 *  returns while it still copies; standinWait waits for it by a flag. */
void *standinStartCopy(const void *lpSource, unsigned long lSize);
/** A thread of the library calls callback(lpArgument), and the call returns at once. */
void *standinStartCallback(void (*callback)(void *), void *lpArgument);
/** Waits for a thread started above to be done, by a flag only (no lock, no join). */
void standinWait(void *lpThread);
/** Joins a thread started above, and frees what it used. */
void standinJoin(void *lpThread);

#ifdef __cplusplus
}
#endif
