/*
 * Shows one team member as a card in a popup: name, team, league tier, two cookie totals and two
 * figures with VIEW buttons that explain them. create() makes the popup, hands the card to its
 * group, builds the contents and only then opens it, because opening needs the dim layer that
 * build() looks up. All contents are placed from the panel's middle, and a box's texts are
 * siblings of the box, not its children, so the box's scale does not touch them. The card fades
 * the dim layer itself, while the popup handles its own opening and closing.
 */
#include "online/viewplayerinfo.h"

#include <memory>

#include "catalogue/leaguetiers.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/soundmanager.h"
#include "online/topteamsrows.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::viewplayerinfo {
namespace {

namespace mm = multiplayerManager;
using topteamsrows::centredLine;

constexpr double kDimOpacity = 0.7;
constexpr double kOpenMs = 300, kCloseMs = 250;

// Everything is placed around the middle of the screen.
constexpr double kPanelW = 320, kPanelH = 376, kPanelXScale = 0.8, kPanelYScale = 0.75;
constexpr double kNameY = -110, kNameSize = 21, kNameWidth = 200;
constexpr double kTeamY = -90, kTeamSize = 16, kTeamWidth = 220;

// The box is placed from the card's middle, but the name and badge offsets below count from the
// box's middle: the name lands at -25 - 31 = -56 and the badge at -25 + 10 = -15.
constexpr double kTierBoxX = -60, kTierBoxY = -25, kTierBoxW = 114, kTierBoxH = 100;
constexpr double kTierNameY = -31, kTierNameSize = 12, kTierNameWidth = 80;
constexpr double kTierBadgeY = 10, kTierBadgeSize = 64;

constexpr double kBoxW = 142, kBoxH = 53, kBoxScale = 0.8;
constexpr double kTotalsX = 60, kSeasonY = -52, kLifetimeY = 2;
// Offsets from the middle of the total box they belong to, so both boxes share them.
constexpr double kTotalLabelY = -8, kTotalValueY = 8, kLabelSize = 14, kTotalSize = 15;
constexpr double kCookieSize = 16, kCookieGap = 1;

constexpr double kFiguresY = 60, kFigureX = 60, kFigureYScale = 0.9;
// The label counts from the box's middle and the value from the label: 60 - 11 = 49 for the label,
// 49 + 15 = 64 for the value.
constexpr double kFigureLabelY = -11, kFigureValueBelowLabel = 15, kFigureValueSize = 17;
constexpr double kViewW = 90, kViewH = 35, kViewScale = 0.8, kViewSize = 16;
// A VIEW button sits on its box's lower edge, a little below it so that it clears the figure.
constexpr double kViewBelowEdge = 3;
// The card's VIEW labels carry four blanks on each side.
constexpr const char* kViewText = "    VIEW    ";

constexpr double kCloseY = 140, kCloseSize = 50;
// Room kept free at each side of a box's words.
constexpr double kBoxMargin = 8;

}  // namespace

std::string bakeryPointsMessage(const mm::TeamMember& member) {
    return member.playerName + " has " + numberformat::numberText(member.bakeryLevel) +
           " Bakery Points!\n\nBakery Points represent your overall progress in the game.";
}

std::string showcaseItemsMessage(const mm::TeamMember& member) {
    return member.playerName + " has " + numberformat::numberText(member.showcaseLevel) + " of " +
           std::to_string(kShowcaseItems) +
           " Showcase Items!\n\nEach Showcase Item boosts a bakery's earnings.";
}

// The card keeps its own member and team name, since the VIEW buttons read the member long after
// create() has returned.
MemberCard::MemberCard(Runtime& rt, screens::Popup& popup, mm::TeamMember member, std::string teamName)
    : rt_(&rt), popup_(&popup), member_(std::move(member)), teamName_(std::move(teamName)) {}

