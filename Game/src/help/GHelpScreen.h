#pragma once
// The help panel as the level's help page shows it: the level's GLevelHelp hook answered by the
// game's help panel (GGame::createHelpWidgets, resetHelp, doHelp, destroyHelpWidgets).

class GLevelHelp;

namespace GHelpScreen {

/** The help screen the level installs in GLevel::_lpHelp; lives for the whole program. */
GLevelHelp *forLevel();

} // namespace GHelpScreen
