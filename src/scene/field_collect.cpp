// Collecting a dessert: one handler for the player's finger and for every automatic collector's
// touch record. It works out the collect's value from the dessert and the scene's multipliers,
// pays it, counts it, and hands the rest of what a collect shows to the pickup.
#include <array>
#include <cmath>

#include "catalogue/cookielist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "core/displayoverrides.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

using fieldutil::roll;

enum class Mark { None, Hand, Hand2, Spatula };

// What each collector's collect is: its tap mark, whether it plays the collect sound, and
// whether it counts for the cookie sheet (the finger always; three collectors only in their
// stronger forms, which the setters switch on).
struct Collector {
    std::string_view name;
    Mark mark = Mark::None;
    bool sound = false;
    bool (*countsForSheet)(const GameState&) = nullptr;
};

bool always(const GameState&) { return true; }
bool superAutoCollector(const GameState& s) { return s.powerUps.superAutoCollector; }
bool speedyScreenWipe(const GameState& s) { return s.powerUps.speedyScreenWipe; }
bool premiumHammer(const GameState& s) { return s.powerUps.hammerPremium == 1; }

constexpr std::array<Collector, 13> kCollectors{{
    {"", Mark::None, true, &always},  // the player's finger
    {"fakeclicker", Mark::Hand, false, &superAutoCollector},
    {"fakeclicker2", Mark::Hand2, false, nullptr},
    {"spatula", Mark::Spatula, false, nullptr},
    {"screenwipe", Mark::None, true, &speedyScreenWipe},
    {"crazyhand", Mark::None, true, nullptr},
    {"hammer", Mark::None, false, &premiumHammer},
    {"shockbomb", Mark::None, false, nullptr},
    {"infinityvacuum", Mark::None, false, nullptr},
    {"firework", Mark::None, false, nullptr},
    {"laser", Mark::None, false, nullptr},
    {"spikeydough", Mark::None, false, nullptr},
    {"bottleofair", Mark::None, false, nullptr},
}};

// A name outside the table collects with no mark, no sound and no count.
constexpr Collector kUnknown{"?"};

const Collector& collectorOf(std::string_view name) {
    for (const Collector& c : kCollectors)
        if (c.name == name) return c;
    return kUnknown;
}

// The collect value before any finger bonus: the dessert's value times every value multiplier.
// Each cookie-set level of the dessert adds its value once more.
double collectValue(Runtime& rt, const FieldDessert& d) {
    const Income& in = state(rt).income;
    const double setLevels = d.record ? 1.0 + d.record->level : 1.0;
    return std::ceil(d.value * setLevels * in.cookieValueBoost * in.epicCookieValueBoost * in.dedicatedPlayerBoost *
                     in.prestigeBoost * rt.globals().showcaseBoost * in.milkBoost * in.goldenBoost *
                     in.collectibleBoost * in.bakeryBoost * in.shadowBoost * in.unstableEnergyBoost *
                     in.discoBoost * in.bakeryMilestoneBoost);
}

void collect(Runtime& rt, FieldDessert& d, std::string_view customName, int shouldShowSpatula) {
    if (d.listener == 0) return;  // collected already: its handler is gone
    pf::DisplayObject* o = fieldutil::live(rt, d.id);
    if (!o) return;
    GameState& s = state(rt);
    const Collector& who = collectorOf(customName);
    const bool byFinger = customName.empty();

    // Mark and sound.
    switch (who.mark) {
        case Mark::Hand: showFakeTap(rt, o->x, o->y, 1); break;
        case Mark::Hand2: showFakeTap(rt, o->x, o->y, 2); break;
        case Mark::Spatula:
            if (shouldShowSpatula == 1) showSpatulaTap(rt, o->x, o->y, 1);
            break;
        case Mark::None: break;
    }
    if (who.sound && !d.isCrit) soundmanager::playSound(rt, "getcookie");
    if (d.isCrit) soundmanager::playSound(rt, "crit");
    // It leaves the field's count.
    s.field.fieldDessertCount -= 1;
    // Its worth; a finger's collect also counts towards the manual rate and the bakery, and takes the percent boost.
    double value = collectValue(rt, d);
    if (byFinger) {
        s.loop.rawManualInLastSecond += 1;
        countBakeryCollect(rt);
        value = std::ceil(value * s.income.cookiePercentBoost);
    }
    // The cookie sheet counts the collects its collector counts.
    const bool counted = who.countsForSheet && who.countsForSheet(s);
    if (counted) countCollectForCookieSheet(rt, value);
    // The splat comes before this dessert's own pickup, while it still listens.
    if (byFinger && roll(rt, 1, 1500) <= s.powerUps.spatulaChance) doSpatulaCollect(rt);
    // The pickup shows the worth, which goes to the balance and to this second's income.
    showCookiePickup(rt, d, value, counted, byFinger);
    currencymanager::modifyCurrencyAvailable(rt, value);
    s.loop.collectedThisSecond += value;
    // A second touch or record on this dessert does nothing.
    if (d.listener != 0) {
        if (pf::DisplayObject* still = fieldutil::live(rt, d.id)) still->removeTouchListener(d.listener);
        d.listener = 0;
    }
}

// A mark of a collector's tap in the number layer, while animations are on.
pf::Image* tapMark(Runtime& rt, const char* file, double w, double h, double x, double y) {
    GameState& s = state(rt);
    if (s.options.animationsActive != 1 || !s.construction.numbersGroup) return nullptr;
    pf::Image* mark = display::newImageRect(rt, s.construction.numbersGroup, file, w, h);
    mark->x = x;
    mark->y = y;
    return mark;
}

}  // namespace

void moveFinger(Runtime& rt, FieldDessert& dessert, const pf::TouchEvent& touch) {
    if (touch.phase != pf::Phase::Began && touch.phase != pf::Phase::Moved) return;
    collect(rt, dessert, touch.customName, 0);
}

void sendFakeTouch(Runtime& rt, const FakeTouchEvent& record) {
    if (record.phase != pf::Phase::Began && record.phase != pf::Phase::Moved) return;
    if (FieldDessert* d = fieldutil::findDessert(rt, record.target))
        collect(rt, *d, record.customName.empty() ? std::string_view{"?"} : record.customName,
                record.shouldShowSpatula);
}

void showFakeTap(Runtime& rt, double x, double y, int kind) {
    (void)kind;  // both collectors wear the same hand
    pf::Image* hand = tapMark(rt, "FakeTouchHandPremium.png", 42, 60, x, y + 30);
    if (!hand) return;
    hand->name = "fakeTap";
    const pf::ObjectId id = hand->id();
    rt.engine().transitionTo(hand, pf::TweenDef{.time = 50, .delay = 50, .to = {{pf::Prop::Alpha, 0}},
                                                .onComplete = [&rt, id] { removeIt(rt, id); }});
}

void showSpatulaTap(Runtime& rt, double x, double y, int show) {
    if (show != 1) return;
    pf::Image* spatula = tapMark(rt, "Spatula.png", 25, 58, x, y);
    if (!spatula) return;
    spatula->name = "spatulaTap";
    spatula->rotation = roll(rt, 1, 360);
    const pf::ObjectId id = spatula->id();
    rt.engine().performWithDelay(220, pf::TimerService::Callback{[&rt, id](const pf::TimerEvent&) { removeIt(rt, id); }});
}

void removeIt(Runtime& rt, pf::ObjectId object) {
    if (pf::DisplayObject* o = fieldutil::live(rt, object)) o->removeSelf();
}

}  // namespace dd::game
