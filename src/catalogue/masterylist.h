// The mastery ranks `masteryList`: five ranks a dessert reaches by being collected many times,
// from "Master I" at 50,000 collects to "Master V" at 2,500,000, and the look-up from a collect
// count to a rank key. Static data; it reads and writes no save key.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::masteryList {

inline constexpr std::string_view kNoRank = "None";

// `masteryRank`. The "None" entry carries only boost 1.
struct MasteryRank {
    std::string name;
    std::string displayName;
    std::string imgName;  // picture file of the rank's star
    double imgW = 0, imgH = 0;
    double amount = 0;  // collects needed (reached at this count)
    double individualBoost = 0;
    double boost = 1;  // the value multiplier the rank's text announces
    std::string infoText;
};

using RankTable = std::map<std::string, MasteryRank, std::less<>>;

struct State {
    State();
    RankTable rankTable;
};

[[nodiscard]] const RankTable& rankTable(Runtime& rt);
// "Crystal", "Emerald", "Gold", "Silver", "Bronze" or "None": the highest rank whose amount is at
// most the count.
[[nodiscard]] std::string_view getRankForCollectCount(Runtime& rt, double collectCount);

}  // namespace dd::masteryList
