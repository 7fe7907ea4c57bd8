// The desktop harness: options, a scripted headless run and what its dump shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "scene/game_state.h"
#include "support/testgame.h"
#include "platform/nativeui/native_ui.h"
#include "platform/nativeui/text_field.h"

namespace {

using dd::app::App;
using dd::app::Options;

std::optional<Options> parse(std::vector<std::string> args, int& code) {
    std::vector<char*> argv;
    static std::string prog = "doughdynasty";
    argv.push_back(prog.data());
    for (auto& a : args) argv.push_back(a.data());
    return dd::app::parseOptions(static_cast<int>(argv.size()), argv.data(), code);
}

// A headless run on a fresh documents folder inside `dir`, opening `open` when given.
Options headlessIn(const dd::test::TempDir& dir, std::string open = {}) {
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.open = std::move(open);
    return o;
}

TEST(HarnessOptions, ParsesEveryOptionAndRefusesBadOnes) {
    int code = -1;
    auto o = parse({"--headless", "--platform", "ios", "--clock", "1798372800", "--seed", "7", "--set",
                    "serverDomain=http://127.0.0.1:9", "--seconds", "2.5", "--window", "320x480"},
                   code);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->platform, "ios");
    EXPECT_EQ(*o->clock, 1798372800);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->settings.at("serverDomain"), "http://127.0.0.1:9");
    EXPECT_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->windowWidth, 320);

    for (auto bad : std::vector<std::vector<std::string>>{
             {"--platform", "windows"}, {"--set", "novalue"}, {"--window", "12x"}, {"--clock", "soon"},
             {"--seconds", "-1"}, {"--bogus"}}) {
        code = 0;
        EXPECT_FALSE(parse(bad, code)) << bad[0];
        EXPECT_NE(code, 0) << bad[0];
    }
}

TEST(HarnessScript, AScriptedHeadlessRunDumpsWhatItDrew) {
    dd::test::TempDir dir;
    auto script = dir.path() / "run.txt";
    auto dumpFile = dir.path() / "screen.json";
    {
        std::ofstream s(script);
        s << "# a comment\n\nwait 500\ntap 160 240\nswipe 10 10 300 400 200\nkey back\nsuspend\nresume\n"
          << "dump " << dumpFile.string() << "\nquit\nwait 100000\n";
    }
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.script = script.string();
    App app(o);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.quitting());
    EXPECT_LT(app.engine().now(), 2000);  // nothing ran after "quit"

    std::ifstream in(dumpFile);
    ASSERT_TRUE(in);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["scene"], "game");
    bool sawBackground = false;
    for (const auto& obj : j["objects"])
        if (obj.value("name", "") == "bgImage") {
            sawBackground = true;
            EXPECT_EQ(obj["bounds"]["xMax"], 345.0);  // 25 past each edge of the field
        }
    EXPECT_TRUE(sawBackground);
}

TEST(HarnessOpen, AScreenOpensByItsModuleName) {
    dd::test::TempDir dir;
    const Options o = headlessIn(dir, "customalert");
    App app(o);
    app.boot();
    app.driver().wait(400);
    EXPECT_TRUE(app.openRefusal().empty());
    EXPECT_NE(app.driver().firstByText("Fresh Batch!"), nullptr);
    EXPECT_TRUE(app.driver().tapText("Close"));
    app.driver().wait(400);
    EXPECT_EQ(app.driver().firstByText("Fresh Batch!"), nullptr);
}

