/*
 * Checks the bakery catalogue: its rotation and limited-time records, the progress read from the
 * save, the boosts and the on-sale flags that come from a downloaded file. The catalogue is built
 * once per game, so saved dates have to be written before the first lookup. Rotation indices run
 * from 1 to 12, and lookups hand out pointers into the live table, which lets a test change a
 * record and see the effect. The download tests leave a request on a fake transport and answer it
 * by hand, so the reply arrives when the test chooses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/bakerylist.h"
#include "catalogue/fixture.h"
#include "core/globals.h"
#include "core/settings.h"

namespace {

using dd::test::FakeNetGame;
using dd::test::TestGame;
namespace bakeryList = dd::bakeryList;
namespace settings = dd::settings;

TEST(BakeryList, RotationRecordsAsPrinted) {
    TestGame g;
    struct Row {
        const char* name;
        const char* displayName;
        double cost, customers, boost;
        const char* displayValue;
    };
    // In rotation order: a row's place in this list, counted from 1, is its rotation index.
    const std::vector<Row> rows = {
        {"Normal", "Classic", 0, 0, 1, "10"},
        {"Pirate", "Pirate", 1e12, 1000, 5, "50"},
        {"Egypt", "Ancient Egypt", 1e18, 5000, 25, "250"},
        {"IceAge", "Ice Age", 1.0000000001e24, 20000, 150, "1500"},
        {"Superhero", "Hero", 1.0000000001e27, 80000, 800, "8000"},
        {"Future", "Future", 1e30, 200000, 5000, "50000"},
        {"Jurassic", "Jurassic", 1.00000001e33, 500000, 25000, "250000"},
        {"Western", "Wild West", 1e36, 1000000, 100000, "1000000"},
        {"Tropical", "Tropical", 1.0000000000001e39, 2000000, 500000, "5000000"},
        {"Medieval", "Medieval", 1e42, 5000000, 3000000, "30000000"},
        {"Magic", "Magic", 1.001e51, 10000000, 16000000, "160000000"},
        {"Abandoned", "Abandoned", 1.001e63, 25000000, 80000000, "800000000"},
    };
    // Stops the test if the sizes differ, since the loop below indexes rotationCycle by the row
    // number.
    ASSERT_EQ(bakeryList::rotationCycle(g.rt()).size(), 12u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // rotationCycle counts from 0, while rotationCycleOpposite and rotationBakery count from
        // 1.
        EXPECT_EQ(bakeryList::rotationCycle(g.rt())[i], rows[i].name);
        EXPECT_EQ(bakeryList::rotationCycleOpposite(g.rt(), rows[i].name), int(i) + 1);
        const bakeryList::BakeryRecord* r = bakeryList::rotationBakery(g.rt(), int(i) + 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, rows[i].name);
        EXPECT_EQ(r->displayName, rows[i].displayName);
        EXPECT_EQ(r->cost, rows[i].cost);  // exact: 1.0000000001e24 is not 1e24
        EXPECT_EQ(r->customersNeeded, rows[i].customers);
        EXPECT_EQ(r->totalBoost, rows[i].boost);
        EXPECT_EQ(r->displayValue, rows[i].displayValue);
        // The value the upgrade popup shows reads ten times the boost.
        EXPECT_EQ(std::stod(*r->displayValue), 10 * *r->totalBoost);
        EXPECT_EQ(r->buyType, "normal");
        EXPECT_FALSE(r->limitedTime);
        EXPECT_FALSE(r->isHidden);
        // True for Abandoned alone, the last bakery of the rotation.
        EXPECT_EQ(r->isNew, r->name == "Abandoned");
        EXPECT_EQ(r->levelUpSpeed, 1.2);
        EXPECT_EQ(r->levelStartAmount, 100);
        EXPECT_FALSE(r->onSale);
    }
    // The gap is one part in 1e10, far wider than a double's rounding of about one part in 1e16,
    // so the two costs stay distinct values.
    EXPECT_NE(bakeryList::find(g.rt(), "IceAge")->cost, 1e24);
    EXPECT_EQ(bakeryList::find(g.rt(), "Jurassic")->imgW, 156);
    EXPECT_EQ(bakeryList::find(g.rt(), "Jurassic")->imgH, 137);
    EXPECT_EQ(bakeryList::find(g.rt(), "Pirate")->yOffset, -10);
    // An offset that isn't given stays empty instead of reading as 0.
    EXPECT_FALSE(bakeryList::find(g.rt(), "Egypt")->yOffset.has_value());
    EXPECT_EQ(bakeryList::find(g.rt(), "Normal")->displayInfo,
              "Where it all started. The timeless look inspired by the orignal bakery from 1933.");
    EXPECT_EQ(bakeryList::find(g.rt(), "Pirate")->displayInfo,
              "Created by pirates lost out at sea. It's filled with loot everywhere you look.");
    EXPECT_FALSE(bakeryList::find(g.rt(), "Egypt")->displayInfo.has_value());
    // Indices just outside 1 to 12 give null rather than wrapping; wrapping is stepRotation's
    // work.
    EXPECT_EQ(bakeryList::rotationBakery(g.rt(), 0), nullptr);
    EXPECT_EQ(bakeryList::rotationBakery(g.rt(), 13), nullptr);
}

TEST(BakeryList, LimitedTimeBakeriesAreOutsideTheRotation) {
    TestGame g;
    // Twelve bakeries in the rotation and nine limited-time ones.
    EXPECT_EQ(bakeryList::bakeryTable(g.rt()).size(), 21u);
    struct Row {
        const char* name;
        const char* displayName;
        double size;
    };
    for (const Row& row : std::vector<Row>{{"StPatrick", "St. Patrick", 170}, {"CanadaDay", "Canada", 148},
                                           {"USDay", "4th of July", 148},     {"Halloween", "Haunted", 159},
                                           {"Thanksgiving", "Thanksgiving", 156}, {"Christmas", "Christmas", 156},
                                           {"NewYears", "New Years 2016", 156}, {"Spring", "Spring", 148},
                                           {"Summer", "Summer", 156}}) {
        SCOPED_TRACE(row.name);
        const bakeryList::BakeryRecord* r = bakeryList::find(g.rt(), row.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->displayName, row.displayName);
        EXPECT_EQ(r->imgW, row.size);
        EXPECT_EQ(r->buyType, "rainbow");
        EXPECT_EQ(r->cost, 200000);
        EXPECT_TRUE(r->limitedTime);
        // totalBoost and displayValue are optional, so this tests for absence: a boost stored as 0
        // would still fail.
        EXPECT_FALSE(r->totalBoost || r->customersNeeded || r->displayValue);
        // 0 means not in the rotation; it can't clash with an index because those start at 1.
        EXPECT_EQ(bakeryList::rotationCycleOpposite(g.rt(), row.name), 0);
    }
    EXPECT_EQ(bakeryList::find(g.rt(), "NotABakery"), nullptr);
}

TEST(BakeryList, SavedProgressIsReadWhenTheCatalogueIsBuilt) {
    TestGame g;
    // These saves come before the first lookup. Once the catalogue is built they would be missed,
    // as Egypt's date shows below.
    settings::saveVar(g.rt(), "BakeryPirateDate", "March 05, 2026");
    settings::saveVar(g.rt(), "BakeryCollectPirate", 2080);
    settings::saveVar(g.rt(), "BakeryCollectStPatrick", "lots");  // wrong type: absent
    EXPECT_EQ(bakeryList::find(g.rt(), "Pirate")->boughtDate, "March 05, 2026");
    EXPECT_EQ(bakeryList::find(g.rt(), "Pirate")->manualFinger, 2080);
    EXPECT_EQ(bakeryList::find(g.rt(), "Normal")->boughtDate, "N/A");
    EXPECT_EQ(bakeryList::find(g.rt(), "StPatrick")->manualFinger, 0);
    // Built once: later saves are the writer's business, not a reload.
    settings::saveVar(g.rt(), "BakeryEgyptDate", "April 01, 2026");
    EXPECT_EQ(bakeryList::find(g.rt(), "Egypt")->boughtDate, "N/A");
}

TEST(BakeryList, BoughtCountCountsSavedDatesOfRotationBakeriesOnly) {
    TestGame g;
    EXPECT_EQ(bakeryList::getTotalBakeriesBought(g.rt()).bought, 0);  // even Classic, cost 0
    EXPECT_EQ(bakeryList::getTotalBakeriesBought(g.rt()).total, 12);
    // A second game, so the dates are saved before its catalogue is first asked for. Normal and
    // Western count; Magic's N/A means not bought, and Christmas is outside the rotation.
    TestGame h;
    settings::saveVar(h.rt(), "BakeryNormalDate", "January 01, 2026");
    settings::saveVar(h.rt(), "BakeryWesternDate", "June 10, 2026");
    settings::saveVar(h.rt(), "BakeryMagicDate", "N/A");
    settings::saveVar(h.rt(), "BakeryChristmasDate", "December 24, 2026");
    EXPECT_EQ(bakeryList::getTotalBakeriesBought(h.rt()).bought, 2);
}

TEST(BakeryList, MilestoneBoostByLevel) {
    struct Row {
        int level;
        double rotation, limited;
    };
    // Reaching 10, 25, 50, 75 and 100 adds 0.1, 0.2, 0.4, 0.8 and 1.6, doubling from step to step,
    // so level 100 gives 1 + 3.1 = 4.1. A limited-time bakery gets twice those gains: 1 + 6.2 =
    // 7.2. Level 400 gives no more than level 100.
    for (const Row& row : std::vector<Row>{{1, 1, 1},      {9, 1, 1},       {10, 1.1, 1.2}, {24, 1.1, 1.2},
                                           {25, 1.3, 1.6}, {49, 1.3, 1.6},  {50, 1.7, 2.4}, {74, 1.7, 2.4},
                                           {75, 2.5, 4.0}, {99, 2.5, 4.0},  {100, 4.1, 7.2}, {400, 4.1, 7.2}}) {
        SCOPED_TRACE(row.level);
        // Near instead of equal, because fractions such as 0.1 have no exact double.
        EXPECT_NEAR(bakeryList::milestoneBoost(row.level, false), row.rotation, 1e-12);
        EXPECT_NEAR(bakeryList::milestoneBoost(row.level, true), row.limited, 1e-12);
    }
}

// Single boosts join the total by their gain above 1 and aren't multiplied: Egypt's 1.1 and
// Abandoned's 4.1 give 1 + 0.1 + 3.1 = 4.2, where a product would give 4.51.
TEST(BakeryList, BoostsFollowTheSavedCollectCounts) {
    TestGame g;
    // Level 10 is reached at 2,079.89 collects.
    settings::saveVar(g.rt(), "BakeryCollectPirate", 2079);
    // One collect more than Pirate has takes Egypt over the bound to level 10 and its first
    // milestone.
    settings::saveVar(g.rt(), "BakeryCollectEgypt", 2080);
    settings::saveVar(g.rt(), "BakeryCollectHalloween", 2080);
    settings::saveVar(g.rt(), "BakeryCollectAbandoned", 34507488885.0);  // level 100
    EXPECT_EQ(bakeryList::getSingleBakeryBoost(g.rt(), "Normal"), 1);
    EXPECT_EQ(bakeryList::getSingleBakeryBoost(g.rt(), "Pirate"), 1);
    EXPECT_NEAR(bakeryList::getSingleBakeryBoost(g.rt(), "Egypt"), 1.1, 1e-12);
    EXPECT_NEAR(bakeryList::getSingleBakeryBoost(g.rt(), "Halloween"), 1.2, 1e-12);
    EXPECT_NEAR(bakeryList::getSingleBakeryBoost(g.rt(), "Abandoned"), 4.1, 1e-12);
    // The total runs over the rotation, bought or not; the limited-time bakery adds nothing.
    EXPECT_NEAR(bakeryList::getTotalBoost(g.rt()), 1 + 0.1 + 3.1, 1e-12);
}

TEST(BakeryList, TotalBoostIsOneWithEveryBakeryAtLevelOne) {
    TestGame g;
    // The total starts from 1 and twelve boosts of 1 add no gain, so the result is exactly 1, not
    // 12.
    EXPECT_EQ(bakeryList::getTotalBoost(g.rt()), 1);
}

TEST(BakeryList, CarouselWrapsAndSkipsHiddenBakeriesNotBought) {
    TestGame g;
    EXPECT_EQ(bakeryList::stepRotation(g.rt(), 12, +1), 1);
    EXPECT_EQ(bakeryList::stepRotation(g.rt(), 1, -1), 12);
    EXPECT_EQ(bakeryList::stepRotation(g.rt(), 5, +1), 6);
    // Future is index 6, so a step up from 5 and a step down from 7 both have to jump over it.
    bakeryList::find(g.rt(), "Future")->isHidden = true;
    EXPECT_EQ(bakeryList::stepRotation(g.rt(), 5, +1), 7);
    EXPECT_EQ(bakeryList::stepRotation(g.rt(), 7, -1), 5);
    // A date other than N/A makes the bakery bought, and a bought one is offered again though it
    // is still marked hidden.
    bakeryList::find(g.rt(), "Future")->boughtDate = "May 01, 2026";
    EXPECT_EQ(bakeryList::stepRotation(g.rt(), 5, +1), 6);
}

// ---- the on-sale file ------------------------------------------------------------------

class BakerySale : public FakeNetGame {
protected:
    // Runs one download answered with `r`; what the callback heard.
    std::optional<bool> download(const pf::HttpResponse& r) {
        // Empty means the callback never ran, which is not the same as hearing false.
        std::optional<bool> heard;
        // The callback writes to a local by reference, so it has to run before this method
        // returns. That holds because answer delivers the reply during its own call.
        bakeryList::downloadBakeryJSON(rt(), [&](bool ok) { heard = ok; });
        EXPECT_TRUE(http.answer("BakeryInfo5000.json", r));
        return heard;
    }
    // Index i lands at place i - 1, so Pirate, index 2, is out[1].
    std::vector<bool> flags() {
        std::vector<bool> out;
        for (int i = 1; i <= 12; ++i) out.push_back(bakeryList::rotationBakery(rt(), i)->onSale);
        return out;
    }
};

TEST_F(BakerySale, RequestGoesToTheContentServerWithTheTimeStamp) {
    // The base ends in a slash, and the joined address must still have just one before the file
    // name.
    game->config().set("serverDomain", "http://content.test/base/");
    bakeryList::downloadBakeryJSON(rt());
    // The stamp follows the game's clock in seconds, so a jump of 5 raises it by 5. The first
    // request is still unanswered, so a second download may start while one is pending.
    game->clock().jump(5);
    bakeryList::downloadBakeryJSON(rt());
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(url(0), "http://content.test/base/BakeryInfo5000.json?timeStamp=1798372800");
    EXPECT_EQ(url(1), "http://content.test/base/BakeryInfo5000.json?timeStamp=1798372805");
    EXPECT_EQ(http.requests()[0].request.method, "GET");
}

TEST_F(BakerySale, DefaultServerBaseWhenNoSettingIsGiven) {
    bakeryList::downloadBakeryJSON(rt());
    // rfind with position 0 looks at the start only, so a result of 0 means the address begins
    // with this text.
    EXPECT_EQ(url(0).rfind(std::string(dd::bakeryserver::kDefaultServerDomain) + "/BakeryInfo5000.json?timeStamp=", 0),
              0u);
}

TEST_F(BakerySale, StartUpsServerBaseInTheGlobalsWins) {
    // Both sources are set to different bases, so the result shows which one goes first.
    game->config().set("serverDomain", "http://setting.test");
    rt().globals().serverDomain = "http://global.test";
    bakeryList::downloadBakeryJSON(rt());
    EXPECT_EQ(url(0).rfind("http://global.test/BakeryInfo5000.json?timeStamp=", 0), 0u);
}

TEST_F(BakerySale, FileIsAppliedOnlyWhenNormalIsFalse) {
    struct Case {
        const char* body;
        std::vector<int> onSale;  // rotation indices that end on sale
    };
    // Normal must be the JSON value false: missing, true and 0 leave the file unapplied. In an
    // applied file a flag counts when it is a real boolean, so Magic's 1 does nothing, and names
    // outside the rotation are passed over.
    const std::vector<Case> cases = {
        {R"({"Pirate": true})", {}},
        {R"({"Normal": true, "Pirate": true})", {}},
        {R"({"Normal": 0, "Pirate": true})", {}},
        {R"({"Normal": false, "StPatrick": true, "Atlantis": true})", {}},
        {R"({"Normal": false, "Pirate": true})", {2}},
        {R"({"Normal": false, "Western": true, "Magic": 1})", {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Declared before the game so that it is destroyed after it, since the game's services
        // point to it. A new pair per case keeps flags set by one body out of the next.
        pf::FakeHttp net;
        TestGame g;
        g.services().http = &net;
        std::optional<bool> heard;
        bakeryList::downloadBakeryJSON(g.rt(), [&](bool ok) { heard = ok; });
        ASSERT_TRUE(net.answer("BakeryInfo5000.json", reply(200, c.body)));
        // True says the file was fetched and parsed, not that it was applied: the first three
        // cases change no flag and still report true.
        EXPECT_EQ(heard, true);
        for (int i = 1; i <= 12; ++i) {
            bool expected = std::find(c.onSale.begin(), c.onSale.end(), i) != c.onSale.end();
            EXPECT_EQ(bakeryList::rotationBakery(g.rt(), i)->onSale, expected) << "rotation " << i;
        }
        EXPECT_FALSE(bakeryList::find(g.rt(), "StPatrick")->onSale);
    }
}

TEST_F(BakerySale, SecondFileReplacesTheTableAndKeepsFlagsItDoesNotName) {
    EXPECT_EQ(download(reply(200, R"({"Normal": false, "Pirate": true, "Egypt": true})")), true);
    EXPECT_EQ(download(reply(200, R"({"Normal": false, "Egypt": false, "Future": true})")), true);
    std::vector<bool> expected(12, false);
    // Egypt's false switches off what the first file set, while Pirate goes unnamed in the second
    // file and stays on.
    expected[1] = true;  // Pirate, from the first file
    expected[5] = true;  // Future
    EXPECT_EQ(flags(), expected);
    // The table mirrors the latest file alone, so a flag can be on for a bakery that the table no
    // longer names.
    EXPECT_FALSE(bakeryList::bakerySaleTable(rt())->contains("Pirate"));
}

TEST_F(BakerySale, FailedRepliesReportFalseAndKeepTheLastGoodFile) {
    // A good file goes first, so there is something that a bad reply could wrongly wipe.
    ASSERT_EQ(download(reply(200, R"({"Normal": false, "Pirate": true})")), true);
    const std::vector<bool> before = flags();
    struct Case {
        const char* what;
        pf::HttpResponse response;
    };
    // Several bodies ask for Egypt, so applying them even in part would change the flags. The 500
    // reply carries a well-formed file, which shows that the status counts as well as the body.
    // The array is valid JSON but not an object keyed by bakery name.
    const std::vector<Case> cases = {
        {"transport error", transportError()},
        {"server error", reply(500, R"({"Normal": false, "Egypt": true})")},
        {"not found", reply(404, "Not Found")},
        {"empty body", reply(200, "")},
        {"xml page", reply(200, "<?xml version=\"1.0\"?><error/>")},
        {"html page", reply(200, "<!DOCTYPE html><html>captive portal</html>")},
        {"not json", reply(200, "Normal=false&Egypt=true")},
        {"cut short", reply(200, R"({"Normal": false, "Egypt": tr)")},
        {"json of another shape", reply(200, R"([false, true])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(download(c.response), false);
        EXPECT_EQ(flags(), before);
        // Stops here if the table has gone, before the next line dereferences it.
        ASSERT_NE(bakeryList::bakerySaleTable(rt()), nullptr);
        EXPECT_TRUE(bakeryList::bakerySaleTable(rt())->contains("Pirate"));
    }
}

TEST_F(BakerySale, NoCallbackIsFine) {
    // The callback argument is left out, so the reply has to be applied without calling an empty
    // function.
    bakeryList::downloadBakeryJSON(rt());
    EXPECT_TRUE(http.answer("BakeryInfo5000.json", reply(200, R"({"Normal": false, "Medieval": true})")));
    EXPECT_TRUE(bakeryList::find(rt(), "Medieval")->onSale);
}

TEST_F(BakerySale, AReplyAfterTheGameHasGoneReachesNothing) {
    bakeryList::downloadBakeryJSON(rt(), [](bool) { ADD_FAILURE() << "callback after the game went"; });
    // The request is still pending in http, which outlives the game. Answering it returns true
    // because the transport has a request to answer, but the handler must not touch the destroyed
    // game or run the callback.
    game.reset();
    EXPECT_TRUE(http.answer("BakeryInfo5000.json", reply(200, R"({"Normal": false})")));
}

TEST(BakerySaleNoTransport, WithoutHttpTheCallbackHearsFalse) {
    TestGame g;
    g.services().http = nullptr;
    std::optional<bool> heard;
    // With no transport the callback still runs, and before the call returns, so a caller waiting
    // for an answer isn't left hanging.
    bakeryList::downloadBakeryJSON(g.rt(), [&](bool ok) { heard = ok; });
    EXPECT_EQ(heard, false);
}

}  // namespace
