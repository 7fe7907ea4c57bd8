// The built game with online play on and its own multiplayer service: the Settings list's
// Export Save sends the save to "/Backup/Save" and mails the code the service answers; pasting
// that code into Import Save brings the exported save back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/loopbackserver.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "menus/settingsscreen.h"
#include "platform/display.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/device.h"
#include "platform/widgets/scroll_view.h"
#include "support/testgame.h"

using namespace dd;

namespace {

// Boots the whole app without a window on a temporary documents folder and plays it through script
// lines and taps. The constructor leaves it booted and the destructor quits it before the members
// are destroyed.
class OnlineApp {
public:
    OnlineApp() {
        app::Options o;
        o.headless = true;
        o.documents = dir_.path() / "Documents";
        o.clock = 1798372800;
        o.settings["multiplayerEnabled"] = "1";
        app_ = std::make_unique<app::App>(o);
        app_->boot();
    }
    ~OnlineApp() { app_->quit(); }

    app::App& app() { return *app_; }
    Runtime& rt() { return app_->rt(); }
    void run(const std::string& line) {
        std::string error;
        // A failed ASSERT leaves only this function; the calling test goes on after it.
        ASSERT_TRUE(app_->runScriptLine(line, error)) << line << ": " << error;
    }
    pf::DisplayObject* named(const std::string& name) { return app_->driver().firstByName(name); }
    // The button of the Settings list's row, scrolled into the list's middle, tapped.
    void pressRow(const std::string& title) {
        auto* list = dynamic_cast<pf::ScrollView*>(named("settingsList"));
        ASSERT_NE(list, nullptr);
        auto* row = dynamic_cast<pf::Group*>(named(title));
        ASSERT_NE(row, nullptr) << title;
        // Puts the row's centre in the middle of the window: with a view 400 high, a row at y 600
        // needs 200 - 600 = -400. For rows near an end the list clamps the position, so the tap
        // point is read from the label afterwards and not assumed.
        list->setScrollPosition(0, list->viewHeight() / 2 - row->y);
        run("wait 50");
        pf::DisplayObject* label = nullptr;
        row->forEach([&](pf::DisplayObject& o) {
            // The first label met is kept and later ones are passed over.
            if (!label && o.name == "rowButtonLabel") label = &o;
        });
        ASSERT_NE(label, nullptr);
        const pf::Point c = pf::Driver::centre(*label);
        app_->driver().tap(c.x, c.y);
    }
    // Bodies of the mails opened during the whole run, oldest first; a mail without a body gives
    // an empty string.
    std::vector<std::string> mailBodies() {
        std::vector<std::string> out;
        for (const pf::ModalRecord& m : app_->services().nativeUi->modalLog())
            if (m.kind == "mail") out.push_back(m.content.value("body", ""));
        return out;
    }
    // Export Save from the Settings list; the code mailed, or nothing when no mail came.
    std::optional<std::string> exportSave() {
        pressRow("Export Save");
        run("wait 3000");
        auto bodies = mailBodies();
        // The log is never cleared here, so an empty result means a failed export only as long as
        // no mail went out earlier in the run.
        if (bodies.empty()) return std::nullopt;
        // The marker is ten characters and two line breaks, hence 12; what follows it to the end
        // of the mail is the code.
        const std::string code = bodies.back().substr(bodies.back().rfind("SAVE CODE:\n\n") + 12);
        run("answer 1");  // the mail goes
        return code;
    }
    // Import Save from the Settings list with the code pasted, answered Yes.
    void importSave(const std::string& code) {
        // The code has to be on the clipboard before the popup's IMPORT is tapped.
        rt().services().clipboard->copy(code);
        pressRow("Import Save");
        run("wait 400");
        run("tap-text IMPORT");
        run("wait 3500");
        run("tap-text Yes");
        run("wait 400");
    }
    std::string lastAlertTitle() {
        const auto& shown = rt().get<customalert::Log>().shown;
        return shown.empty() ? "" : shown.back().title;
    }
    std::string saveFileText() {
        // Read as binary so the text can be compared byte for byte with what the service holds.
        std::ifstream in(dir_.path() / "Documents" / settings::kSaveFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    // Declared before the app, so it is destroyed after it and the folder outlives everything that
    // writes there.
    test::TempDir dir_;
    std::unique_ptr<app::App> app_;
};

TEST(SettingsBuiltGame, AnExportedSaveComesBackThroughItsMailedCode) {
    OnlineApp g;
    ASSERT_NE(g.app().multiplayerService(), nullptr);
    g.run("wait 1500");
    // The name carries +, / and =, signs that a careless pass through form text could change.
    settings::saveVar(g.rt(), "BakeryName", "Round Trip + Co / =");
    (void)settingsscreen::open(g.rt());
    g.run("wait 300");

    const std::optional<std::string> code = g.exportSave();
    ASSERT_EQ(g.mailBodies().size(), 1u);
    ASSERT_TRUE(code && !code->empty());
    // Read before the name is changed below, since the file has to be compared in the state that
    // was exported.
    const std::string exported = g.saveFileText();
    EXPECT_EQ(g.app().multiplayerService()->backup(*code), exported) << "the service keeps the exact save";
    EXPECT_FALSE(g.app().services().nativeUi->hasOpenModal()) << "the mail went";

    // The player changes the bakery, then brings the backup back.
    settings::saveVar(g.rt(), "BakeryName", "Changed Since");
    g.run("wait 200");
    g.importSave(*code);
    EXPECT_TRUE(g.rt().globals().importingSave);
    EXPECT_EQ(settings::loadString(g.rt(), "BakeryName", ""), "Round Trip + Co / =");
}

}  // namespace

namespace {

// Save keys of `bytes` of text in all, in pieces as a long-played save holds them.
void fillSave(Runtime& rt, size_t bytes) {
    // The count of keys is rounded up: 300000 bytes make 30 keys, Filler0 to Filler29. The letter
    // goes round after 26, so Filler7 holds 'h' and Filler29 holds 'd' (29 % 26 = 3).
    const size_t piece = 10000;
    for (size_t i = 0; i * piece < bytes; ++i)
        settings::saveVar(rt, "Filler" + std::to_string(i), std::string(piece, static_cast<char>('a' + i % 26)));
}

TEST(SettingsBuiltGame, ASaveOf300KBGoesOutThroughTheServiceAndComesBackWhole) {
    OnlineApp g;
    ASSERT_NE(g.app().multiplayerService(), nullptr);
    g.run("wait 1500");
    fillSave(g.rt(), 300000);
    settings::saveVar(g.rt(), "BakeryName", "Big Bakery");
    (void)settingsscreen::open(g.rt());
    g.run("wait 300");

    const std::optional<std::string> code = g.exportSave();
    ASSERT_TRUE(code) << "no code mailed; the last alert: " << g.lastAlertTitle();
    const std::string exported = g.saveFileText();
    // The filler values alone make 300000 characters, and the keys and the other saved values come
    // on top.
    EXPECT_GT(exported.size(), 300000u);
    EXPECT_EQ(g.app().multiplayerService()->backup(*code), exported) << "the service keeps the exact save";

    settings::saveVar(g.rt(), "BakeryName", "Changed Since");
    // One long piece is cut to three letters, so the import has to bring back a large value as
    // well as the short name.
    settings::saveVar(g.rt(), "Filler7", "cut");
    g.run("wait 200");
    g.importSave(*code);
    EXPECT_TRUE(g.rt().globals().importingSave);
    EXPECT_EQ(settings::loadString(g.rt(), "BakeryName", ""), "Big Bakery");
    EXPECT_EQ(settings::loadString(g.rt(), "Filler7", ""), std::string(10000, 'h'));
    EXPECT_EQ(settings::loadString(g.rt(), "Filler29", ""), std::string(10000, 'd'));
}

TEST(SettingsBuiltGame, ASaveOverTheServicesLimitGivesCantBackupAndKeepsTheSave) {
    OnlineApp g;
    g.run("wait 1500");
    // Filler as large as the whole permitted body; the rest of the save then takes the request
    // over the limit.
    fillSave(g.rt(), app::loopback::kMaxBodyBytes);
    (void)settingsscreen::open(g.rt());
    g.run("wait 300");
    EXPECT_EQ(g.exportSave(), std::nullopt);
    EXPECT_EQ(g.lastAlertTitle(), "Can't Backup");
    // The refused export must leave the values in the game and the file on disk as they were
    // saved, so both are checked.
    EXPECT_EQ(settings::loadString(g.rt(), "Filler0", ""), std::string(10000, 'a'));
    EXPECT_GT(g.saveFileText().size(), app::loopback::kMaxBodyBytes) << "the save itself was written whole";
}

}  // namespace
