// The milk catalogue `milkList`: 13 permanent percentage bonuses that unlock as the player finds
// achievements (Banana Milk by a secret instead) and that the player raises from level 1 to 7
// with Milkshakes. Built once per game on first use, reading Level<milk> then; the milk screen
// raises levels and saves them (setLevel does both).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::milkList {

inline constexpr int kMaxLevel = 7;
// The milk unlocked by a secret rather than by achievements, and the save key of that secret.
inline constexpr std::string_view kSecretMilk = "BananaMilk";
inline constexpr std::string_view kSecretMilkKey = "SecretFound4";

// `milkRecord`.
struct MilkRecord {
    std::string name;  // its key; Level<name> holds the level in the save
    std::string displayName;
    std::string imgName;  // a picture file
    double imgW = 90, imgH = 90;
    double boostAmount = 0;          // a per-milk figure no rule reads
    int totalAchNeededToUnlock = 0;  // achievements found at which it unlocks (0 for the secret milk)
    int level = 1;                   // 1 .. 7
    std::array<double, kMaxLevel> boosts{};  // boosts[L - 1]: bonus at level L, as a fraction
    std::array<double, kMaxLevel> costs{};   // costs[L - 1]: Milkshakes level L costs; level 1 is free
};

using MilkTable = std::map<std::string, MilkRecord, std::less<>>;

struct State {
    explicit State(Runtime& rt);
    std::vector<std::string> milkOrder;  // the order the milk screen lists them
    MilkTable milkTable;
};

[[nodiscard]] const std::vector<std::string>& milkOrder(Runtime& rt);
[[nodiscard]] MilkTable& milkTable(Runtime& rt);
// The record of a milk; std::out_of_range for any other name.
[[nodiscard]] MilkRecord& record(Runtime& rt, std::string_view name);

// The current bonus of a milk: its boosts entry at its level.
[[nodiscard]] double getMilkBoost(Runtime& rt, std::string_view name);
[[nodiscard]] double currentBoost(const MilkRecord& milk);
// The Milkshakes the next level costs, or nothing at the top level.
[[nodiscard]] std::optional<double> nextLevelCost(const MilkRecord& milk);

// Whether a milk is unlocked with this many achievements found (the secret milk goes by its
// secret alone).
[[nodiscard]] bool isUnlocked(Runtime& rt, const MilkRecord& milk, int achievementsFound);
// The same, counting the achievements found now.
[[nodiscard]] bool isUnlocked(Runtime& rt, std::string_view name);

// The one way writers change a level: clamped to 1 .. 7, set on the record and saved.
void setLevel(Runtime& rt, std::string_view name, int level);

}  // namespace dd::milkList
