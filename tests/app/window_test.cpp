// The built game in its window, under a virtual display: a script played on the real clock,
// and the desktop's clipboard. One game copies a save code, as a mail app would; a second game
// pastes it into the save import popup, which fetches the save from a loopback stand-in of the
// multiplayer service and imports it. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "support/testgame.h"

namespace {

using dd::test::TempDir;

bool have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string readAll(const std::filesystem::path& p) {
    std::ifstream f(p);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(WindowRun, AScriptPlaysInTheWindowAndASaveCodeIsPastedFromTheDesktop) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string code = "PANTRY-CODE-42";
    const std::string save = dd::settings::encodeSaveText(
        {{"DummyEntry", "1"}, {"SaveFileVersion", "1.0"}, {"PlayerCurrencyHard", 4242}});

    // The multiplayer service's backup store, holding one save under the code.
    httplib::Server service;
    std::mutex mutex;
    std::vector<std::string> asked;
    service.Get(R"(/Backup/Load/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        asked.push_back(req.matches[1]);
        if (req.matches[1] == code) res.set_content(R"({"data": ")" + save + R"("})", "application/json");
        else res.status = 404;
    });
    const int port = service.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { service.listen_after_bind(); });

    const auto copier = dir.path() / "copy.txt", importer = dir.path() / "import.txt";
    const auto shot = dir.path() / "imported.png", dumped = dir.path() / "imported.json";
    const auto frames = dir.path() / "frames.txt";
    std::ofstream(copier) << "clipboard " << code << "\nwait 30000\n";
    // The popup settles; IMPORT takes the code from the clipboard and shows the activity
    // indicator for 3 s, over the question that the fetched save brings.
    std::ofstream(importer) << "wait 1500\ntap-text IMPORT\nwait 3300\ntap-text Yes\n";
    // Under the sanitizers the X and D-Bus libraries that a real window loads keep a few
    // allocations until exit; those are theirs, so only this windowed child skips the leak check.
    const std::string game = std::string("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                             DD_GAME_BINARY +
                             " --window 320x480 --set serverDomain=http://127.0.0.1:9"
                             " --set serverTimeDomain=http://127.0.0.1:9";
    // The copier keeps its code on the desktop until the importer is done, then is stopped
    // (a stop ends it as closing its window would).
    const auto run = dir.path() / "run.sh";
    std::ofstream(run) << game << " --documents " << quoted(dir.path() / "Copier") << " --script " << quoted(copier)
                       << " &\nCOPIER=$!\nsleep 1\n"
                       << game << " --documents " << quoted(dir.path() / "Importer")
                       << " --open importsavescreen --set multiplayerEnabled=true"
                       << " --set multiplayerDomain=http://127.0.0.1:" << port << " --script " << quoted(importer)
                       << " --seconds 1 --screenshot " << quoted(shot) << " --dump " << quoted(dumped)
                       << " --frame-times " << quoted(frames)
                       << "\nSTATUS=$?\nkill $COPIER\nwait $COPIER\nexit $STATUS\n";
    const std::string command = "xvfb-run -a -s '-screen 0 800x800x24' sh " + quoted(run) + " > " +
                                quoted(dir.path() / "run.log") + " 2>&1";
    const int status = std::system(command.c_str());
    service.stop();
    serving.join();
    std::ifstream log(dir.path() / "run.log");
    std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << logText;

    // The stopped copier saved on its way out, as a closed window does.
    dd::settings::Value copierSave = dd::settings::decodeSaveText(readAll(dir.path() / "Copier" / dd::settings::kSaveFileName));
    ASSERT_TRUE(copierSave.is_object()) << logText;
    EXPECT_TRUE(copierSave.contains("ShutdownTime"));

    // The importer read the copier's code from the desktop, and the save it fetched is the one
    // on its disk now (its end after --seconds saved nothing over it).
    EXPECT_EQ(asked, std::vector<std::string>{code}) << logText;
    dd::settings::Value onDisk = dd::settings::decodeSaveText(readAll(dir.path() / "Importer" / dd::settings::kSaveFileName));
    ASSERT_TRUE(onDisk.is_object()) << logText;
    EXPECT_EQ(onDisk.value("PlayerCurrencyHard", 0), 4242);

    // The end of the run wrote its dump and screenshot: the window's size, the dark cover that
    // asks for a restart.
    EXPECT_NE(readAll(dumped).find("Please FULLY close the game"), std::string::npos);
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << logText;
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 480);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto* corner = static_cast<const Uint8*>(rgba->pixels) + 10 * rgba->pitch + 10 * 4;
    EXPECT_LT(corner[0], 60);
    EXPECT_LT(corner[1], 60);
    EXPECT_LT(corner[2], 60);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);

    // The window's frames were timed one by one, in order (the run lasts some six seconds).
    std::ifstream timed(frames);
    long number = 0, previous = 0, lines = 0;
    double ms = 0;
    while (timed >> number >> ms) {
        ++lines;
        EXPECT_GT(number, previous);
        EXPECT_GE(ms, 0);
        previous = number;
    }
    EXPECT_GT(lines, 60) << logText;
}

}  // namespace
