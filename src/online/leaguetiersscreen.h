// The league tiers screen (`leaguetiersscreen`): every tier of the season league from the
// highest down, with the desserts it needs and its Rainbow Cookie reward, scrolled to the tier
// the player stands in this season. The community hub's Leagues row opens it; its back button
// returns there. It only shows.
#pragma once

#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::leaguetiersscreen {

inline constexpr double kRowStep = 75;
inline constexpr double kFirstRowMiddle = 48;

class TiersScreen : public pf::Attachment {
public:
    TiersScreen(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}
    void build();
    // Starts the scroll to the player's row beside the slide-in.
    void scrollToPlayer();

    pf::ScrollView* list() const { return list_; }
    // The player's tier this season ("l1" .. "l29") and the scroll position that brings its
    // row into view; none for "l1", which has no row.
    const std::string& playerTier() const { return playerTier_; }
    std::optional<double> playerScroll() const { return playerScroll_; }

private:
    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* list_ = nullptr;
    std::string playerTier_;
    std::optional<double> playerScroll_;
};

// `new` (side): slides in from the right, or from the left with Side::Left.
TiersScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::leaguetiersscreen
