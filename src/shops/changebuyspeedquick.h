// The quick buy-quantity toggle `changebuyspeedquick`: a square button that shows how many units
// a screen sends or buys per step ("x1", "x10" or "x100") and keeps the choice under the save key
// its screen names. It hears no touches itself; the screen that places it adds the handler that
// calls didTap, plays "click" and reads the key again.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "platform/display.h"

namespace dd::changebuyspeedquick {

inline constexpr std::array<double, 3> kCycle = {1, 10, 100};

// The quantity stored under the key: 1 when unset or not a number.
[[nodiscard]] double storedQuantity(Runtime& rt, std::string_view key);
// The next quantity of the cycle; a value outside it stays as it is.
[[nodiscard]] double nextQuantity(double value);

class QuantityToggle : public pf::Attachment {
public:
    QuantityToggle(Runtime& rt, pf::Group* group, std::string key);
    pf::Group* group() const { return group_; }
    // Steps the stored quantity 1 -> 10 -> 100 -> 1, saves it and relabels.
    void didTap();
    // The label shown (empty for a stored value outside the cycle).
    std::string shownLabel() const;
    void build();

private:
    void relabel();
    Runtime* rt_;
    pf::Group* group_;
    std::string key_;
    std::array<pf::Text*, kCycle.size()> labels_{};
};

// `new` (save key): the toggle (the picture "GameButtons_quantity.png" at menuCloseButtonSize),
// built into `parent` at its origin, labelled from the stored quantity.
[[nodiscard]] QuantityToggle& create(Runtime& rt, pf::Group* parent, std::string key);

}  // namespace dd::changebuyspeedquick
