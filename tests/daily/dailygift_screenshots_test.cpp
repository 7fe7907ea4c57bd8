// Offscreen pictures of the gift calendar, its popups, the loot bags and their reward popups,
// written into the build tree (build/screenshots/) for a reviewer. Each picture is held to the
// layout audit, and each test checks the state its pictures are for. Builds without the drawing
// backend skip them.
#include <gtest/gtest.h>

#include <filesystem>

#include "daily/dailygiftactual.h"
#include "daily/dailygiftactualold.h"
#include "daily/dailygiftscreen.h"
#include "daily/dailylootbagscreen.h"
#include "daily/findhardcurrencyalert.h"
#include "daily/giftworld.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/sdl/backend.h"
#include "support/shotaudit.h"
#define DD_GIFT_SCREENSHOTS 1
#endif

using namespace dd;
using gifttest::noonOf;

namespace {

#ifdef DD_GIFT_SCREENSHOTS

// DD_ASSET_DIR wins only when it is set and not empty; set to nothing, it falls back to the folder
// built in at compile time.
std::filesystem::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(DD_DEFAULT_ASSET_DIR);
}

// Worked out from the built-in folder and not from assetDir(), so pointing DD_ASSET_DIR elsewhere
// changes what is drawn but not where the pictures land.
std::filesystem::path shotDir() { return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots"; }

// One game and the backend that draws it. Members are built in the order written and destroyed in
// reverse, and the destructor's body runs before either goes, so the backend is detached while the
// engine still exists.
struct Shots {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
    gifttest::GiftWorld world;  // after the backend, which must outlive it
    // Reads the engine of a running world, so it has to be declared after the world.
    test::StageSince since{world.game().engine()};  // what the test puts up, after start-up's stage
    // The clock starts at noon on day 100 of 2026, so the saves in the tests below write 99 for
    // yesterday and 100 for today.
    explicit Shots(const nlohmann::json& save = nlohmann::json::object()) : world(noonOf(2026, 100), save) {
        backend.attach(world.game().engine());
    }
    ~Shots() { backend.detach(world.game().engine()); }
    void shoot(const std::string& name) {
        std::filesystem::create_directories(shotDir());
        auto path = shotDir() / ("daily_" + name + ".png");
        // A failed assertion leaves only shoot(), skipping the audit of a picture that was not
        // written; the calling test goes on.
        ASSERT_TRUE(backend.screenshot(world.game().engine(), path)) << path;
        test::expectSoundLayout(world.game().engine(), backend, name, since);
    }
};

// The looks of the calendar's tiles, day 1 to 25.
std::vector<dailygiftscreen::TileLook> looks(const dailygiftscreen::Calendar& cal) {
    std::vector<dailygiftscreen::TileLook> out;
    for (int day = 1; day <= dailygiftscreen::kDays; ++day) out.push_back(cal.look(day));
    return out;
}

// The tiles expected after a number of gifts: firstDays(11, true) gives days 1 to 11 Done, index
// 11 (day 12) Today and days 13 to 25 Locked.
std::vector<dailygiftscreen::TileLook> firstDays(int done, bool today) {
    using dailygiftscreen::TileLook;
    std::vector<TileLook> out(dailygiftscreen::kDays, TileLook::Locked);
    for (int i = 0; i < done; ++i) out[static_cast<std::size_t>(i)] = TileLook::Done;
    // With all 25 done there is no next tile, and the bound keeps the write inside the vector.
    if (today && done < dailygiftscreen::kDays) out[static_cast<std::size_t>(done)] = TileLook::Today;
    return out;
}

TEST(GiftShots, TheCalendarFreshMidRunAndComplete) {
    {
        Shots s;
        auto& cal = dailygiftscreen::create(s.world.rt());
        s.world.advance(300);
        s.shoot("calendar_fresh");
        EXPECT_EQ(looks(cal), firstDays(0, true));
    }
    {
        // The streak names the tile due, not the last one opened, so 12 with a gift taken
        // yesterday means 11 tiles done and the twelfth waiting.
        Shots s({{"DGToday", 99}, {"DGYesterday", 99}, {"DailyGiftStreak", 12}, {"StatDailyGiftSets", 2}});
        auto& cal = dailygiftscreen::create(s.world.rt());
        s.world.advance(300);
        s.shoot("calendar_midrun");
        EXPECT_EQ(looks(cal), firstDays(11, true));
    }
    {
        // The full calendar has to be reached by playing day 25: a calendar built on a saved
        // streak of 26 starts again at day 1, so no save could show all 25 tiles done.
        Shots s({{"DGToday", 99}, {"DGYesterday", 99}, {"DailyGiftStreak", 25}, {"StatDailyGiftSets", 2}});
        auto& cal = dailygiftscreen::create(s.world.rt());
        s.world.advance(300);
        s.world.tap(cal.tile(25));
        s.world.advance(320);
        auto* p = dailygiftactual::current(s.world.rt());
        ASSERT_NE(p, nullptr);
        s.world.tap(p->gift(0));
        s.world.advance(600);
        s.world.tap(p->closeButton());
        s.world.advance(300);
        s.shoot("calendar_complete");
        EXPECT_EQ(looks(cal), firstDays(25, false));
    }
}

TEST(GiftShots, TheThreeGiftsBeforeAndAfterAndTheSingleGiftRevealed) {
    {
        Shots s;
        auto& p = dailygiftactual::create(s.world.rt(), 25);
        s.world.advance(400);
        s.shoot("threegifts_before");
        EXPECT_EQ(p.opened(), 0);
        // Each gift gets 600 ms, because a tap made while the one before is still shrinking is
        // ignored.
        for (int k = 0; k < 3; ++k) {
            s.world.tap(p.gift(k));
            s.world.advance(600);
        }
        s.world.advance(1500);
        s.shoot("threegifts_after");
        EXPECT_EQ(p.opened(), 3);
    }
    {
        Shots s;
        auto& p = dailygiftactualold::create(s.world.rt(), 7);
        s.world.advance(400);
        s.shoot("singlegift_before");
        EXPECT_FALSE(p.tapped());
        s.world.tap(p.gift());
        s.world.advance(3000);
        s.shoot("singlegift_buildup");
        EXPECT_TRUE(p.tapped());
        s.world.advance(4000);
        s.shoot("singlegift_revealed");
    }
}

TEST(GiftShots, TheLootBagsAtZeroTwentyAndTwentyFive) {
    for (int count : {0, 20, 25}) {
        Shots s({{"LastLootBagDay", 100}, {"FoundHardToday", count}});
        auto& bags = dailylootbagscreen::create(s.world.rt());
        s.world.advance(700);
        s.shoot("lootbags_" + std::to_string(count));
        EXPECT_EQ(bags.countText()->text(), dailylootbagscreen::countLine(count));
        // Bags are numbered from 1, so a count of 0 asks about bag 1, expected not found; 20 and
        // 25 ask about the last bag counted, expected found.
        EXPECT_EQ(bags.found(count == 0 ? 1 : count), count > 0);
    }
}

TEST(GiftShots, BothRewardPopupsBeforeAndAfterTheDouble) {
    for (bool special : {false, true}) {
        Shots s;
        findhardcurrencyalert::LootBagReward reward{.title = special ? "Special Delivery" : "How Convenient",
                                                    .message = special ? "Please sign here for your Loot Bag."
                                                                       : "There happens to be some Rainbow Cookies in a bag and nobody is around.",
                                                    .amount = special ? 4.0 : 250.0};
        auto& p = special ? findprestigecurrencyalert::create(s.world.rt(), reward)
                          : findhardcurrencyalert::create(s.world.rt(), reward);
        const std::string name = special ? "specialbag" : "lootbag";
        s.world.advance(400);
        s.shoot(name + "_closed");
        EXPECT_FALSE(p.opened());
        s.world.tap(p.bag());
        s.world.advance(800);
        s.shoot(name + "_open");
        EXPECT_TRUE(p.opened());
        s.world.tap(p.doubleButton());
        s.world.advance(300);
        s.shoot(name + "_doubled");
        EXPECT_TRUE(p.doubled());
    }
}

#endif

}  // namespace
