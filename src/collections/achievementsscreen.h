// The achievements grid (`achievementsscreen`), opened from the Extras list's Achievements row: a
// total, a heading for each category and the category's achievements as icons, six to a row; a
// tap on an icon shows the achievement in a picture popup. Its back button leads to the Extras
// list.
#pragma once

#include <array>
#include <string_view>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::achievementsscreen {

struct Category {
    std::string_view key, heading;
};
// The grid's categories in order; only "structure" has records in our catalogue.
inline constexpr std::array<Category, 6> kCategories = {{{"structure", "Structures"},
                                                          {"cookie", "Cookies"},
                                                          {"disposal", "Mystic Portal"},
                                                          {"bakerylevel", "Bakery Level"},
                                                          {"theme", "Themes"},
                                                          {"oven", "Ovens"}}};
inline constexpr double kIconSize = 50, kIconStep = 51;
inline constexpr int kPerRow = 6;

// `new` (side): builds the grid and slides it in, from the left with Side::Left.
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::achievementsscreen
