// The three views of the season league: the popup of one tier with the time left in the season
// (`customalertleague`), the panel beside the Menu popup that lists every tier with its reward
// (`customalertallleagues`), and the "Season Ended!" popup for the tier a season finished in
// (`alertfinishleague`). They only show: none changes a balance, a tier or a save key.
#pragma once

#include <optional>
#include <string>

#include "catalogue/leaguetiers.h"
#include "core/customalert.h"
#include "core/helper.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/types.h"

namespace dd::leagues {

// What reaching a tier pays at a season's end. The tiers carry only their Rainbow Cookies
// (`hardReward`), so the Rainbow reward is that and no tier pays Cupcakes.
struct SeasonRewards {
    double rainbowReward = 0;
    double cupcakeReward = 0;
};
SeasonRewards rewardsOf(const leaguetiers::LeagueTier& tier);

// The seconds from now to the season's end (`SeasonEndTime`), 0 once it has passed.
double secondsLeftInSeason(Runtime& rt);
// "Season ends in 53h 07m": whole hours (not wrapped at 24) and the minutes within the hour.
std::string countdownText(double secondsLeft);

// How a list draws a tier's row: the badge on its blank frame at the left, then the name, what
// the tier needs and its Rainbow Cookie reward, one line each.
struct TierRowLook {
    double frameX = 0, frameSize = 0, badgeSize = 0;
    double textX = 0, textRight = 0;
    double nameY = 0, needY = 0, rewardY = 0;
    pf::Color nameColor{1, 1, 1, 1}, needColor{1, 1, 1, 1};
    double needSize = 12;
    std::string unit;  // "Collect <amount> <unit>"
};
void addTierRow(Runtime& rt, pf::Group* row, const leaguetiers::LeagueTier& tier, const TierRowLook& look);

}  // namespace dd::leagues

namespace dd::customalertleague {

// `new` (tier): the one-button popup of the popup family titled with the tier's name, the
// countdown 40 points under the title and the tier's badge under it; opens at once.
customalert::AlertPopup& create(Runtime& rt, const leaguetiers::LeagueTier& tier);

}  // namespace dd::customalertleague

namespace dd::customalertallleagues {

inline constexpr double kRowStep = 72;
inline constexpr double kFirstRowMiddle = 68;

class AllLeagues : public pf::Attachment {
public:
    AllLeagues(Runtime& rt, screens::MenuPanel& panel) : rt_(&rt), panel_(&panel) {}
    void build();
    // Starts the list's scroll to the current tier beside the slide-in.
    void scrollToCurrent();

    screens::MenuPanel& panel() const { return *panel_; }
    pf::ScrollView* list() const { return list_; }
    pf::Text* countdown() const { return countdown_; }
    const std::string& currentTier() const { return currentTier_; }
    // The scroll position that brings the current tier's row into view; none for "l1".
    std::optional<double> currentScroll() const { return currentScroll_; }

private:
    Runtime* rt_;
    screens::MenuPanel* panel_;
    pf::ScrollView* list_ = nullptr;
    pf::Text* countdown_ = nullptr;
    std::string currentTier_;
    std::optional<double> currentScroll_;
};

// `new` (the Menu popup): slides the panel in beside its parent, which it slides back when it
// closes. Without a parent it simply slides away.
AllLeagues& create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::customalertallleagues

namespace dd::alertfinishleague {

class FinishPopup : public pf::Attachment {
public:
    FinishPopup(Runtime& rt, screens::Popup& popup) : rt_(&rt), popup_(&popup) {}
    void build(const leaguetiers::LeagueTier& tier, const leagues::SeasonRewards& rewards);
    void open();
    // Stops the sparkles and the starburst, then shrinks and fades away.
    void close();

    pf::Group* group() const { return popup_->group(); }
    pf::Group* panel() const { return popup_->content(); }
    pf::DisplayObject* starburst() const { return starburst_; }
    pf::DisplayObject* button() const { return button_; }
    helper::SparkleGroup* sparkles() const { return sparkles_; }
    // True from 200 ms after the opening until the popup starts to close.
    bool live() const { return live_; }

private:
    Runtime* rt_;
    screens::Popup* popup_;
    pf::DisplayObject* dim_ = nullptr;
    pf::DisplayObject* starburst_ = nullptr;
    pf::DisplayObject* button_ = nullptr;
    helper::SparkleGroup* sparkles_ = nullptr;
    helper::Turner* turner_ = nullptr;
    bool live_ = false;
    bool closing_ = false;
};

// `new` (tier): "Season Ended!" for the tier, with what reaching it pays; opens at once.
FinishPopup& create(Runtime& rt, const leaguetiers::LeagueTier& tier);
// The same with the rewards given (a tier that also paid Cupcakes shows both amounts).
FinishPopup& create(Runtime& rt, const leaguetiers::LeagueTier& tier, const leagues::SeasonRewards& rewards);

}  // namespace dd::alertfinishleague
