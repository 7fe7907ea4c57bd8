#include "online/leaguetiersscreen.h"

#include <algorithm>
#include <memory>

#include "catalogue/leaguetiers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "online/communityscreen.h"
#include "online/leagues.h"
#include "online/screenlist.h"
#include "scene/game.h"

namespace dd::leaguetiersscreen {
namespace {

constexpr double kMiddle = online::kListWidth / 2;
constexpr double kTabW = 310, kTabH = 68;
constexpr double kFrameSize = 67, kBadgeSize = 56;
constexpr double kFrameX = kMiddle - kTabW / 2 + 6 + kFrameSize / 2;
constexpr double kTextX = kFrameX + kFrameSize / 2 + 8;
constexpr double kTextRight = kMiddle + kTabW / 2 - 8;
constexpr double kScrollMs = 1000;

}  // namespace

void TiersScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();

    const double count = std::max(0.0, game::getLeagueCurrentGiven(rt));
    playerTier_ = leaguetiers::getTierForCollectedCount(rt, count);
    const auto& tiers = leaguetiers::getTiersTable(rt);
    const auto& order = leaguetiers::getTierOrderString(rt);

    list_ = online::newScreenList(rt, screen_->group(), "tiersList");
    pf::Group& content = list_->content();

    // From the last tier down to the second; the first ("No League") has no row.
    double y = kFirstRowMiddle;
    for (std::size_t i = order.size(); i-- > 1;) {
        const leaguetiers::LeagueTier& tier = tiers.at(order[i]);
        pf::Group* row = display::newGroup(rt, &content);
        row->name = "tierRow_" + tier.name;
        row->y = y;
        display::newImageRect(rt, row, "Upgrade_itemtab1.png", kTabW, kTabH)->x = kMiddle;
        display::newImageRect(rt, row, "GameUpgrades_blanklarge.png", kFrameSize, kFrameSize)->x = kFrameX;
        pf::Image* badge = display::newImageRect(rt, row, tier.imgName, kBadgeSize, kBadgeSize);
        badge->name = "badge";
        badge->x = kFrameX;

        auto line = [&](const std::string& text, double x, double lineY, double size, const pf::Color& colour,
                        const char* name) {
            pf::Text* t = display::newText(rt, row, display::TextOptions{.text = text, .x = x, .y = lineY,
                                                                         .font = g.FONT, .fontSize = size,
                                                                         .color = colour});
            t->name = name;
            t->anchorX = 0;
            display::shrinkToFit(t, kTextRight - x);
        };
        line(tier.displayName, kTextX, -18, g.chunkTitleSize, g.priText, "tierName");
        line("Collect " + numberformat::formatNumber(tier.minAmount, "Long") + " cookies", kTextX, -1, g.chunkCostSize, g.secText,
             "tierNeed");
        pf::Image* chip = display::newImageRect(rt, row, "Cookie_goldchip.png", 18, 18);
        chip->x = kTextX + 9;
        chip->y = 16;
        line(numberformat::formatNumber(leagues::rewardsOf(tier).rainbowReward, "Long"), kTextX + 22, 16, g.chunkCostSize,
             g.secText, "tierReward");

        if (tier.name == playerTier_) playerScroll_ = -(y - kRowStep);
        y += kRowStep;
    }
    list_->setScrollHeight(y - kRowStep + kTabH / 2 + online::kListBottomPadding);
}

void TiersScreen::scrollToPlayer() {
    if (playerScroll_) list_->setScrollPosition(0, *playerScroll_, kScrollMs);
}

TiersScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "leaguetiersscreen",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  communityscreen::create(rt, screens::Side::Left);
                                                              },
                                                              .reportsToHiddenWord = false});
    TiersScreen& t = s.group()->attach(std::make_unique<TiersScreen>(rt, s));
    t.build();
    s.backButton()->toFront();
    s.show();
    t.scrollToPlayer();
    return t;
}

}  // namespace dd::leaguetiersscreen
