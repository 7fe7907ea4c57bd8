/*
 * Builds the App only when parsing yields options; otherwise returns the code parseOptions was
 * given.
 */
#include "app/harness.h"

#include <iostream>

#include "app/app.h"

namespace dd::app {

int runFromCommandLine(int argc, char** argv) {
    int code = 0;
    auto options = parseOptions(argc, argv, code);
    if (!options) return code;
    App app(std::move(*options));
    return app.run();
}

}  // namespace dd::app
