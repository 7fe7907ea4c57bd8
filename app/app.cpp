#include "app/app.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/screentable.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/nativeui/native_ui.h"
#include "platform/net/curl_http.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/clipboard_sdl.h"
#include "platform/standins/accelerometer.h"
#include "platform/standins/device.h"
#include "platform/dump.h"
#include "connect.h"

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

// The text after the command word and the one blank that parts them, exactly as written (a
// script written on another system may end its lines with a carriage return).
std::string textAfter(const std::string& line, const std::string& command) {
    size_t pos = line.find(command);
    if (pos == std::string::npos) return {};
    pos += command.size();
    if (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::string rest = line.substr(pos);
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    return rest;
}

// The same without the blanks around it: a link or a label to find.
std::string trimmed(std::string text) {
    const auto a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

// What a number of a script command may be: finite, from `min` to `max`, whole if asked.
struct Range {
    double min, max;
    bool whole = false;
};

// Longest `wait` (a day of game time), `swipe` (a minute) and `clock` move (a hundred years either way).
constexpr double kLongestWaitMs = 86'400'000;
constexpr double kLongestSwipeMs = 60'000;
constexpr double kLongestClockMove = 3'155'760'000;
constexpr double kMostAlertButtons = 10;

}  // namespace

namespace {
// Ctrl-C or a kill ends the game like closing the window: the exit event runs and the game saves.
std::atomic<bool> gStopRequested{false};
extern "C" void requestStop(int) { gStopRequested = true; }

std::string assetFolder(const Options& o) { return o.assetDir.empty() ? std::string(DD_DEFAULT_ASSET_DIR) : o.assetDir; }
std::string fontFile(const Options& o) { return o.font.empty() ? std::string(DD_DEFAULT_FONT) : o.font; }

// The real clock, which a script's `clock` command moves as it moves the virtual one.
class MovableSystemClock : public pf::SystemClock {
public:
    double epochMs() const override { return pf::SystemClock::epochMs() + shiftMs; }
    double shiftMs = 0;
};

// The server bases the embedded content server stands in for, unless --set names them.
constexpr const char* kServedBases[] = {"serverDomain", "serverTimeDomain", "rewardCodeDomain"};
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
        clock_ = std::make_unique<MovableSystemClock>();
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
    if (!claimDocuments()) {
        // Nothing more is built: the stand-ins would already read and write in the folder.
        rt_ = std::make_unique<Runtime>(engine_, services_);
        connectGame(*rt_);
        return;
    }
    if (!options_.headless) {
        deviceAudio_ = pf::sdl::MixerAudio::open(assets);
        services_.audio = deviceAudio_.get();
    }
    services_.capture = backend_.get();
    serviceSet_ = std::make_unique<pf::ServiceSet>(engine_, services_, pf::ServiceSetOptions{.soundRoot = assets});
    backend_->setNativeUi(services_.nativeUi);
    backend_->setAccelerometer(services_.accelerometer);
    openScreenHook = [this](const std::string& name) { return screentable::open(*rt_, name); };
    screenshotHook = [this](const std::string& path) { return backend_->screenshot(engine_, path); };
    answerHook = [this](int n) { return services_.nativeUi && services_.nativeUi->answer(n); };
    typeHook = [this](const std::string& t) { return services_.nativeUi && services_.nativeUi->type(t); };
    startContentServer();
    startMultiplayerService(docs);
    routeLocalRequests();
    engine_.addSystemListener([this](const pf::SystemEvent& e) {
        if (e.type == pf::SystemEventType::ApplicationExit) exitSent_ = true;
    });
    rt_ = std::make_unique<Runtime>(engine_, services_);
    connectGame(*rt_);
}

// Online play switched on with no service address: our own service answers on loopback for
// the run, keeping its players, teams and chat in the documents folder between runs.
void App::startMultiplayerService(const std::filesystem::path& docs) {
    if (!config_.getBool("multiplayerEnabled", false) || config_.has("multiplayerDomain")) return;
    // --set multiplayerServicePort=N: a port a second game can be pointed at.
    const double port = config_.getNumber("multiplayerServicePort", 0);
    const int asked = port >= 1 && port <= 65535 ? static_cast<int>(port) : 0;
    multiplayerService_ = std::make_unique<MultiplayerService>(MultiplayerService::Options{
        .seed = std::random_device{}(), .port = asked, .stateFile = docs / kMultiplayerStateFile});
    if (!multiplayerService_->start()) {
        // The requests then fail as an unreachable service's do; nobody is told.
        std::cerr << "The multiplayer service did not start: "
                  << (asked ? "port " + std::to_string(asked) + " is taken" : std::string("no free port on 127.0.0.1"))
                  << "\n";
        multiplayerService_.reset();
        return;
    }
    // --set multiplayerSampleTeams=1: a few teams to look at in Top Teams.
    if (config_.getBool("multiplayerSampleTeams", false)) multiplayerService_->addSampleTeams();
    config_.set("multiplayerDomain", multiplayerService_->base());
}

// Our own servers are asked through a client of their own, so a run that asks nobody else
// never loads libcurl. Headless, their replies reach the game a frame after their request,
// every run alike (app/settledhttp.h); in the window they come when they come, as a phone's would.
void App::routeLocalRequests() {
    std::vector<std::string> bases;
    if (contentServer_) bases.push_back(contentServer_->base());
    if (multiplayerService_) bases.push_back(multiplayerService_->base());
    if (!services_.http || bases.empty()) return;
    const auto pace = options_.headless ? SettledHttp::Pace::Settled : SettledHttp::Pace::AsTheyCome;
    settledHttp_ = std::make_unique<SettledHttp>(engine_, *services_.http, std::move(bases),
                                                 pf::curlOptionsFrom(&config_), pace);
    services_.http = settledHttp_.get();
    if (options_.headless) engine_.addFrameListener([this](const pf::FrameEvent&) { settledHttp_->settle(); });
}

App::~App() {
    rt_.reset();
    backend_->setAccelerometer(nullptr);
    serviceSet_.reset();
    contentServer_.reset();
    multiplayerService_.reset();
    backend_->detach(engine_);
}

bool App::claimDocuments() {
    std::string why;
    switch (files_->lockDocuments(why)) {
        case pf::DocumentsLock::Held: break;
        case pf::DocumentsLock::InUse:
            refusal_ = "This bakery is already open: another Dough Dynasty is running on the folder " +
                       files_->documentsDir().string() +
                       ". Close that game first, or start this one with --documents naming another folder.";
            refusalCode_ = kFolderInUse;
            return false;
        case pf::DocumentsLock::Failed:
            return refuseUnwritable(why);
    }
    if (auto problem = files_->writeProblem()) return refuseUnwritable(*problem);
    if (auto problem = settings::saveFilesProblem(*files_)) {
        refusal_ = "Dough Dynasty cannot read or write its save. " + *problem;
        refusalCode_ = kSaveUnusable;
        return false;
    }
    files_->clearLeftoverTemporaries();
    return true;
}

bool App::refuseUnwritable(const std::string& why) {
    refusal_ = "Dough Dynasty cannot write in its folder " + files_->documentsDir().string() + " (" + why +
               "), so it could not keep your bakery. Free some space there, make it writable, or start the "
               "game with --documents naming another folder.";
    refusalCode_ = kFolderUnwritable;
    return false;
}

int App::refuse() {
    std::cerr << refusal_ << "\n";
    // In the window the player may not see a terminal; a dummy display (tests) has no one to
    // click the box away.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const bool dummy = driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen");
    if (!options_.headless && !dummy)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Dough Dynasty", refusal_.c_str(), nullptr);
    return refusalCode_;
}

void App::startContentServer() {
    bool needed = false;
    for (const char* base : kServedBases) needed = needed || !config_.has(base);
    if (!needed) return;
    const double port = config_.getNumber("contentServerPort", 0);
    contentServer_ = std::make_unique<ContentServer>(ContentServerOptions{
        .files = config_.get("contentServerFiles", DD_DEFAULT_SERVER_FILES),
        .port = port >= 1 && port <= 65535 ? static_cast<int>(port) : 0});
    if (!contentServer_->start()) {
        // The downloads then fail as any unreachable server's do, and the game keeps its defaults.
        std::cerr << "The content server did not start: " << contentServer_->error() << "\n";
        contentServer_.reset();
        return;
    }
    for (const char* base : kServedBases)
        if (!config_.has(base)) config_.set(base, contentServer_->base());
    updateServerTime();
    engine_.addFrameListener([this](const pf::FrameEvent&) { updateServerTime(); });
}

void App::updateServerTime() {
    pf::LocalTime t = clock_->localTime();
    const int minute = t.weekday * 10000 + t.hour * 100 + t.minute;
    if (minute == serverMinute_) return;
    serverMinute_ = minute;
    contentServer_->setLocalTime(t);
}

// Headless frames follow one another at once, faster than any reply can come over a socket.
// While a request to an outside server is on its way, each frame first gives the network a
// millisecond of real time (our own servers' replies are settled frame by frame instead).
void App::awaitReplies() {
    if (!options_.headless) return;
    auto* curl = dynamic_cast<pf::CurlHttp*>(settledHttp_ ? &settledHttp_->outside() : services_.http);
    if (curl && curl->outstanding() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void App::boot() {
    if (booted_ || !refusal_.empty()) return;
    booted_ = true;
    // The screen opened by name is what the run is for: start-up's popups wait for the next start.
    rt_->globals().holdStartupPopups = !options_.open.empty();
    runMain(*rt_);
    engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationStart, {}});
    if (!options_.open.empty() && (!openScreenHook || !openScreenHook(options_.open)))
        openRefusal_ = whyNotOpened(options_.open);
    engine_.advanceFrame();
}

std::string App::whyNotOpened(const std::string& nameAndArg) {
    auto list = [](const std::vector<std::string>& words) {
        std::string out;
        for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
        return out;
    };
    const screentable::Request r = screentable::parse(nameAndArg);
    const screentable::Entry* e = screentable::find(r.name);
    if (!e)
        return "No screen \"" + r.name + "\" to open; the closest names are " +
               list(screentable::closest(r.name, screentable::names())) + " (the README lists every name).";
    const std::vector<std::string> taken = screentable::arguments(*e);
    if (taken.empty()) return r.name + " takes no argument \"" + r.arg + "\".";
    return r.name + " does not take \"" + r.arg + "\"; the closest of its arguments are " +
           list(screentable::closest(r.arg, taken)) + " (the README gives each argument's range).";
}

void App::quit() {
    if (quit_) return;
    quit_ = true;
    // Closing the window sends the exit event itself; it runs once.
    if (!exitSent_) engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationExit, {}});
    // What the stand-ins took in place of the real services (mails, shares, scores, videos...),
    // kept beside the save for whoever looks after the run.
    if (serviceSet_)
        (void)files_->writeAtomic(files_->documentPath(kStandInsFile), pf::jsonText(serviceSet_->toJson()));
}

