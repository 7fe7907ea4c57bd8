/*
 * Fills a list with two fixed rows at once and adds friends' rows later, when the network has
 * answered. All rows share one running position, nextY_, so the order of the calls is the order on
 * screen. Scores are requested first, then the players' names for those scores, and both replies
 * meet in receiveFriends. It adds the rows at once if the hub takes input, or leaves them to a
 * frame listener until the hub is at rest.
 */
#include "prestige/secondaryprestigescreen.h"

#include <cmath>
#include <map>
#include <vector>

#include "core/analytics.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"

namespace dd::secondaryprestigescreen {
namespace {

// The rank number stands on the row's round picture.
constexpr double kRankSize = 32;

// The stored value is reduced to a whole number of at least 0: 3.7 counts as 3, while a negative
// or non-finite value counts as 0.
double showcaseLevel(Runtime& rt) {
    const double v = settings::loadNumber(rt, "ShowcaseLevel", 0);
    return std::isfinite(v) && v > 0 ? std::floor(v) : 0;
}

}  // namespace

// Only exactly 1 takes the singular; 0 reads as a plural.
std::string itemsText(double value) {
    if (value == 1) return "1 Showcase Item";
    return numberformat::formatNumber(value, "Long") + " Showcase Items";
}

// Input is off while the screen slides, so a hub that is alive but takes no input is still moving.
bool Hub::atRest() const { return screen_->alive() && screen_->input(); }

void Hub::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    const double level = showcaseLevel(rt);
    // Runs on each build, with a level of 0 too. Kindle is left out even though it also counts as
    // Android.
    if (g.IOS || (g.ANDROID && !g.KINDLE))
        gnmanager::submitLeaderboardScore(rt, gnmanager::leaderboardId(rt, gnmanager::Leaderboard::ShowcaseLevel),
                                          level);

    list_ = &viewrows::List::create(rt, *screen_, "secondaryprestigeList");
    list_->addRow({.name = "MyShowcase",
                   .mainTitle = "My Showcase Items (" + numberformat::formatNumber(level, "Long") + "/" +
                                std::to_string(kShelfItems) + ")",
                   .secondaryTitle = "See the items you've collected!",
                   .imgName = "GameButtonsRound_showcase.png",
                   .yPosition = nextY_,
                   .buttonFunction = [&rt](viewrows::Row&) {
                       soundmanager::playSound(rt, "click");
                       // The shelf stands over this screen, which stays where it is.
                       (void)screens::open(rt, "showcasescreen");
                       analytics::logEvent(rt, "Show_Screen", {{"name", "MyShowcase"}});
                   }});
    nextY_ += viewrows::kRowStep;
    list_->addRow({.name = "ShowcaseTokens",
                   .mainTitle = "Get New Showcase Items",
                   .secondaryTitle = "Unlock the most powerful boosts!",
                   .imgName = "GameButtonsRound_token.png",
                   .yPosition = nextY_,
                   .buttonFunction = [this, &rt](viewrows::Row&) {
                       // The hub itself leaves through goTo here, whereas the shelf above opens
                       // over it.
                       screen_->goTo("ShowcaseTokens", [&rt] { (void)screens::open(rt, "showcaselevelscreen"); });
                   }});
    nextY_ += viewrows::kRowStep;

    if (gnmanager::isLoggedIn(rt) && g.IOS) {
        // The heading goes in before the request, so it takes its place even if no friend's score
        // ever arrives.
        addHeading();
        requestFriends();
    }
    list_->finish();
}

void Hub::addHeading() {
    // Both build and receiveFriends call this. Without the flag the second call would add another
    // heading and push the rows further down.
    if (heading_) return;
    heading_ = true;
    const Globals& g = rt_->globals();
    pf::Text* heading = display::newText(
        *rt_, &list_->view()->content(),
        display::TextOptions{.text = "Beat your friends!", .x = listkit::kMiddle, .y = nextY_ - 10,
                             .font = g.FONT, .fontSize = 20, .align = pf::TextAlign::Center, .color = g.priText});
    heading->name = "friendsHeading";
    // The heading takes two thirds of a row's height.
    nextY_ += viewrows::kRowStep / 1.5;
}

