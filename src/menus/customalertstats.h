// The Stats panel (`customalertstats`) beside the Profile popup: sixteen counters of the save,
// read once as it opens. Each value lights up or goes out when tapped, and lighting exactly the
// right six finds a secret.
#pragma once

#include <array>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"

namespace dd::customalertstats {

inline constexpr int kRows = 16;
// The lit values that find the secret, rows 1 to 16.
inline constexpr std::array<bool, kRows> kPattern = {false, true,  false, true,  false, true,  true,  false,
                                                     false, false, false, false, true,  true,  false, false};

class Stats : public pf::Attachment {
public:
    Stats(Runtime& rt, screens::MenuPanel& panel) : rt_(&rt), panel_(&panel) {}
    screens::MenuPanel& panel() { return *panel_; }
    // A tap on row n's value (1 to 16).
    void tapValue(int row);
    bool lit(int row) const { return lit_[static_cast<std::size_t>(row - 1)]; }
    std::array<pf::Text*, kRows> values{};

private:
    Runtime* rt_;
    screens::MenuPanel* panel_;
    std::array<bool, kRows> lit_{};
};

// `new` (the parent popup): builds the panel, slides it in and returns it.
Stats& create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::customalertstats
