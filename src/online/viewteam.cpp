/*
 * Builds and fills the page of one team. create sets up the screen, attaches a TeamPage, and then
 * calls build, show and ask in that order; the service's reply comes back later through answered.
 * That step ranks the members, decides whether the team is the player's own, and lays the page out
 * from top to bottom with one running y. The own_ flag must be settled before the layout, since
 * the banner, the number of header columns and their spacing depend on it.
 */
#include "online/viewteam.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/leaguetiers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "online/viewplayerinfo.h"
#include "platform/display.h"
#include "platform/utf8.h"
#include "platform/widgets/scroll_view.h"

namespace dd::viewteam {
namespace {

namespace mm = multiplayerManager;
using namespace topteamsrows;

// This is 2 to the power 53. Up to here a double holds every whole number exactly; above it
// neighbours merge, so 9007199254740993 would be stored as 9007199254740992.
constexpr double kLargestWhole = 9007199254740992.0;

// The team-gift banner of the own team's page, and how far it pushes the rows down.
constexpr double kBannerW = 285, kBannerH = 151, kBannerBelowRow = 35;
// Counted in row steps, not in points: addBanner multiplies it by kRowStep.
constexpr double kBannerRows = 1.8;

// The header: the team's name above two or three columns of a label over a value.
constexpr double kHeaderNameY = -16, kColumnLabelY = 10, kColumnValueY = 25;
// The own page has three columns, 90 apart; any other has two, so they can stand 120 apart.
constexpr double kOwnColumnGap = 90, kOtherColumnGap = 120;

// A member row: the league badge on its frame at the left end, the place on a black banner
// under it, the name and the season's collects beside it.
constexpr double kFrameSize = 67, kBadgeSize = 56;
// Worked out from the frame, the larger of the two pictures; the badge, the black banner and the
// place number all reuse this x to stay in line.
constexpr double kBadgeX = listkit::viewRowPictureX(kFrameSize);
constexpr double kPlaceBannerW = 52, kPlaceBannerH = 18;
constexpr double kPlaceBannerY = kBadgeSize / 2 + 2;
// 28 for half the badge and 12 more, so the text starts 40 to the right of the badge's middle,
// clear of the frame, which reaches 33.5.
constexpr double kNameX = kBadgeX + kBadgeSize / 2 + 12;
constexpr double kNameY = -18, kCollectedY = 1;

// Turns a saved double into an integer, or gives nothing for NaN, infinity, fractions and sizes
// beyond kLargestWhole. The checks must come before the cast, because casting a double that long
// long can't hold is undefined. So 12.0 gives 12, -3.0 gives -3 and 12.5 gives none.
std::optional<long long> wholeId(double v) {
    if (!std::isfinite(v) || std::floor(v) != v || std::fabs(v) > kLargestWhole) return std::nullopt;
    return static_cast<long long>(v);
}

}  // namespace

// A missing setting, an unusable number and 0 all come out as no team, so callers have one case to
// test. Negative whole numbers pass.
std::optional<long long> savedTeamId(Runtime& rt) {
    auto id = settings::loadNumber(rt, "CurrentTeamID");
    auto whole = id ? wholeId(*id) : std::nullopt;
    if (!whole || *whole == 0) return std::nullopt;
    return whole;
}

// Tries the setting as a number first, then as text. A negative or fractional number doesn't end
// the search; it falls through to the text.
std::string savedPasscode(Runtime& rt) {
    if (auto code = settings::loadNumber(rt, "CurrentTeamPassword"))
        if (auto whole = wholeId(*code); whole && *whole >= 0) return std::to_string(*whole);
    // The save may have been imported from anywhere: a text is shown as plain text.
    if (auto text = settings::loadString(rt, "CurrentTeamPassword"); text && !text->empty())
        return pf::utf8::plainText(*text, mm::kNameBytes, true);
    return "000000";
}

TeamPage::TeamPage(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

// Must run before any reply arrives: answered dereferences loading_ and adds its rows to list_,
// and both are null until here.
void TeamPage::build() {
    list_ = listkit::newScreenList(*rt_, screen_->group(), "teamList");
    loading_ = &addLoadingPanel(*rt_, screen_->group());
}

void TeamPage::ask(long long teamId) {
    Runtime* rt = rt_;
    // The callback holds a ticket and its own Runtime pointer instead of `this`, because the page
    // may be closed before the service replies. The ticket gives null once the page is gone.
    mm::getSpecificTeam(*rt_, static_cast<double>(teamId),
                        [rt, ticket = guard_.ticket()](const std::optional<mm::TeamRecord>& reply) {
                            if (TeamPage* page = ticket.get()) return page->answered(reply);
                            // The page is gone: a good answer is dropped, a failed one still says so.
                            if (!reply || !reply->players) showOops(*rt);
                        });
}

// Only a good reply sets answered_, so after a failed one a later good reply can still fill the
// page, while a second good one can't add the rows twice. A reply without a player list counts as
// failed; an empty list is good and gives a header with no rows.
void TeamPage::answered(const std::optional<mm::TeamRecord>& reply) {
    if (answered_) return;
    hideLoadingPanel(*loading_);
    if (!reply || !reply->players) {
        showOops(*rt_);
        return;
    }
    answered_ = true;
    teamName_ = reply->teamName;
    members_ = *reply->players;
    // Members with equal collects keep the order the service sent: 500, 900, 500 becomes 900, then
    // the first 500, then the second. The comparison has to stay a strict `>`, as the sort
    // requires.
    std::stable_sort(members_.begin(), members_.end(), [](const mm::TeamMember& a, const mm::TeamMember& b) {
        return a.seasonCollected > b.seasonCollected;
    });
    // Compares the saved team with the id in the reply. With no saved team, own_ stays false.
    const std::optional<long long> mine = savedTeamId(*rt_);
    own_ = mine && reply->teamId == mine;

    // y is the middle of the row being placed. The header takes the first one, or the one
    // addBanner returns, and each member sits one kRowStep further down.
    double y = kFirstRowMiddle;
    if (own_) y = addBanner(y);
    addHeader(*reply, y);
    // Places are simply positions in the sorted list, so members with equal collects still get
    // different numbers.
    for (size_t i = 0; i < members_.size(); ++i) {
        y += kRowStep;
        addMemberRow(static_cast<int>(i) + 1, members_[i], y);
    }
    // y is now the middle of the last row, or of the header when the team has no members.
    endListAfter(list_, y);
}

// Puts the banner 35 below the given row middle and returns the y for the header, 1.8 row steps
// down, so the rows that follow move with it.
double TeamPage::addBanner(double y) {
    Runtime& rt = *rt_;
    pf::Image* banner = display::newImageRect(rt, &list_->content(), "TeamGiftsBanner_main.png", kBannerW, kBannerH);
    banner->name = "teamGiftsBanner";
    banner->x = kMiddle;
    banner->y = y + kBannerBelowRow;
    screen_->onTap(banner, [this] {
        Runtime& r = *rt_;
        soundmanager::playSound(r, "click");
        (void)screens::open(r, "teamgifts");
        screen_->animateOff(screens::Side::Left);
    });
    return y + kBannerRows * kRowStep;
}

void TeamPage::addHeader(const mm::TeamRecord& team, double y) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* row = newRow(rt, list_, y, "teamHeader");
    centredLine(rt, row, team.teamName, kMiddle, kHeaderNameY, g.chunkTitleSize + 3, g.priText, kTabW - 24,
                "teamName");

    // The count comes from members_, which answered has already filled, so it matches the rows
    // listed below.
    std::vector<std::pair<std::string, std::string>> columns = {
        {"Members", std::to_string(members_.size()) + "/" + std::to_string(kMaxMembers)},
        {"Collected", numberformat::formatNumber(team.collectedCookieCount, "Long")},
    };
    // Has to come before x is worked out, since the starting point depends on the number of
    // columns.
    if (own_) columns.emplace_back("Passcode", savedPasscode(rt));
    const double gap = own_ ? kOwnColumnGap : kOtherColumnGap;
    // Centres the columns on kMiddle: three start at kMiddle - 90 and end at kMiddle + 90, two
    // stand at kMiddle - 60 and kMiddle + 60.
    double x = kMiddle - gap * static_cast<double>(columns.size() - 1) / 2;
    for (const auto& [label, value] : columns) {
        centredLine(rt, row, label, x, kColumnLabelY, g.chunkCostSize, g.secText, gap - 6, "columnLabel");
        centredLine(rt, row, value, x, kColumnValueY, g.chunkTitleSize, g.priText, gap - 6, "columnValue");
        x += gap;
    }
}

// The frame, badge, black banner and place number overlap at kBadgeX, so they are added from the
// back to the front; another order would hide some of them.
void TeamPage::addMemberRow(int place, const mm::TeamMember& member, double y) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* row = newRow(rt, list_, y, "memberRow");