bool App::screenshot(const std::string& path) {
    if (!screenshotHook) {
        std::cerr << "Screenshots need the drawing backend\n";
        return false;
    }
    return screenshotHook(path);
}

bool App::dump(const std::string& path) {
    if (!serviceSet_) return false;
    nlohmann::json j = pf::dumpTree(engine_);
    j["services"] = serviceSet_->toJson();
    return pf::writeJsonFile(j, path);
}

bool App::parseCommand(const std::string& line, Command& c, std::string& error) {
    auto words = splitWords(line);
    c = Command{};
    c.name = words.empty() ? std::string() : words[0];
    const std::string& n = c.name;
    // Typed and copied texts keep their blanks; the others are read without those around them.
    c.text = textAfter(line, n);
    if (n != "type" && n != "clipboard") c.text = trimmed(c.text);
    auto numbers = [&](std::vector<Range> ranges) {
        const size_t count = ranges.size();
        if (words.size() != count + 1) {
            error = n + " needs " + std::to_string(count) + " number" + (count == 1 ? "" : "s");
            return false;
        }
        c.numbers.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const Range& r = ranges[i];
            double& v = c.numbers[i];
            if (!toNumber(words[i + 1], v) || !std::isfinite(v)) {
                error = n + ": \"" + words[i + 1] + "\" is not a number";
                return false;
            }
            if (v < r.min || v > r.max || (r.whole && v != std::floor(v))) {
                std::ostringstream why;
                why << std::setprecision(10) << n << ": " << words[i + 1] << " is not "
                    << (r.whole ? "a whole number " : "") << "from " << r.min << " to " << r.max;
                error = why.str();
                return false;
            }
        }
        return true;
    };
    // A point on the screen: between the edges of what the window shows, in content points.
    const Range x{engine_.minVisibleX(), engine_.maxVisibleX()}, y{engine_.minVisibleY(), engine_.maxVisibleY()};
    auto oneWord = [&](const char* what) {
        if (words.size() == 2) return true;
        error = c.name + " needs " + what;
        return false;
    };
    if (n == "wait") return numbers({{0, kLongestWaitMs}});
    if (n == "tap") return numbers({x, y});
    if (n == "swipe") return numbers({x, y, x, y, {0, kLongestSwipeMs}});
    if (n == "answer") return numbers({{1, kMostAlertButtons, true}});
    if (n == "clock") return numbers({{-kLongestClockMove, kLongestClockMove}});
    if (n == "key") return oneWord("a key name");
    if (n == "open-url") {
        // The rest of the line, blanks and all: a link may carry them.
        if (words.size() >= 2) return true;
        error = "open-url needs a URL";
        return false;
    }
    if (n == "screenshot" || n == "dump") return oneWord("a file name");
    if (n == "tap-text" || n == "type" || n == "clipboard" || n == "suspend" || n == "resume" || n == "quit" ||
        n == "shake")
        return true;
    error = "unknown command \"" + n + "\"";
    return false;
}

