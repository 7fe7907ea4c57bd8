/*
 * Builds the ranked team list in two stages. First create() puts an empty list and a loading panel
 * on the screen, shows it and asks the service; when a good answer comes, answered() sorts the
 * teams and adds one row for each. build() has to run before ask(), because answered() uses the
 * list and the panel made there. The scroll position outlives the screen in the Runtime: it is
 * stored when the screen slides out or a team is viewed, and read back once the new rows stand.
 */
#include "online/topteams.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "online/viewteam.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::topteams {
namespace {

namespace mm = multiplayerManager;
using namespace topteamsrows;

constexpr double kIconSize = 66;
constexpr double kIconX = listkit::viewRowPictureX(kIconSize);
// The texts start 5 points right of the icon's right edge, which is half an icon, 33 points, from
// its middle.
constexpr double kNameX = kIconX + kIconSize / 2 + 5;
// Measured from the row's middle, since each row is a group of its own: the name stands 18 points
// above it and the count 1 point below.
constexpr double kNameY = -18, kCollectedY = 1;
constexpr double kPlaceSize = 26;

}  // namespace

// Any place outside 1 to 3, zero and negative numbers included, gets the plain icon.
const char* placeIcon(int place) {
    switch (place) {
        case 1: return "GameButtonsRound_leaderboard.png";
        case 2: return "GameButtonsRound_leaderboardsilver.png";
        case 3: return "GameButtonsRound_leaderboardbronze.png";
        default: return "GameButtonsRound_leaderboardnone.png";
    }
}

TopTeams::TopTeams(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

void TopTeams::build() {
    list_ = listkit::newScreenList(*rt_, screen_->group(), "topTeamsList");
    loading_ = &addLoadingPanel(*rt_, screen_->group());
}

void TopTeams::ask() {
    Runtime* rt = rt_;
    // The callback holds a ticket and a separate Runtime pointer instead of `this`, because the
    // page may be destroyed before the service answers.
    mm::getTopTeams(*rt_, [rt, ticket = guard_.ticket()](const std::optional<mm::TopTeamsReply>& reply) {
        if (TopTeams* page = ticket.get()) return page->answered(reply);
        // The screen is gone: a good answer is dropped, a failed one still says so.
        if (!reply || !reply->teams) showOops(*rt);
    });
}

void TopTeams::answered(const std::optional<mm::TopTeamsReply>& reply) {
    // Set only by a good answer, so a failed one leaves the page ready to take a later good one,
    // while a second good answer cannot add the rows twice.
    if (answered_) return;
    // Hidden before the reply is looked at, so that a failure does not leave the panel turning
    // behind the popup.
    hideLoadingPanel(*loading_);
    if (!reply || !reply->teams) {
        showOops(*rt_);
        return;
    }
    answered_ = true;
    teams_ = *reply->teams;
    // Equal counts keep the service's order.
    std::stable_sort(teams_.begin(), teams_.end(), [](const mm::TeamSummary& a, const mm::TeamSummary& b) {
        // Strictly greater, as the sort requires: with >= two equal counts would each claim to
        // come before the other.
        return a.collectedCookieCount > b.collectedCookieCount;
    });
    double y = kFirstRowMiddle;
    for (size_t i = 0; i < teams_.size(); ++i, y += kRowStep) addRow(static_cast<int>(i) + 1, teams_[i], y);
    // The loop leaves y one step too far, so the step is taken back: three teams stand at 48, 131
    // and 214, y ends at 297, and the list ends after 214.
    endListAfter(list_, y - kRowStep);
    // Comes after the rows and the list's end are set, as the kept place refers to the filled
    // list. Without a kept place the list is left as it stands.
    if (const auto& kept = lastTopTeamsScrollY(*rt_)) list_->setScrollPosition(0, *kept);
}

void TopTeams::addRow(int place, const mm::TeamSummary& team, double y) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* row = newRow(rt, list_, y, "teamRow");

    pf::Image* icon = display::newImageRect(rt, row, placeIcon(place), kIconSize, kIconSize);
    icon->name = "placeIcon";
    icon->x = kIconX;
    pf::Text* number = display::newText(rt, row,
                                        display::TextOptions{.text = std::to_string(place), .x = kIconX,
                                                             .font = g.FONT, .fontSize = kPlaceSize,
                                                             .align = pf::TextAlign::Center, .color = g.priText});
    number->name = "placeNumber";
    // Long place numbers shrink to 54 points, which keeps 6 points of the icon free on each side.
    display::shrinkToFit(number, kIconSize - 12);

    listkit::newRowLine(rt, row, {.text = team.teamName, .left = kNameX, .right = kTextRight, .y = kNameY,
                                 .fontSize = g.chunkTitleSize, .color = g.priText, .name = "teamName"});
    listkit::newRowLine(rt, row, {.text = "Collected: " + numberformat::formatNumber(team.collectedCookieCount, "Long"),
                                 .left = kNameX, .right = kTextRight, .y = kCollectedY, .fontSize = g.chunkCostSize,
                                 .color = g.secText, .name = "teamCollected"});

    // A team whose id is not a whole number has no page to open.
    std::function<void()> act;
    if (team.teamId) act = [this, id = *team.teamId] { view(id); };
    addViewButton(rt, *screen_, row, std::move(act));
}

void TopTeams::rememberScroll() {
    // Before build() there is no list, and the place kept from an earlier visit stays untouched.
    if (list_) lastTopTeamsScrollY(*rt_) = list_->scrollPosition().y;
}

void TopTeams::view(long long teamId) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // Stored before the screen starts to leave and the team's page is made, so the place is
    // already there for the next Top Teams screen.
    rememberScroll();
    screen_->animateOff(screens::Side::Left);
    (void)viewteam::create(rt, teamId, "topteams");
}

TopTeams& create(Runtime& rt, screens::Side side) {
    // Back keeps the list's place, and the community hub comes in from the left.
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "topteams",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "communityscreen",
                                                                                      screens::Side::Left);
                                                              },
                                                              .reportsToHiddenWord = false});
    // The screen owns the page, and the second argument stores the scroll place when the screen
    // slides out by any route.
    TopTeams& t = s.own(std::make_unique<TopTeams>(rt, s), [](TopTeams& own) { own.rememberScroll(); });
    t.build();
    s.show();
    // Asked last, so that even an answer delivered at once finds the list and the panel in place.
    t.ask();
    return t;
}

mm::TopTeamsReply sampleAnswer() {
    const std::pair<const char*, double> teams[] = {
        {"Flour Power", 7'550'000},        {"Midnight Bakers", 151'000'000}, {"Sprinkle Squad", 60'240'000},
        {"Knead for Speed", 14'000'000},   {"The Crusty Crew", 40'000},      {"Batter Together", 2'875'000},
        {"Rolling Scones", 980'500},       {"Glaze Runners", 12'500},        {"Whisk Takers United", 318'000'000'000},
        {"Oven Mitt Society", 4'400},      {"Cocoa Crumbs", 1'000},          {"Donut Disturb", 0},
    };
    // The optional has to hold an empty vector before the loop pushes into it; without a value
    // answered() would also take the reply for a failure.
    mm::TopTeamsReply reply{.teams = std::vector<mm::TeamSummary>{}};
    long long id = 1;
    for (const auto& [name, collected] : teams) reply.teams->push_back({id++, name, collected});
    return reply;
}

}  // namespace dd::topteams
