// The built game with online play on and its own multiplayer service: the Settings list's
// Export Save sends the save to "/Backup/Save" and mails the code the service answers; pasting
// that code into Import Save brings the exported save back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app.h"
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
        ASSERT_TRUE(app_->runScriptLine(line, error)) << line << ": " << error;
    }
    pf::DisplayObject* named(const std::string& name) { return app_->driver().firstByName(name); }
    // The button of the Settings list's row, scrolled into the list's middle, tapped.
    void pressRow(const std::string& title) {
        auto* list = dynamic_cast<pf::ScrollView*>(named("settingsList"));
        ASSERT_NE(list, nullptr);
        auto* row = dynamic_cast<pf::Group*>(named(title));
        ASSERT_NE(row, nullptr) << title;
        list->setScrollPosition(0, list->viewHeight() / 2 - row->y);
        run("wait 50");
        pf::DisplayObject* label = nullptr;
        row->forEach([&](pf::DisplayObject& o) {
            if (!label && o.name == "rowButtonLabel") label = &o;
        });
        ASSERT_NE(label, nullptr);
        const pf::Point c = pf::Driver::centre(*label);
        app_->driver().tap(c.x, c.y);
    }
    std::vector<std::string> mailBodies() {
        std::vector<std::string> out;
        for (const pf::ModalRecord& m : app_->services().nativeUi->modalLog())
            if (m.kind == "mail") out.push_back(m.content.value("body", ""));
        return out;
    }
    std::string saveFileText() {
        std::ifstream in(dir_.path() / "Documents" / settings::kSaveFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    test::TempDir dir_;
    std::unique_ptr<app::App> app_;
};

TEST(SettingsBuiltGame, AnExportedSaveComesBackThroughItsMailedCode) {
    OnlineApp g;
    ASSERT_NE(g.app().multiplayerService(), nullptr);
    g.run("wait 1500");
    settings::saveVar(g.rt(), "BakeryName", "Round Trip + Co / =");
    (void)settingsscreen::open(g.rt());
    g.run("wait 300");

    g.pressRow("Export Save");
    g.run("wait 3000");
    auto bodies = g.mailBodies();
    ASSERT_EQ(bodies.size(), 1u);
    const std::string code = bodies[0].substr(bodies[0].rfind("SAVE CODE:\n\n") + 12);
    ASSERT_FALSE(code.empty());
    const std::string exported = g.saveFileText();
    EXPECT_EQ(g.app().multiplayerService()->backup(code), exported) << "the service keeps the exact save";

    g.run("answer 1");  // the mail goes
    EXPECT_FALSE(g.app().services().nativeUi->hasOpenModal());

    // The player changes the bakery, then brings the backup back.
    settings::saveVar(g.rt(), "BakeryName", "Changed Since");
    g.run("wait 200");
    g.rt().services().clipboard->copy(code);
    g.pressRow("Import Save");
    g.run("wait 400");
    g.run("tap-text IMPORT");
    g.run("wait 3500");
    g.run("tap-text Yes");
    g.run("wait 400");
    EXPECT_TRUE(g.rt().globals().importingSave);
    EXPECT_EQ(settings::loadString(g.rt(), "BakeryName", ""), "Round Trip + Co / =");
}

}  // namespace
