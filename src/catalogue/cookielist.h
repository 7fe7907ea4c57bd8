// The dessert catalogue `cookieList`: the 80 desserts (cookies, donuts, cakes, brownies and
// pastries) that spawn on the field once bought, with their prices, values and pictures, the
// spawn picker driven by the Dessert Variety level, per-category counts, and the writer of the
// lifetime collect counts. Built once per game on first use, reading Bought<dessert> and
// Collected<dessert> then; the scene raises collect counts in memory and they reach the save
// store only through saveAllCollectedAmounts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::cookieList {

inline constexpr int kDessertCount = 80;
// The record the gift popups draw for a Rainbow Cookie prize; never bought, spawned or counted.
inline constexpr std::string_view kGiftRainbowKey = "GiftRainbow";

// `cookieRecord`.
struct CookieRecord {
    std::string name;  // its key: "ChocolateChip", "d2" .. "d80"
    std::string displayName;
    std::string imgName;   // frame of one of the four cookie sheets
    std::string category;  // "cookies", "donuts", "cakes", "brownies" or "pastries"
    double cost = 0;       // price in cookies; 0 for the first dessert
    double value = 0;      // cookies one collect pays before the scene's multipliers
    int sheetNumber = 0;   // the cookie sheet that holds imgName (0 when none does)
    double collectCount = 0;  // lifetime collects; may hold a fraction
    int bought = 0;           // 1 once bought; the first dessert always
    std::string currentRank;  // mastery rank key the scene stores at each spawn
    int level = 0;            // its cookie-set level, LevelCookie<dessert>; each level adds its value once more
    std::string upgradeImgName;  // its picture in its own cookie sheet (sheetNumber)
};

using CookieTable = std::map<std::string, CookieRecord, std::less<>>;

struct State {
    explicit State(Runtime& rt);
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    std::vector<std::string> masterCookieOrder;  // index 1 .. 80 at positions 0 .. 79
    CookieTable cookieTable;                     // the 80 desserts and the GiftRainbow record
    std::vector<CookieRecord*> byIndex;          // byIndex[i - 1] is the dessert at index i
};

[[nodiscard]] const std::vector<std::string>& masterCookieOrder(Runtime& rt);
[[nodiscard]] CookieTable& cookieTable(Runtime& rt);
// The record of a key, or null.
[[nodiscard]] CookieRecord* find(Runtime& rt, std::string_view key);
// The record of a key; std::out_of_range for a key not in the catalogue.
[[nodiscard]] CookieRecord& record(Runtime& rt, std::string_view key);
// The dessert at index 1 .. 80 of masterCookieOrder; std::out_of_range outside.
[[nodiscard]] CookieRecord& atIndex(Runtime& rt, int index);

// The spawn picker: uniform over the bought desserts from minIndex up; when none is bought
// there, the bought dessert with the highest index below minIndex (the first dessert at worst).
// Draws from the game's random generator.
[[nodiscard]] CookieRecord& getSingleCookie(Runtime& rt, int minIndex);

struct Completion {
    int bought = 0;
    int total = 0;
    bool operator==(const Completion&) const = default;
};
// How many desserts of a category are bought, out of how many there are.
[[nodiscard]] Completion getCategoryCompletion(Runtime& rt, std::string_view category);

// Writes every dessert's collectCount to Collected<dessert> (memory only).
void saveAllCollectedAmounts(Runtime& rt);
// The same, but only when the catalogue is already built (nothing can have raised a count
// otherwise): what the save store runs before every forced save and export.
void saveCollectedAmountsIfLoaded(Runtime& rt);

// The one way writers change a dessert's set level: the record and LevelCookie<dessert>.
void setLevel(Runtime& rt, std::string_view key, int level);

// The one way writers change `bought`: the record and Bought<dessert> in the save store.
void setBought(Runtime& rt, std::string_view key, bool bought);

// Which cookie sheet (0 .. 3) holds a dessert frame, or nothing.
[[nodiscard]] std::optional<int> sheetHolding(Runtime& rt, std::string_view frameName);
// The category a dessert frame's prefix gives ("Cookie_" -> "cookies"...), or empty.
[[nodiscard]] std::string categoryOfFrame(std::string_view frameName);

}  // namespace dd::cookieList
