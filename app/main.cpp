/*
 * Hands the command line to the harness and returns its exit code.
 */
#include "app/harness.h"

int main(int argc, char** argv) { return dd::app::runFromCommandLine(argc, argv); }