void MemberCard::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = popup_->group();
    group->name = "viewplayerinfo";
    // The dim layer belongs to the popup and is found by name; if several children had it, the
    // last would be taken. open() and close() check the pointer before they fade it.
    for (int i = 0; i < group->numChildren(); ++i)
        if (group->child(i)->name == "dimLayer") dim_ = group->child(i);
    // The dim layer fades in from nothing, yet holds every touch from the start.
    if (dim_) dim_->isHitTestable = true;

    pf::Group* p = panel();
    p->name = "memberCard";
    pf::Image* background = display::newImageRect(rt, p, "Upgrade_background.png", kPanelW, kPanelH);
    background->name = "cardBackground";
    // Scaled, the picture is 320 × 0.8 = 256 wide and 376 × 0.75 = 282 high, so its lower edge is
    // 141 below the middle. The close button, centred at 140, therefore straddles that edge.
    background->xScale = kPanelXScale;
    background->yScale = kPanelYScale;

    centredLine(rt, p, member_.playerName, 0, kNameY, kNameSize, mm::getPlayerNameColour(member_.nameColor),
                kNameWidth, "memberName");
    centredLine(rt, p, "[" + teamName_ + "]", 0, kTeamY, kTeamSize, g.secText, kTeamWidth, "memberTeam");

    addTierBox();
    addTotalBox("This Season", member_.seasonCollected, kSeasonY, "seasonBox");
    addTotalBox("Lifetime", member_.lifetimeCollected, kLifetimeY, "lifetimeBox");
    // The two figure boxes mirror each other, this one at -60 and the next at 60, and each passes
    // the method its VIEW button runs.
    addFigureBox("Bakery Points", numberformat::numberText(member_.bakeryLevel), -kFigureX, "bakeryPointsBox",
                 &MemberCard::showBakeryPoints);
    addFigureBox("Showcase Items", numberformat::numberText(member_.showcaseLevel) + "/" + std::to_string(kShowcaseItems),
                 kFigureX, "showcaseBox", &MemberCard::showShowcaseItems);

    pf::Image* closeButton = display::newImageRect(rt, p, "GameButtons_no.png", kCloseSize, kCloseSize);
    closeButton->name = "closeButton";
    closeButton->y = kCloseY;
    // The callback can hold a bare `this` because the card is attached to the popup's own group.
    popup_->onPress(closeButton, [this] {
        soundmanager::playSound(*rt_, "click");
        close();
    });
}

// Returns the box at its natural scale, and callers that want it smaller set the scale themselves.
pf::Image* MemberCard::addBox(const std::string& file, double x, double y, double w, double h,
                              const std::string& name) {
    pf::Image* box = display::newImageRect(*rt_, panel(), file, w, h);
    box->name = name;
    box->x = x;
    box->y = y;
    return box;
}

void MemberCard::addTierBox() {
    Runtime& rt = *rt_;
    // The tier follows this season's count, not the lifetime one: the default sample is placed by
    // 1,250,000 although its lifetime total is 48,000,000.
    const leaguetiers::LeagueTier& tier =
        leaguetiers::getTiersTable(rt).at(leaguetiers::getTierForCollectedCount(rt, member_.seasonCollected));
    addBox("Upgrade_itemtaboverlaysquare.png", kTierBoxX, kTierBoxY, kTierBoxW, kTierBoxH, "tierBox");
    centredLine(rt, panel(), tier.displayName, kTierBoxX, kTierBoxY + kTierNameY, kTierNameSize,
                rt.globals().secText, kTierNameWidth, "tierName");
    pf::Image* badge = display::newImageRect(rt, panel(), tier.imgName, kTierBadgeSize, kTierBadgeSize);
    badge->name = "tierBadge";
    badge->x = kTierBoxX;
    badge->y = kTierBoxY + kTierBadgeY;
}

void MemberCard::addTotalBox(const std::string& label, double count, double y, const std::string& name) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Image* box = addBox("Upgrade_itemtaboverlay.png", kTotalsX, y, kBoxW, kBoxH, name);
    box->xScale = box->yScale = kBoxScale;
    // The room for words is taken from the scaled width: 142 × 0.8 = 113.6, less 8 on each side,
    // gives 97.6.
    const double inner = kBoxW * kBoxScale - 2 * kBoxMargin;
    centredLine(rt, panel(), label, kTotalsX, y + kTotalLabelY, kLabelSize, g.priText, inner, name + "Label");

    // The cookie and the number, centred as a pair under the label.
    pf::Text* number = display::newText(rt, panel(),
                                        display::TextOptions{.text = numberformat::formatNumber(count, "Long"),
                                                             .y = y + kTotalValueY, .font = g.FONT,
                                                             .fontSize = kTotalSize, .color = g.secText});
    number->name = name + "Value";
    // With the anchor at its left edge, the number's x below is where its first digit starts, not
    // its middle.
    number->anchorX = 0;
    // The cookie and the gap take 17 of the 97.6 points, so the number may be 80.6 wide. It has to
    // shrink before the pair is measured, or the pair would sit off centre.
    display::shrinkToFit(number, inner - kCookieSize - kCookieGap);
    const double pair = kCookieSize + kCookieGap + number->width();
    pf::Image* cookie = display::newImageRect(rt, panel(), "Cookie_chocolatechip.png", kCookieSize, kCookieSize);
    cookie->name = name + "Cookie";
    // A number 43 wide makes a pair of 60, from x 30 to 90 around the box's middle at 60: the
    // cookie is centred at 38 and the number starts at 47.
    cookie->x = kTotalsX - pair / 2 + kCookieSize / 2;
    cookie->y = y + kTotalValueY;
    number->x = kTotalsX - pair / 2 + kCookieSize + kCookieGap;
    number->toFront();
}

