/*
 * Draws the season league in three views that share one set of helpers for the countdown, the tier
 * rewards and the row layout. A view with a class of its own is made by a create function that
 * attaches the view object to the popup's or panel's group, builds its contents once, then opens
 * it. The members set during the build are what the later steps read, so building has to come
 * first. The one-tier alert has no class and only adjusts a generic alert popup. Nothing here
 * saves anything: season end, tiers and rewards are read and turned into text and pictures.
 */
#include "online/leagues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::leagues {

// Only the Rainbow amount is named, so cupcakeReward keeps its default of 0. FinishPopup::build
// reads that 0 as "show no Cupcakes".
SeasonRewards rewardsOf(const leaguetiers::LeagueTier& tier) { return {.rainbowReward = tier.hardReward}; }

double secondsLeftInSeason(Runtime& rt) {
    // The scene keeps the season's end; the key is unset until it first saves it.
    const double end = settings::loadNumber(rt, "SeasonEndTime", game::state(rt).season.seasonEndTime);
    // Both values are in seconds since the epoch, so the difference is the time left, negative
    // once the season is over.
    const double left = end - static_cast<double>(rt.services().clock->epochSeconds());
    // A saved end that is infinite or not a number would spoil the arithmetic of the countdown, so
    // it counts as no time left.
    return std::isfinite(left) ? std::max(0.0, left) : 0;
}

// Seconds are dropped, not rounded: 191220 gives 53 hours and 3187 whole minutes, of which 3187
// mod 60 = 7 remain, so "53h 07m". With 59 seconds left it already reads "00h 00m".
std::string countdownText(double secondsLeft) {
    const double s = std::isfinite(secondsLeft) ? std::max(0.0, secondsLeft) : 0;
    const double hours = std::floor(s / 3600);
    // The remainder is taken while the value is still a double, so the cast to int sees only 0 to
    // 59, however far off the season's end is.
    const int minutes = static_cast<int>(std::fmod(std::floor(s / 60), 60));
    char text[64];
    std::snprintf(text, sizeof text, "Season ends in %02.0fh %02dm", hours, minutes);
    return text;
}

// Fills a row group that the caller has already placed. The y values of the look are offsets from
// the row's own middle, so one look serves each row of a list. The caller adds its background
// plate or tab first, and this adds the frame, badge and lines after it.
void addTierRow(Runtime& rt, pf::Group* row, const leaguetiers::LeagueTier& tier, const TierRowLook& look) {
    const Globals& g = rt.globals();
    display::newImageRect(rt, row, "GameUpgrades_blanklarge.png", look.frameSize, look.frameSize)->x = look.frameX;
    pf::Image* badge = display::newImageRect(rt, row, tier.imgName, look.badgeSize, look.badgeSize);
    badge->name = "badge";
    badge->x = look.frameX;
    listkit::newRowLine(rt, row, {.text = tier.displayName, .left = look.textX, .right = look.textRight,
                                 .y = look.nameY, .fontSize = g.chunkTitleSize, .color = look.nameColor,
                                 .name = "tierName"});
    listkit::newRowLine(rt, row, {.text = "Collect " + numberformat::formatNumber(tier.minAmount, "Long") + " " + look.unit,
                                 .left = look.textX, .right = look.textRight, .y = look.needY, .fontSize = look.needSize,
                                 .color = look.needColor, .name = "tierNeed"});
    // The chip is 18 wide and placed by its middle, so adding 9 puts its left edge on textX, in
    // line with the two texts above. The amount starts at textX + 22, which leaves a gap of 4.
    pf::Image* chip = display::newImageRect(rt, row, "Cookie_goldchip.png", 18, 18);
    chip->x = look.textX + 9;
    chip->y = look.rewardY;
    // The amount comes through rewardsOf, as it does in the season-end popup, so a list and that
    // popup show the same Rainbow reward for a tier.
    listkit::newRowLine(rt, row, {.text = numberformat::formatNumber(rewardsOf(tier).rainbowReward, "Long"),
                                 .left = look.textX + 22, .right = look.textRight, .y = look.rewardY,
                                 .fontSize = g.chunkCostSize, .color = g.secText, .name = "tierReward"});
}

}  // namespace dd::leagues

// ---- the one-tier popup ----------------------------------------------------------------------------

