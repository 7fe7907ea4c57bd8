// The compact achievements panel (`customalertachievements`) beside the Profile popup: the total,
// the structure achievements' heading and their icons, eight to a row. Its back button and the
// back key slide it away and bring the Profile popup back.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::customalertachievements {

inline constexpr double kWidth = 280, kHeight = 360;
inline constexpr double kInnerWidth = 260, kInnerHeight = 300;
inline constexpr double kIconSize = 30, kIconStep = 32;
inline constexpr int kPerRow = 8;

// `new` (the parent popup, which has first stood aside): builds the panel and slides it in.
screens::MenuPanel& create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::customalertachievements
