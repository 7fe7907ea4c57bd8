// The COMMON tab of the Structures panel (`commonstructuresscreen`): the 48 structures of the
// structure catalogue for cookies, one chunk row each, bought by a tap or by holding the button.
//
// - Row k stays locked ("???", a dark picture, no button) until the structure before it is
//   owned; its production, count and milestone bar still show.
// - The price of the next unit is floor(baseCost x 1.3^owned x eventStructPrice x the Structure
//   Sale factor), floored once after every factor.
// - A purchase takes the price, counts the structure in `StatTotalStructsBought`, puts 2 in the
//   piggy bank, saves `Owned<structure>`, unlocks the next row on a first unit, and raises income
//   at once; the sound and the particles come with one attempt in seven.
// - The list carries the panel's total bar ("Total +<cookies per second> /sec", green while a
//   video boost runs), which stands outside the panel's body and grows in when shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/buildinglist.h"
#include "core/helper.h"
#include "core/runtime.h"
#include "shops/shoplist.h"

namespace dd::commonstructuresscreen {

inline constexpr double kHoldDivisor = 10;
inline constexpr double kBarWidth = 290, kBarHeight = 31;
// The list is this much shorter than the other tabs, to leave room for the total bar.
inline constexpr double kBarRoom = 35;
inline constexpr const char* kLockedTitle = "???";
inline constexpr const char* kMaxLevel = "Max Level";

// The price of the next `quantity` units of a structure as the list charges it.
[[nodiscard]] double price(Runtime& rt, const buildingList::StructureRecord& r, int quantity = 1);
// "Production: +<Short>/sec\nYou have: <count>".
[[nodiscard]] std::string productionText(Runtime& rt, const buildingList::StructureRecord& r);
// The milestone bar: its percent and label ("2/15", "Max Level").
struct MilestoneBar {
    double percent = 0;
    std::string label;
};
[[nodiscard]] MilestoneBar milestoneBar(Runtime& rt, const buildingList::StructureRecord& r);

struct ListDef {
    pf::Group* body = nullptr;  // where the list goes
    double left = 0, top = 0;   // its top-left corner in the body
    double height = 0;
    pf::Group* barParent = nullptr;  // where the total bar goes: outside the body
    double barX = 0, barY = 0;       // its centre there
    std::function<bool()> takesInput;
};

class List : public pf::Attachment {
public:
    List(Runtime& rt, shops::ShopList& list, const ListDef& def);

    shops::ShopList& list() const { return *list_; }
    pf::Group* totalBar() const { return bar_; }
    helper::CurrencyText& totalText() const { return *total_; }

    // prepareToShow and prepareToUnload are the list's; showing also refreshes the total.
    void reloadData();
    void startDisco();
    void stopDisco();
    void showTopBar();
    void hideTopBar();

    // A row's reloadData: locked when the structure before it (by key) is not owned; with
    // `redraw` its texts, bar and price label are rewritten too.
    void reloadRow(shops::ChunkRow& row, std::optional<std::string_view> previous, bool redraw);
    void reloadItemBackground(shops::ChunkRow& row);

private:
    void reloadAllRows(bool redraw);
    void refreshTotal();
    void purchase(shops::ChunkRow& row);

    Runtime* rt_;
    shops::ShopList* list_;
    pf::Group* bar_ = nullptr;
    pf::Shape* barShape_ = nullptr;
    helper::CurrencyText* total_ = nullptr;
};

// A save far along, for looking at the list: the first structures owned by the hundred (the
// first past its last milestone), the ninth owned once and the rest locked, and cookies enough
// for all but the first.
// The scene's kept panel is reloaded to show it.
void seedRichSample(Runtime& rt);

// `new`: the list with every row built and priced, and its total bar built and hidden.
[[nodiscard]] List& create(Runtime& rt, const ListDef& def);

}  // namespace dd::commonstructuresscreen
