#include "app/app.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/screens.h"
#include "core/main.h"
#include "platform/nativeui/native_ui.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/standins/accelerometer.h"
#include "platform/dump.h"

namespace dd::app {
namespace {

std::filesystem::path defaultDocuments(bool headless) {
    if (headless) return std::filesystem::current_path() / "Documents";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "doughdynasty";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "doughdynasty";
    return std::filesystem::current_path() / "Documents";
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool toNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str();
}

// The rest of the line after the command word, as typed.
std::string restOf(const std::string& line, const std::string& command) {
    size_t pos = line.find(command);
    if (pos == std::string::npos) return {};
    pos += command.size();
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::string rest = line.substr(pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

}  // namespace

namespace {
// Ctrl-C or a kill ends the game like closing the window: the exit event runs and the game saves.
std::atomic<bool> gStopRequested{false};
extern "C" void requestStop(int) { gStopRequested = true; }

std::string assetFolder(const Options& o) { return o.assetDir.empty() ? std::string(DD_DEFAULT_ASSET_DIR) : o.assetDir; }
std::string fontFile(const Options& o) { return o.font.empty() ? std::string(DD_DEFAULT_FONT) : o.font; }
}  // namespace

App::App(Options options)
    : options_(std::move(options)),
      backend_(std::make_unique<pf::sdl::Backend>(
          pf::sdl::BackendOptions{.assetDir = assetFolder(options_), .fontFile = fontFile(options_)})),
      engine_(pf::ContentConfig{.windowWidth = options_.windowWidth, .windowHeight = options_.windowHeight}),
      driver_(engine_),
      random_(options_.seed) {
    for (const auto& [k, v] : options_.settings) config_.set(k, v);
    double start = options_.clock.value_or(0);
    if (options_.headless) {
        if (!options_.clock) start = pf::SystemClock().epochMs() / 1000.0;
        clock_ = std::make_unique<pf::VirtualClock>(engine_, start);
    } else {
        clock_ = std::make_unique<pf::SystemClock>();
    }
    if (options_.seed == 0) random_.seed(static_cast<std::uint64_t>(clock_->epochMs()));
    std::filesystem::path docs = options_.documents.empty() ? defaultDocuments(options_.headless) : options_.documents;
    files_ = std::make_unique<pf::Files>(docs, docs / "tmp");
    services_.config = &config_;
    services_.files = files_.get();
    services_.clock = clock_.get();
    services_.random = &random_;
    services_.platform = options_.platform;
    std::string assets = assetFolder(options_);
    config_.set("assetDir", assets);
    backend_->attach(engine_);
    if (!options_.headless) {
        deviceAudio_ = pf::sdl::MixerAudio::open(assets);
        services_.audio = deviceAudio_.get();
    }
    services_.capture = backend_.get();
    serviceSet_ = std::make_unique<pf::ServiceSet>(engine_, services_, pf::ServiceSetOptions{.soundRoot = assets});
    backend_->setNativeUi(services_.nativeUi);
    backend_->setAccelerometer(services_.accelerometer);
    openScreenHook = [this](const std::string& name) { return openScreen(*rt_, name); };
    screenshotHook = [this](const std::string& path) { return backend_->screenshot(engine_, path); };
    answerHook = [this](int n) { return services_.nativeUi && services_.nativeUi->answer(n); };
    typeHook = [this](const std::string& t) { return services_.nativeUi && services_.nativeUi->type(t); };
    rt_ = std::make_unique<Runtime>(engine_, services_);
}

App::~App() {
    rt_.reset();
    backend_->setAccelerometer(nullptr);
    serviceSet_.reset();
    backend_->detach(engine_);
}

void App::boot() {
    if (booted_) return;
    booted_ = true;
    runMain(*rt_);
    engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationStart, {}});
    if (!options_.open.empty()) {
        if (!openScreenHook || !openScreenHook(options_.open))
            std::cerr << "No screen named \"" << options_.open << "\" to open\n";
    }
    engine_.advanceFrame();
}

void App::quit() {
    if (quit_) return;
    quit_ = true;
    engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationExit, {}});
}

bool App::screenshot(const std::string& path) {
    if (!screenshotHook) {
        std::cerr << "Screenshots need the drawing backend\n";
        return false;
    }
    return screenshotHook(path);
}

bool App::dump(const std::string& path) {
    nlohmann::json j = pf::dumpTree(engine_);
    j["services"] = serviceSet_->toJson();
    std::ofstream f(path);
    if (!f) return false;
    f << j.dump(1) << "\n";
    return static_cast<bool>(f);
}