namespace {
// The topmost visible text that reads `text`, blanks around it aside (labels are often padded).
pf::Text* findText(pf::Engine& e, pf::Driver& d, const std::string& text) {
    if (pf::Text* t = d.firstByText(text)) return t;
    pf::Text* found = nullptr;
    e.stage().forEach([&](pf::DisplayObject& o) {
        if (o.kind() != pf::Kind::Text || !o.effectivelyVisible()) return;
        const std::string& s = static_cast<pf::Text&>(o).text();
        const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
        if (a != std::string::npos && s.substr(a, b - a + 1) == text) found = static_cast<pf::Text*>(&o);
    });
    return found;
}
}  // namespace

// Each command does its part before the next frame and says whether it needs more frames.
// A tap is a touch down, a frame, a touch up and a frame, whichever clock the frames run on.
App::Step App::step(Command& c, std::string& error) {
    const std::string& n = c.name;
    const std::vector<double>& v = c.numbers;
    const double now = engine_.now();
    const int phase = c.phase++;
    if (n == "wait") {
        if (phase == 0) c.startMs = now;
        return now < c.startMs + v[0] - 1e-6 ? Step::NeedsFrame : Step::Done;
    }
    if (n == "tap" || n == "tap-text") {
        if (phase == 0) {
            double x = 0, y = 0;
            if (n == "tap") {
                x = v[0];
                y = v[1];
            } else {
                pf::Text* t = findText(engine_, driver_, c.text);
                if (!t) { error = "no text \"" + c.text + "\" on screen"; return Step::Failed; }
                pf::Point p = pf::Driver::centre(*t);
                x = p.x;
                y = p.y;
            }
            c.numbers = {x, y};
            driver_.press(x, y);
            return Step::NeedsFrame;
        }
        if (phase == 1) {
            driver_.release(v[0], v[1]);
            return Step::NeedsFrame;
        }
        return Step::Done;
    }
    if (n == "swipe") {
        // Moved once a frame along the line for the given time, then up at the end.
        if (phase == 0) {
            c.startMs = now;
            driver_.press(v[0], v[1]);
            return Step::NeedsFrame;
        }
        if (c.startMs < 0) return Step::Done;  // released last frame
        const double ms = std::max(0.0, v[4]);
        const double t = now >= c.startMs + ms - 1e-6 ? 1.0 : (now - c.startMs) / ms;
        driver_.move(v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t);
        if (t >= 1) {
            driver_.release(v[2], v[3]);
            c.startMs = -1;
        }
        return Step::NeedsFrame;
    }
    if (n == "key" || n == "answer" || n == "type" || n == "shake") {
        if (phase > 0) return Step::Done;
        if (n == "key") {
            driver_.key(c.text);
        } else if (n == "shake") {
            if (!services_.accelerometer) { error = "no accelerometer to shake"; return Step::Failed; }
            services_.accelerometer->shake();
        } else if (n == "answer") {
            if (!answerHook || !answerHook(static_cast<int>(v[0]))) { error = "no alert open to answer"; return Step::Failed; }
        } else if (!typeHook || !typeHook(c.text)) {
            error = "no text field has the keyboard";
            return Step::Failed;
        }
        return Step::NeedsFrame;
    }
    if (n == "suspend") engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationSuspend, {}});
    if (n == "resume") engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationResume, {}});
    if (n == "open-url") engine_.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationOpen, c.text});
    if (n == "clock") {
        // The device clock moves; no frame runs, so only what reads the clock notices.
        if (auto* v = dynamic_cast<pf::VirtualClock*>(clock_.get())) v->jump(c.numbers[0]);
        if (auto* m = dynamic_cast<MovableSystemClock*>(clock_.get())) m->shiftMs += c.numbers[0] * 1000;
    }
    if (n == "clipboard") {
        // Text copied in another app (a mail, a note): the desktop's clipboard in the window,
        // the device's stand-in headless.
        if (pf::Clipboard* cb = services_.clipboard) cb->copy(c.text);
    }
    if ((n == "screenshot" && !screenshot(c.text)) || (n == "dump" && !dump(c.text))) {
        error = "could not write " + c.text;
        return Step::Failed;
    }
    if (n == "quit") quit();
    return Step::Done;
}

