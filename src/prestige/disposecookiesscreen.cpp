/*
 * Turns a held finger into a stream of paid sends: a timer in held_ calls sendTick, which takes
 * the price from the balance, adds the units, refreshes the figures and unlocks achievements. The
 * running total lives in units_ and is written to the save at certain moments, not on every send.
 * build() must come before startStuff(), because the ticks use the texts and the centre it sets.
 * stopStuff() ends the timers before it stores, and both ways out of the screen go through it.
 */
#include "prestige/disposecookiesscreen.h"

#include <algorithm>
#include <cmath>

#include "catalogue/achievementmanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/balance.h"
#include "shops/changebuyspeedquick.h"

namespace dd::disposecookiesscreen {
namespace {

// The panel picture, drawn at 0.95 of its width.
constexpr double kPanelW = 320 * 0.95, kPanelH = 376;
// The first is measured from the middle of the screen to the panel's centre, the second from the
// top of the content area to the panel's upper edge; build() takes whichever places the panel
// lower.
constexpr double kPanelBelowMiddle = 12, kPanelBelowTop = 5;
// Around the panel's top edge.
constexpr double kTitleY = 28, kTitleWidth = 270;
// Measured from the panel's top edge to where the text begins, since build() anchors the
// description at its upper edge.
constexpr double kDescriptionTop = 45, kDescriptionWidth = 240;
constexpr double kPortalY = 206;
constexpr double kSendThroughY = 304, kCounterY = 326, kToLevelUpY = 348;

const pf::Color kWhite{1, 1, 1, 1};

}  // namespace

// Levels start at 1: 0 to 999 units give level 1, and 1,000 gives level 2.
double levelOf(double units) { return std::floor(units / kLevelSize) + 1; }

// At 2,350 units this is 1,000 - 350 = 650. Exactly on a level boundary it is the full 1,000, not
// 0.
double unitsToNextLevel(double units) { return kLevelSize - (units - kLevelSize * std::floor(units / kLevelSize)); }

// At 2,350 units a send of 10 costs 2^2 x 10 = 40. The whole send is charged at the level it
// starts from: at 1,995 units a send of 10 costs 20, although half of it falls into the next
// level.
double sendPrice(double units, double quantity) { return std::pow(2.0, std::floor(units / kLevelSize)) * quantity; }

std::string titleText(double units) { return "Mystic Portal (level " + numberformat::numberText(levelOf(units)) + ")"; }

int lastAchievementDue(double units) {
    // Achievement k is due from level k on.
    const double level = levelOf(units);
    // Tested before the cast, so a huge level is never converted to int.
    if (level >= kLastAchievement) return kLastAchievement;
    // The integer division rounds down to a step of ten: 24,500 units are level 25, and 25 / 10 x
    // 10 gives 20.
    return static_cast<int>(level) / kAchievementStep * kAchievementStep;
}

// The saved number must equal an entry of the toggle's own cycle exactly, which also turns away
// fractions and NaN.
double readQuantity(Runtime& rt) {
    const double q = settings::loadNumber(rt, kQuantityKey, 1);
    const auto& cycle = buyquantity::kQuickCycle;
    return std::find(cycle.begin(), cycle.end(), q) != cycle.end() ? q : 1;
}

CookieSink::CookieSink(Runtime& rt, screens::FullScreen& screen)
    : rt_(&rt),
      screen_(&screen),
      particles_(rt),
      shortage_(rt),
      // Once leaving, the sink has stored its units.
      storeBeforeSave_(rt, [this] {
          if (screen_->alive()) storeUnits();
      }),
      held_(rt) {}

void CookieSink::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();
    // The saved values are read before anything is drawn, because the title and the figures are
    // made from them.
    units_ = portal::readCount(rt, kUnitsKey);
    quantity_ = readQuantity(rt);
    cookie_ = portal::themeCookie(rt);

    // The larger value wins, so a tall top area pushes the panel down. With a HEIGHT of 480 and an
    // offset of 0 the centre is 252; with an offset of 70 it is 70 + 5 + 188 = 263.
    const double panelY =
        std::max(g.HEIGHT / 2 + kPanelBelowMiddle, g.contentTopOfScreenOffset + kPanelBelowTop + kPanelH / 2);
    const double top = panelY - kPanelH / 2;
    surface_ = display::newImageRect(rt, group, "Upgrade_background.png", kPanelW, kPanelH);
    surface_->name = "sinkSurface";
    surface_->x = g.WIDTH / 2;
    surface_->y = panelY;
    held_.setSurface(surface_);
    surface_->addTouchListener([this](const pf::TouchEvent& e) {
        track(e);
        return true;
    });

