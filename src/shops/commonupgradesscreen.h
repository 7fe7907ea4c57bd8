// The COMMON tab of the Upgrades panel (`commonupgradesscreen`): 33 game upgrades, bought a
// level (or several) at a time for cookies, one chunk row each, by a tap or by holding the button.
//
// - A purchase buys min(N, levels left) levels, N being the saved buy quantity read once when
//   the list is built. The price is the sum of exactly those levels' costs times the Upgrade
//   Sale factor, floored once; at the top level the row is finished ("Max"): the mark in the
//   button's place, the bar full and the last value shown.
// - The bar shows the level's progress and the upgrade's current effect ("-4 ms", "+20%"), the
//   number with at most 14 significant digits and no grouping; the Bottle of Air keeps "???".
// - A purchase counts the levels in `StatTotalCommonUpgrades`, takes the price, puts one a level
//   in the piggy bank, saves `GameLevel<key>`, redraws the row and lets the scene re-read every
//   upgrade and its income. Every successful attempt sounds and bursts; every attempt, bought,
//   refused or on a finished row, ends with a vibration.
#pragma once

#include <string>

#include "core/runtime.h"
#include "shops/shoplist.h"

namespace dd::gameList {
struct UpgradeRecord;
}

namespace dd::commonupgradesscreen {

inline constexpr double kHoldDivisor = 3;
inline constexpr const char* kHiddenEffect = "???";
inline constexpr const char* kHiddenEffectKey = "BottleOfAir";

// The saved buy quantity: GameUpgradeBuySpeed as a whole number of at least 1 (1 when unset).
[[nodiscard]] int buyQuantity(Runtime& rt);
// The price of the next `quantity` levels as the list charges it (0 at the top level).
[[nodiscard]] double price(Runtime& rt, const gameList::UpgradeRecord& r, int quantity);
// The bar's label: the effect at the current level, or "???" for the Bottle of Air.
[[nodiscard]] std::string effectLabel(const gameList::UpgradeRecord& r);

// Where the list goes in its panel.
using ListDef = shops::ListPlace;

class List : public pf::Attachment {
public:
    List(Runtime& rt, shops::ShopList& list);

    shops::ShopList& list() const { return *list_; }
    int quantity() const { return quantity_; }
    // Every row recomputes its bar, label and price; new price labels are in secText until the
    // next affordability refresh.
    void reloadData();
    // A row's reloadData: bar, label, price (or the finished state) and a new price label.
    void reloadRow(shops::ChunkRow& row);

private:
    void purchase(shops::ChunkRow& row);

    Runtime* rt_;
    shops::ShopList* list_;
    int quantity_ = 1;
};

// A save far along, for looking at the list: a few upgrades at their top, others on the way,
// and cookies for the cheaper ones. The scene's kept panel is reloaded to show it.
void seedRichSample(Runtime& rt);

// `new`: the list with its 33 rows built, priced and drawn.
[[nodiscard]] List& create(Runtime& rt, const ListDef& def);

}  // namespace dd::commonupgradesscreen