bool App::runScriptLine(const std::string& line, std::string& error) {
    if (line.rfind('#', 0) == 0 || splitWords(line).empty()) return true;
    Command c;
    if (!parseCommand(line, c, error)) return false;
    while (true) {
        Step s = step(c, error);
        if (s == Step::Failed) return false;
        if (s == Step::Done) return true;
        awaitReplies();
        engine_.advanceFrame();
    }
}

bool App::openScript(const std::string& path, std::string& error) {
    script_ = std::ifstream(path);
    scriptPath_ = path;
    scriptLine_ = 0;
    command_.reset();
    scriptError_.clear();
    scriptDone_ = !script_;
    if (!script_) error = "cannot read " + path;
    return static_cast<bool>(script_);
}

void App::pumpScript() {
    while (!scriptDone_ && !quit_) {
        if (!command_) {
            std::string line;
            if (!std::getline(script_, line)) {
                scriptDone_ = true;
                return;
            }
            ++scriptLine_;
            if (line.rfind('#', 0) == 0 || splitWords(line).empty()) continue;
            Command c;
            std::string why;
            if (!parseCommand(line, c, why)) {
                scriptError_ = scriptPath_ + ":" + std::to_string(scriptLine_) + ": " + why;
                scriptDone_ = true;
                return;
            }
            command_ = std::move(c);
        }
        std::string why;
        Step s = step(*command_, why);
        if (s == Step::NeedsFrame) return;
        command_.reset();
        if (s == Step::Failed) {
            scriptError_ = scriptPath_ + ":" + std::to_string(scriptLine_) + ": " + why;
            scriptDone_ = true;
        }
    }
}

