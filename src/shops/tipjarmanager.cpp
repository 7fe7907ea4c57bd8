#include "shops/tipjarmanager.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/seams.h"
#include "core/settings.h"
#include "scene/game.h"

namespace dd::tipjarmanager {
namespace {

struct State {
    explicit State(Runtime& rt) : opened(settings::loadNumber(rt, "StatTipJarOpened", 0)) {}
    double opened = 0;
};

}  // namespace

void load(Runtime& rt) { (void)rt.get<State>(); }

void init(Runtime& rt) {
    load(rt);
    seams::record(rt, "tipjarmanager.init");
}

double getTipJarValue(Runtime& rt) {
    double opened = settings::loadNumber(rt, "StatTipJarOpened", 0);
    double value = std::floor(settings::loadNumber(rt, "TipJarValue", 0) * rt.globals().weekendPromoBoost *
                              (1 + opened / 10));
    value = std::min(value, 10000 + 2000 * opened);
    if (settings::loadNumber(rt, "IsVIP", 0) == 1) value *= 1.5;
    return value;
}

void increaseTipJarValue(Runtime& rt, double n) {
    const bool member = settings::loadNumber(rt, "IsVIP", 0) == 1;
    const double capacity = (10000 + 2000 * settings::loadNumber(rt, "StatTipJarOpened", 0)) * (member ? 1.5 : 1);
    const double raw = settings::loadNumber(rt, "TipJarValue", 0) + n * (member ? 2 : 1);
    settings::saveVar(rt, "TipJarValue", raw > capacity ? capacity : raw);
    game::updatePiggyBankText(rt);
}

}  // namespace dd::tipjarmanager