void Hub::requestFriends() {
    Runtime& rt = *rt_;
    // The replies may arrive after the hub is destroyed. Each callback tests this weak pointer
    // before it uses the captured hub.
    std::weak_ptr<int> alive = alive_;
    Runtime* r = &rt;
    gnmanager::loadFriendScores(
        rt, gnmanager::leaderboardId(rt, gnmanager::Leaderboard::ShowcaseLevel),
        [this, r, alive](const std::vector<gnmanager::FriendScore>& scores) {
            if (alive.expired() || scores.empty()) return;
            std::vector<std::string> ids;
            ids.reserve(scores.size());
            for (const auto& s : scores) ids.push_back(s.playerId);
            gnmanager::loadPlayers(*r, ids, [this, alive, scores](const std::vector<gnmanager::PlayerRecord>& players) {
                if (!alive.expired()) receiveFriends(scores, players);
            });
        });
}

void Hub::receiveFriends(std::vector<gnmanager::FriendScore> scores, std::vector<gnmanager::PlayerRecord> players) {
    if (!screen_->alive()) return;
    addHeading();
    // While one set of rows is waiting for the slide to end, a later set is dropped, so the same
    // friends aren't listed twice.
    if (screen_->input() || waiting_) {
        if (!waiting_) addFriends(scores, players);
        return;
    }
    // Still sliding in: the rows join on the first frame at rest. The listener goes with the
    // screen's others when it leaves.
    waiting_ = true;
    (void)screen_->addFrameListener(
        [this, scores = std::move(scores), players = std::move(players)](const pf::FrameEvent&) {
            // The listener goes on being called after the rows are in. Clearing the flag turns
            // those later calls into no-ops, so the rows are added once.
            if (!waiting_ || !atRest()) return;
            waiting_ = false;
            addFriends(scores, players);
        });
}

// Rows follow the order of the scores, and the players serve only to look up names. If a player id
// comes twice, its first alias is kept.
void Hub::addFriends(const std::vector<gnmanager::FriendScore>& scores,
                     const std::vector<gnmanager::PlayerRecord>& players) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    std::map<std::string, std::string, std::less<>> aliases;
    for (const auto& p : players) aliases.emplace(p.playerId, p.alias);
    for (const auto& s : scores) {
        // A hub that is sliding away takes no rows; a row skipped so does not come later.
        if (!atRest()) continue;
        // A friend with no player record is still listed, under the bare id.
        const auto it = aliases.find(s.playerId);
        const std::string name = it != aliases.end() ? it->second : s.playerId;
        const std::string count = itemsText(s.value);
        // The rank is taken after the rest check, so a skipped row uses up no number and
        // friendRows counts just the rows added.
        const int rank = nextRank_++;
        viewrows::Row& row = list_->addRow({.name = "Friend" + std::to_string(rank),
                                            .mainTitle = name,
                                            .secondaryTitle = count,
                                            .imgName = "GameButtonsRound_leaderboard.png",
                                            .yPosition = nextY_,
                                            .buttonFunction = [&rt, title = name + ": " + count](viewrows::Row&) {
                                                soundmanager::playSound(rt, "click");
                                                (void)screens::open(rt, "showcasescreen", {.arg = title});
                                            }});
        nextY_ += viewrows::kRowStep;
        // The number is centred on the picture, so a row without one goes without its number.
        if (pf::Image* picture = row.picture()) {
            pf::Text* number = display::newText(
                rt, row.group(),
                display::TextOptions{.text = std::to_string(rank), .x = picture->x, .y = picture->y, .font = g.FONT,
                                     .fontSize = kRankSize, .align = pf::TextAlign::Center, .color = g.priText});
            number->name = "rankNumber";
        }
    }
    // build has already finished the list once; it is finished again because rows have been added
    // since.
    list_->finish();
}

Hub& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = kModuleName,
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "upgradesscreennew", screens::Side::Left); }});
    // The group owns the hub, so alive_ expires when the group goes, which is what the late
    // replies test for.
    Hub& hub = s.group()->attach(std::make_unique<Hub>(rt, s));
    hub.build();
    s.show();
    return hub;
}

}  // namespace dd::secondaryprestigescreen
