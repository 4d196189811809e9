#pragma once
// What the dashboard asks of the library's other components, each in one place: the ad package
// updater woken for an immediate check, the package manager's held package released when a new
// one arrived, and the dashboard's panels told how to reach the manager. Main thread only.

namespace vrxpromodashboardPeers {

/** Starts the ad package updater and asks it for an immediate check. */
void wakeUpdater();
/** Drops the package the package manager holds, so that the next lookup takes the new one. */
void releasePackage();
/** Gives the panels the manager's links, continue and main-menu calls and its windowed and
 *  skinned state (the panels take the current package from the package manager themselves). */
void installPanelHooks();

} // namespace vrxpromodashboardPeers