bool App::runScript(const std::string& path, std::string& error) {
    if (!openScript(path, error)) return false;
    while (true) {
        pumpScript();
        if (scriptDone_ || quit_) break;
        awaitReplies();
        engine_.advanceFrame();
    }
    error = scriptError_;
    return scriptError_.empty();
}

bool App::writeEndFiles() {
    bool ok = true;
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) ok = false;
    if (!options_.dump.empty() && !dump(options_.dump)) ok = false;
    return ok;
}

void App::noteFrameTime(double ms) {
    if (!frameTimes_.is_open()) return;
    char line[48];
    std::snprintf(line, sizeof line, "%ld %.3f\n", engine_.frameCount(), ms);
    frameTimes_ << line;
}

bool App::openWindow() {
    if (!backend_->openWindow(engine_, pf::sdl::WindowOptions{.width = options_.windowWidth,
                                                               .height = options_.windowHeight})) {
        std::cerr << "Cannot open the game window: " << backend_->error() << "\n"
                  << "Run with --headless to play without a display.\n";
        return false;
    }
    // While the window is open, copies and pastes go through the desktop's clipboard.
    deviceClipboard_ = services_.clipboard;
    desktopClipboard_ = std::make_unique<pf::sdl::SdlClipboard>();
    services_.clipboard = desktopClipboard_.get();
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    return true;
}

