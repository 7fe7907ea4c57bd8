// The screen table: names, arguments, refusals, and the README that lists every name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/app.h"
#include "app/screentable.h"
#include "platform/display.h"
#include "support/testgame.h"

using namespace dd;

namespace {

TEST(ScreenTable, NamesAreUniqueAndTheReadmeListsEachOne) {
    std::ifstream in(std::string(DD_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::stringstream readme;
    readme << in.rdbuf();
    std::set<std::string> seen;
    for (const std::string& name : screentable::names()) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is in the table twice";
        // Only the opening backtick is part of the search, so a README entry that goes on after
        // the name, say with a colon and an argument, still counts.
        EXPECT_NE(readme.str().find("`" + name), std::string::npos) << name << " is not listed in the README";
        // The layout audit loops over an entry's views, so an entry with none would pass it
        // without ever being opened.
        EXPECT_FALSE(screentable::find(name)->views.empty()) << name;
    }
}

TEST(ScreenTable, OpensByNameWithAnArgumentAndRefusesWhatItDoesNotKnow) {
    // The split is at the first colon only: the name ends there, and the argument keeps its own
    // colons and space.
    EXPECT_EQ(screentable::parse("customalert:Time: 12:30").name, "customalert");
    EXPECT_EQ(screentable::parse("customalert:Time: 12:30").arg, "Time: 12:30");
    EXPECT_EQ(screentable::parse("importsavescreen").arg, "");

    // Declared before the game and so destroyed after it: the documents folder's owner outlives
    // the App using it.
    test::TempDir dir;
    app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    app::App game(o);
    game.boot();
    // Counted after boot, so what start-up itself put on the stage is not taken for an opened
    // screen.
    const int onStage = game.engine().stage().numChildren();
    for (const char* refused : {"nosuchscreen", "importsavescreen:extra", "alertbanner:nosuchachievement",
                                "customalertimage:NoSuchItem", ""}) {
        EXPECT_FALSE(screentable::open(game.rt(), refused)) << refused;
        EXPECT_EQ(game.engine().stage().numChildren(), onStage) << refused;
    }
    ASSERT_TRUE(screentable::open(game.rt(), "customalert:Time: 12:30"));
    game.driver().wait(400);
    EXPECT_NE(game.driver().firstByText("Time: 12:30"), nullptr);
}

}  // namespace
