/*
 * Lists a team's members by season giving and fills the header's figures from the server. create()
 * settles which team name to use, and build() lays out an empty screen and sends up to three
 * requests, for the time left, the members and the team total, each handled by its own callback.
 * fillRows() turns the member reply into sorted rows. Entry i of rows_ and of names_ belongs to
 * the same row, which the tap handlers rely on to open a member card and rewrite the label
 * afterwards.
 */
#include "online/teammembersscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/legacyform.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "online/renamefriendcode.h"
#include "online/teamleaguemanager.h"
#include "online/teammemberinfo.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/utf8.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"

namespace dd::teammembersscreen {
namespace {

constexpr const char* kNoAccess =
    "You need to have a Team Name and Friend Code to use this feature.\n\nChange your Team Name by tapping above your "
    "bakery name.\n\nGet your Friend Code at the bottom of the settings screen.";
constexpr const char* kNoConnect =
    "Unable to connect to the Dough Dynasty server.\n\nMake sure you're connected to the internet and then re-open "
    "this screen.";
const pf::Color kOwnBlue = pf::Color::rgb255(38, 169, 224);
const pf::Color kRed = pf::Color::rgb255(224, 45, 38);
constexpr std::size_t kCodeLength = 6;
constexpr double kHeaderH = 84;
constexpr std::size_t kLongestField = 64;

// Accepts a JSON number or a number written as text; anything else counts as 0. Turning NaN and
// infinity into 0 also keeps the sort in fillRows() valid, since a NaN would break its ordering.
double numberOf(const nlohmann::json& v) {
    double n = 0;
    if (v.is_number()) n = v.get<double>();
    else if (v.is_string()) n = legacyform::readNumber(v.get_ref<const std::string&>()).value_or(0);
    return std::isfinite(n) ? n : 0;
}

}  // namespace

// Missing or wrongly typed fields keep harmless defaults, and a row that isn't an object gives a
// blank Member, which still takes a place in the list and in the member count.
Member readMember(const nlohmann::json& row) {
    Member m;
    if (!row.is_object()) return m;
    // The friend code comes from the "bakeryname" field and is cut to its first six characters, so
    // "AB12CDXY" becomes "AB12CD".
    if (auto it = row.find("bakeryname"); it != row.end() && it->is_string())
        m.code = std::string(pf::utf8::prefix(pf::utf8::plainText(it->get_ref<const std::string&>(), kLongestField, true),
                                              kCodeLength));
    auto num = [&](const char* key) {
        auto it = row.find(key);
        return it == row.end() ? 0.0 : numberOf(*it);
    };
    m.currentgiven = num("currentgiven");
    m.totalgiven = num("totalgiven");
    m.textcolor = static_cast<int>(num("textcolor"));
    return m;
}

// 93,784 seconds are 1,563 whole minutes, 26 hours and 1 day, shown as "01d 02h 03m". The odd
// seconds are dropped, and zero, negative or non-finite input gives "00d 00h 00m".
std::string seasonEnds(double seconds) {
    const long long s = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    const long long minutes = s / 60, hours = minutes / 60, days = hours / 24;
    char out[48];
    std::snprintf(out, sizeof out, "%01lldd %02lldh %02lldm", days, hours % 24, minutes % 60);
    return out;
}

bool MemberList::alive() const { return rt_->engine().findById(groupId_) != nullptr; }

// Looked up by id on each call instead of through a kept pointer, so callers must expect null.
pf::DisplayObject* MemberList::loading() const { return rt_->engine().findById(loadingId_); }

// An index past the last row gives an empty string, as does any index before the rows arrive.
std::string MemberList::shownName(std::size_t i) const { return i < names_.size() ? names_[i]->text() : ""; }

void MemberList::cantConnect() { customalert::show(*rt_, "Can't Connect", kNoConnect); }

// The labels start as "N/A" and stay so until a usable reply replaces them. masked changes only
// what is drawn; the requests still carry the real team name.
void MemberList::build(const std::string& teamName, bool masked) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    groupId_ = screen_->group()->id();
    ownCode_ = settings::loadString(rt, "PlayerServerCode", "");
    if (ownCode_.empty())
        giveServerCode(rt, [this](const std::string& c) {
            if (!c.empty()) ownCode_ = c;
        });
    pf::Group* root = screen_->group();
    const double cx = g.WIDTH / 2;

