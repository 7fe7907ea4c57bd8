// The super-structure tab, an older design of the Structures panel's EPIC tab that nothing in
// the game opens: the ten super structures of the tiered catalogue for Rainbow Cookies, counted
// like the COMMON tab's structures.
//
// - Row k stays locked ("???", a dark picture, no button) until the super structure before it
//   is owned. Its info reads "Boost: +<percent>%\nYou have: <count>", the percent raised by the
//   epic milestones (5, 10, 15, 20 and 25 owned, each doubling).
// - The price of the next unit is floor(baseCost x costAddedEachTime^owned x eventStructPrice),
//   with no sale factor. Holding the button buys again every holdToBuySpeed / 6 ms; the sound
//   and the rainbow burst come with one attempt in seven.
// - A purchase takes the price, counts it in `StatTotalStructsBought`, puts 2 in the piggy bank,
//   saves `Owned<key>`, unlocks the next row on a first unit and recomputes income; the top bar
//   shows "Total Boost +<percent>%" from the scene's super-structure boost.
// - After every attempt the key's achievements for 400, 300, 200, 100, 50 and 10 owned are
//   unlocked, in that order, for each count reached.
#pragma once

#include <string>
#include <vector>

#include "core/runtime.h"
#include "shops/shoplist.h"

namespace dd::superstructuresscreen {

inline constexpr double kHoldDivisor = 6;
inline constexpr double kJarPerUnit = 2;
inline constexpr double kAchievementCounts[] = {400, 300, 200, 100, 50, 10};

// The ten keys in the tab's order.
[[nodiscard]] const std::vector<std::string>& superKeys();
// The price of the next unit, in Rainbow Cookies.
[[nodiscard]] double price(Runtime& rt, const std::string& key);
// "Boost: +<Short>%\nYou have: <count>".
[[nodiscard]] std::string boostText(Runtime& rt, const std::string& key);
// "Total Boost +<Long>%".
[[nodiscard]] std::string totalText(Runtime& rt);

class List : public pf::Attachment {
public:
    List(Runtime& rt, shops::ShopList& list);
    shops::ShopList& list() const { return *list_; }
    pf::Text* totalLabel() const { return total_; }
    // Every row: locked state, texts, bar, price and colour.
    void reloadData();

private:
    void reloadRow(shops::ChunkRow& row, const std::string* previous);
    void reloadItemBackground(shops::ChunkRow& row);
    void purchase(shops::ChunkRow& row);
    void unlockAchievements(const std::string& key);

    Runtime* rt_;
    shops::ShopList* list_;
    pf::Text* total_ = nullptr;
};

// `new` of the tab: the top bar and the ten rows, priced, in `place`.
[[nodiscard]] List& create(Runtime& rt, const shops::ListPlace& place);

// A save far along, for looking at the tab: the first four owned (the first past its last
// milestone) and Rainbow Cookies for some more.
void seedRichSample(Runtime& rt);

// The Structures panel with this tab in the EPIC tab's place, opened over the field with the
// EPIC tab chosen, as the harness shows it.
List& openPanel(Runtime& rt);

}  // namespace dd::superstructuresscreen
