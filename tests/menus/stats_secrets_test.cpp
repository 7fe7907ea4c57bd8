// The Stats and Secrets panels beside the Profile popup: sixteen counters read once, values that
// light up and go out under a finger, the lit pattern that finds secret 2 whatever the order of
// the taps, and four secret cards in colour once found.
#include <gtest/gtest.h>

#include "catalogue/showcaselist.h"
#include "core/seams.h"
#include "menus/customalertsecrets.h"
#include "menus/customalertstats.h"
#include "menus/popupworld.h"

using namespace dd;
using popuptest::PopupWorld;

namespace {

void openStats(PopupWorld& w) {
    w.openProfile();
    w.tapNamed("buttonSTATS");
    w.advance(150);
}

std::string value(PopupWorld& w, int row) { return w.textOf("statValue" + std::to_string(row)); }
void tapValue(PopupWorld& w, int row) { w.pressNamed("statTap" + std::to_string(row)); }
bool popupShows(PopupWorld& w) { return w.driver().firstByText("Secret Found!") != nullptr; }

TEST(StatsPanel, ShowsTheSaveAsItStoodWhenItOpened) {
    PopupWorld w({{"MasterLifetimeCurrency", 123456789012345.0},
                 {"StatTotalStructsBought", 1234567890123456.0},
                 {"StatTipJarOpened", 3},
                 {"StatFirstPlay", nullptr}});
    settings::saveVar(w.rt(), "StatFirstPlay", nullptr);  // a save from before the date was kept
    openStats(w);
    EXPECT_EQ(value(w, 1), "123,456,789,012,345");  // 15 digits: comma groups
    EXPECT_NE(value(w, 6).find_first_not_of("0123456789,"), std::string::npos);  // 16: abbreviated
    EXPECT_EQ(value(w, 2), "0");  // no income sample yet
    EXPECT_EQ(value(w, 5), "");
    EXPECT_EQ(value(w, 7), "0");
    EXPECT_EQ(value(w, 11), "3 times");
    EXPECT_EQ(value(w, 12), "0 times");
    EXPECT_EQ(value(w, 16), "0/64");
    EXPECT_EQ(w.textOf("statLabel2"), "Current Cookies per Second");
    // Read once: a counter that moves meanwhile shows at the next opening.
    settings::saveVar(w.rt(), "StatTipJarOpened", 4);
    w.advance(1000);
    EXPECT_EQ(value(w, 11), "3 times");
}

TEST(StatsPanel, ThePatternFindsTheSecretWithASeventhRowLitAndPutOutInAnyOrder) {
    PopupWorld w({}, popuptest::on("ios"));
    openStats(w);
    const int clicks = w.game().timesPlayed("click");
    const int vibrations = w.vibrations();
    for (int row : {14, 1, 7, 2, 13, 4}) tapValue(w, row);
    EXPECT_EQ(w.game().timesPlayed("click"), clicks);  // a value tap makes no click
    EXPECT_EQ(w.vibrations(), vibrations + 6);
    auto* lit = dynamic_cast<pf::Text*>(w.named("statValue14"));
    EXPECT_EQ(lit->fill, pf::Color::rgb255(36, 156, 195));
    tapValue(w, 6);  // all six of the pattern, and row 1 besides
    EXPECT_FALSE(popupShows(w));
    EXPECT_EQ(w.number("SecretFound2"), -1);
    w.shot("stats_lit");
    tapValue(w, 1);  // put out: now it is exactly the pattern
    EXPECT_EQ(w.number("SecretFound2"), 1);
    EXPECT_EQ(w.number("UnlockedShowcaseSecret2"), 1);
    EXPECT_EQ(w.game().timesPlayed("secretfound"), 1);
    EXPECT_EQ(showcaseList::find(w.rt(), "Secret2")->hasUnlocked, 1);
    w.advance(400);
    EXPECT_TRUE(popupShows(w));
    EXPECT_EQ(dynamic_cast<pf::Text*>(w.named("statValue1"))->fill, pf::Color::rgb255(255, 255, 255));
    // "Secret2" is not one of the 64 items the last row counts.
    EXPECT_EQ(showcaseList::getTotalItems(w.rt()).unlocked, 0);

    // Found before: the same pattern changes nothing, and taps still light and put out.
    tapValue(w, 3);
    tapValue(w, 3);
    EXPECT_EQ(w.game().timesPlayed("secretfound"), 1);
}

TEST(StatsPanel, ReopenedItShowsEveryValueDark) {
    PopupWorld w;
    openStats(w);
    tapValue(w, 5);
    w.tapNamed("backButton");
    w.advance(150);
    w.tapNamed("buttonSTATS");
    w.advance(150);
    for (int row = 1; row <= customalertstats::kRows; ++row)
        EXPECT_EQ(dynamic_cast<pf::Text*>(w.named("statValue" + std::to_string(row)))->fill,
                  pf::Color::rgb255(255, 255, 255))
            << row;
}

TEST(SecretsPanel, CardsStandInColourOnlyForTheSecretsFound) {
    struct Case {
        const char* name;
        onscreen::SaveKeys save;
        std::vector<bool> coloured;
    } cases[] = {
        {"fresh", {}, {false, false, false, false}},
        {"third", {{"SecretFound3", 1}, {"SecretFound5", 1}, {"SecretFound7", 1}}, {false, false, true, false}},
        {"zero_is_not_found", {{"SecretFound1", 0}, {"SecretFound4", 2}}, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        PopupWorld w(c.save);
        w.openProfile();
        w.tapNamed("buttonSECRETS");
        w.advance(150);
        for (int n = 1; n <= 4; ++n) {
            pf::DisplayObject* card = w.named("secretCard" + std::to_string(n));
            ASSERT_NE(card, nullptr) << c.name << n;
            auto* group = static_cast<pf::Group*>(card);
            const auto* back = group->child(0);
            const bool coloured = back->fill == pf::Color::rgb255(249, 232, 216);
            EXPECT_EQ(coloured, c.coloured[static_cast<std::size_t>(n - 1)]) << c.name << " card " << n;
            // Titles and hints read the same found or not.
            EXPECT_NE(w.driver().firstByText(customalertsecrets::kCards[n - 1].title), nullptr);
        }
        EXPECT_EQ(w.named("secretCard5"), nullptr);
        if (std::string(c.name) == "third") w.shot("secrets_one_found");
        // The cards take no touch; only the back button acts.
        w.tapNamed("secretCard3");
        w.advance(150);
        EXPECT_NE(w.named("customalertsecrets"), nullptr) << c.name;
        w.tapNamed("backButton");
        w.advance(150);
        EXPECT_EQ(w.named("customalertsecrets"), nullptr) << c.name;
        EXPECT_NEAR(w.contentX("profileBox"), 160, 1e-6) << c.name;
    }
}

}  // namespace