namespace dd::customalertleague {

customalert::AlertPopup& create(Runtime& rt, const leaguetiers::LeagueTier& tier) {
    customalert::AlertPopup& a =
        customalert::create(rt, tier.displayName, leagues::countdownText(leagues::secondsLeftInSeason(rt)));
    a.group()->name = "customalertleague";
    // The countdown stands 40 points under the title, the badge under it.
    a.message()->name = "countdown";
    // Set before the badge is placed, because the badge takes its position from the message.
    a.message()->y = a.titleBar()->y + 40;
    pf::Image* badge = display::newImageRect(rt, a.panel(), tier.imgName, 70, 70);
    badge->name = "badge";
    // A gap of 10 plus half of the badge's height of 70. With the title at -60 the countdown
    // stands at -20 and the badge's middle at 25.
    badge->y = a.message()->y + 10 + 35;
    return a;
}

}  // namespace dd::customalertleague

// ---- the all-tiers panel ---------------------------------------------------------------------------

namespace dd::customalertallleagues {
namespace {

constexpr double kPanelW = 280, kPanelH = 300;
// The list's middle lies 20 below the card's, so it spans -105 to 145. That clears the title bar,
// which ends at -109.5, and stays inside the card's lower edge at 150.
constexpr double kListW = 280, kListH = 250, kListBelowMiddle = 20;
constexpr double kBarW = kPanelW - 20, kBarH = 31;
constexpr double kPlateW = 260, kPlateH = 62;
constexpr double kFrameSize = 56, kBadgeSize = 46;
// Row positions count from the list's left edge, not from the panel's middle. The plate starts at
// 140 - 130 = 10, and a margin of 6 and half the frame put the frame's middle at 44. The text then
// runs from 80 to 262.
constexpr double kFrameX = kListW / 2 - kPlateW / 2 + 6 + kFrameSize / 2;
constexpr double kTextX = kFrameX + kFrameSize / 2 + 8;
constexpr double kTextRight = kListW / 2 + kPlateW / 2 - 8;
constexpr double kScrollMs = 1000;
const pf::Color kTitleBar = pf::Color::rgb255(226, 188, 156);
// The beige of the shop rows, whose colours the row's words keep.
const pf::Color kPlate = pf::Color::rgb255(226, 188, 156);
const pf::Color kOutline = pf::Color::rgb255(83, 171, 248);

}  // namespace

// Builds the card, its title bar and the scrolling list, and fills list_, countdown_, currentTier_
// and, when the player's tier has a row, currentScroll_. It is meant to run once per panel, since
// a second call would add everything again.
void AllLeagues::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* group = panel_->group();

    pf::Shape* card = e.newRoundedRect(group, 0, 0, kPanelW, kPanelH, 10);
    card->name = "card";
    card->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    card->strokeWidth = 3;
    card->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    // Claims touches on the card, so that they do not pass through to what lies under the panel.
    card->addTouchListener([](const pf::TouchEvent&) { return true; });
    pf::Shape* bar = e.newRoundedRect(group, 0, -kPanelH / 2 + 25, kBarW, kBarH, 8);
    bar->name = "titleBar";
    bar->setFillColor(kTitleBar);
    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = "Leagues", .y = bar->y, .font = g.FONT,
                                                            .fontSize = g.chunkTitleSize + 2,
                                                            .align = pf::TextAlign::Center, .color = g.priText});
    title->name = "panelTitle";

    list_ = listkit::newList(rt, {.parent = group,
                                  .left = -kListW / 2,
                                  .top = kListBelowMiddle - kListH / 2,
                                  .height = kListH,
                                  .name = "leaguesList",
                                  .width = kListW});
    pf::Group& content = list_->content();

    // The countdown belongs to the list's content and scrolls away with the rows. It fills 0 to
    // 31, and the first plate, 62 high around 68, starts at 37.
    pf::Shape* countdownBar = e.newRoundedRect(&content, kListW / 2, kBarH / 2, kBarW, kBarH, 8);
    countdownBar->name = "countdownBar";
    countdownBar->setFillColor(kTitleBar);
    countdown_ = display::newText(rt, &content,
                                  display::TextOptions{.text = leagues::countdownText(leagues::secondsLeftInSeason(rt)),
                                                       .x = kListW / 2, .y = kBarH / 2, .font = g.FONT,
                                                       .fontSize = 14, .align = pf::TextAlign::Center,
                                                       .color = g.priText});
    countdown_->name = "countdown";

    currentTier_ = game::getCurrentLeague(rt);
    const auto& tiers = leaguetiers::getTiersTable(rt);
    double y = kFirstRowMiddle;
    // Counts down so that the highest tier comes first, and stops at 2 because "l1" gets no row.
    for (int n = leaguetiers::getTotalLeagues(rt); n >= 2; --n) {
        auto found = tiers.find("l" + std::to_string(n));
        // A number without a tier is skipped before y moves on, so it leaves no gap between the
        // rows.
        if (found == tiers.end()) continue;
        const leaguetiers::LeagueTier& tier = found->second;
        pf::Group* row = display::newGroup(rt, &content);
        row->name = "tierRow_" + tier.name;
        row->y = y;
        pf::Shape* plate = e.newRoundedRect(row, kListW / 2, 0, kPlateW, kPlateH, 8);
        plate->name = "plate";
        plate->setFillColor(kPlate);
        if (tier.name == currentTier_) {
            plate->strokeWidth = 2;
            plate->setStrokeColor(kOutline);
            // Scrolling down means a negative position. Taking off one step leaves the row's
            // middle 72 under the list's top edge: the third row, at 68 + 2 * 72 = 212, gives
            // -140. If no row matches, the value stays empty and the list is not scrolled.
            currentScroll_ = -(y - kRowStep);
        }
        leagues::addTierRow(rt, row, tier,
                            {.frameX = kFrameX, .frameSize = kFrameSize, .badgeSize = kBadgeSize, .textX = kTextX,
                             .textRight = kTextRight, .nameY = -15, .needY = 1, .rewardY = 16, .nameColor = g.secText,
                             .needColor = pf::Color{1, 1, 1, 1}, .needSize = 10, .unit = "desserts"});
        y += kRowStep;
    }
    // After the loop y is one step past the last row, so that step is taken back before half a
    // plate and a margin of 20 are added. Two rows leave y at 212, and the height is 212 - 72 + 31
    // + 20 = 191.
    list_->setScrollHeight(y - kRowStep + kPlateH / 2 + 20);
}

