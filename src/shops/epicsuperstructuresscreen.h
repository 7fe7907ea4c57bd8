// An older layout of the Structures panel's EPIC tab, which no control of the game opens: the ten
// super structures sold for Rainbow Cookies a unit at a time, in rows built like the COMMON
// tab's.
//
// - Row k shows "???" and no button until the super structure before it is owned.
// - The price of the next unit is floor(baseCost x costAddedEachTime^owned x eventStructPrice),
//   with no sale.
// - The info line: "Boost: +<percent>%\nYou have: <count>", the percent being the record's share
//   times its milestone boost (5, 10, 15, 20 and 25 owned, each doubling); the bar shows the way
//   to the next milestone.
// - A top bar in the note bar's place: "Total Boost +<percent>%" of the scene's super-structure
//   multiplier, rewritten after each purchase.
// - Held buttons repeat every holdToBuySpeed / 6 ms from the hold delay; sound and rainbow
//   particles come with one attempt in seven. A purchase takes the price, counts the unit in
//   `StatTotalStructsBought`, puts 2 in the piggy bank, saves `Owned<structure>` and works out
//   income again; after every attempt the achievements of the counts reached are unlocked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "shops/shoplist.h"

namespace dd::epicsuperstructuresscreen {

inline constexpr double kHoldDivisor = 6;
inline constexpr double kInfoSize = 12, kTotalSize = 20;
inline constexpr int kAchievementCounts[] = {400, 300, 200, 100, 50, 10};

[[nodiscard]] double price(Runtime& rt, const buildingList::StructureRecord& r);
// "Boost: +<Short>%\nYou have: <count>".
[[nodiscard]] std::string boostText(Runtime& rt, const buildingList::StructureRecord& r);
// "Total Boost +<Long>%".
[[nodiscard]] std::string totalText(Runtime& rt);

class List : public pf::Attachment {
public:
    List(Runtime& rt, shops::ShopList& list);

    shops::ShopList& list() const { return *list_; }
    pf::Text* total() const { return total_; }
    void reloadRow(shops::ChunkRow& row, std::optional<std::string_view> previous);
    void reloadItemBackground(shops::ChunkRow& row);

private:
    void reloadAllRows();
    void purchase(shops::ChunkRow& row);
    void unlockAchievements(shops::ChunkRow& row);

    Runtime* rt_;
    shops::ShopList* list_;
    pf::Text* total_ = nullptr;
};

// `new`: the list with its top bar and the ten rows, priced.
[[nodiscard]] List& create(Runtime& rt, const shops::ListPlace& place);

}  // namespace dd::epicsuperstructuresscreen
