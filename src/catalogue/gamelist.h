// The upgrade catalogue `gameList`: every levelled upgrade the player buys with cookies,
// Rainbow Cookies or dark cookies, the one-time premium upgrades and the video entry, with the
// price and effect ladders and the rules by which every screen reads and raises a level.
// Built once per game on first use; each levelled record takes its level from the save then.
// Afterwards the records in memory are the truth and whoever changes a level saves it.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/runtime.h"

namespace dd::gameList {

// A list of numbers counted from 1: entry L belongs to level L, as every reader indexes it.
class Ladder {
public:
    Ladder() = default;
    Ladder(std::initializer_list<double> fromLevel1) : values_(fromLevel1) {}

    // Entries counted from level 1.
    [[nodiscard]] int size() const { return static_cast<int>(values_.size()); }
    [[nodiscard]] bool empty() const { return values_.empty(); }
    // Entry of level L, 1 <= L <= size(); std::out_of_range outside.
    [[nodiscard]] double operator[](int level) const { return values_.at(static_cast<std::size_t>(level - 1)); }
    // Entry of level L, or nothing outside the ladder.
    [[nodiscard]] std::optional<double> at(int level) const;
    [[nodiscard]] double last() const { return values_.back(); }
    void push(double v) { values_.push_back(v); }
    [[nodiscard]] const std::vector<double>& values() const { return values_; }

private:
    std::vector<double> values_;
};

// `upgradeRecord`: a levelled upgrade. Level 1 means not bought.
struct UpgradeRecord {
    std::string name;  // the key; GameLevel<name> holds the level in the save
    std::string displayName;
    std::string info;
    std::string imgName;
    double imgW = 50, imgH = 50;
    int level = 1;
    Ladder costs;    // costs[L]: price of going from level L - 1 to L; costs[1] is never paid
    Ladder amounts;  // amounts[L]: the effect while at level L
    Ladder prettyAmounts;  // the display ladder; empty on records the tabs do not list
    std::string prettyAmountsPrefix, prettyAmountsSuffix;
    int reqVip = 0;
    std::optional<int> unlockLevel;  // dark upgrades: the Mystic Portal level that unlocks them
    std::string infoPremium;         // a second text no screen shows
    std::vector<std::string> infoTextTable;  // BottleOfAir only: the info revealed letter by letter
};

// `premiumRecord`: a one-time perk whose owned flag is the save key named like the record.
struct PremiumRecord {
    std::string name;
    std::string displayName;
    std::string info;
    std::string imgName;
    double imgW = 50, imgH = 50;
    std::string packSize;  // "spotreel" on the video entry, empty on the perks
};

using GameRecord = std::variant<UpgradeRecord, PremiumRecord>;
// Keys compare exactly. Records never move once built, so a caller may keep a reference.
using GameTable = std::map<std::string, GameRecord, std::less<>>;

// The catalogue's state: built on first use through rt.get<State>(), reading the saved levels.
struct State {
    explicit State(Runtime& rt);
    GameTable gameTable;
};

// `gameTable`: callers take records by key and read or write their fields in place.
GameTable& gameTable(Runtime& rt);
// The levelled record of a key; std::out_of_range when the key is unknown or names a premium record.
UpgradeRecord& upgrade(Runtime& rt, std::string_view key);
PremiumRecord& premium(Runtime& rt, std::string_view key);
UpgradeRecord* findUpgrade(Runtime& rt, std::string_view key);
PremiumRecord* findPremium(Runtime& rt, std::string_view key);

// The save key of a record's level: "GameLevel" + name.
[[nodiscard]] std::string levelKey(std::string_view name);

// --- Reading rules -------------------------------------------------------------------------

// The maximum level: entries of `costs` counted from 1 (0 on the unpriced dark upgrades).
[[nodiscard]] int maxLevel(const UpgradeRecord& r);
[[nodiscard]] bool atMaxLevel(const UpgradeRecord& r);
// costs[level + 1], or nothing at the maximum.
[[nodiscard]] std::optional<double> nextPrice(const UpgradeRecord& r);
// How many of k requested levels can still be bought (k cut to maximum - level, never below 0).
[[nodiscard]] int levelsBuyable(const UpgradeRecord& r, int k);
// floor((costs[level + 1] + ... + costs[min(level + k, max)]) x saleFactor); the COMMON tab
// passes the current EpicUpgradeSale amount, the other sellers 1. 0 when nothing can be bought.
[[nodiscard]] double priceOfLevels(const UpgradeRecord& r, int k, double saleFactor = 1.0);
// amounts[level] and amounts[level + 1] (nothing at the top of the ladder).
[[nodiscard]] double effectNow(const UpgradeRecord& r);
[[nodiscard]] std::optional<double> effectNext(const UpgradeRecord& r);
// prefix + prettyAmounts[level] in the 14-digit form + suffix; nothing without a display ladder.
[[nodiscard]] std::optional<std::string> shownValue(const UpgradeRecord& r);
// (level - 1) / (max - 1) x 100; 100 on records with a single level or none.
[[nodiscard]] double progressPercent(const UpgradeRecord& r);
// Raises the level by k cut to the maximum and saves GameLevel<name>; returns the levels
// added. Taking the price and letting the scene re-read the upgrades stay with the buyer.
int buyLevels(Runtime& rt, UpgradeRecord& r, int k);
// Puts the level at `level` (clamped to 1 .. maximum) and saves it: the resets use it.
void setLevel(Runtime& rt, UpgradeRecord& r, int level);
// The owned test of a premium record: its save key holds 1.
[[nodiscard]] bool premiumOwned(Runtime& rt, const PremiumRecord& p);

// A number joined into a text: shortest decimal form with at most 14 significant digits
// (0.67 added three times gives "2.01"; from 1e14 up the form has an exponent).
[[nodiscard]] std::string shortNumberText(double v);

// --- The fixed orders in which screens and resets list the records ---------------------------

[[nodiscard]] std::span<const std::string_view> commonTabOrder();          // 33 keys
[[nodiscard]] std::span<const std::string_view> epicTabOrder();            // 13 keys
[[nodiscard]] std::span<const std::string_view> epicCookieTabOrder();      // EpicCookieBoost1..10
[[nodiscard]] std::span<const std::string_view> epicStructureTabOrder();   // EpicStructureBoost1..10
[[nodiscard]] std::span<const std::string_view> darkScreenOrder();         // 25 priced dark upgrades
[[nodiscard]] std::span<const std::string_view> premiumListOrder();        // 14 premium keys
// The 46 common records that the bakery upgrade and prestige put back to level 1.
[[nodiscard]] std::span<const std::string_view> commonResetKeys();
// The 25 priced dark upgrades and CupcakeBoost, listed by the deep reset.
[[nodiscard]] std::span<const std::string_view> deepResetKeys();

}  // namespace dd::gameList
