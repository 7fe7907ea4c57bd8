// The showcase hub (`secondaryprestigescreen`): the player's showcase shelf, the way to new
// showcase items through a showcase restart, and, for a player signed in to the game network on
// iOS, friends' showcase scores. Opening it reports the showcase level to the showcase
// leaderboard. Opened from the menu hub's Showcase tile and the restart screen's back button;
// its back button leads to the menu hub.
//
// Friends' rows come after two requests, one after the other, and join only while the hub rests
// where it stands: rows that arrive while it still slides in wait for the end of the slide (a
// quick network would otherwise never show them); a reply that comes once the hub is leaving,
// or after it left, is dropped. A friend's row opens a read-only shelf titled with the friend's
// name and count: the network tells how many items a friend holds, not which, so every item on
// it is shown locked.
#pragma once

#include <memory>
#include <string>

#include "core/gnmanager.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "menus/viewrows.h"

namespace dd::secondaryprestigescreen {

inline constexpr const char* kModuleName = "secondaryprestigescreen";
inline constexpr double kFirstRowY = 48;
inline constexpr int kShelfItems = 16;

// "<n> Showcase Items", "1 Showcase Item".
[[nodiscard]] std::string itemsText(double value);

class Hub : public pf::Attachment {
public:
    Hub(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}
    void build();
    screens::FullScreen& screen() const { return *screen_; }
    viewrows::List& list() const { return *list_; }
    int friendRows() const { return nextRank_ - 1; }
    // What the two replies bring: the heading (once) and the friends' rows, which join when the
    // hub rests. The requests end here; the screen table's sample comes here too.
    void receiveFriends(std::vector<gnmanager::FriendScore> scores, std::vector<gnmanager::PlayerRecord> players);

private:
    void requestFriends();
    void addFriends(const std::vector<gnmanager::FriendScore>& scores,
                    const std::vector<gnmanager::PlayerRecord>& players);
    void addHeading();
    bool atRest() const;
    Runtime* rt_;
    screens::FullScreen* screen_;
    viewrows::List* list_ = nullptr;
    double nextY_ = kFirstRowY;
    int nextRank_ = 1;
    bool waiting_ = false;
    bool heading_ = false;
    // Expires with the hub: the game network's late replies look at it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// `new` (side): builds the showcase hub and slides it in, from the left with Side::Left.
Hub& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::secondaryprestigescreen
