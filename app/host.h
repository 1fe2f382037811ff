#pragma once
// The catchfall executable: command line, window or headless host, automation driver.

namespace catchfall {

/// Parses the command line and runs the game; answers the process exit status.
int RunHost(int argc, char** argv);

}  // namespace catchfall
