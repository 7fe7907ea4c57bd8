/*
 * Fills a full screen with a scrolling list of the league tiers, highest first, and scrolls it to
 * the player's own tier. The build works out that tier from the season's collected count and notes
 * the scroll position while it lays out the rows. The scroll is started only after the screen is
 * shown. The row contents come from leagues::addTierRow, which the all-tiers panel uses too, so a
 * change there alters both lists.
 */
#include "online/leaguetiersscreen.h"

#include <algorithm>
#include <memory>

#include "catalogue/leaguetiers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "online/leagues.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"

namespace dd::leaguetiersscreen {
namespace {

constexpr double kFrameSize = 67, kBadgeSize = 56;
// The positions come from listkit's row helpers and follow the frame size, so changing kFrameSize
// moves the frame and the texts together.
constexpr double kFrameX = listkit::viewRowPictureX(kFrameSize);
constexpr double kTextX = listkit::viewRowTextLeft(kFrameSize);
constexpr double kTextRight = listkit::kViewRowTextRight;
constexpr double kScrollMs = 1000;

}  // namespace

void TiersScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();

    // A count below 0 is read as 0, so the tier lookup never gets a negative number.
    const double count = std::max(0.0, game::getLeagueCurrentGiven(rt));
    playerTier_ = leaguetiers::getTierForCollectedCount(rt, count);
    const auto& tiers = leaguetiers::getTiersTable(rt);
    const auto& order = leaguetiers::getTierOrderString(rt);

    list_ = listkit::newScreenList(rt, screen_->group(), "tiersList");
    pf::Group& content = list_->content();

    // From the last tier down to the second; the first ("No League") has no row.
    double y = kFirstRowMiddle;
    // The test compares i before lowering it, so the body sees size - 1 down to 1 and index 0 is
    // left out. Three tiers give rows for 2 and 1, and an empty order gives none.
    for (std::size_t i = order.size(); i-- > 1;) {
        // Each name in the order after the first must be in the table, as at() throws on a missing
        // one.
        const leaguetiers::LeagueTier& tier = tiers.at(order[i]);
        pf::Group* row = display::newGroup(rt, &content);
        row->name = "tierRow_" + tier.name;
        row->y = y;
        listkit::newRowTab(rt, row, {.name = ""});
        leagues::addTierRow(rt, row, tier,
                            {.frameX = kFrameX, .frameSize = kFrameSize, .badgeSize = kBadgeSize, .textX = kTextX,
                             .textRight = kTextRight, .nameY = -18, .needY = -1, .rewardY = 16, .nameColor = g.priText,
                             .needColor = g.secText, .needSize = g.chunkCostSize, .unit = "cookies"});
        // Leaves the player's row one step under the top of the list: the third row, at 48 + 2 *
        // 75 = 198, gives -123.
        if (tier.name == playerTier_) playerScroll_ = -(y - kRowStep);
        y += kRowStep;
    }
    // y has already moved past the last row, so one step is taken off to get that row's middle,
    // and half a tab more gives its lower edge.
    listkit::endAfter(list_, y - kRowStep + listkit::kRowTabH / 2, listkit::kListBottomPadding);
}

void TiersScreen::scrollToPlayer() {
    if (playerScroll_) list_->setScrollPosition(0, *playerScroll_, kScrollMs);
}

// The screen's group owns the TiersScreen object. The back handler keeps a reference to rt, so rt
// has to outlive the screen.
TiersScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "leaguetiersscreen",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "communityscreen",
                                                                                      screens::Side::Left);
                                                              },
                                                              .reportsToHiddenWord = false});
    TiersScreen& t = s.group()->attach(std::make_unique<TiersScreen>(rt, s));
    t.build();
    s.show();
    // Needs the list and the position that build() sets, and does nothing when the player's tier
    // has no row.
    t.scrollToPlayer();
    return t;
}

}  // namespace dd::leaguetiersscreen