bool App::runScriptLine(const std::string& rawLine, std::string& error) {
    std::string line = rawLine;
    if (auto hash = line.find('#'); hash == 0) return true;
    auto words = splitWords(line);
    if (words.empty()) return true;
    const std::string& cmd = words[0];
    auto needNumbers = [&](size_t n, std::vector<double>& out) {
        if (words.size() != n + 1) {
            error = cmd + " needs " + std::to_string(n) + " number" + (n == 1 ? "" : "s");
            return false;
        }
        out.resize(n);
        for (size_t i = 0; i < n; ++i)
            if (!toNumber(words[i + 1], out[i])) {
                error = cmd + ": \"" + words[i + 1] + "\" is not a number";
                return false;
            }
        return true;
    };
    std::vector<double> n;
    if (cmd == "wait") {
        if (!needNumbers(1, n)) return false;
        if (n[0] < 0) { error = "wait needs a time that is not negative"; return false; }
        driver_.wait(n[0]);
    } else if (cmd == "tap") {
        if (!needNumbers(2, n)) return false;
        driver_.tap(n[0], n[1]);
    } else if (cmd == "swipe") {
        if (!needNumbers(5, n)) return false;
        driver_.swipe(n[0], n[1], n[2], n[3], std::max(0.0, n[4]));
    } else if (cmd == "tap-text") {
        std::string text = restOf(line, "tap-text");
        if (!driver_.tapText(text)) { error = "no text \"" + text + "\" on screen"; return false; }
    } else if (cmd == "key") {
        if (words.size() != 2) { error = "key needs a key name"; return false; }
        driver_.key(words[1]);
        engine_.advanceFrame();
    } else if (cmd == "suspend") {
        engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationSuspend, {}});
    } else if (cmd == "resume") {
        engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationResume, {}});
    } else if (cmd == "shake") {
        if (!services_.accelerometer) { error = "no accelerometer to shake"; return false; }
        services_.accelerometer->shake();
        engine_.advanceFrame();
    } else if (cmd == "open-url") {
        if (words.size() != 2) { error = "open-url needs a URL"; return false; }
        engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationOpen, words[1]});
    } else if (cmd == "answer") {
        if (!needNumbers(1, n)) return false;
        if (!answerHook || !answerHook(static_cast<int>(n[0]))) { error = "no alert open to answer"; return false; }
        engine_.advanceFrame();
    } else if (cmd == "type") {
        std::string text = restOf(line, "type");
        if (!typeHook || !typeHook(text)) { error = "no text field has the keyboard"; return false; }
        engine_.advanceFrame();
    } else if (cmd == "screenshot") {
        if (words.size() != 2) { error = "screenshot needs a file name"; return false; }
        if (!screenshot(words[1])) { error = "could not write " + words[1]; return false; }
    } else if (cmd == "dump") {
        if (words.size() != 2) { error = "dump needs a file name"; return false; }
        if (!dump(words[1])) { error = "could not write " + words[1]; return false; }
    } else if (cmd == "quit") {
        quit();
    } else {
        error = "unknown command \"" + cmd + "\"";
        return false;
    }
    return true;
}

bool App::runScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) { error = "cannot read " + path; return false; }
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        ++number;
        std::string why;
        if (!runScriptLine(line, why)) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

int App::runWindow() {
    if (!backend_->openWindow(engine_, pf::sdl::WindowOptions{.width = options_.windowWidth,
                                                               .height = options_.windowHeight})) {
        std::cerr << "Cannot open the game window: " << backend_->error() << "\n"
                  << "Run with --headless to play without a display.\n";
        return 1;
    }
    boot();
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    backend_->runWindowLoop(engine_, pf::sdl::LoopHooks{
                                         .step = [this](double ms) { engine_.advanceFrame(ms); },
                                         .done = [this] { return quit_ || gStopRequested; }});
    if (gStopRequested) quit();
    quit_ = true;  // closing the window already sent the exit event
    return 0;
}

int App::run() {
    if (!options_.headless) return runWindow();
    boot();
    int code = 0;
    if (!options_.script.empty()) {
        std::string error;
        if (!runScript(options_.script, error)) {
            std::cerr << error << "\n";
            code = 2;
        }
    }
    if (!quit_ && options_.seconds) driver_.wait(*options_.seconds * 1000.0);
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) code = code ? code : 3;
    if (!options_.dump.empty() && !dump(options_.dump)) code = code ? code : 3;
    quit();
    return code;
}

}  // namespace dd::app
