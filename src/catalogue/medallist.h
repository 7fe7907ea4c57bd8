// The eight medals: long-term goals whose earned flags live in the save (`Medal<name>`), their
// count, the upload of the player's flags to the content server, and the reading of another
// player's flags in the same text form.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::medalList {

struct MedalRecord {
    std::string name;
    std::string displayName;
    std::string info;     // the goal that earns it
    std::string imgName;  // picture name without extension
    double imgW = 90, imgH = 90;
    int gotMedal = 0;     // read once when the table is built
};

using MedalTable = std::map<std::string, MedalRecord, std::less<>>;

// The order the screens lay the medals out in; the table has none of its own.
inline constexpr std::array<std::string_view, 8> kMedalOrder = {
    "Lifetime", "Boost", "DailyGift", "GlobalEvent", "LaunchCount", "RainbowStorm", "CookieSheet", "LevelUp",
};

// Building the table also uploads the player's flags once (see uploadData).
struct State {
    explicit State(Runtime& rt);
    MedalTable medals;
};

const MedalTable& medalList(Runtime& rt);

struct FoundAndTotal {
    int found = 0;
    int total = 0;
};
// Earned medals read afresh from the save, and 8.
FoundAndTotal getFoundAndTotal(Runtime& rt);

// Sends the medal text with the player's server code as one form POST; sends nothing without
// a code. Runs by itself once when the table is first built.
void uploadData(Runtime& rt);

// The medal text: standard Base64 of the JSON object of the eight keys, each 0 or 1.
std::string medalText(Runtime& rt);

using MedalFlags = std::map<std::string, int, std::less<>>;
// Another player's medals from a medal text: always the eight keys, each 0 or 1; members that
// are not medal keys or not exactly 0 or 1 are ignored (0). Nothing when the text is not
// Base64 of a JSON object.
std::optional<MedalFlags> decodeMedalText(std::string_view text);

}  // namespace dd::medalList
