// The desktop app: parses the harness options, owns the engine, the services and the game,
// and runs it in a window or headless on a virtual clock, optionally from a script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/sdl/backend.h"
#include "platform/standins/service_set.h"

namespace dd::app {

struct Options {
    bool headless = false;
    std::filesystem::path documents;   // empty: the user's data folder (window) or ./Documents
    std::string platform = "simulator";
    std::optional<double> clock;       // virtual start time in epoch seconds (headless)
    std::uint64_t seed = 0;            // 0: from the clock
    std::map<std::string, std::string> settings;  // --set NAME=VALUE
    std::optional<double> seconds;     // headless: game seconds to run before quitting
    std::string open;                  // a screen to open by its module name
    std::string script;
    std::string screenshot;
    std::string dump;
    int windowWidth = 640, windowHeight = 960;
    std::string assetDir;
    std::string font;
};

// Parses argv; on a bad command line prints why and returns nothing (exitCode tells).
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

class App {
public:
    explicit App(Options options);
    ~App();

    // Boots the game (start-up runs), then runs it until the options say stop. Returns the
    // process exit code. A refused start (below) tells the player why and returns its code.
    int run();
    // Boots without running: tests drive the app themselves afterwards. Does nothing when the
    // start was refused.
    void boot();

    // Exit codes of a start the app refuses before any start-up step runs.
    static constexpr int kFolderInUse = 4;     // another game holds the documents folder
    static constexpr int kSaveUnusable = 5;    // something other than a file at a save path
    // Why this game may not start on its documents folder (empty when it may), and its code.
    const std::string& refusal() const { return refusal_; }
    int refusalCode() const { return refusalCode_; }
    // One script line; false (with `error` set) when the line is not understood.
    bool runScriptLine(const std::string& line, std::string& error);
    bool runScript(const std::string& path, std::string& error);
    // The app's exit event (the game saves), then no more frames.
    void quit();
    bool quitting() const { return quit_; }

    bool screenshot(const std::string& path);
    bool dump(const std::string& path);

    pf::Engine& engine() { return engine_; }
    Runtime& rt() { return *rt_; }
    pf::Services& services() { return services_; }
    pf::Driver& driver() { return driver_; }
    pf::ServiceSet& serviceSet() { return *serviceSet_; }
    const Options& options() const { return options_; }

    // Hooks the window backend and the native-UI stand-ins fill in.
    std::function<bool(const std::string&)> screenshotHook;
    std::function<bool(int)> answerHook;
    std::function<bool(const std::string&)> typeHook;
    std::function<bool(const std::string&)> openScreenHook;

private:
    int runWindow();
    // Claims the documents folder and checks its save files; false leaves refusal_ set.
    bool claimDocuments();
    int refuse();

    Options options_;
    std::unique_ptr<pf::sdl::Backend> backend_;  // outlives the engine it draws
    pf::Engine engine_;
    pf::Driver driver_;
    pf::Config config_;
    std::unique_ptr<pf::Clock> clock_;
    pf::Random random_;
    std::unique_ptr<pf::Files> files_;
    pf::Services services_;
    std::unique_ptr<pf::Audio> deviceAudio_;
    std::unique_ptr<pf::ServiceSet> serviceSet_;
    std::unique_ptr<Runtime> rt_;
    bool booted_ = false;
    bool quit_ = false;
    std::string refusal_;
    int refusalCode_ = 0;
};

}  // namespace dd::app