    const auto& tiers = leaguetiers::getTiersTable(rt);
    // The lookup uses `at`, so every count, 0 included, must lead to a tier that is in the table.
    const leaguetiers::LeagueTier& tier = tiers.at(leaguetiers::getTierForCollectedCount(rt, member.seasonCollected));
    display::newImageRect(rt, row, "GameUpgrades_blanklarge.png", kFrameSize, kFrameSize)->x = kBadgeX;
    pf::Image* badge = display::newImageRect(rt, row, tier.imgName, kBadgeSize, kBadgeSize);
    badge->name = "badge";
    badge->x = kBadgeX;
    pf::Image* plate = display::newImageRect(rt, row, "ButtonBlackBanner.png", kPlaceBannerW, kPlaceBannerH);
    plate->name = "placeBanner";
    plate->x = kBadgeX;
    plate->y = kPlaceBannerY;
    centredLine(rt, row, std::to_string(place), kBadgeX, kPlaceBannerY, g.chunkCostSize, g.bannerText,
                kPlaceBannerW - 8, "placeNumber");

    listkit::newRowLine(rt, row, {.text = member.playerName, .left = kNameX, .right = kTextRight, .y = kNameY,
                                 .fontSize = g.chunkTitleSize,
                                 .color = mm::getPlayerNameColour(member.nameColor), .name = "memberName"});
    listkit::newRowLine(rt, row, {.text = "Collected: " + numberformat::formatNumber(member.seasonCollected, "Long"),
                                 .left = kNameX, .right = kTextRight, .y = kCollectedY, .fontSize = g.chunkCostSize,
                                 .color = g.secText, .name = "memberCollected"});

