// Every form of the structure tab bar in a player's game past the first starts (NEW badges on),
// locked and unlocked, through the layout audit; the pictures land in build/screenshots/tiered/
// for a reviewer. (The screen table's audit looks at the same forms in a first game.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings.h"
#include "support/layoutaudit.h"
#include "tiered/structuretabbar.h"
#include "tiered/tabbarsample.h"

namespace {

using namespace dd;

std::filesystem::path shotDir() {
    return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "tiered";
}

TEST(TabBarScreenshots, EveryFormFitsLockedAndUnlocked) {
    struct State {
        const char* name;
        settings::Value save;
    } states[] = {
        {"locked", {{"DummyEntry", "1"}, {"PlayCount", 5}}},
        // Two billion Cookie Presses bake two billion a second: every threshold is met.
        {"unlocked", {{"DummyEntry", "1"}, {"PlayCount", 5}, {"OwnedCookiePress", 2e9}}},
    };
    for (const State& state : states) {
        for (const structuretabbar::BarForm& form : structuretabbar::barForms()) {
            const std::string label = std::string(form.carrier) + " " + state.name;
            auto problems = test::auditScreen(
                {.open = [&](Runtime& rt) { return tabbarsample::open(rt, form.carrier).has_value(); },
                 .prepare =
                     [&](const std::filesystem::path& docs) {
                         std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(state.save);
                     },
                 .screenshot = (shotDir() / (std::string(form.carrier) + "_" + state.name + ".png")).string()});
            for (const std::string& p : problems) ADD_FAILURE() << label << ": " << p;
        }
    }
}

}  // namespace
