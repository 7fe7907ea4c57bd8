// The Stats list (`statsscreen`): 29 counters of the save, one a row, in a list that only
// scrolls. It changes nothing. The Extras list's Stats row opens it; its back button leads to the
// Extras list.
#pragma once

#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::statsscreen {

enum class Format { Long, Plain };

struct Row {
    std::string label;
    std::string key;
    Format format = Format::Long;
    std::string suffix;
    bool isNew = false;
};

// The 29 rows, top to bottom.
const std::vector<Row>& rows();

// What a row shows now: the saved value (unset: 0) in its format, then its suffix.
std::string valueText(Runtime& rt, const Row& row);

// `new` (side): builds the screen and slides it in, from the left with Side::Left.
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::statsscreen
