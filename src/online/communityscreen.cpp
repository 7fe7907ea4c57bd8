/*
 * Builds one scrolling list of rows under two headings and routes the taps on it. `create` makes
 * the screen, gives it the Hub, builds the content, shows it and then sends the check-in. `build`
 * walks a running y down the list and passes each row to `addRow`, which draws it and ties its
 * button label to the row's function. Taps that replace the hub stop the sparkles before it slides
 * out; the forum, club, notes and leaderboard taps do not slide it out from here. The club answer
 * can come after the hub is gone, so its handler keeps only the runtime and an object id.
 */
#include "online/communityscreen.h"

#include <cmath>
#include <memory>

#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "online/teamchatscreen.h"
#include "online/viewteam.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/net/url.h"
#include "platform/services.h"
#include "platform/standins/device.h"
#include "platform/standins/notifications.h"
#include "platform/utf8.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"

namespace dd::communityscreen {
namespace {

using listkit::kMiddle;
constexpr double kBannerW = 285, kBannerH = 151, kBannerY = 90;
constexpr double kHeadingGap = 30;
constexpr double kRowStep = 83;
// 83 / 1.5 is about 55.3, so a section's first row sits closer to its heading than rows sit to
// each other.
constexpr double kFirstRowBelowHeading = kRowStep / 1.5;
constexpr double kPictureSize = 66;
const pf::Color kGreyed = pf::Color::rgb255(90, 90, 90);
const pf::Color kFullColour{1, 1, 1, 1};

// `CurrentTeamID` as a whole number; anything else counts as no team.
long long currentTeamId(Runtime& rt) {
    const double id = settings::loadNumber(rt, "CurrentTeamID", 0);
    // The limit is 2^53, up to which a double holds every whole number exactly. The tests must
    // come before the cast, because casting NaN or an out-of-range double to an integer is
    // undefined. A stored 12 stays 12; 12.5 and NaN become 0.
    if (!std::isfinite(id) || id != std::floor(id) || std::fabs(id) > 9007199254740992.0) return 0;
    return static_cast<long long>(id);
}

// A missing config service and an empty value both lead to the fallback, so callers always get the
// default rather than an empty string.
std::string setting(Runtime& rt, const char* name, std::string_view fallback) {
    const pf::Config* config = rt.services().config;
    std::string value = config ? config->get(name) : std::string();
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

std::string notLoggedInMessage(Runtime& rt) {
    const std::string service = rt.globals().ANDROID ? "Google Play Games Services" : "Game Center";
    return "Make sure you're logged in to " + service + " to use leaderbaords.";
}

Hub::Hub(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

void Hub::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();

    list_ = listkit::newScreenList(rt, group, "communityList", /*aboveBackButton=*/true);
    pf::Group& content = list_->content();

    banner_ = display::newImageRect(rt, &content, "TeamGiftsBanner_main.png", kBannerW, kBannerH);
    banner_->name = "teamGiftsBanner";
    banner_->x = kMiddle;
    banner_->y = kBannerY;
    sparkles_ = &helper::showStarSparkle(rt, &content, 280, 150, 2, 1.5);
    sparkles_->group()->x = kMiddle;
    sparkles_->group()->y = kBannerY;
    // The banner leads to the same screen, under the same label, as the Team Gifts row below.
    screen_->onTap(banner_, [this] { goTo("Team_Gifts", [this] { (void)screens::open(*rt_, "teamgifts"); }); });

    auto heading = [&](const std::string& text, double y) {
        pf::Text* t = display::newText(rt, &content,
                                       display::TextOptions{.text = text, .x = kMiddle, .y = y, .font = g.FONT,
                                                            .fontSize = 20, .align = pf::TextAlign::Center,
                                                            .color = g.priText});
        t->name = "heading";
        return y;
    };

    // From here y is the middle of the next thing to place. The heading lands at 90 + 75.5 + 30 =
    // 195.5 and the first row about 55.3 lower, near 250.8.
    double y = heading("Multiplayer", kBannerY + kBannerH / 2 + kHeadingGap) + kFirstRowBelowHeading;
    const std::string teamName = pf::utf8::plainText(settings::loadString(rt, "TeamName", ""),
                                                     static_cast<std::size_t>(g.maxTeamNameLength), true);
    const std::vector<HubRow> multiplayer = {
        {"Top Teams", "The best of the best!", "GameButtonsRound_leaderboard.png",
         [this](pf::Image*) { goTo("TopTeams", [this] { (void)screens::open(*rt_, "topteams"); }); }},
        {"My Team [" + teamName + "]", "Work together to win!", "GameButtonsRound_myteam.png",
         [this](pf::Image*) { openMyTeam(); }},
        {"Team Chat", "Talk to friends!", "GameButtonsRound_teamchat.png",
         [this](pf::Image*) {
             goTo("Team_Chat", [this] {
                 // Set inside the opening step, just before the chat screen is opened, so a tap
                 // that `goTo` turns away leaves the value untouched.
                 teamchatscreen::goingToTeamChatFrom(*rt_) = "community";
                 (void)screens::open(*rt_, "teamchatscreen");
             });
         }},
        {"Team Gifts", "Support your Team!", "GameButtonsRound_teamgifts.png",
         [this](pf::Image*) { goTo("Team_Gifts", [this] { (void)screens::open(*rt_, "teamgifts"); }); }},
        {"Leagues", "Become a Master Baker!", "GameButtonsRound_leagues.png",
         [this](pf::Image*) { goTo("Leagues", [this] { (void)screens::open(*rt_, "leaguetiersscreen"); }); }},
    };
    for (const HubRow& r : multiplayer) {
        HubRow placed = r;
        placed.yPosition = y;
        addRow(std::move(placed));
        y += kRowStep;
    }

    // After five rows y is one step past the last, about 250.8 + 5 * 83 = 665.8. The heading takes
    // that place, and the first community row follows near 721.2.
    y = heading("Community", y) + kFirstRowBelowHeading;
    std::vector<HubRow> community = {
        {"Forum", "Join other players in the Dough Dynasty community!", "GameButtonsRound_forum.png",
         [this](pf::Image*) { openForum(); }},
        {"Early Access Club", "Find out about new updates first!", "GameButtonsRound_news.png",
         [this](pf::Image* picture) { askClub(picture); },
         settings::loadNumber(rt, "EAClub", 0) == 1 ? 1 : 0},
        {"Update Notes", "See what was added!", "GameButtonsRound_updatenotes.png",
         [this](pf::Image*) { openUpdateNotes(); }},
    };
    // Added before the placing loop, so the list's length and its end follow from the rows really
    // present: three on Kindle, four elsewhere.
    if (!g.KINDLE)
        community.push_back({"Leaderboards", "Compete against friends!", "GameButtonsRound_leaderboard.png",
                             [this](pf::Image*) { openLeaderboards(); }});
    for (const HubRow& r : community) {
        HubRow placed = r;
        placed.yPosition = y;
        addRow(std::move(placed));
        y += kRowStep;
    }
    // The loop leaves y one step beyond the last row. Taking that step back gives the last row's
    // middle, and half a tab height more gives its bottom edge, from which the list's end is
    // measured.
    listkit::endAfter(list_, y - kRowStep + listkit::kRowTabH / 2, listkit::kListBottomPadding);
}

void Hub::addRow(HubRow r) {
    Runtime& rt = *rt_;
    const listkit::ViewRow row = listkit::newViewRow(rt, &list_->content(),
                                                     {.name = "hubRow",
                                                      .y = r.yPosition,
                                                      .picture = r.imgName,
                                                      .pictureSize = kPictureSize,
                                                      .title = r.mainTitle,
                                                      .subtitle = r.secondaryTitle,
                                                      .subtitleName = "rowSecondLine"});
    if (r.currentStatus == 0) row.picture->setFillColor(kGreyed);
    // The tap handler keeps the picture's id, not its pointer, and looks it up at each tap. If the
    // picture is gone the row's function receives null, so functions that use it must check. The
    // handler also holds its own copy of the function, because `r` is moved into `rows_` below.
    const pf::ObjectId pictureId = row.picture->id();
    screen_->onTap(row.button.label, [this, pictureId, act = r.buttonFunction] {
        if (act) act(dynamic_cast<pf::Image*>(rt_->engine().findById(pictureId)));
    });

    rows_.push_back(std::move(r));
}

// Reached from `goTo`, from `openMyTeam` and from the clean-up given to the screen in `create`, so
// it may run more than once for one hub. The pointer is null until `build` has made the sparkles.
void Hub::leaving() {
    if (sparkles_) sparkles_->stopSparkles();
}

void Hub::goTo(const std::string& label, const std::function<void()>& open) {
    // Checked before anything changes: while input is off or the screen is no longer alive, a tap
    // neither stops the sparkles nor opens anything.
    if (!screen_->input() || !screen_->alive()) return;
    leaving();
    screen_->goTo(label, open);
}

void Hub::openMyTeam() {
    Runtime& rt = *rt_;
    const long long id = currentTeamId(rt);
    // Decided before the hub is touched, so a player with no team, or with an unusable stored id,
    // gets the alert while the hub and its sparkles stay as they were.
    if (id == 0) {
        soundmanager::playSound(rt, "notenough");
        customalert::show(rt, kJoinTeamTitle, kJoinTeamMessage);
        return;
    }
    leaving();
    screen_->animateOff(screens::Side::Left);
    viewteam::create(rt, id, "communityscreen");
    soundmanager::playSound(rt, "click");
}

void Hub::askClub(pf::Image* picture) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // The picture is looked up again when the answer comes: the hub may be gone by then.
    const pf::ObjectId pictureId = picture ? picture->id() : 0;
    Runtime* r = &rt;
    // The handler captures the runtime and the id but not `this`, so it stays valid without the
    // hub. Any answer other than "yes" is treated as a no.
    customalertyesno::create(rt, kClubTitle, kClubMessage, [r, pictureId](const std::string& answer) {
        const bool yes = answer == "yes";
        if (pf::PushClient* push = r->services().push) push->sendTag("EarlyAccess", yes ? "yes" : "no");
        // `build` reads this value on the next visit: 1 draws the row's picture in full colour,
        // anything else greys it.
        settings::saveVar(*r, "EAClub", yes ? 1 : 0);
        // Repaints the row at once if its picture still exists; otherwise the lookup gives null
        // and only the saved value carries the answer on.
        if (auto* img = dynamic_cast<pf::Image*>(r->engine().findById(pictureId)))
            img->setFillColor(yes ? kFullColour : kGreyed);
        analytics::logEvent(*r, "EA_Notify", {{"wantsIt", yes ? "yes" : "no"}});
    });
}

void Hub::openForum() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    const std::string address = setting(rt, kForumSetting, kDefaultForum);
    // The address can come from a setting, so it is opened only if it passes as a web address and
    // a system service is present. The event below is logged either way.
    if (pf::isWebUrl(address))
        if (pf::SystemUi* sys = rt.services().system) sys->openUrl(address);
    analytics::logEvent(rt, "Show_Screen", {{"name", "Forum"}});
}

// Opens the notes without `goTo`, so the hub is not slid out and its sparkles are not stopped
// here.
void Hub::openUpdateNotes() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    (void)screens::open(rt, "customalertnews");
    analytics::logEvent(rt, "Show_Screen", {{"name", "UpdateNotes"}});
}

void Hub::openLeaderboards() {
    Runtime& rt = *rt_;
    // The login test picks the sound as well as the outcome: "click" with the leaderboards,
    // "notenough" with the alert.
    if (gnmanager::isLoggedIn(rt)) {
        soundmanager::playSound(rt, "click");
        game::pressLeaderboards(rt);
        return;
    }
    soundmanager::playSound(rt, "notenough");
    customalert::show(rt, kNotLoggedInTitle, notLoggedInMessage(rt));
}

Hub& create(Runtime& rt, screens::Side side) {
    // Back stops the hub's content, and the menu hub comes in from the left.
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "communityscreen",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "upgradesscreennew",
                                                                                      screens::Side::Left);
                                                              }});
    // The screen owns the hub, so the returned reference is good only as long as the screen keeps
    // it. The function passed along stops the sparkles when the screen lets the hub go.
    Hub& h = s.own(std::make_unique<Hub>(rt, s), [](Hub& own) { own.leaving(); });
    h.build();
    s.show();
    game::checkInToServer(rt);
    return h;
}

}  // namespace dd::communityscreen
