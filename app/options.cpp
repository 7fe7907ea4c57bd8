// The harness options of the desktop build; tests and players use the same ones.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/app.h"

namespace dd::app {

// Parsing has two stages: CLI11 fills the bound variables and runs its own checks, then the texts
// of --set, --clock and --window are taken apart by hand. Each return sets exitCode first. An
// empty result means the program should end with that code, which is not always a failure: --help
// also ends here, with 0.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Dough Dynasty"};
    // These three hold raw text until CLI11 is done. The options keep references to them and to
    // `o`, so they must outlive the parse call.
    std::vector<std::string> sets;
    std::string window;
    std::string clockText;
    cli.add_flag("--headless", o.headless, "run without a window on a virtual clock");
    cli.add_option("--documents", o.documents, "folder for the save files and the stand-ins' records");
    cli.add_option("--platform", o.platform, "android, ios, kindle or simulator")
        ->check(CLI::IsMember({"android", "ios", "kindle", "simulator"}));
    cli.add_option("--clock", clockText, "virtual start time in epoch seconds (headless)");
    cli.add_option("--seed", o.seed, "seed of the random generator");
    // Bound to a vector, so it can be given several times and gathers every value.
    cli.add_option("--set", sets, "a setting NAME=VALUE (server bases, keys...)");
    cli.add_option("--seconds", o.seconds, "run this many seconds after the script, then end as closing the window does")
        ->check(CLI::NonNegativeNumber);
    // The name is not checked here; an unknown one still parses.
    cli.add_option("--open", o.open, "open a screen by its module name, NAME or NAME:ARG");
    cli.add_option("--script", o.script, "run the commands of a script file")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the screen at the end of the run");
    cli.add_option("--dump", o.dump, "write the visible display objects as JSON at the end of the run");
    cli.add_option("--frame-times", o.frameTimes,
                   "write a line a frame: its number and the wall milliseconds of its input, update and drawing");
    cli.add_option("--window", window, "window or offscreen size in pixels, WxH (default 640x960)");
    cli.add_option("--assets", o.assetDir, "folder of the generated pictures and sounds");
    cli.add_option("--font", o.font, "font file for every text");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    for (const auto& s : sets) {
        // Splits at the first "=", so "A=b=c" sets A to "b=c" and "A=" sets an empty value, while
        // "=b" is refused. A later value for the same name replaces the earlier one.
        auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "--set needs NAME=VALUE, got \"" << s << "\"\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.settings[s.substr(0, eq)] = s.substr(eq + 1);
    }
    if (!clockText.empty()) {
        try {
            size_t used = 0;
            o.clock = std::stod(clockText, &used);
            // stod stops at the first character it cannot use: "12abc" gives 12 with `used` at 2
            // of 5. The throw lands in the handler below, like stod's own errors.
            if (used != clockText.size()) throw std::invalid_argument("trailing");
        } catch (...) {
            std::cerr << "--clock needs epoch seconds, got \"" << clockText << "\"\n";
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(window);
        // "640x960" reads as 640, 'x', 960; both limits are themselves allowed.
        if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192) {
            std::cerr << "--window needs WxH between 64 and 8192, got \"" << window << "\"\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    exitCode = 0;
    return o;
}

}  // namespace dd::app