    // The header and the list under it start below the HUD's band at the top of the screen.
    pf::Image* header = listkit::newRowTab(rt, root, {.x = cx,
                                                      .y = g.contentTopOfScreenOffset + kHeaderH / 2,
                                                      .width = 320,
                                                      .height = kHeaderH,
                                                      .name = ""});
    pf::Text* name = display::newText(rt, root, "[" + (masked ? std::string("******") : teamName) + "]", cx,
                                      header->y - 26, 22, g.FONT);
    name->setFillColor(g.priText);
    display::shrinkToFit(name, 300);
    const char* heads[] = {"Members", "Total Cookies", "Season Ends"};
    // Pointers to the three members let one loop create the labels and store each where its reply
    // handler will look for it.
    pf::Text** values[] = {&members_, &total_, &ends_};
    for (int i = 0; i < 3; ++i) {
        // The middle column sits on the centre line, with the others 110 to either side.
        const double x = cx + 110 * (i - 1);
        display::newText(rt, root, heads[i], x, header->y + 2, 15, g.FONT)->setFillColor(g.secText);
        *values[i] = display::newText(rt, root, "N/A", x, header->y + 22, 17, g.FONT);
        (*values[i])->setFillColor(g.priText);
    }
    members_->name = "teamMembersCount";
    total_->name = "teamTotalCookies";
    ends_->name = "teamSeasonEnds";

    list_ = listkit::newList(rt, {.parent = root,
                                  .top = header->y + kHeaderH / 2,
                                  .height = e.maxVisibleY() - e.minVisibleY() - 100,
                                  .name = "teamMembersList"});
    helper::LoadingPanel& panel = helper::makeLoadingGroup(rt, root);
    panel.startLoading();
    loadingId_ = panel.group()->id();

    const std::string base = g.serverDomain;
    // This time doesn't depend on the team, so it is asked for even without a team name. A failed
    // request is passed over silently, unlike the two below, which raise the alert.
    legacyform::get(rt, base, "/gettimeuntilweeklyreset.php", [this, id = groupId_](const std::optional<std::string>& r) {
        if (!rt_->engine().findById(id) || !r) return;
        if (std::optional<double> s = legacyform::readNumber(*r)) ends_->setText(seasonEnds(*s));
    });
    // Both team requests need a team name and the player's own code in hand at this moment.
    if (!teamName.empty() && !ownCode_.empty()) {
        legacyform::post(rt, base, "/getteamplayers.php", {{"name", teamName}},
                         [this, id = groupId_](const std::optional<std::string>& r) {
                             if (!rt_->engine().findById(id)) return;
                             if (!r) return cantConnect();
                             fillRows(*r);
                         });
        legacyform::post(rt, base, "/getteaminfo.php", {{"name", teamName}},
                         [this, id = groupId_](const std::optional<std::string>& r) {
                             if (!rt_->engine().findById(id)) return;
                             if (!r) return cantConnect();
                             // The server's plain "no" is an answer and not a connection failure,
                             // so the total stays at "N/A" without an alert.
                             if (*r == "no") return;
                             if (std::optional<double> n = legacyform::readNumber(*r))
                                 total_->setText(helper::formatNumber(*n, "Long"));
                         });
    }
}