TEST(HarnessOpen, AnUnknownNameOrARefusedArgumentEndsTheRunNamingTheClosestOnes) {
    struct Case {
        const char* open;
        bool started;  // a refused argument is only known once the game has started
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"journalscren", false, {"journalscreen"}},
        {"JournalScreen", false, {"journalscreen"}},
        {"journalscreen:900", true, {"\"900\"", "200", "13"}},
        {"journalscreen:701", true, {"\"701\""}},
        {"findhardcurrencyalert:inf", true, {"\"inf\""}},
        {"tipjarscreen:ful", true, {"full", "nonmember"}},
        {"customalertsettings:x", true, {"takes no argument"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        dd::test::TempDir dir;
        Options o = headlessIn(dir, c.open);
        o.seconds = 100;
        App app(o);
        EXPECT_EQ(app.run(), App::kScreenRefused);
        EXPECT_LT(app.engine().now(), 100) << "no frame ran after the refusal";
        for (const std::string& word : c.named)
            EXPECT_NE(app.openRefusal().find(word), std::string::npos) << app.openRefusal();
        // Refused before the start, nothing was written; refused after it, the game saved as it ends.
        EXPECT_EQ(std::filesystem::exists(o.documents / dd::settings::kSaveFileName), c.started);
    }
}

// Opened at start, before the scene has built its panels: the panel on screen is the one the
// scene keeps (the bottom bar reopens it and every refresh reaches it), and no other is made.
TEST(HarnessOpen, TheBottomBarPanelsOpenedByNameAreTheScenesKeptOnes) {
    using dd::game::Panels;
    const std::pair<const char*, std::optional<dd::game::KeptPanel> Panels::*> cases[] = {
        {"buildingupgradesscreen", &Panels::actualbuildingscreen},
        {"gameupgradesscreen", &Panels::actualupgradescreen},
        {"cookieupgradescreen", &Panels::actualcookiescreen}};
    for (const auto& [name, slot] : cases) {
        SCOPED_TRACE(name);
        dd::test::TempDir dir;
        App app(headlessIn(dir, name));
        app.boot();
        app.driver().wait(600);
        const auto& kept = dd::game::state(app.rt()).display.panels.*slot;
        ASSERT_TRUE(kept.has_value());
        const std::vector<pf::DisplayObject*> shown = app.driver().findByName(name);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], kept->group);
        EXPECT_TRUE(kept->group->effectivelyVisible());
        EXPECT_EQ(kept->group->alpha, 1);
    }
}

