/*
 * Works out the piggy bank's sums from saved settings and runs the jar button that shows them. The
 * raw fill and the count of openings live in the save store, and the count is read again for each
 * sum, so a change made elsewhere counts from the next call. Purchases raise the raw fill,
 * getTipJarValue turns it into the payable amount, and openTipJar pays that and clears the fill.
 * The button must be built by init before showJar or setAmount has anything to act on.
 */
#include "core/tipjarmanager.h"

#include <algorithm>
#include <cmath>

#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/scenehooks.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::tipjarmanager {
namespace {

constexpr double kBaseCapacity = 10000, kCapacityPerOpening = 2000;
constexpr double kMemberCapacityFactor = 1.5, kMemberFillFactor = 2;
constexpr double kBakeryPointsToShowJar = 15;
constexpr double kJarInViewMs = 3000;

// Display objects are held by id and looked up at each use, so one that is gone reads as null
// instead of leaving a dangling pointer. A jar id of 0 means not built yet.
struct State {
    explicit State(Runtime& rt) : opened(settings::loadNumber(rt, "StatTipJarOpened", 0)) {}
    double opened = 0;  // the count of openings as last read
    pf::ObjectId jar = 0, label = 0;
    pf::ObjectId innerBurst = 0, outerBurst = 0;
    pf::TimerHandle hideTimer;
};

bool isMember(Runtime& rt) { return settings::loadNumber(rt, "IsVIP", 0) == 1; }

double readOpened(Runtime& rt) {
    State& s = rt.get<State>();
    s.opened = settings::loadNumber(rt, "StatTipJarOpened", 0);
    return s.opened;
}

double restingX(Runtime& rt) { return rt.globals().maxVisibleX + 100; }

void buildJar(Runtime& rt, State& s) {
    const Globals& g = rt.globals();
    pf::Group* jar = display::newGroup(rt);
    jar->name = "tipJarButton";
    jar->x = restingX(rt);
    jar->y = g.minVisibleY + 95;
    pf::Image* outer = display::newImageRect(rt, jar, "StarburstSmall.png", 150, 150);
    outer->name = "tipJarStarburst";
    pf::Image* inner = display::newImageRect(rt, jar, "StarburstSmall.png", 125, 125);
    inner->name = "tipJarStarburst";
    pf::Image* picture = display::newImageRect(rt, jar, "GameButtons_tipjarorange.png", 62, 62);
    picture->name = "tipJarPicture";
    picture->addTouchListener([&rt](const pf::TouchEvent& e) {
        // Only the touch-down opens the screen, so the later phases of the same touch do not open
        // it again.
        if (e.phase == pf::Phase::Began) (void)screens::open(rt, "tipjarscreen");
        return true;
    });
    pf::Image* strip = display::newImageRect(rt, jar, "ButtonBlackBanner.png", 72, 18);
    strip->y = 31;
    (void)helper::showStarSparkle(rt, jar, 55, 55, 1);
    pf::Text* label = display::newText(rt, jar, "", 0, 31 + g.fontOffset, 16, g.FONT);
    label->name = "tipJarLabel";
    label->setFillColor(g.bannerText);
    s.jar = jar->id();
    s.label = label->id();
    s.innerBurst = inner->id();
    s.outerBurst = outer->id();
}

void slideJar(Runtime& rt, pf::DisplayObject* jar, double x, pf::Easing easing) {
    // A slide still running would keep moving x against the new one.
    rt.engine().cancelTransitions(jar);
    // No time of its own: the engine's default slide.
    rt.engine().transitionTo(jar, pf::TweenDef{.easing = easing, .to = {{pf::Prop::X, x}}});
}

}  // namespace

void load(Runtime& rt) { (void)rt.get<State>(); }

void init(Runtime& rt) {
    load(rt);
    State& s = rt.get<State>();
    if (!s.jar) buildJar(rt, s);
}

double getMaxHoldingAmount(Runtime& rt) {
    const double capacity = kBaseCapacity + kCapacityPerOpening * readOpened(rt);
    return isMember(rt) ? capacity * kMemberCapacityFactor : capacity;
}

