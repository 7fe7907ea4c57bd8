// A small carrying list for looking at the structure tab bar in each of its forms: a full screen
// with the bar where that form's screen puts it, above (or as the first item of) a list of the
// named structures, tier by tier. The harness opens it as `structuretabbar:CARRIER`, CARRIER the
// module name of a screen that carries the bar; no game control opens it.
#pragma once

#include <optional>
#include <string_view>

#include "core/runtime.h"
#include "tiered/structuretabbar.h"

namespace dd::tabbarsample {

struct Sample {
    structuretabbar::Bar bar;
    pf::ScrollView* list = nullptr;
};

// Opens the list with the bar of the screen `carrier`; nothing for a name that carries no bar.
std::optional<Sample> open(Runtime& rt, std::string_view carrier);

}  // namespace dd::tabbarsample
