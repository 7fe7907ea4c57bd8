#include "app/harness.h"
namespace dd::app { int runFromCommandLine(int, char**) { return 0; } }
