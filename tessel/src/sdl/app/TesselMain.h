#pragma once
// The start of the game's program: sets the audio session into the shell's start-up and event
// pump, then runs the shell, which calls the game's entry once the view is laid out (through
// the pre-launch hook when a module registered one before). The program's main hears the
// desktop's quit first (KQuitSignal::install), installs such modules, then:
//     return tesselRunProcess(argc, argv, tesselMain);

/** The game's entry (defined by the game); returns when the game has ended. */
int tesselMain(int argc, char **argv);
/** Opens the game's log (defined by the game). tesselRunProcess calls it before anything else, so
 *  that every line of the run reaches the file, those of a module's pre-launch step too, however
 *  the program ends. */
void tesselStartLog();

/** Opens the game's log, registers the audio session with the shell and runs the shell with
 *  lpEntry; returns the process's exit status. */
int tesselRunProcess(int argc, char **argv, int (*lpEntry)(int, char **));
