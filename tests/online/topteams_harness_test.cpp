// The desktop build with online play and the sample teams switched on plays Top Teams from a
// script: the list in order, a team's page from its VIEW, a member's card and its Bakery
// Points, all answered by the embedded multiplayer service.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/app.h"
#include "support/testgame.h"

namespace {

using dd::app::App;
using dd::app::Options;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(TopTeamsHarness, AScriptedRunGoesFromTheListToAMembersBakeryPoints) {
    dd::test::TempDir dir;
    Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.settings["multiplayerEnabled"] = "1";
    o.settings["multiplayerSampleTeams"] = "1";
    o.open = "topteams";
    const auto list = dir.path() / "list.json", page = dir.path() / "page.json", card = dir.path() / "card.json";
    const auto script = dir.path() / "visit.txt";
    // The list starts 67 points down and 2 in; a row's VIEW stands 228 right of that and 29
    // below the row's middle. The first member of another team's page is its second row. The
    // card's Bakery Points VIEW is 60 left of the middle and 84 below it.
    std::ofstream(script) << "wait 600\ndump " << list.string() << "\n"
                          << "tap 230 144\nwait 600\ndump " << page.string() << "\n"
                          << "tap 230 227\nwait 400\ntap 100 324\nwait 400\ndump " << card.string() << "\nquit\n";

    App app(o);
    ASSERT_NE(app.multiplayerService(), nullptr);
    app.boot();
    std::string error;
    ASSERT_TRUE(app.runScript(script.string(), error)) << error;

    const std::string shownList = readAll(list);
    const auto midnight = shownList.find("\"Midnight Bakers\""), sprinkle = shownList.find("\"Sprinkle Squad\"");
    ASSERT_NE(midnight, std::string::npos);
    ASSERT_NE(sprinkle, std::string::npos);
    EXPECT_LT(midnight, sprinkle) << "the team with the most collected comes first";
    EXPECT_NE(shownList.find("\"Collected: 151,000,000\""), std::string::npos);

    const std::string shownPage = readAll(page);
    EXPECT_NE(shownPage.find("\"Owl Oven\""), std::string::npos);
    EXPECT_NE(shownPage.find("\"Collected: 32,500,000\""), std::string::npos);
    EXPECT_NE(shownPage.find("\"2/50\""), std::string::npos);

    const std::string shownCard = readAll(card);
    EXPECT_NE(shownCard.find("Owl Oven has 21 Bakery Points!"), std::string::npos);
    EXPECT_NE(shownCard.find("\"[Midnight Bakers]\""), std::string::npos);

    const auto midnightId = app.multiplayerService()->team("Midnight Bakers")->id;
    std::vector<std::string> asked;
    for (const auto& l : app.multiplayerService()->log())
        if (l.method == "GET") asked.push_back(l.path);
    EXPECT_EQ(asked, (std::vector<std::string>{"/Team/TopTeams", "/Team/" + std::to_string(midnightId)}));
}

}  // namespace
