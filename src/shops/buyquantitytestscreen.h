// A bare screen that shows one of the buy-quantity toggles as a screen that sells in quantities
// places it: at the bottom-left corner of the visible area, opposite the back button, with the
// press handler such a screen adds (didTap, "click", the key read again). Nothing in the game
// opens it; the screen table does, so the toggles can be tried and looked at on their own.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "shops/changebuyspeedquick.h"

namespace dd::buyquantitytestscreen {

// The three modules that make a toggle.
enum class Module { GameUpgrade, Quick, QuickSmallIncrements };

// The module's name, and whether `key` is one its callers use (the game-upgrade toggle has only
// GameUpgradeBuySpeed; an empty key means the module's first).
[[nodiscard]] const char* moduleName(Module m);
[[nodiscard]] bool keyOf(Module m, const std::string& key);

class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, screens::FullScreen& screen, Module module, std::string key);
    buyquantity::BuyQuantityButton& toggle() const { return *toggle_; }
    // What the screen read back after the last press (the stored quantity, 1 when unset).
    double quantity() const { return quantity_; }

private:
    void showQuantity();

    Runtime* rt_;
    std::string key_;
    buyquantity::BuyQuantityButton* toggle_ = nullptr;
    pf::Text* line_ = nullptr;
    double quantity_ = 1;
};

// Opens the screen for the module on `key` (empty: the module's first key); false, and nothing
// opened, for a key its callers do not use.
bool open(Runtime& rt, Module module, const std::string& key);

}  // namespace dd::buyquantitytestscreen
