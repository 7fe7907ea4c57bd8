// The desktop app: parses the harness options, owns the engine, the services and the game,
// and runs it in a window on the real clock or headless on a virtual clock, optionally from a
// script. Both modes play a script the same way, one frame at a time; only the clock differs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contentserver.h"
#include "app/multiplayerservice.h"
#include "app/settledhttp.h"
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
    std::optional<double> seconds;     // seconds to run after the script, then quit
    std::string open;                  // a screen to open: its module name, or NAME:ARG
    std::string script;
    std::string screenshot;
    std::string dump;
    std::string frameTimes;            // a line a frame: its number and the wall ms it took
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
    static constexpr int kFolderUnwritable = 6;  // nothing can be written there (full, read-only)
    // Exit code of a run whose --open names no screen of the table, or an argument it refuses.
    static constexpr int kScreenRefused = 7;
    // Why --open opened nothing, naming the closest names or arguments (empty once it opened).
    const std::string& openRefusal() const { return openRefusal_; }
    // Why this game may not start on its documents folder (empty when it may), and its code.
    const std::string& refusal() const { return refusal_; }
    int refusalCode() const { return refusalCode_; }
    // One script line, played to its end (frames run as it needs them); false (with `error`
    // set) when the line is not understood or cannot be done.
    bool runScriptLine(const std::string& line, std::string& error);
    // A whole script file; stops at the first bad line, naming the file and the line.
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
    pf::sdl::Backend& backend() { return *backend_; }
    const Options& options() const { return options_; }
    // The embedded content server, or null when every server base was set elsewhere.
    ContentServer* contentServer() { return contentServer_.get(); }

    // Hooks the window backend and the native-UI stand-ins fill in.
    std::function<bool(const std::string&)> screenshotHook;
    std::function<bool(int)> answerHook;
    std::function<bool(const std::string&)> typeHook;
    std::function<bool(const std::string&)> openScreenHook;

    // The embedded multiplayer service, or null unless online play is on with no service
    // address given; it keeps its records in this file of the documents folder.
    MultiplayerService* multiplayerService() { return multiplayerService_.get(); }
    static constexpr const char* kMultiplayerStateFile = "multiplayerservice.json";
    // What the service stand-ins recorded over the run, written in the documents folder as it ends.
    static constexpr const char* kStandInsFile = "standins.json";

private:
    // A script command under way: parsed once, then stepped once a frame until done.
    struct Command {
        std::string name, text;  // text: the rest of the line after the command word
        std::vector<double> numbers;
        int phase = 0;
        double startMs = 0;
    };
    enum class Step { Done, NeedsFrame, Failed };

    bool openWindow();
    static std::string whyNotOpened(const std::string& nameAndArg);
    void startContentServer();
    void updateServerTime();
    void awaitReplies();
    bool parseCommand(const std::string& line, Command& c, std::string& error);
    Step step(Command& c, std::string& error);
    // Plays the open script until a command needs a frame; at its end (or first failure)
    // scriptDone_ is set.
    void pumpScript();
    bool openScript(const std::string& path, std::string& error);
    // What --screenshot and --dump ask for at the end of the run; false when one failed.
    bool writeEndFiles();
    // One line of --frame-times: the frame just run and the wall milliseconds it took.
    void noteFrameTime(double ms);
    void startMultiplayerService(const std::filesystem::path& docs);
    void routeLocalRequests();
    // Claims the documents folder and checks its save files; false leaves refusal_ set.
    bool claimDocuments();
    bool refuseUnwritable(const std::string& why);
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
    std::unique_ptr<ContentServer> contentServer_;
    // Our multiplayer service, when online play is on and no service address is given.
    std::unique_ptr<MultiplayerService> multiplayerService_;
    // The desktop's clipboard, in the services while the window is open.
    std::unique_ptr<pf::Clipboard> desktopClipboard_;
    pf::Clipboard* deviceClipboard_ = nullptr;
    int serverMinute_ = -1;  // weekday, hour and minute the server last heard
    std::unique_ptr<SettledHttp> settledHttp_;  // runs with an embedded server
    std::unique_ptr<Runtime> rt_;
    bool booted_ = false;
    bool quit_ = false;
    std::string refusal_;
    int refusalCode_ = 0;
    std::string openRefusal_;
    bool exitSent_ = false;

    // The script being played.
    std::ifstream script_;
    std::string scriptPath_;
    int scriptLine_ = 0;
    std::optional<Command> command_;
    bool scriptDone_ = true;
    std::string scriptError_;
    std::ofstream frameTimes_;
};

}  // namespace dd::app
