// The showcase restart screen, headless on seeded saves: the price of the next restart, the two
// questions, the level raised and the deep reset done, the top level, and the way back.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/buildinglist.h"
#include "catalogue/showcaselist.h"
#include "collections/showcaselevelscreen.h"
#include "core/confirmgamewipe.h"
#include "core/currencymanager.h"
#include "core/seams.h"
#include "menus/popupworld.h"

namespace dd {
namespace {

// Opens the restart screen directly on a seeded save and plays it by object names. A restart
// passes two stages in fixed order, first the yes/no question and then the card with three toggles
// and a confirmation, and confirmBoth walks through both once pressRestart has opened the
// question. Results are read from the screen as well as from the save, the balance and the
// catalogue, since the restart must wipe some of these and keep others.
class RestartWorld : public popuptest::PopupWorld {
public:
    explicit RestartWorld(const onscreen::SaveKeys& save = {}) : PopupWorld(save) {}
    showcaselevelscreen::Restart& open() {
        auto& r = showcaselevelscreen::create(rt());
        advance(200);
        return r;
    }
    // The price's figure and whether it shows red.
    std::pair<std::string, bool> price() {
        auto* g = dynamic_cast<pf::Group*>(named("nextPrice"));
        std::pair<std::string, bool> out{"<none>", false};
        if (!g) return out;
        g->forEach([&](pf::DisplayObject& o) {
            // Empty texts are skipped; should several hold something, the last one visited gives
            // both the figure and the colour.
            if (auto* t = dynamic_cast<pf::Text*>(&o); t && !t->text().empty()) {
                out.first = t->text();
                // Counts as red when the red part is above 0.7 and green is exactly 0, so white or
                // a tinted grey does not qualify.
                out.second = t->fill.r > 0.7f && t->fill.g == 0;
            }
        });
        return out;
    }
    void pressRestart() { pressNamed("restartPicture"); }
    // "Yes" on the question, then the three taps and the confirmation of the card.
    void confirmBoth() {
        advance(320);
        tapNamed("yes");
        advance(400);
        for (int i = 1; i <= 3; ++i) tapNamed("toggle" + std::to_string(i));
        advance(300);
        tapText("TAP HERE TO CONFIRM");
        advance(400);
    }
    void shotOf(const std::string& name) {
        const auto dir = onscreen::shotDir().parent_path() / "collections";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png")));
    }
};

TEST(ShowcaseRestart, ANewPlayerSeesTheFirstPriceInRed) {
    RestartWorld w;
    auto& r = w.open();
    EXPECT_EQ(w.textOf("currentItems"), "0");
    EXPECT_EQ(w.textOf("totalBoost"), "1x");
    // The amount comes from the catalogue, while the next check fixes the figure on screen at 10.
    EXPECT_EQ(r.nextPrice(), showcaseList::unlockAmounts().front());
    EXPECT_EQ(w.price(), (std::pair<std::string, bool>{"10", true}));
    w.shotOf("restart_short");
    w.pressRestart();
    w.advance(320);
    EXPECT_EQ(w.textOf("popupTitle"), "Not Enough Cupcakes");
    EXPECT_EQ(w.textOf("popupMessage"), "You need more Cupcakes before you can unlock your next Showcase Item.");
    // Reads -1 as long as no level has been saved, so the refused press has started nothing.
    EXPECT_EQ(w.number("ShowcaseLevel"), -1);
}

TEST(ShowcaseRestart, AnExactBalanceRestartsOneLevelUpAndTheScreenStays) {
    // Ten is exactly the first price. The buildings are there to be wiped and the Bronze2 item to
    // survive.
    RestartWorld w({{"PlayerCurrencyPrestige", 10}, {"Owneds1", 25}, {"UnlockedShowcaseBronze2", 1}});
    w.open();
    EXPECT_EQ(w.price(), (std::pair<std::string, bool>{"10", false}));
    EXPECT_EQ(w.textOf("totalBoost"), "1x");  // 1.2 in the Long style
    w.shotOf("restart_ready");
    w.pressRestart();
    w.advance(320);
    EXPECT_EQ(w.textOf("popupTitle"), "Start Over?");
    // "No" changes nothing.
    w.tapNamed("no");
    w.advance(400);
    EXPECT_EQ(w.number("ShowcaseLevel"), -1);
    // Declining left the screen usable: the same press asks the question again, this time to be
    // answered with yes.
    w.pressRestart();
    w.confirmBoth();
    EXPECT_EQ(w.number("ShowcaseLevel"), 1);
    EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(w.rt()), 0);
    EXPECT_EQ(buildingList::find(w.rt(), "s1")->quantityOwned, 0);
    // Showcase items stay.
    EXPECT_EQ(showcaseList::find(w.rt(), "Bronze2")->hasUnlocked, 1);
    ASSERT_NE(w.named("showcaselevelscreen"), nullptr);
    EXPECT_EQ(w.textOf("currentItems"), "1");
    // The next price is 25 and the balance is now 0, so the figure has turned from affordable to
    // red.
    EXPECT_EQ(w.price(), (std::pair<std::string, bool>{"25", true}));
}

TEST(ShowcaseRestart, TheTopLevelShowsMaxLevelAndNoRestart) {
    // 16 is the top level; 20 lies beyond it and must be treated in the same way, not as a level
    // with a price.
    for (double level : {16.0, 20.0}) {
        RestartWorld w({{"ShowcaseLevel", level}, {"PlayerCurrencyPrestige", 1e9}});
        auto& r = w.open();
        EXPECT_TRUE(r.atMax());
        EXPECT_EQ(r.nextPrice(), 0);
        EXPECT_TRUE(w.named("maxLevel") && w.named("maxLevel")->isVisible);
        EXPECT_EQ(w.named("restartPicture"), nullptr);  // hidden, takes no touches
        if (level == 16) w.shotOf("restart_max");
    }
}

TEST(ShowcaseRestart, TheBackKeyLeavesAsTheBackButtonDoes) {
    for (bool key : {false, true}) {
        RestartWorld w;
        w.open();
        if (key) w.driver().key("back");
        else w.pressNamed("backButton");
        // A short step, so the hub is caught near the start of its slide, still left of 0.
        w.advance(20);
        ASSERT_NE(w.named("secondaryprestigescreen"), nullptr) << key;
        EXPECT_LT(w.named("secondaryprestigescreen")->x, 0) << "the showcase hub comes in from the left";
        w.advance(200);
        EXPECT_EQ(w.named("showcaselevelscreen"), nullptr) << key;
    }
}

}  // namespace
}  // namespace dd
