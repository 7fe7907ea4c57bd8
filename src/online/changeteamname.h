// The team-name dialog: the player types a team name, the service says how many are on that
// team, and the player joins it with its passcode or founds it for 5,000 Rainbow Cookies. A
// joined or founded team is kept in `TeamName`, `CurrentTeamID` and `CurrentTeamPassword`.
//
// The dialog closes as soon as a name is accepted; the lookup and what follows are a chain of
// service replies and popups that outlives it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "online/teamdialog.h"

namespace dd::changeteamname {

inline constexpr double kTeamPrice = 5000;

// Hears no value when a name is accepted (before the lookup) and again after a team was
// joined or founded, and "no" when the player taps No.
using OnDone = std::function<void(const std::optional<std::string>&)>;

struct Def {
    std::optional<std::string> title{};    // "Team Name"
    std::optional<std::string> message{};  // the hint with the longest name
    OnDone onDone{};
};

teamdialog::Dialog& create(Runtime& rt, Def def = {});

// The hub's team line: "[<TeamName>]" for a player on a team; with no team "[Tap here to
// create/join a team]" when first drawn and "[Tap here to change team name]" when redrawn
// after the dialog.
std::string teamLineText(Runtime& rt, bool redrawn);
// The team line as a text centred at (x, y) of `parent`, shown only while online play is on.
// A tap opens the dialog with no title or message and an on-done that redraws the line.
pf::Text* newTeamLine(Runtime& rt, pf::Group* parent, double x, double y);
// What a tap on the line does.
teamdialog::Dialog& openFromTeamLine(Runtime& rt, pf::Text& line);

// The join of a team the player chose: the passcode dialog, then the join request and its
// popups, as the dialog's "Join Team?" leads to.
teamdialog::Dialog& askPasscode(Runtime& rt, const std::string& teamName, OnDone onDone = {});

}  // namespace dd::changeteamname
