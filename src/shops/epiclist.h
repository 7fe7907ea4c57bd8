// What the three EPIC tabs share (Upgrades, Desserts and Structures panels): levelled epic
// upgrades, one chunk row each, bought for Rainbow Cookies a level (or several) at a time.
//
// - A purchase buys min(N, levels left) levels, N being the saved buy quantity read once when
//   the list is built. The price is the sum of exactly those levels' costs, floored once, with no
//   sale; at the top level the row is finished: the mark in the button's place, the bar full and
//   the last value shown.
// - A tap buys on release only (a held button never repeats); every purchase sounds and bursts
//   in rainbow colours, every attempt ends with a vibration. A shortage says "Not enough rainbow
//   cookies!" and shakes the row.
// - A purchase takes the price and redraws the HUD's Rainbow figure, puts one a level in the
//   piggy bank, saves `GameLevel<key>`, redraws the row and lets the scene re-read every
//   upgrade; what follows (income, a panel reload) is each tab's. No statistic is raised.
// - The lists have no reloadData: their prices depend on nothing but their own levels.
// - The Desserts and Structures tabs open with a note bar above their rows.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "shops/shoplist.h"

namespace dd::epiclist {

inline constexpr const char* kNoteText = "* Epic upgrades are multiplied together (300% + 300% = 900%) *";
inline constexpr double kNoteBarWidth = 290, kNoteBarHeight = 31, kNoteBarRadius = 8, kNoteTextSize = 10;

enum class Pictures { GameUpgrades, EpicUpgrades };

struct Def {
    std::string name;  // the list's module name
    std::span<const std::string_view> order;
    Pictures pictures = Pictures::GameUpgrades;
    bool noteBar = false;
    // After the scene has re-read the upgrades: whether income is worked out again, and which
    // kept panel the scene reloads for the key just bought ("structure", "upgrade", "cookie";
    // none: no reload).
    bool recalculateCps = true;
    std::function<std::optional<std::string_view>(std::string_view key)> reloadKind;
};

class List : public pf::Attachment {
public:
    List(Runtime& rt, shops::ShopList& list, Def def);

    shops::ShopList& list() const { return *list_; }
    int quantity() const { return quantity_; }
    // The note bar over the rows, or null.
    pf::Group* noteBar() const { return noteBar_; }
    // A row's reloadData: bar, label, price (or the finished state) and a new price label.
    void reloadRow(shops::ChunkRow& row);

private:
    void purchase(shops::ChunkRow& row);

    Runtime* rt_;
    shops::ShopList* list_;
    Def def_;
    int quantity_ = 1;
    pf::Group* noteBar_ = nullptr;
};

// `new`: the list with its rows built, priced and drawn, at its place in the panel.
[[nodiscard]] List& create(Runtime& rt, const shops::ListPlace& place, Def def);

// Puts every row of a tab at the top level, for looking at a finished tab.
void finishAll(Runtime& rt, std::span<const std::string_view> order);

}  // namespace dd::epiclist
