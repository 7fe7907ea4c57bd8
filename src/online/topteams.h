// Top Teams (`topteams`): the teams of the multiplayer service ranked by the cookies they
// collected, each row with a VIEW button that opens the team's page. The community hub's Top
// Teams row opens it, and so does the back button of a team page opened from here; its own
// back button returns to the hub. The list comes back where it was left, for the whole run.
#pragma once

#include <optional>
#include <vector>

#include "core/helper.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "online/multiplayerclient.h"
#include "online/topteamsrows.h"
#include "platform/fwd.h"

namespace dd::topteams {

// `lastTopTeamsScrollY`: where the list stood when Top Teams last slid out; kept while the game
// runs, never saved.
struct ScrollMemory {
    std::optional<double> lastTopTeamsScrollY;
};
inline std::optional<double>& lastTopTeamsScrollY(Runtime& rt) { return rt.get<ScrollMemory>().lastTopTeamsScrollY; }

// The place icon of place n (from 1): gold, silver and bronze, then a plain one.
const char* placeIcon(int place);

class TopTeams : public pf::Attachment {
public:
    TopTeams(Runtime& rt, screens::FullScreen& screen);
    void build();

    // The service's answer (no value when the request failed). The rows are built from the
    // first good answer only; a failure shows the "Oops!" popup.
    void answered(const std::optional<multiplayerManager::TopTeamsReply>& reply);

    screens::FullScreen& screen() const { return *screen_; }
    pf::ScrollView* list() const { return list_; }
    helper::LoadingPanel* loadingPanel() const { return loading_; }
    // The teams as listed, best first.
    const std::vector<multiplayerManager::TeamSummary>& teams() const { return teams_; }
    // Keeps the list's position in `lastTopTeamsScrollY`; done whenever the screen slides out.
    void rememberScroll();

    // Asks the service; a late answer reaches this screen only while it is still there.
    void ask();

private:
    void addRow(int place, const multiplayerManager::TeamSummary& team, double y);
    void view(long long teamId);

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* list_ = nullptr;
    helper::LoadingPanel* loading_ = nullptr;
    std::vector<multiplayerManager::TeamSummary> teams_;
    bool answered_ = false;
    topteamsrows::AnswerGuard<TopTeams> guard_{this};
};

// `new` (side): slides in from the left with Side::Left, else from the right, and asks the
// service for the top teams.
TopTeams& create(Runtime& rt, screens::Side side = screens::Side::Right);

// A sample answer of our own teams (for the screen table and the screenshots).
multiplayerManager::TopTeamsReply sampleAnswer();

}  // namespace dd::topteams
