/*
 * Decides by chance whether a bag turns up, then pays it, counts it and opens its popup, all
 * within one call to maybeFindHardCurrency. An import, the quiet time, the day's limit or a failed
 * roll ends the call before anything is saved or paid. The time of the last find lives in memory
 * for each runtime, while the day's count is kept in the settings, where the events hub reads it
 * too.
 */
#include "daily/findhardcurrency.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "daily/findhardcurrencyalert.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/balance.h"

namespace dd::findhardcurrency {
namespace {

constexpr std::array<BagText, 14> kRainbowTexts = {{
    {"Oh, What's This?", "You stumbled across some Rainbow Cookies laying on the floor!"},
    {"My Lucky Day!", "Someone left some Rainbow Cookies for you!"},
    {"Finders Keepers!", "You find some Rainbow Cookies in an empty room."},
    {"How Convenient", "There happens to be some Rainbow Cookies in a bag and nobody is around."},
    {"I'll Take That", "You just got some Rainbow Cookies for doing absolutely nothing. Yay?"},
    {"Come for the Samples", "You got handed some Rainbow Cookies to try!"},
    {"5 Second Rule", "They look a little dusty, but you still decide to take them!"},
    {"Mmmmmmmm!", "You love the smell of freshly baked Rainbow Cookies in the morning!"},
    {"Yum!", "Who doesn't want some delicious Rainbow Cookies!"},
    {"They're Mine!", "It's not stealing if you find it!"},
    {"Nice to Meet You", "A kind grandma hands you a bag of Rainbow Cookies."},
    {"Stranger Danger", "A baker in a flour-dusted apron winks and hands you a bag of Rainbow Cookies."},
    {"Let's Make a Deal", "Do you have any Rainbow Cookies? Well now you do!"},
    {"Don't Tell Anyone", "A man in black slips you a bag when nobody is looking."},
}};

constexpr std::array<BagText, 4> kCupcakeTexts = {{
    {"Cupcakes, Eh?", "Who knew it was this easy to get Cupcakes!"},
    {"That Was Easy", "Who doesn't want some free Cupcakes!"},
    {"Another One", "A purple bag of Cupcakes? Yes please!"},
    {"Special Delivery", "Please sign here for your Loot Bag."},
}};

struct State {
    // Empty until the first find; it is then read as 0, so the engine's time must reach 120000 ms
    // before a bag can turn up.
    std::optional<double> lastFindMs;
};

void add(Runtime& rt, std::string_view key, double amount) {
    settings::saveVar(rt, key, settings::loadNumber(rt, key, 0) + amount);
}

}  // namespace

std::span<const BagText> rainbowBagTexts() { return kRainbowTexts; }
std::span<const BagText> cupcakeBagTexts() { return kCupcakeTexts; }

// A factor out of range is replaced and not clamped: 5000 gives 1, not 1000. Infinity and NaN give
// 1 as well.
double usableFactor(double f) { return std::isfinite(f) && f >= 0.01 && f <= 1000 ? f : 1; }

std::optional<Find> maybeFindHardCurrency(Runtime& rt) {
    Globals& gl = rt.globals();
    if (gl.importingSave) return std::nullopt;
    const double now = rt.engine().now();
    State& st = rt.get<State>();
    if (now < st.lastFindMs.value_or(0) + kQuietMs) return std::nullopt;
    // Makes a whole, non-negative count of whatever was saved: 3.7 becomes 3 and -2 becomes 0.
    const double found = std::floor(std::max(0.0, settings::loadNumber(rt, "FoundHardToday", 0)));
    if (found >= kBagsPerDay) return std::nullopt;

    pf::Random& random = *rt.services().random;
    // A factor of 2 gives a chance of 0.2; from 10 upwards it is capped at 1.
    const double chance = std::min(1.0, kBaseChance * usableFactor(gl.eventLootBagChance));
    if (random.next() >= chance) return std::nullopt;

    Find f;
    // With 19 found this is bag 20, still Rainbow Cookies; with 20 found it is bag 21, the first
    // Cupcake bag.
    f.bag = static_cast<int>(found) + 1;
    f.special = f.bag > kRainbowBags;
    const double value = usableFactor(gl.eventLootBagValue) * usableFactor(gl.lootBagBoost);
    const std::span<const BagText> texts = f.special ? cupcakeBagTexts() : rainbowBagTexts();
    // range includes both ends, so it draws 1 to the number of texts, and the - 1 turns that into
    // an index.
    const BagText& text = texts[static_cast<std::size_t>(random.range(1, static_cast<int>(texts.size())) - 1)];
    f.title = text.title;
    f.message = text.message;
    if (f.special) {
        // Holding 250 Cupcakes gives 2.5, so a roll of 3 with a value of 1 pays ceil(7.5) = 8.
        // Below 100 held the multiplier stays at 1.
        const double held = std::max(1.0, currencymanager::getCurrencyAvailablePrestige(rt) / 100);
        f.amount = std::ceil(random.range(kCupcakeLow, kCupcakeHigh) * held * value);
    } else {
        f.amount = std::ceil(random.range(kRainbowLow, kRainbowHigh) * value);
    }

    st.lastFindMs = now;
    settings::saveVar(rt, "FoundHardToday", f.bag);
    add(rt, "StatLootBagsFound", 1);
    const findhardcurrencyalert::LootBagReward reward{.title = f.title, .message = f.message, .amount = f.amount};
    if (f.special) {
        // The payment goes first, so that the boost and the rate are worked out again with the new
        // balance in place.
        currencymanager::modifyCurrencyAvailablePrestige(rt, f.amount);
        add(rt, "StatRandomPrestigeFound", f.amount);
        game::setPrestigeBoost(rt);
        game::recalculateCps(rt);
        findprestigecurrencyalert::create(rt, reward);
    } else {
        currencymanager::modifyCurrencyAvailableHard(rt, f.amount);
        add(rt, "StatRandomHardFound", f.amount);
        game::reloadDarkBannerHardCurrency(rt);
        findhardcurrencyalert::create(rt, reward);
    }
    return f;
}

}  // namespace dd::findhardcurrency