void AllLeagues::scrollToCurrent() {
    if (currentScroll_) list_->setScrollPosition(0, *currentScroll_, kScrollMs);
}

// The panel's group takes ownership of the AllLeagues object, so the returned reference is good
// only as long as that group keeps it. The build must come before the scroll, which needs list_
// and currentScroll_.
AllLeagues& create(Runtime& rt, screens::HalfSlider* parent) {
    screens::MenuPanel& p = screens::MenuPanel::create(rt, {.parent = parent, .mapBackKey = true});
    p.group()->name = "customalertallleagues";
    AllLeagues& a = p.group()->attach(std::make_unique<AllLeagues>(rt, p));
    a.build();
    p.show();
    a.scrollToCurrent();
    return a;
}

}  // namespace dd::customalertallleagues

// ---- the season-end popup ----------------------------------------------------------------------------

namespace dd::alertfinishleague {
namespace {

constexpr double kDimOpacity = 0.7;
// The close button takes taps only after both times have passed, 500 ms after open().
constexpr double kOpenMs = 300, kButtonDelayMs = 200;

}  // namespace

// Lays out the popup's contents and keeps pointers to the parts that open() and close() work on
// later. Positions are relative to the middle of the popup's content group.
void FinishPopup::build(const leaguetiers::LeagueTier& tier, const leagues::SeasonRewards& rewards) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* panel = popup_->content();
    panel->name = "finishPanel";
    pf::Group* outer = popup_->group();
    outer->name = "alertfinishleague";
    // The dim layer is made by the popup, not here, so it is looked up by name among the direct
    // children. If there is none, dim_ stays null and both fades are skipped.
    for (int i = 0; i < outer->numChildren(); ++i)
        if (outer->child(i)->name == "dimLayer") dim_ = outer->child(i);

    pf::Image* back = display::newImageRect(rt, panel, "Upgrade_background.png", 320, 376);
    back->name = "panelPicture";
    // The scale brings the picture down to 224 by 263.2. The texts are therefore held to a width
    // of 200, and the close button at 130 straddles the lower edge at 131.6.
    back->xScale = back->yScale = 0.7;

    auto text = [&](const std::string& s, double x, double y, double size, const pf::Color& colour, const char* name,
                    pf::TextAlign align = pf::TextAlign::Center) {
        pf::Text* t = display::newText(rt, panel, display::TextOptions{.text = s, .x = x, .y = y, .font = g.FONT,
                                                                       .fontSize = size, .align = align,
                                                                       .color = colour});
        t->name = name;
        return t;
    };
    display::shrinkToFit(text("Season Ended!", 0, -100, 20, g.priText, "finishTitle"), 200);
    display::shrinkToFit(text("You finished as " + tier.displayName, 0, -70, 14, g.secText, "finishedAs"), 200);