    title_ = display::newText(rt, group,
                              display::TextOptions{.text = titleText(units_), .x = g.WIDTH / 2, .y = top + kTitleY,
                                                   .font = g.FONT, .fontSize = 22, .align = pf::TextAlign::Center,
                                                   .color = g.priText});
    title_->name = "sinkTitle";
    display::shrinkToFit(title_, kTitleWidth);
    pf::Text* description = display::newText(
        rt, group,
        display::TextOptions{.text = kDescription, .x = g.WIDTH / 2, .width = kDescriptionWidth, .font = g.FONT,
                             .fontSize = 16, .align = pf::TextAlign::Center, .color = g.secText});
    description->name = "sinkDescription";
    description->anchorY = 0;
    description->y = top + kDescriptionTop;

    // The portal uses this point inside the screen's group, and the particles use it in their
    // layer on the stage. The two coincide when the group rests at the stage's origin.
    swirlCentre_ = {g.WIDTH / 2, top + kPortalY};
    portal_ = std::make_unique<portal::Portal>(rt, group, swirlCentre_.x, swirlCentre_.y);

    auto line = [&](const std::string& text, double y, double size, const char* name) {
        pf::Text* t = display::newText(rt, group,
                                       display::TextOptions{.text = text, .x = g.WIDTH / 2, .y = top + y,
                                                            .font = g.FONT, .fontSize = size,
                                                            .align = pf::TextAlign::Center, .color = g.priText});
        t->name = name;
        return t;
    };
    line(kSendThrough, kSendThroughY, 14, "sendThrough");
    // Left empty here; refreshFigures() below fills it.
    counter_ = line("", kCounterY, 28, "sinkCounter");
    line(kToLevelUp, kToLevelUpY, 14, "toLevelUp");

    // The quantity toggle in the corner opposite the back button.
    toggle_ = &changebuyspeedquick::create(rt, group, kQuantityKey);
    toggle_->group()->x = g.minVisibleX + g.menuCloseButtonOffset;
    toggle_->group()->y = g.maxVisibleY - g.menuCloseButtonOffset;
    toggle_->group()->addTouchListener([this](const pf::TouchEvent& e) {
        // A press counts when the finger goes down, and not while the screen has its input off or
        // is leaving.
        if (e.phase == pf::Phase::Began && screen_->input() && screen_->alive()) pressQuantity();
        return true;
    });

    // The way to the dark upgrades, built fully transparent: it is neither seen nor touched.
    upgradeButton_ = display::newGroup(rt, group);
    upgradeButton_->name = "upgradeButton";
    display::newImageRect(rt, upgradeButton_, "GameButtons_upgrades.png", g.gameplayButtonSize, g.gameplayButtonSize);
    pf::Shape* banner = rt.engine().newRect(upgradeButton_, 0, g.gameplayButtonSize / 2, g.gameplayButtonSize + 10, 14);
    banner->setFillColor(pf::Color{0, 0, 0, 1});
    display::newText(rt, upgradeButton_,
                     display::TextOptions{.text = "UPGRADE", .y = banner->y, .font = g.FONT, .fontSize = 10,
                                          .align = pf::TextAlign::Center, .color = kWhite});
    upgradeButton_->x = g.maxVisibleX - g.menuCloseButtonOffset;
    upgradeButton_->y = top + kTitleY;
    upgradeButton_->alpha = 0;

    // No level is 0, so the first refreshFigures() also goes through the title branch.
    shownLevel_ = 0;
    refreshFigures();
    portal_->startTurning();
    // achievedUpTo_ starts at 0, so each opening asks again for all achievements the saved units
    // have reached, at 24,500 units "Dispose10" and "Dispose20".
    unlockDueAchievements();
}

void CookieSink::track(const pf::TouchEvent& e) {
    if (held_.track(e)) storeUnits();
}

// Must follow each change of units_, since sendTick pays the cached price_ and does not work it
// out again.
void CookieSink::refreshFigures() {
    price_ = sendPrice(units_, quantity_);
    counter_->setText(numberformat::numberText(unitsToNextLevel(units_)));
    const double level = levelOf(units_);
    if (level != shownLevel_) {
        shownLevel_ = level;
        // shrinkToFit may have made the font smaller for the last title, so the new one is
        // measured from the full size again.
        title_->setFontSize(22);
        title_->setText(titleText(units_));
        display::shrinkToFit(title_, kTitleWidth);
    }
}