void MemberCard::addFigureBox(const std::string& label, const std::string& value, double x, const std::string& name,
                              void (MemberCard::*onView)()) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Image* box = addBox("Upgrade_itemtaboverlay.png", x, kFiguresY, kBoxW, kBoxH, name);
    box->xScale = kBoxScale;
    // Taller than the total boxes, 53 × 0.9 = 47.7 against 42.4, though equally wide.
    box->yScale = kFigureYScale;
    const double inner = kBoxW * kBoxScale - 2 * kBoxMargin;
    const double labelY = kFiguresY + kFigureLabelY;
    centredLine(rt, panel(), label, x, labelY, kLabelSize, g.priText, inner, name + "Label");
    centredLine(rt, panel(), value, x, labelY + kFigureValueBelowLabel, kFigureValueSize, g.secText, inner,
                name + "Value");

    // Half the scaled height leads to the lower edge, so the button's middle is at 60 + 23.85 + 3
    // = 86.85.
    const double viewY = kFiguresY + kBoxH * kFigureYScale / 2 + kViewBelowEdge;
    const listkit::WordButtonDef view{.x = x, .y = viewY, .width = kViewW, .height = kViewH, .scale = kViewScale,
                                      .text = kViewText, .fontSize = kViewSize, .buttonName = name + "View"};
    pf::Image* button = listkit::newWordButton(rt, panel(), view).button;
    // One builder serves both figures: the method pointer is kept in the callback and called on
    // this card at each press.
    popup_->onPress(button, [this, onView] { (this->*onView)(); });
}

void MemberCard::showBakeryPoints() {
    soundmanager::playSound(*rt_, "click");
    // The explanation opens without closing the card.
    customalertimage::show(*rt_, "Bakery Points", bakeryPointsMessage(member_),
                           {.frame = "Medals_BP", .width = 90, .height = 90});
}

// The showcase shelf shows only the player's own items; for another player the card has only
// the count, so that is what the button explains.
void MemberCard::showShowcaseItems() {
    soundmanager::playSound(*rt_, "click");
    customalertimage::show(*rt_, "Showcase Items", showcaseItemsMessage(member_),
                           {.sheet = "showcase", .frame = "Showcase_pastrystand", .width = 90, .height = 90});
}

void MemberCard::open() {
    pf::Engine& e = rt_->engine();
    if (dim_) {
        // Starts from zero whatever opacity the popup gave the layer, then rises to 0.7 while the
        // popup opens.
        dim_->alpha = 0;
        e.transitionTo(dim_, pf::TweenDef{.time = kOpenMs, .to = {{pf::Prop::Alpha, kDimOpacity}}});
    }
    popup_->open();
}

void MemberCard::close() {
    // A second press during the closing fade, or a call after the popup has gone, does nothing.
    if (closing_ || !popup_->alive()) return;
    closing_ = true;
    if (dim_) {
        // Closing within the first 300 ms finds the opening fade still running; unless it is
        // cancelled, both would drive the same opacity.
        rt_->engine().cancelTransitions(dim_);
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = kCloseMs, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

MemberCard& create(Runtime& rt, const mm::TeamMember& member, const std::string& teamName) {
    screens::Popup& popup = screens::Popup::create(rt);
    // The popup's group owns the card, so the returned reference is good only as long as that
    // group lives.
    MemberCard& card = popup.group()->attach(std::make_unique<MemberCard>(rt, popup, member, teamName));
    card.build();
    card.open();
    return card;
}

// An empty name gives an ordinary member, and an unknown one gives no value.
std::optional<mm::TeamMember> sampleMember(const std::string& which) {
    if (which.empty()) return mm::TeamMember{"Crumb Captain", 3, 1'250'000, 48'000'000, 17, 9};
    // Twenty wide letters and very large counts push the texts against their width limits, where
    // shrinkToFit has to act.
    if (which == "wide") return mm::TeamMember{"WWWWWWWWWWWWWWWWWWWW", 6, 79'999'999'999'999, 999'999'999'999'999, 999, 16};
    // The opposite extreme, with zero for every count, so the tier lookup also gets a season count
    // of zero.
    if (which == "new") return mm::TeamMember{"Fresh Flour", 9, 0, 0, 0, 0};
    return std::nullopt;
}

}  // namespace dd::viewplayerinfo