    // The member is captured by copy, so the card gets its own data whatever later happens to
    // members_. The team name is read from the page at the tap.
    addViewButton(rt, *screen_, row, [this, member] {
        soundmanager::playSound(*rt_, "click");
        (void)viewplayerinfo::create(*rt_, member, teamName_);
    });
}

// The request goes out last, when the list and the loading panel exist for answered to use. The
// back handler keeps a copy of returnModule, because the caller's string may be gone by the time
// the button is tapped.
TeamPage& create(Runtime& rt, long long teamId, const std::string& returnModule) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "viewteam",
                                                              .side = screens::Side::Right,
                                                              .onBack = [&rt, returnModule] {
                                                                  if (returnModule == "topteams")
                                                                      (void)screens::open(rt, "topteams",
                                                                                          screens::Side::Left);
                                                                  else
                                                                      (void)screens::open(rt, "communityscreen",
                                                                                          screens::Side::Left);
                                                              },
                                                              .reportsToHiddenWord = false});
    // The group takes ownership of the page; the reference returned to the caller is good only
    // while the group keeps it.
    TeamPage& p = s.group()->attach(std::make_unique<TeamPage>(rt, s));
    p.build();
    s.show();
    p.ask(teamId);
    return p;
}

// Walks through the table below and starts again when more members are wanted than it has. With 0
// members the player list is present but empty, which answered accepts as a good reply.
mm::TeamRecord sampleTeam(long long teamId, int members) {
    struct Sample {
        const char* name;
        int colour;
        double season, lifetime, bakery, showcase;
    };
    // The season figures are deliberately out of order here, so the page's own sort decides the
    // places: Marzipan Marvel comes first, Whisk Taker with 0 last.
    static constexpr Sample kBakers[] = {
        {"Crumb Captain", 3, 1'250'000, 48'000'000, 17, 9},     {"Butter Betty", 7, 310'000, 9'500'000, 15, 4},
        {"Dough Ray Me", 5, 26'000, 2'100'000, 12, 1},          {"Whisk Taker", 8, 0, 640'000, 9, 0},
        {"Owl Oven", 6, 32'500'000, 120'000'000, 21, 16},       {"Moon Muffin", 2, 8'000'000, 31'000'000, 18, 7},
        {"Petal Pie", 4, 900'000, 5'000'000, 13, 2},            {"Rye Guy", 1, 1'000, 1'800'000, 11, 0},
        {"Sugar Rush", 3, 60'000, 750'000, 10, 0},              {"Turbo Tart", 7, 2'600'000, 14'000'000, 16, 5},
        {"Marzipan Marvel", 5, 80'000'000, 9'000'000'000, 24, 16}, {"Old Loaf", 1, 999, 40'000, 6, 0},
    };
    // players is optional, so it is given an empty vector before the loop pushes into it.
    mm::TeamRecord team{.teamId = teamId, .teamName = "Whisk Takers United", .players = std::vector<mm::TeamMember>{}};
    for (int i = 0; i < members; ++i) {
        const Sample& s = kBakers[static_cast<size_t>(i) % std::size(kBakers)];
        std::string name = s.name;
        // Integer division numbers the repeats: index 12 gives "Crumb Captain 2", index 24 "Crumb
        // Captain 3".
        if (i >= static_cast<int>(std::size(kBakers))) name += " " + std::to_string(i / std::size(kBakers) + 1);
        team.players->push_back({name, s.colour, s.season, s.lifetime, s.bakery, s.showcase});
        // The team's total adds up lifetime figures, not the season's, so it differs from the sum
        // of the rows.
        team.collectedCookieCount += s.lifetime;
    }
    return team;
}

}  // namespace dd::viewteam