// Works through the steps since the last call: with achievedUpTo_ at 20 and 40 due, it unlocks 30
// and 40. The maximum keeps the mark from moving back.
void CookieSink::unlockDueAchievements() {
    const int due = lastAchievementDue(units_);
    for (int k = achievedUpTo_ + kAchievementStep; k <= due; k += kAchievementStep)
        achievementmanager::unlockAchievement(*rt_, "Dispose" + std::to_string(k));
    achievedUpTo_ = std::max(achievedUpTo_, due);
}

// Writes the total and not a difference, so storing twice in a row does no harm.
void CookieSink::storeUnits() { settings::saveVar(*rt_, kUnitsKey, units_); }

void CookieSink::sendTick() {
    const std::optional<pf::Point>& finger = held_.finger();
    // The timer also ticks with no finger down; such a tick neither sends nor shows the shortage.
    if (!finger) return;
    Runtime& rt = *rt_;
    // From 1,024,000 units on, the price is infinite and a finite balance cannot reach it, so a
    // held finger then gets the shortage float.
    if (game::getCookieCount(rt) >= price_) {
        // Paid before the units are added, because refreshFigures() may raise the price: at 999
        // units a send of 1 costs 1, and the next one costs 2.
        game::modifyCookieCountQuick(rt, -price_);
        units_ += quantity_;
        refreshFigures();
        unlockDueAchievements();
        // A held finger can send about 66 times a second, so the sound is left to a random draw
        // and does not play on every send.
        if (rt.services().random->upTo(5) == 2) soundmanager::playSound(rt, "getcookie");
        // The cookie flies on the stage and can land after the sink is gone. The callback
        // therefore tests this before it touches any member.
        std::weak_ptr<int> alive = alive_;
        portal::launchFlyingCookie(rt, particles_.movers(), cookie_, *finger, swirlCentre_, [this, alive](pf::Point) {
            if (alive.expired()) return;
            Runtime& r = *rt_;
            const Globals& g = r.globals();
            // Up to 70 points either way keeps the text's centre within the portal picture, which
            // reaches 90 points from its middle.
            const pf::Point at{swirlCentre_.x + r.services().random->range(-70, 70),
                               swirlCentre_.y + r.services().random->range(-70, 70)};
            pf::Text* price = display::newText(
                r, particles_.texts(),
                display::TextOptions{.text = "-" + numberformat::formatNumber(price_, "Long"), .x = at.x, .y = at.y,
                                     .font = g.FONT, .fontSize = 14, .align = pf::TextAlign::Center, .color = kWhite});
            price->name = "floatingPrice";
            portal::floatAway(r, price);
        });
        return;
    }
    shortage_.offer(particles_.texts());
}

// The toggle acts first, and the new quantity is then read from the save under the key they share.
// The counter needs no refresh, as the units left to the next level do not depend on the quantity.
void CookieSink::pressQuantity() {
    toggle_->didTap();
    soundmanager::playSound(*rt_, "click");
    quantity_ = readQuantity(*rt_);
    price_ = sendPrice(units_, quantity_);
}

// A new particle every 100 ms, each lasting 1,000 to 1,500 ms, keeps about 10 to 15 in the air.
void CookieSink::addParticle() {
    portal::spawnParticle(*rt_, particles_.movers(), cookie_, swirlCentre_, {.minMs = 1000, .maxMs = 1500});
}

void CookieSink::startStuff() {
    held_.start(kSendTickMs, [this] { sendTick(); }, kParticleTickMs, [this] { addParticle(); });
    particles_.show();
}

void CookieSink::stopStuff() {
    // A finger that lifts after this is no longer the sink's: it sends nothing when the sink resumes.
    held_.stop();
    // Stored after the timers have stopped, so no later tick can add units that this write misses.
    storeUnits();
    particles_.hide();
}

void CookieSink::animateOff(screens::Side side) {
    // A second call while the screen is already leaving does nothing.
    if (!screen_->alive()) return;
    stopStuff();
    screen_->animateOff(side);
}

CookieSink& create(Runtime& rt, screens::Side side) {
    // Back: the sink stops and stores its units, and the SPECIAL list comes in from the left.
    auto back = [&rt] { (void)screens::open(rt, "secondarystructscreen", screens::Side::Left); };
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = kModuleName, .side = side, .onBack = back});
    // The screen owns the sink, so the returned reference is good for as long as the screen keeps
    // it. The function passed along stops the sink when the screen is left by its own back.
    CookieSink& c = s.own(std::make_unique<CookieSink>(rt, s), [](CookieSink& sink) { sink.stopStuff(); });
    c.build();
    // Started before show(), so particles already appear while the screen slides in.
    c.startStuff();
    s.show();
    return c;
}

}  // namespace dd::disposecookiesscreen
