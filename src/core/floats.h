// The short-lived feedback of the screens that sell (the tiered structures, the shop lists, the
// milks and themes): the red shortage float ("Not enough cookies!") with its sound and row shake,
// its green twin for notices ("Max Level!"), and the copy of a structure's picture that rises and
// fades when a unit is bought.
#pragma once

#include <string>

#include "core/runtime.h"
#include "platform/display.h"

namespace dd::tieredfloats {

inline constexpr const char* kNotEnoughCookies = "Not enough cookies!";
inline constexpr const char* kNotEnoughRainbow = "Not enough rainbow cookies!";

// A 24 pt text at the centre of the screen in `colour`: it pops, waits 1000 ms, then rises 50
// points and fades over 1000 ms and is removed.
pf::Text* showFloat(Runtime& rt, const std::string& text, pf::Color colour);
// The float in red (200, 0, 0).
pf::Text* showShortageFloat(Runtime& rt, const std::string& text);
// The float in green (0, 200, 0).
pf::Text* showNoticeFloat(Runtime& rt, const std::string& text);

// A refused purchase: the red float, the sound "notenough" and a shake of `row` (0.2 s, 3 points).
void refuse(Runtime& rt, pf::DisplayObject* row, const std::string& text);

// A copy of `picture` (w x h, drawn from the same file or sheet frame) placed over it, which
// rises 20 points and fades out over 500 ms, then goes.
pf::Image* riseCopy(Runtime& rt, const pf::Image& picture, double w, double h);

}  // namespace dd::tieredfloats