// Both modes run the same frames: the script, then --seconds more, then the end of the run as
// a close of the window would end it. Headless the frames are virtual and follow one another
// at once; in the window they are the display's, on the real clock, and without a script or
// --seconds the window stays until the player closes it.
int App::run() {
    if (!refusal_.empty()) return refuse();
    // A name the table does not know is refused before anything starts.
    if (!options_.open.empty() && !screentable::find(screentable::parse(options_.open).name)) {
        openRefusal_ = whyNotOpened(options_.open);
        std::cerr << openRefusal_ << "\n";
        return kScreenRefused;
    }
    const bool window = !options_.headless;
    if (window && !openWindow()) return 1;
    int code = 0;
    if (!options_.script.empty()) {
        std::string error;
        if (!openScript(options_.script, error)) {
            std::cerr << error << "\n";
            code = 2;
        }
    }
    if (!options_.frameTimes.empty()) {
        frameTimes_.open(options_.frameTimes);
        if (!frameTimes_) {
            std::cerr << "cannot write " << options_.frameTimes << "\n";
            code = 2;
        }
    }
    boot();
    // A screen that refused its argument ends the run there, before its first frame, as closing
    // the window would.
    const bool refused = !openRefusal_.empty();
    if (refused) {
        std::cerr << openRefusal_ << "\n";
        code = kScreenRefused;
    }
    const bool ends = !window || !options_.script.empty() || options_.seconds.has_value();
    std::optional<double> endAt;
    bool finished = refused;
    auto frame = [&](double ms) {
        pumpScript();
        if (scriptDone_ && !endAt) endAt = engine_.now() + options_.seconds.value_or(0) * 1000.0;
        if (quit_ || (ends && endAt && engine_.now() >= *endAt - 1e-6)) {
            finished = true;
            return;
        }
        awaitReplies();
        engine_.advanceFrame(ms);
    };
    if (window) {
        backend_->runWindowLoop(engine_, pf::sdl::LoopHooks{.step = frame,
                                                            .done = [&] { return finished || gStopRequested; },
                                                            .frameTimed = [this](double ms) { noteFrameTime(ms); }});
    } else {
        while (!finished) {
            const auto begun = std::chrono::steady_clock::now();
            frame(pf::kFrameMs);
            if (!finished)
                noteFrameTime(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
        }
    }
    frameTimes_.close();
    if (!scriptError_.empty()) {
        std::cerr << scriptError_ << "\n";
        code = 2;
    }
    if (!refused && !writeEndFiles() && code == 0) code = 3;
    quit();  // the exit event, unless closing the window or the script already sent it
    if (desktopClipboard_) {
        services_.clipboard = deviceClipboard_;
        desktopClipboard_.reset();
    }
    return code;
}

}  // namespace dd::app
