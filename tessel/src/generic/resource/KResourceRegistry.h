#pragma once
// The resource registry's state as the handle side sees it; not for use outside this library.

#include "KResource.h"

#include <vector>

namespace KResourceRegistry {

/** The archives to ask for a name, in mount order, and the folder archive (made on first use).
 *  Archives are only added while the program runs, so the pointers stay valid until cleanup. */
void snapshot(std::vector<KResourceArchive *> &mounted, KResourceArchive *&lpDirect);

} // namespace KResourceRegistry
