// The theme catalogue (`themeList`): the looks of the play field - background gradient, text
// colour, the picture of the basic dessert and the finger trail, a starburst tint - for the
// 35 player themes and eleven looks no list offers (the teleporter's, the boost cookies'...).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::themeList {

// A colour as stored, channels 0..255; readers divide by 255.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct ThemeRecord {
    std::string name;  // key; the <name> of BoughtTheme<name>; the value CurrentTheme holds
    std::string displayName;
    double cost = 0;   // cookies
    std::string imgName;
    double imgW = 50, imgH = 50;
    std::string cookieName;                 // frame (no extension) in a dessert sheet
    std::optional<int> cookieSheetNumber;   // 0..3; absent: sheet 0
    std::string backgroundImage;
    std::string info;
    std::optional<std::string> hint;        // absent on the looks no list offers
    Rgb backgroundColoursBottom, backgroundColoursTop, starburstColours;
    std::optional<double> starburstAlpha;   // absent: the scene stores 0.8
    Rgb textColours, themeScreenColours;
    int bought = 0;                         // 1 = unlocked
    std::optional<double> friendCount;      // Friend Points that unlock it instead of a price
};

using ThemeTable = std::map<std::string, ThemeRecord, std::less<>>;

struct State {
    explicit State(Runtime& rt);
    ThemeTable themeTable;
};

ThemeTable& themeTable(Runtime& rt);
ThemeRecord* find(Runtime& rt, std::string_view name);

// The 35 player themes in the order the unlocked count walks them.
const std::vector<std::string>& playerThemes();

struct Totals {
    int unlocked = 0;
    int total = 0;
};
// Unlocked player themes by their save keys (read now, not from the records), and 35.
Totals getTotalUnlockedThemes(Runtime& rt);

}  // namespace dd::themeList
