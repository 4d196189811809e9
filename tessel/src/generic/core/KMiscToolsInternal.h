#pragma once
// What the parts of KMiscTools share between their source files; not for use outside the core.

namespace KMiscToolsInternal {

/** Fills the game folder once ($ORV_BUNDLE_DIR, else the executable's folder). */
void resolveGameFolder();

} // namespace KMiscToolsInternal
