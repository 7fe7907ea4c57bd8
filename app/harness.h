#pragma once

namespace dd::app {

// Parses the command line, then runs the game in a window or headless.
int runFromCommandLine(int argc, char** argv);

}  // namespace dd::app
