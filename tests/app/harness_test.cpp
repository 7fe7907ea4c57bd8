// The desktop harness: options, a scripted headless run and what its dump shows.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/app.h"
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

TEST(HarnessOpen, AScreenOpensByItsModuleNameAndAnUnknownNameOpensNothing) {
    dd::test::TempDir dir;
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.open = "customalert";
    App app(o);
    app.boot();
    app.driver().wait(400);
    EXPECT_NE(app.driver().firstByText("Fresh Batch!"), nullptr);
    EXPECT_TRUE(app.driver().tapText("Close"));
    app.driver().wait(400);
    EXPECT_EQ(app.driver().firstByText("Fresh Batch!"), nullptr);

    Options bad = o;
    bad.documents = dir.path() / "Other";
    bad.open = "nosuchscreen";
    App other(bad);
    other.boot();  // says so on stderr and runs on
    EXPECT_EQ(other.engine().currentScene(), "game");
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
    EXPECT_TRUE(app.runScriptLine("type Sugar Rush Bakery", error)) << error;
    EXPECT_EQ(field->text(), "Sugar Rush Bakery");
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

}  // namespace
