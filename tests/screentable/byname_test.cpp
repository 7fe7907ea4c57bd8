// Screens open each other by module name through the game's half of the table: the names the
// game's code writes are names the table holds, the harness's half lists each of them, and an
// opening a screen does not take opens nothing at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/screentable.h"
#include "core/openscreen.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "screentable.h"
#include "support/testgame.h"

using namespace dd;

namespace {

// Every module name the game's sources hand to screens::open and screens::opens.
std::set<std::string> namesOpenedInTheSources() {
    const std::regex call(R"re(screens::opens?\(\s*[^,()]+,\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(DD_SOURCE_DIR) + "/src")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (auto m = std::sregex_iterator(s.begin(), s.end(), call); m != std::sregex_iterator(); ++m)
            names.insert((*m)[1]);
    }
    return names;
}

// A misspelt name would open nothing: a back button would leave the player where they are.
TEST(ScreensByName, EveryNameTheGameOpensIsOneTheTableHolds) {
    const std::set<std::string> names = namesOpenedInTheSources();
    ASSERT_GT(names.size(), 40u) << "the sources were read";
    for (const std::string& name : names) EXPECT_NE(screentable::findOpener(name), nullptr) << name;
}

// The harness's half lists each of them, so --open, the README and the layout audit reach every
// screen the game can open by name.
TEST(ScreensByName, TheHarnessListsEveryScreenOfTheGamesTable) {
    std::set<std::string> seen;
    for (const screentable::Opener& o : screentable::openers()) {
        EXPECT_TRUE(seen.insert(o.name).second) << o.name << " is in the game's table twice";
        EXPECT_NE(screentable::find(o.name), nullptr) << o.name;
    }
}

TEST(ScreensByName, AnOpeningAScreenDoesNotTakeOpensNothing) {
    struct Case {
        const char* name;
        screens::Opening how;
    } cases[] = {
        {"nosuchscreen", {}},
        {"importsavescreen", {.side = screens::Side::Left}},      // a popup has no side
        {"importsavescreen", {.arg = "extra"}},
        {"extrasscreen", {.side = screens::Side::None}},
        {"extrasscreen", {.arg = "rated"}},                       // a sample of the harness's
        {"royalgiftactual", {}},                                  // it needs the gift's record
        {"buycookieset", {.arg = "NoSuchSet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame game;
        const int onStage = game.engine().stage().numChildren();
        EXPECT_FALSE(screens::open(game.rt(), c.name, c.how));
        EXPECT_EQ(game.engine().stage().numChildren(), onStage);
    }
    test::TestGame game;
    EXPECT_FALSE(screens::opens(game.rt(), "royalgiftactual")) << "not from its name alone";
    EXPECT_TRUE(screens::opens(game.rt(), "extrasscreen"));
}

}  // namespace