void MemberList::fillRows(const std::string& reply) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    std::optional<pf::json::Json> doc = pf::json::parse(reply);
    if (!doc || !doc->is_array() || doc->empty()) return;
    rows_.clear();
    for (const auto& row : *doc) rows_.push_back(readMember(row));
    // Highest giving first, with ties left in the server's order. The sort has to come before the
    // rows are built, because each tap handler keeps its row's index.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Member& a, const Member& b) { return a.currentgiven > b.currentgiven; });
    members_->setText(std::to_string(rows_.size()) + "/50");
    pf::Group& content = list_->content();
    const auto& tiers = teamleaguemanager::getLeagueTiers();
    double y = 20;
    // Row centres lie 42 apart and the tabs are 40 high, which leaves a gap of 2.
    for (std::size_t i = 0; i < rows_.size(); ++i, y += 42) {
        const Member& m = rows_[i];
        pf::Group* row = display::newGroup(rt, &content);
        row->name = "memberRow_" + std::to_string(i + 1);
        row->y = y;
        listkit::newRowTab(rt, row, {.height = 40, .name = ""});
        const std::optional<std::string> nick = renamefriendcode::nickname(rt, m.code);
        // The empty check matters: without it, a member whose code is blank would match a player
        // who has no code yet.
        const bool own = !ownCode_.empty() && m.code == ownCode_;
        // A nickname takes the place of the code, and " (YOU)" is added only to the player's own
        // row when it shows the bare code.
        std::string shown = nick.value_or(m.code);
        if (own && !nick) shown += " (YOU)";
        // Red wins over blue, so the player's own row is red as well when its textcolor is 1.
        const pf::Color colour = m.textcolor == 1 ? kRed : own ? kOwnBlue : g.priText;
        pf::Text* place = display::newText(rt, row, std::to_string(i + 1) + ".", 24, 0, 22, g.FONT);
        pf::Image* badge = display::newImageRect(rt, row, tiers.at(teamleaguemanager::getCurrentTier(m.currentgiven)).imgName,
                                                 32, 32);
        badge->x = 60;
        pf::Text* label = display::newText(rt, row, {.text = shown, .x = 82, .y = 0, .font = g.FONT, .fontSize = 18,
                                                     .color = colour});
        label->name = "memberName";
        label->anchorX = 0;
        display::shrinkToFit(label, 120);
        pf::Text* amount = display::newText(rt, row, {.text = helper::formatNumber(m.currentgiven, "Long"), .x = 306,
                                                      .y = 0, .font = g.FONT, .fontSize = 18,
                                                      .align = pf::TextAlign::Right, .color = colour});
        amount->anchorX = 1;
        display::shrinkToFit(amount, 90);
        // The cookie follows the amount's left edge. An amount 60 wide starts at 246, so the
        // 16-wide cookie is centred at 228 and ends at 236, a gap of 10.
        display::newImageRect(rt, row, "Cookie_chocolatechip.png", 16, 16)->x = 306 - amount->width() - 18;
        place->setFillColor(colour);
        names_.push_back(label);
        screen_->onTap(row, [this, i] {
            soundmanager::playSound(*rt_, "click");
            (void)teammemberinfo::create(*rt_, rows_[i].code, rows_[i],
                                         [this, i, id = groupId_](bool changed, const std::string& code) {
                                             // changed is false when the nickname popup never
                                             // answered, and the label is then left alone.
                                             if (!changed || !rt_->engine().findById(id)) return;
                                             // Only this label is rewritten, from the stored
                                             // nickname or else the code; the rows aren't rebuilt.
                                             names_[i]->setText(renamefriendcode::nickname(*rt_, code).value_or(code));
                                         });
        });
    }
    // After the loop y is one step past the last row. With 3 rows it is 146, so the last centre is
    // 104, its lower edge 124, and 50 of spare room makes 174.
    list_->setScrollHeight(y - 42 + 20 + 50);
    if (pf::DisplayObject* l = loading()) l->isVisible = false;
}

MemberList& create(Runtime& rt, std::optional<std::string> teamName, bool masked) {
    // Remembers whether the caller named the team, since masking applies only then; a name taken
    // from the player's settings is shown in full.
    const bool given = teamName.has_value();
    const std::string team = teamName.value_or(settings::loadString(rt, "TeamName", ""));
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "teammembersscreen",
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "communityscreen",
                                                                                      screens::Side::Left);
                                                              }});
    // The screen's group owns the list, so the returned reference lasts only as long as that
    // group.
    MemberList& m = s.group()->attach(std::make_unique<MemberList>(rt, s));
    m.build(team, masked && given);
    s.show();
    // The screen is still built and shown without a team name or code; the alert explains why it
    // stays empty, and its answer leads back to the hub.
    if (team.empty() || settings::loadString(rt, "PlayerServerCode", "").empty()) {
        customalert::show(rt, "Can't Access", kNoAccess, [&rt, &s, id = s.group()->id()](const std::string&) {
            // The alert may be answered after the screen has gone, so s is touched only once its
            // group has been found by id.
            if (!rt.engine().findById(id)) return;
            s.animateOff();
            (void)screens::open(rt, "communityscreen");
            game::scrollDarkBannerToSpot(rt, 1, 200);
        });
    }
    return m;
}

}  // namespace dd::teammembersscreen