    pf::Image* burst = display::newImageRect(rt, panel, "StarburstSmall.png", 149.82, 155.76);
    burst->name = "starburst";
    // The starburst, the badge and the sparkles share this height, so one has to move with the
    // others.
    burst->y = -20;
    starburst_ = burst;
    pf::Image* badge = display::newImageRect(rt, panel, tier.imgName, 76, 76);
    badge->name = "badge";
    badge->y = -20;
    sparkles_ = &helper::showStarSparkle(rt, panel, 60, 60, 1);
    sparkles_->group()->y = -20;
    // The outer group owns the turner, and turner_ only borrows it so that close() can stop the
    // turning.
    turner_ = &outer->attach(std::make_unique<helper::Turner>(rt));
    turner_->add(burst, 0.5);
    turner_->start();

    text("You got", 0, 40, 16, g.priText, "youGot");
    // A picture with its amount to the right, the pair centred on `x`.
    auto pair = [&](const char* picture, double size, double amount, double fontSize, double x, const char* name) {
        pf::Group* p = display::newGroup(rt, panel);
        p->name = name;
        pf::Image* icon = display::newImageRect(rt, p, picture, size, size);
        pf::Text* value = display::newText(rt, p, display::TextOptions{.text = numberformat::formatNumber(amount, "Long"),
                                                                       .x = size / 2 + 4, .font = g.FONT,
                                                                       .fontSize = fontSize, .color = g.priText});
        value->name = "amount";
        value->anchorX = 0;
        // The icon starts out centred on 0, so the pair reaches from -size / 2 to width - size /
        // 2, and both parts move left by the same amount to centre it. With a size of 20 and a
        // text 30 wide, the width is 54 and the shift 17: the icon then starts at -27 and the text
        // ends at 27.
        const double width = size + 4 + value->width();
        icon->x -= width / 2 - size / 2;
        value->x -= width / 2 - size / 2;
        p->x = x;
        p->y = 60;
        return p;
    };
    // With Cupcakes the two pairs stand at -50 and 50. Without them the Rainbow pair moves to -5,
    // near the middle, and the Cupcake pair is still built but hidden.
    const bool cupcakes = rewards.cupcakeReward != 0;
    pair("Cookie_goldchip.png", 20, rewards.rainbowReward, 19, cupcakes ? -50 : -5, "rainbowReward");
    pf::Group* cupcake = pair("Cookie_cupcake.png", 36, rewards.cupcakeReward, 20, 50, "cupcakeReward");
    cupcake->isVisible = cupcakes;

    pf::Image* no = display::newImageRect(rt, panel, "GameButtons_no.png", 50, 50);
    no->name = "closeButton";
    no->y = 130;
    button_ = no;
    // Reacts to the start of a touch, and only while live_ is set. It returns true in each case,
    // so a tap that comes too early is swallowed and does not reach what lies beneath.
    no->addTouchListener([this](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began && live_) {
            soundmanager::playSound(*rt_, "click");
            close();
        }
        return true;
    });
}

void FinishPopup::open() {
    pf::Engine& e = rt_->engine();
    if (dim_) {
        // Starts from clear, so that the dimming fades in along with the popup's opening.
        dim_->alpha = 0;
        e.transitionTo(dim_, pf::TweenDef{.time = kOpenMs, .to = {{pf::Prop::Alpha, kDimOpacity}}});
    }
    popup_->open();
    popup_->startTimer(kOpenMs + kButtonDelayMs, [this] {
        // close() may be called before this timer fires, and the button must then stay dead.
        if (!closing_) live_ = true;
    });
}

// Works once per popup: closing_ is never cleared, so a second call returns at once and the
// closing steps cannot run twice.
void FinishPopup::close() {
    if (closing_) return;
    closing_ = true;
    live_ = false;
    if (sparkles_) sparkles_->stopSparkles();
    if (turner_) turner_->stop();
    if (dim_) {
        // The opening fade may still be running, and would otherwise compete with this one for the
        // same alpha.
        rt_->engine().cancelTransitions(dim_);
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    // Comes last, so no member is used after the popup has begun to close.
    popup_->close();
}

FinishPopup& create(Runtime& rt, const leaguetiers::LeagueTier& tier) {
    return create(rt, tier, leagues::rewardsOf(tier));
}

// The object is attached to the popup's group, which owns it from then on. The build comes before
// the opening, because open() fades the dim_ that build() looks up.
FinishPopup& create(Runtime& rt, const leaguetiers::LeagueTier& tier, const leagues::SeasonRewards& rewards) {
    screens::Popup& popup = screens::Popup::create(rt);
    FinishPopup& f = popup.group()->attach(std::make_unique<FinishPopup>(rt, popup));
    f.build(tier, rewards);
    f.open();
    return f;
}

}  // namespace dd::alertfinishleague
