// The team page (`viewteam`): one team's totals and its members ranked by the cookies they
// collected this season, each with a league badge and a VIEW button that opens the member
// card. The page of the player's own team also shows its passcode and the team-gift banner.
// The community hub's My Team row opens it for the player's team, and Top Teams' VIEW buttons
// for theirs; its back button opens the screen it came from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "online/multiplayerclient.h"
#include "online/topteamsrows.h"
#include "platform/fwd.h"

namespace dd::viewteam {

// Most members a team holds, as the header's count shows it ("12/50").
inline constexpr int kMaxMembers = 50;

// The saved `CurrentTeamID` when it is a whole number other than 0; none for no team.
std::optional<long long> savedTeamId(Runtime& rt);
// The saved `CurrentTeamPassword` as the page shows it ("000000" when none is saved).
std::string savedPasscode(Runtime& rt);

class TeamPage : public pf::Attachment {
public:
    TeamPage(Runtime& rt, screens::FullScreen& screen);
    void build();
    void ask(long long teamId);
    // The service's answer (no value when the request failed); rows come from the first good one.
    void answered(const std::optional<multiplayerManager::TeamRecord>& reply);

    screens::FullScreen& screen() const { return *screen_; }
    pf::ScrollView* list() const { return list_; }
    helper::LoadingPanel* loadingPanel() const { return loading_; }
    // Whether the answer was the player's own team.
    bool ownTeam() const { return own_; }
    // The members as listed, most collected this season first.
    const std::vector<multiplayerManager::TeamMember>& members() const { return members_; }

private:
    double addBanner(double y);
    void addHeader(const multiplayerManager::TeamRecord& team, double y);
    void addMemberRow(int place, const multiplayerManager::TeamMember& member, double y);

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* list_ = nullptr;
    helper::LoadingPanel* loading_ = nullptr;
    std::vector<multiplayerManager::TeamMember> members_;
    std::string teamName_;
    bool answered_ = false;
    bool own_ = false;
    topteamsrows::AnswerGuard<TeamPage> guard_{this};
};

// `new` (team id, return module): always slides in from the right, asks the service for the
// team; `returnModule` is "communityscreen" or "topteams", which its back button opens from the
// left (anything else opens the community hub).
TeamPage& create(Runtime& rt, long long teamId, const std::string& returnModule);

// Sample answers of our own (for the screen table and the screenshots): a team with a long
// name and a full roster of widely different figures, given the team id it answers for.
multiplayerManager::TeamRecord sampleTeam(long long teamId, int members = 12);

}  // namespace dd::viewteam
