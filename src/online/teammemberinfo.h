// The old team list's member card: the member's nickname (tap to give one), friend code,
// team-league badge, this season's and all-time giving. The card asks the old form pages for
// the member's medals and keeps its medal grid hidden.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "online/teammembersscreen.h"
#include "platform/fwd.h"

namespace dd::teammemberinfo {

// Hears (changed, code) as the card closes; changed once the nickname popup answered.
using OnClose = std::function<void(bool changed, const std::string& code)>;

// The nine medal cells, in order.
inline constexpr const char* kCells[] = {"Lifetime",     "Boost",       "DailyGift", "GlobalEvent", "LaunchCount",
                                         "RainbowStorm", "CookieSheet", "LevelUp",   "Lifetime"};

class Card : public pf::Attachment {
public:
    Card(Runtime& rt, screens::Popup& popup, std::string code, teammembersscreen::Member row, OnClose onClose);
    void build();

    pf::Text* name() const { return name_; }
    bool changed() const { return changed_; }
    // Which of the nine cells count as unlocked.
    const std::vector<bool>& unlocked() const { return unlocked_; }
    pf::Group* grid() const { return grid_; }

private:
    void medalsArrived(const std::optional<std::string>& reply);
    void readName();
    Runtime* rt_;
    screens::Popup* popup_;
    std::string code_;
    teammembersscreen::Member row_;
    OnClose onClose_;
    bool changed_ = false;
    pf::Text* name_ = nullptr;
    pf::Group* grid_ = nullptr;
    std::vector<bool> unlocked_ = std::vector<bool>(9, false);
};

Card& create(Runtime& rt, const std::string& code, const teammembersscreen::Member& row, OnClose onClose);

}  // namespace dd::teammemberinfo
