// The community hub (`communityscreen`): the full screen that gathers online play and the
// community links. A team-gifts banner, then a "Multiplayer" section (Top Teams, My Team, Team
// Chat, Team Gifts, Leagues) and a "Community" section (Forum, Early Access Club, Update Notes
// and, except on Kindle, Leaderboards), each row with a VIEW button, all in one scroll list.
// The menu hub's Community tile opens it; the back buttons of the screens it leads to build
// it anew from the left. Each visit checks the player in with the multiplayer service.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/helper.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::communityscreen {

// The community forum's web page (a setting).
inline constexpr const char* kForumSetting = "forumPage";
inline constexpr std::string_view kDefaultForum = "https://forum.doughdynasty.example/";

inline constexpr const char* kJoinTeamTitle = "Join a Team";
inline constexpr const char* kJoinTeamMessage =
    "You must first join a Team!\n\nYou can join a Team by tapping above your Bakery name on the Menu screen.";
inline constexpr const char* kClubTitle = "Join the Club?";
inline constexpr const char* kClubMessage =
    "Join the Early Access Club and you'll get a notification when a new update is out!\n\nYou'll be one of the "
    "first in the world to play!\n\nWant to join?";
inline constexpr const char* kNotLoggedInTitle = "Not Logged In";

// "Make sure you're logged in to <service> to use leaderbaords." for this platform.
std::string notLoggedInMessage(Runtime& rt);

// One row of the hub.
struct HubRow {
    std::string mainTitle;
    std::string secondaryTitle;
    std::string imgName;  // a plain picture file, drawn 66 x 66
    std::function<void(pf::Image* picture)> buttonFunction;
    int currentStatus = 1;  // 0 draws the picture greyed
    double yPosition = 4;   // the row's middle, in the list
};

class Hub : public pf::Attachment {
public:
    Hub(Runtime& rt, screens::FullScreen& screen);
    void build();

    screens::FullScreen& screen() const { return *screen_; }
    pf::ScrollView* list() const { return list_; }
    pf::Image* banner() const { return banner_; }
    helper::SparkleGroup* sparkles() const { return sparkles_; }
    const std::vector<HubRow>& rows() const { return rows_; }

    // Stops the banner's sparkles; the hub is on its way out.
    void leaving();

private:
    void addRow(HubRow row);
    // Leaves for another screen: the hub slides out to the left, "click", `open` builds it.
    void goTo(const std::string& label, const std::function<void()>& open);
    void openMyTeam();
    void askClub(pf::Image* picture);
    void openForum();
    void openUpdateNotes();
    void openLeaderboards();

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* list_ = nullptr;
    pf::Image* banner_ = nullptr;
    helper::SparkleGroup* sparkles_ = nullptr;
    std::vector<HubRow> rows_;
};

// `new` (side): slides in from the right, or from the left with Side::Left; then checks the
// player in.
Hub& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::communityscreen
