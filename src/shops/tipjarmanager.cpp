/*
 * Works out how much the tip jar holds and can hold from saved numbers, and builds the button that
 * opens its screen. The raw fill lives in TipJarValue; increaseTipJarValue() adds to it, and
 * getTipJarValue() turns it into the amount shown, raised by promotion and level. Both are cut to
 * getMaxHoldingAmount(). The per-runtime State keeps the ids of the button's objects, which init()
 * stores and frameLoop() looks up.
 */
#include "shops/tipjarmanager.h"

#include <algorithm>
#include <cmath>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "shops/tipjarscreen.h"

namespace dd::tipjarmanager {
namespace {

struct State {
    explicit State(Runtime& rt) : opened(settings::loadNumber(rt, "StatTipJarOpened", 0)) {}
    double opened = 0;
    pf::ObjectId jar = 0;
    pf::ObjectId innerBurst = 0, outerBurst = 0;
};

bool isMember(Runtime& rt) { return settings::loadNumber(rt, "IsVIP", 0) == 1; }

void buildJar(Runtime& rt, State& s) {
    const Globals& g = rt.globals();
    pf::Group* jar = display::newGroup(rt);
    jar->name = "tipJarButton";
    jar->x = g.maxVisibleX + 100;
    jar->y = g.minVisibleY + 95;
    pf::Image* outer = display::newImageRect(rt, jar, "StarburstSmall.png", 150, 150);
    outer->name = "tipJarStarburst";
    pf::Image* inner = display::newImageRect(rt, jar, "StarburstSmall.png", 125, 125);
    inner->name = "tipJarStarburst";
    pf::Image* picture = display::newImageRect(rt, jar, "GameButtons_tipjarorange.png", 62, 62);
    picture->name = "tipJarPicture";
    picture->addTouchListener([&rt](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) tipjarscreen::open(rt);
        // Every phase is taken, so no part of a touch on the picture falls through to what lies
        // under it.
        return true;
    });
    pf::Image* strip = display::newImageRect(rt, jar, "ButtonBlackBanner.png", 72, 18);
    strip->y = 31;
    (void)helper::showStarSparkle(rt, jar, 55, 55, 1);
    pf::Text* label = display::newText(rt, jar, "", 0, 31 + g.fontOffset, 16, g.FONT);
    label->name = "tipJarLabel";
    label->setFillColor(g.bannerText);
    s.jar = jar->id();
    s.innerBurst = inner->id();
    s.outerBurst = outer->id();
}

}  // namespace

void load(Runtime& rt) { (void)rt.get<State>(); }

void init(Runtime& rt) {
    load(rt);
    seams::record(rt, "tipjarmanager.init");
    State& s = rt.get<State>();
    // A stored jar id means the button was built, so a second call adds no second one.
    if (!s.jar) buildJar(rt, s);
}

double getMaxHoldingAmount(Runtime& rt) {
    State& s = rt.get<State>();
    // The Piggy Bank screen saves this count itself, so it is read again at each call. With 5
    // openings the capacity is 20000, or 30000 for a member.
    s.opened = settings::loadNumber(rt, "StatTipJarOpened", 0);
    const double capacity = 10000 + 2000 * s.opened;
    return isMember(rt) ? capacity * 1.5 : capacity;
}

double getTipJarValue(Runtime& rt) {
    const double opened = settings::loadNumber(rt, "StatTipJarOpened", 0);
    // With 5 openings and a boost of 1, a raw fill of 4000 reads as 6000. A raw 13334 gives 20001
    // and is cut to 20000, so the jar is full well before the raw fill reaches the capacity.
    const double value = std::floor(settings::loadNumber(rt, "TipJarValue", 0) * rt.globals().weekendPromoBoost *
                                    (1 + opened / 10));
    return std::min(value, getMaxHoldingAmount(rt));
}

bool isTipJarFull(Runtime& rt) {
    if (rt.globals().KINDLE) return false;
    return getTipJarValue(rt) >= getMaxHoldingAmount(rt);
}

void frameLoop(Runtime& rt, double frameUnits) {
    State& s = rt.get<State>();
    pf::Engine& e = rt.engine();
    if (pf::DisplayObject* inner = e.findById(s.innerBurst)) inner->rotation += 0.25 * frameUnits;
    if (pf::DisplayObject* outer = e.findById(s.outerBurst)) outer->rotation -= 0.2 * frameUnits;
}

void increaseTipJarValue(Runtime& rt, double n) {
    const double capacity = getMaxHoldingAmount(rt);
    const double raw = settings::loadNumber(rt, "TipJarValue", 0) + n * (isMember(rt) ? 2 : 1);
    // The limit applies to the raw fill, before boost and level. A fill already above a capacity
    // that has since shrunk is cut down to it here.
    settings::saveVar(rt, "TipJarValue", raw > capacity ? capacity : raw);
    game::updatePiggyBankText(rt);
}

}  // namespace dd::tipjarmanager
