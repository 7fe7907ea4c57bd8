// How a text object is set: font, size, wrapping and alignment. Apart from the display tree so
// that text measurers and the engine's factory can take it without the whole tree.
#pragma once

#include <string>

#include "platform/fwd.h"

namespace pf {

struct TextStyle {
    std::string font;      // empty = the engine's default font
    double fontSize = 14;
    double wrapWidth = 0;  // 0 = one line per line feed, no wrapping
    double boxHeight = 0;  // 0 = as tall as the laid-out text
    TextAlign align = TextAlign::Left;
};

}  // namespace pf
