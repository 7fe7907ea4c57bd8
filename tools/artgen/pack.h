// Sheet packing: frames in ascending byte order of their names, laid in rows from the top-left
// margin with a fixed gap, each at its own frame size.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"

namespace artgen {

struct PlacedFrame {
    const Recipe* recipe = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
};

std::vector<PlacedFrame> packSheet(const SheetSpec& sheet, std::vector<std::string>& warnings);

}  // namespace artgen