// A finger down on a bottom-bar button has the pictures of the panel it opens read while the
// finger is down, so the panel's first frame does not wait for them.
TEST(HarnessOpen, AFingerDownOnAPanelButtonHasThePanelsPicturesReadAhead) {
    using dd::game::Panels;
    struct Case {
        const char* what;
        double x, y;
        std::optional<dd::game::KeptPanel> Panels::*slot;
    } cases[] = {{"Cookies", 78, 452, &Panels::actualcookiescreen},
                 {"Structures", 242, 452, &Panels::actualbuildingscreen},
                 {"Game upgrades", 292, 452, &Panels::actualupgradescreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dd::test::TempDir dir;
        App app(headlessIn(dir));
        app.boot();
        app.driver().wait(3000);
        const auto& kept = dd::game::state(app.rt()).display.panels.*c.slot;
        ASSERT_TRUE(kept.has_value());
        EXPECT_TRUE(app.engine().takeExpectedShown().empty());
        app.engine().touch(pf::Phase::Began, c.x, c.y);
        EXPECT_EQ(app.engine().takeExpectedShown(), std::vector<pf::ObjectId>{kept->group->id()});
        EXPECT_EQ(kept->group->alpha, 0) << "the panel itself waits for the finger to lift";
    }
}

// A second launch with news waiting and an hour's baking to offer: opened on a screen by name,
// the run shows that screen alone; both popups come at the next start.
TEST(HarnessOpen, StartUpPopupsWaitForTheNextStartSoTheOpenedScreenIsOnTop) {
    dd::test::TempDir dir;
    const double shutdown = 1798372800;
    Options o = headlessIn(dir);
    o.seed = 3;
    o.seconds = 3;
    std::filesystem::create_directories(o.documents);
    std::ofstream(o.documents / dd::settings::kSaveFileName)
        << dd::settings::encodeSaveText({{"DummyEntry", "1"}, {"PlayCount", 1}, {"Owneds1", 20},
                                        {"ShutdownTime", shutdown}, {"LatestPlayTime", shutdown}});
    auto texts = [](App& app) {
        std::vector<std::string> out;
        app.engine().stage().forEach([&](pf::DisplayObject& d) {
            if (d.kind() == pf::Kind::Text && d.effectivelyVisible()) out.push_back(static_cast<pf::Text&>(d).text());
        });
        return out;
    };
    auto shows = [&](App& app, const std::string& text) {
        const auto all = texts(app);
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    {
        Options opened = o;
        opened.clock = shutdown + 3600;
        opened.open = "medalsscreen";
        App app(opened);
        EXPECT_EQ(app.run(), 0);
        EXPECT_TRUE(shows(app, "Medals"));
        EXPECT_FALSE(shows(app, "Sprinkle Week!"));
        EXPECT_FALSE(app.rt().globals().showingOfflineOvensScreen);
    }
    const auto savedText = pf::Files(o.documents, dir.path() / "tmp").readWhole(o.documents / dd::settings::kSaveFileName);
    ASSERT_TRUE(savedText);
    const dd::settings::Value saved = dd::settings::decodeSaveText(*savedText);
    EXPECT_GT(saved.value("PendingOvenCookies", 0.0), 0) << "the hour's baking waits in the save";

    Options next = o;
    next.clock = shutdown + 3700;
    App app(next);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(shows(app, "Sprinkle Week!"));
    EXPECT_TRUE(app.rt().globals().showingOfflineOvensScreen);
}

// The bakery-name dialog opened by name is the hub's: the hub hears it close, so the new name
// reaches its label and the secret name finds its secret.
TEST(HarnessOpen, TheBakeryNameDialogByNameConfirmsThroughTheHub) {
    dd::test::TempDir dir;
    const Options o = headlessIn(dir, "changebakeryname:Tap here to name");
    App app(o);
    app.boot();
    app.driver().wait(600);
    pf::DisplayObject* yes = app.driver().firstByName("yes");
    ASSERT_NE(yes, nullptr);
    const pf::Point at = pf::Driver::centre(*yes);
    app.driver().tap(at.x, at.y);
    app.driver().wait(600);
    EXPECT_EQ(dd::settings::loadString(app.rt(), "BakeryName", ""), "Tap here to name");
    EXPECT_EQ(dd::settings::loadNumber(app.rt(), "SecretFound5", 0), 1);
    auto* label = dynamic_cast<pf::Text*>(app.driver().firstByName("bakeryLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Tap here to name");
}

TEST(HarnessScript, AnswerAndTypeDriveTheNativeDialogs) {
    dd::test::TempDir dir;
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    App app(o);
    app.boot();
    pf::NativeUi& ui = *app.services().nativeUi;
    std::vector<int> answers;
    ui.showAlert({.title = "Rename?", .buttons = {"Yes", "No"}, .onComplete = [&](int n) { answers.push_back(n); }});
    pf::TextField* field = ui.newTextField(nullptr, {.x = 160, .y = 100});
    ASSERT_NE(field, nullptr);
    std::string error;
    EXPECT_TRUE(app.runScriptLine("answer 2", error)) << error;
    EXPECT_EQ(answers, (std::vector<int>{2}));
    EXPECT_FALSE(app.runScriptLine("answer 1", error));  // nothing open any more
    // The text after the one blank that follows the command, blanks and all.
    EXPECT_TRUE(app.runScriptLine("type  Sugar  Rush Bakery ", error)) << error;
    EXPECT_EQ(field->text(), " Sugar  Rush Bakery ");
}

TEST(HarnessScript, ABadLineStopsTheScriptWithItsLineNumber) {
    dd::test::TempDir dir;
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    App app(o);
    app.boot();
    std::string error;
    for (std::string bad : {"tap 10", "wait soon", "fly 1 2", "tap-text No Such Text", "answer 1"}) {
        error.clear();
        EXPECT_FALSE(app.runScriptLine(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Numbers that are not finite, or outside what the command can do, are refused before
    // anything happens: the clock stays, no frame runs.
    const double clockBefore = app.services().clock->epochMs(), timeBefore = app.engine().now();
    for (std::string bad : {"clock nan", "clock inf", "clock 1e300", "wait 1e300", "wait -1", "wait nan", "tap 10 1e9",
                            "tap -500 20", "swipe 0 0 10 10 -5", "swipe 0 0 10 10 1e12", "answer 1.5", "answer 0",
                            "answer nan"}) {
        error.clear();
        EXPECT_FALSE(app.runScriptLine(bad, error)) << bad;
        EXPECT_NE(error.find(bad.substr(0, bad.find(' '))), std::string::npos) << error;
    }
    EXPECT_EQ(app.services().clock->epochMs(), clockBefore);
    EXPECT_EQ(app.engine().now(), timeBefore);
    for (std::string good : {"wait 0", "clock -7200", "tap 0 0", "tap 320 480", "swipe 10 10 300 400 0"})
        EXPECT_TRUE(app.runScriptLine(good, error)) << good << ": " << error;
    auto script = dir.path() / "bad.txt";
    std::ofstream(script) << "wait 10\nwait 10\nexplode\n";
    EXPECT_FALSE(app.runScript(script.string(), error));
    EXPECT_NE(error.find(":3:"), std::string::npos) << error;
}

// Every frame of the run is one line, its number and the wall milliseconds it took, in order;
// a path that cannot be written fails the run and plays it all the same.
TEST(HarnessFrameTimes, EachFrameOfTheRunIsOneLineOfItsNumberAndMilliseconds) {
    dd::test::TempDir dir;
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.seconds = 0.5;
    o.frameTimes = (dir.path() / "frames.txt").string();
    App app(o);
    EXPECT_EQ(app.run(), 0);
    std::ifstream in(o.frameTimes);
    long number = 0, previous = 0, lines = 0;
    double ms = -1;
    while (in >> number >> ms) {
        ++lines;
        if (previous) {
            EXPECT_EQ(number, previous + 1);
        }
        EXPECT_GE(ms, 0);
        previous = number;
    }
    EXPECT_TRUE(in.eof());  // nothing on a line but the two figures
    EXPECT_EQ(lines, 30);    // half a second of frames
    EXPECT_EQ(previous, app.engine().frameCount());

    Options unwritable = o;
    unwritable.documents = dir.path() / "Other";
    unwritable.frameTimes = (dir.path() / "no such folder" / "frames.txt").string();
    App other(unwritable);
    EXPECT_EQ(other.run(), 2);
    EXPECT_GE(other.engine().now(), 500);
}

// Bytes that are not UTF-8 (typed, pasted, or an --open argument) are written replaced: the
// dump is whole JSON, and the run ends as it should, with the exit event and the save.
TEST(HarnessDump, TextsThatAreNotUtf8AreWrittenReplacedAndTheRunEndsWithItsSave) {
    dd::test::TempDir dir;
    const std::string bad = "Bad \xff\xfe bytes \xc3", replaced = "Bad \xEF\xBF\xBD\xEF\xBF\xBD bytes \xEF\xBF\xBD";
    auto script = dir.path() / "run.txt";
    auto midway = dir.path() / "midway.json", atEnd = dir.path() / "end.json";
    std::ofstream(script) << "wait 400\nclipboard " << bad << "\ndump " << midway.string() << "\n";
    Options o = headlessIn(dir, "customalert:" + bad);
    o.clock = 1798372800;
    o.script = script.string();
    o.dump = atEnd.string();
    {
        App app(o);
        EXPECT_EQ(app.run(), 0);
    }
    for (const auto& file : {midway, atEnd}) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file);
        ASSERT_TRUE(in);
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        bool shown = false;
        for (const auto& obj : j["objects"])
            shown = shown || obj.value("text", "") == replaced;
        EXPECT_TRUE(shown);
    }
    pf::Files files(o.documents, dir.path() / "tmp");
    auto text = files.readWhole(o.documents / dd::settings::kSaveFileName);
    ASSERT_TRUE(text);
    EXPECT_TRUE(dd::settings::decodeSaveText(*text).contains("ShutdownTime"));
    // What the stand-ins took is kept beside the save, the pasted text among it.
    auto records = files.readWhole(o.documents / App::kStandInsFile);
    ASSERT_TRUE(records);
    const nlohmann::json standIns = nlohmann::json::parse(*records, nullptr, false);
    ASSERT_TRUE(standIns.is_object());
    EXPECT_EQ(standIns["clipboard"]["copies"], nlohmann::json::array({replaced}));
}

// The same script with the same seed, headless, against the game's own content server, played
// twice: the save is the same byte for byte and so is the dump.
TEST(HarnessRun, TheSameScriptAndSeedPlayTheSameGame) {
    dd::test::TempDir dir;
    auto script = dir.path() / "play.txt";
    std::ofstream(script) << "wait 3000\n"
                          << "swipe 20 120 300 120 400\nswipe 300 200 20 200 400\nswipe 20 300 300 300 400\n"
                          << "open-url doughdynasty://WELCOME\nwait 2000\ntap 160 240\nwait 500\n"
                          << "tap 297 457\nwait 600\nkey back\nwait 600\n"
                          << "suspend\nclock 3600\nresume\nwait 1500\n";
    auto play = [&](const std::string& run) {
        Options o;
        o.headless = true;
        o.documents = dir.path() / run;
        o.clock = 1798372800;
        o.seed = 11;
        o.script = script.string();
        o.seconds = 2;
        o.dump = (dir.path() / (run + ".json")).string();
        {
            App app(o);
            EXPECT_NE(app.contentServer(), nullptr);
            EXPECT_EQ(app.run(), 0);
        }
        pf::Files files(o.documents, dir.path() / "tmp");
        return std::pair{files.readWhole(o.documents / dd::settings::kSaveFileName).value_or("(none)"),
                         files.readWhole(o.dump).value_or("(none)")};
    };
    const auto [save1, dump1] = play("first");
    const auto [save2, dump2] = play("second");
    EXPECT_NE(save1, "(none)");
    EXPECT_EQ(save1, save2);
    EXPECT_EQ(dump1, dump2);
}

}  // namespace
