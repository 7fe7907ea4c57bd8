/*
 * Shows one member's details in a popup and reports back when it closes. create() attaches the
 * card to the popup, build() lays out the name, code, badge and giving, then posts for the medals,
 * and medalsArrived() records the reply in unlocked_ and tints the grid. A tap on the name opens
 * the nickname popup, whose answer sets changed_ for the close callback to pass on.
 */
#include "online/teammemberinfo.h"

#include <memory>

#include "catalogue/medallist.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/legacyform.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "online/renamefriendcode.h"
#include "online/teamleaguemanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::teammemberinfo {
namespace {

const pf::Color kRed = pf::Color::rgb255(224, 45, 38);
constexpr float kDark = 0.15f;

}  // namespace

// The code and row are the card's own copies, so later changes to the caller's list don't reach
// it.
Card::Card(Runtime& rt, screens::Popup& popup, std::string code, teammembersscreen::Member row, OnClose onClose)
    : rt_(&rt), popup_(&popup), code_(std::move(code)), row_(std::move(row)), onClose_(std::move(onClose)) {}

// Shows the stored nickname, or the prompt to give one when there is none.
void Card::readName() {
    name_->setText(renamefriendcode::nickname(*rt_, code_).value_or("Tap here to name player"));
}

void Card::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    // Building the medal catalogue the first time uploads the player's own medals.
    (void)medalList::medalList(rt);
    pf::Group* p = popup_->content();
    display::newImageRect(rt, p, "Upgrade_background.png", 320 * 0.8, 376 * 0.8);
    name_ = display::newText(rt, p, "", 0, -128, 20, g.FONT);
    name_->name = "memberCardName";
    name_->setFillColor(g.priText);
    readName();
    popup_->onPress(name_, [this, id = popup_->group()->id()] {
        soundmanager::playSound(*rt_, "click");
        // The answer itself is ignored: readName() looks the nickname up again, so the label shows
        // what is stored.
        renamefriendcode::create(*rt_, [this, id](const std::optional<std::string>&) {
            if (!rt_->engine().findById(id)) return;
            changed_ = true;
            readName();
        }, code_);
    });
    pf::Text* code = display::newText(rt, p, code_, 0, -104, 16, g.FONT);
    // 1 gives red and 2 the primary text colour; other values give the secondary one.
    code->setFillColor(row_.textcolor == 1 ? kRed : row_.textcolor == 2 ? g.priText : g.secText);
    // at() can't throw here, because getCurrentTier() returns only ids from this same table.
    const auto& tier = teamleaguemanager::getLeagueTiers().at(teamleaguemanager::getCurrentTier(row_.currentgiven));
    display::newImageRect(rt, p, tier.imgName, 80, 80);
    display::newText(rt, p, tier.displayName, 0, -40 - 15, 18, g.FONT)->setFillColor(g.priText);
    const char* heads[] = {"Current Season", "Grand Total"};
    const double values[] = {row_.currentgiven, row_.totalgiven};
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? -64 : 64;
        display::newText(rt, p, heads[i], x, 80, 16, g.FONT)->setFillColor(g.priText);
        pf::Text* v = display::newText(rt, p, helper::formatNumber(values[i]), x, 100, 20, g.FONT);
        v->setFillColor(g.secText);
        // The columns are centred 128 apart, so a limit of 120 keeps two long amounts from
        // touching.
        display::shrinkToFit(v, 120);
    }
    pf::Image* close = display::newImageRect(rt, p, "GameButtons_no.png", 50, 50);
    close->name = "memberCardClose";
    close->y = 150;
    popup_->onPress(close, [this] {
        soundmanager::playSound(*rt_, "click");
        // The callback is optional, and it runs before the popup closes, while the card's members
        // are still there to pass.
        if (onClose_) onClose_(changed_, code_);
        popup_->close();
    });
    // The medal grid stays hidden: the player never sees it.
    grid_ = display::newGroup(rt, p);
    grid_->alpha = 0;
    const auto& medals = medalList::medalList(rt);
    for (int i = 0; i < 9; ++i) {
        auto m = medals.find(kCells[i]);
        // A name the catalogue lacks gets the plain "Medal" picture at 90 * 0.7 = 63 a side.
        pf::Image* cell = display::newImageRect(rt, grid_, (m == medals.end() ? "Medal" : m->second.imgName) + ".png",
                                                (m == medals.end() ? 90 : m->second.imgW) * 0.7,
                                                (m == medals.end() ? 90 : m->second.imgH) * 0.7);
        // Cells fill a 3 by 3 grid row by row: index 5 is column 2, row 1, at x 60 and y 0.
        cell->x = -60 + 60 * (i % 3);
        cell->y = -70 + 70 * (i / 3);
        cell->setFillColor(pf::Color{kDark, kDark, kDark, 1});
    }
    legacyform::post(rt, g.serverDomain, "/downloadplayermedals.php", {{"name", code_}},
                     [this, id = popup_->group()->id()](const std::optional<std::string>& reply) {
                         if (rt_->engine().findById(id)) medalsArrived(reply);
                     },
                     legacyform::Test::Length);
}

// A missing reply and one that can't be decoded end the same way, with the alert and every cell
// still locked.
void Card::medalsArrived(const std::optional<std::string>& reply) {
    std::optional<medalList::MedalFlags> flags = reply ? medalList::decodeMedalText(*reply) : std::nullopt;
    if (!flags) {
        customalert::show(*rt_, "Can't Connect", "Unable to connect to the server and get the medals for " + code_ + ".");
        return;
    }
    for (int i = 0; i < 9; ++i) {
        auto f = flags->find(kCells[i]);
        // Only a flag of exactly 1 unlocks. "Lifetime" stands in the first and last cells, so one
        // flag sets both.
        unlocked_[i] = f != flags->end() && f->second == 1;
        // child(i) matches cell i because build() puts nothing but the nine cells in the grid, in
        // this order.
        if (unlocked_[i]) grid_->child(i)->setFillColor(pf::Color{1, 1, 1, 1});
    }
}

Card& create(Runtime& rt, const std::string& code, const teammembersscreen::Member& row, OnClose onClose) {
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "teammemberinfo";
    // The popup's group owns the card, so the returned reference is good only while that group
    // exists.
    Card& c = popup.group()->attach(std::make_unique<Card>(rt, popup, code, row, std::move(onClose)));
    c.build();
    popup.open();
    return c;
}

}  // namespace dd::teammemberinfo
