#pragma once
namespace dd::app { int runFromCommandLine(int argc, char** argv); }