double getMedalBonus(Runtime& rt) { return 1 + readOpened(rt) / 10; }

double getTipJarValue(Runtime& rt) {
    const double raw = settings::loadNumber(rt, "TipJarValue", 0);
    // With a raw 13,334, 5 openings and a boost of 1, the factor 1.5 gives 20,001, which the
    // capacity cuts to 20,000. The jar is then full although its raw fill is below the capacity.
    const double value = std::floor(raw * rt.globals().weekendPromoBoost * getMedalBonus(rt));
    return std::min(value, getMaxHoldingAmount(rt));
}

bool isTipJarFull(Runtime& rt) {
    if (rt.globals().KINDLE) return false;
    return getTipJarValue(rt) >= getMaxHoldingAmount(rt);
}

void openTipJar(Runtime& rt) {
    // Taken before the fill is cleared, because the amount is derived from it.
    const double amount = getTipJarValue(rt);
    currencymanager::modifyCurrencyAvailableHard(rt, amount);
    settings::saveVar(rt, "TipJarValue", 0);
}

void frameLoop(Runtime& rt, double frameUnits) {
    State& s = rt.get<State>();
    pf::Engine& e = rt.engine();
    if (pf::DisplayObject* inner = e.findById(s.innerBurst)) inner->rotation += 0.25 * frameUnits;
    if (pf::DisplayObject* outer = e.findById(s.outerBurst)) outer->rotation -= 0.2 * frameUnits;
}

pf::Group* jarButton(Runtime& rt) {
    State* s = rt.find<State>();
    if (!s) return nullptr;
    return static_cast<pf::Group*>(rt.engine().findById(s->jar));
}

void setAmount(Runtime& rt, double amount) {
    auto* label = static_cast<pf::Text*>(rt.engine().findById(rt.get<State>().label));
    if (!label) return;
    // The full test reads the saved fill and not `amount`, so a full jar says "OPEN IT!" whatever
    // amount is passed.
    label->setText(isTipJarFull(rt) ? "OPEN IT!" : helper::formatNumber(amount, "Long"));
}

void showJar(Runtime& rt) {
    const Globals& g = rt.globals();
    if (settings::loadNumber(rt, "ShouldShowTip", 1) != 1 || g.KINDLE ||
        currencymanager::calculateBakeryPoints(rt) < kBakeryPointsToShowJar)
        return;
    pf::Group* jar = jarButton(rt);
    if (!jar) return;
    jar->toFront();
    setAmount(rt, getTipJarValue(rt));
    // With maxVisibleX at 320 the jar rests at 420 and shows at 280, so an x above 320 means it is
    // out of view.
    if (jar->x > g.maxVisibleX) {
        jar->x = restingX(rt);
        slideJar(rt, jar, g.maxVisibleX - 40, pf::Easing::OutBack);
    }
    State& s = rt.get<State>();
    if (s.hideTimer) rt.engine().cancelTimer(s.hideTimer);
    Runtime* r = &rt;
    s.hideTimer = rt.engine().performWithDelay(kJarInViewMs, [r] {
        State& s = r->get<State>();
        // This timer has fired, so its handle is dropped and the next showJar has no stale timer
        // to cancel.
        s.hideTimer = {};
        if (pf::Group* jar = jarButton(*r)) slideJar(*r, jar, restingX(*r), pf::Easing::InBack);
    });
}

void increaseTipJarValue(Runtime& rt, double n) {
    const double capacity = getMaxHoldingAmount(rt);
    const double raw = settings::loadNumber(rt, "TipJarValue", 0) + n * (isMember(rt) ? kMemberFillFactor : 1);
    // A member with no openings, a raw 14,900 and 100 units reaches 15,100, which is saved as
    // 15,000. A fill already above the capacity, as after membership ends, is lowered to it here
    // too.
    settings::saveVar(rt, "TipJarValue", raw > capacity ? capacity : raw);
    // The fill counts whatever becomes of the HUD (missing while the scene is built, or failing).
    rt.engine().guard("tipjarmanager: the piggy-bank text", [&rt] { scenehooks::updatePiggyBankText(rt); });
}

}  // namespace dd::tipjarmanager
