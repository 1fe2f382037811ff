#pragma once
// The catchfall executable: command line, window or headless host, automation driver.
//
// Exit status: 0 after a normal end (window closed, `quit`, end of script; a headless run
// without a script runs no frame and ends at once), 1 when the game cannot start, 2 for a bad
// command line, 3 when a script command cannot be carried out.

#include "options.h"

namespace catchfall {

/// Parses the command line and runs the game; answers the process exit status.
int RunHost(int argc, char** argv);

/// Runs the game with parsed options; answers the process exit status.
int RunHost(const Options& options);

}  // namespace catchfall
