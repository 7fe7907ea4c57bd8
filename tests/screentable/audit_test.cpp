// The layout audit over every screen of the screen table, in each of the states its entry
// lists, and over the popups start-up shows about a damaged save. Each state is also kept as a
// picture under build/screenshots/audit/ for a reviewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/screentable.h"
#include "core/alertbanner.h"
#include "core/confirmgamewipe.h"
#include "core/customalert.h"
#include "core/settings.h"
#include "platform/display.h"
#include "support/layoutaudit.h"
#include "support/testgame.h"

using namespace dd;

namespace {

std::filesystem::path shotDir() {
    return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "audit";
}

// The table is walked in shards so the audit runs on several cores at once: shard k takes every
// entry whose place in the table leaves k over kAuditShards.
constexpr int kAuditShards = 8;

class LayoutAuditShard : public ::testing::TestWithParam<int> {};

TEST_P(LayoutAuditShard, EveryScreenOfTheTableFitsInEachOfItsStates) {
    ASSERT_FALSE(screentable::entries().empty());
    const auto& entries = screentable::entries();
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < entries.size(); i += kAuditShards) {
        const screentable::Entry& e = entries[i];
        for (std::size_t v = 0; v < e.views.size(); ++v) {
            const screentable::View& view = e.views[v];
            std::string label = e.name + (view.arg.empty() ? "" : ":" + view.arg.substr(0, 30)) +
                                (view.state.empty() ? "" : " [" + view.state + "]");
            std::string shot = e.name + (v ? "_" + std::to_string(v) : "") + ".png";
            auto problems = test::auditScreen({.open = [&](Runtime& rt) { return e.open(rt, view.arg); },
                                               .steps = view.steps,
                                               .screenshot = (shotDir() / shot).string()});
            for (const std::string& p : problems) ADD_FAILURE() << label << ": " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutAudit, LayoutAuditShard, ::testing::Range(0, kAuditShards));

// A save file that does not decode, beside a good backup or none: the popup start-up shows.
TEST(LayoutAudit, TheDamagedSavePopupsFitAtHalfASecond) {
    const std::string goodSave = settings::encodeSaveText({{"DummyEntry", "1"}, {"PlayCount", 3}});
    struct Case {
        const char* name;
        bool backup;
    } cases[] = {{"corrupt_save_with_backup", true}, {"corrupt_save_without_backup", false}};
    for (const Case& c : cases) {
        auto problems = test::auditScreen(
            {.prepare =
                 [&](const std::filesystem::path& docs) {
                     std::ofstream(docs / settings::kSaveFileName) << "not a save at all, just words";
                     if (c.backup) std::ofstream(docs / settings::kBackupFileName) << goodSave;
                 },
             .settleMs = 400,
             .screenshot = (shotDir() / (std::string(c.name) + ".png")).string()});
        for (const std::string& p : problems) ADD_FAILURE() << c.name << ": " << p;
    }
}

}  // namespace

namespace {

// Titles and names that callers pass in are one line each: a long one is set smaller.
TEST(TextsFit, LongTitlesFromCallersShrinkToFitTheirBoxes) {
    const std::string longTitle = "The Grandest Bakery Celebration Ever Held";
    struct Case {
        const char* what;
        std::function<void(Runtime&)> open;
        double partSize;
    } cases[] = {
        {"popup title", [&](Runtime& rt) { customalert::show(rt, longTitle, "Short words."); }, 18},
        {"three-tap card title",
         [&](Runtime& rt) { (void)confirmgamewipe::create(rt, {.displayName = longTitle}); }, 26},
        {"banner subtitle", [&](Runtime& rt) { (void)alertbanner::create(rt, "Achievement Unlocked!", longTitle); },
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double size = 0;
        auto problems = test::auditScreen({.open = [&](Runtime& rt) { c.open(rt); return true; },
                                           .steps = [&](pf::Driver& d) {
                                               if (pf::Text* t = d.firstByText(longTitle)) size = t->style().fontSize;
                                           },
                                           .settleMs = 400});
        for (const std::string& p : problems) ADD_FAILURE() << p;
        EXPECT_GT(size, 0);
        EXPECT_LT(size, c.partSize);
    }
    // A title that fits keeps the size it was given.
    test::TestGame game;
    auto& popup = customalert::create(game.rt(), "Are You Sure?", "Short words.");
    EXPECT_EQ(popup.title()->style().fontSize, 18);
}

}  // namespace
