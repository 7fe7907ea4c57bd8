/*
 * Builds a full-screen page around one buy-quantity toggle and prints the quantity read back from
 * it. open() checks the key, turns an empty one into the module's first, creates the full screen,
 * attaches a Screen to its group and then shows it. The Screen lays out background, title,
 * quantity line and toggle, and its touch handler drives the toggle through didTap() and
 * showQuantity(). The saved value under the key is the state shared with the toggle.
 */
#include "shops/buyquantitytestscreen.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/screens.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::buyquantitytestscreen {
namespace {

// The first entry of each table is the default that open() uses for an empty key, so the order
// matters and a table must not be empty.
constexpr std::array<const char*, 1> kGameUpgradeKeys{changebuyspeedgameupgrade::kKey};
constexpr std::array<const char*, 2> kQuickKeys{"MysticPortalSpeed", "StructureBuySpeed"};
constexpr std::array<const char*, 2> kSmallKeys{"CookiePackSpeed", "SpecialStructSpeed"};

std::span<const char* const> keysOf(Module m) {
    switch (m) {
        case Module::GameUpgrade: return kGameUpgradeKeys;
        case Module::Quick: return kQuickKeys;
        case Module::QuickSmallIncrements: return kSmallKeys;
    }
    // Reached only by a value outside the enum; an empty span then makes keyOf() refuse every
    // non-empty key.
    return {};
}

// What the screen is called for a player: what its toggle sets.
const char* titleOf(const std::string& key) {
    if (key == "MysticPortalSpeed") return "Cookies Sent a Tap";
    if (key == "StructureBuySpeed") return "Structures Bought a Tap";
    if (key == "CookiePackSpeed") return "Cookie Packs Bought a Tap";
    if (key == "SpecialStructSpeed") return "Special Structures Bought a Tap";
    // Covers GameUpgradeBuySpeed, the one accepted key not tested above.
    return "Upgrade Levels Bought a Tap";
}

buyquantity::BuyQuantityButton& makeToggle(Runtime& rt, pf::Group* parent, Module m, const std::string& key) {
    switch (m) {
        // This toggle takes no key because its create() uses kKey itself; keyOf() admits only that
        // key for the module, so key_ still matches what the toggle saves.
        case Module::GameUpgrade: return changebuyspeedgameupgrade::create(rt, parent);
        case Module::Quick: return changebuyspeedquick::create(rt, parent, key);
        case Module::QuickSmallIncrements: break;
    }
    return changebuyspeedquicksmallincrements::create(rt, parent, key);
}

}  // namespace

const char* moduleName(Module m) {
    switch (m) {
        case Module::GameUpgrade: return "changebuyspeedgameupgrade";
        case Module::Quick: return "changebuyspeedquick";
        case Module::QuickSmallIncrements: break;
    }
    return "changebuyspeedquicksmallincrements";
}

bool keyOf(Module m, const std::string& key) {
    const auto keys = keysOf(m);
    // An empty key passes here because open() replaces it afterwards with the module's first.
    return key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end();
}

Screen::Screen(Runtime& rt, screens::FullScreen& screen, Module module, std::string key)
    : rt_(&rt), key_(std::move(key)) {
    const Globals& gl = rt.globals();
    pf::Group* g = screen.group();
    pf::Shape* back = rt.engine().newRect(g, gl.WIDTH / 2, gl.HEIGHT / 2, gl.maxVisibleX - gl.minVisibleX,
                                          gl.maxVisibleY - gl.minVisibleY);
    back->name = "background";
    back->setFillColor(pf::Color::rgb255(60, 44, 36));
    back->toBack();  // behind the back button
    pf::Text* title = display::newText(rt, g,
                                       display::TextOptions{.text = titleOf(key_), .x = gl.WIDTH / 2,
                                                            .y = gl.minVisibleY + 60, .font = gl.FONT, .fontSize = 20,
                                                            .align = pf::TextAlign::Center, .color = pf::Color{1, 1, 1, 1}});
    title->name = "title";
    display::shrinkToFit(title, gl.maxVisibleX - gl.minVisibleX - 20);
    line_ = display::newText(rt, g,
                             display::TextOptions{.text = "", .x = gl.WIDTH / 2, .y = gl.HEIGHT / 2, .font = gl.FONT,
                                                  .fontSize = 16, .align = pf::TextAlign::Center,
                                                  .color = pf::Color{1, 1, 1, 1}});
    line_->name = "quantityLine";

    toggle_ = &makeToggle(rt, g, module, key_);
    // The toggle's parts are laid out around its group's origin, so the group is set in from the
    // left and bottom edges by the same offset.
    toggle_->group()->x = gl.minVisibleX + gl.menuCloseButtonOffset;
    toggle_->group()->y = gl.maxVisibleY - gl.menuCloseButtonOffset;
    screens::FullScreen* s = &screen;
    // The handler holds plain pointers to this Screen and to the full screen, so both must stay
    // alive while the toggle can be touched.
    toggle_->group()->addTouchListener([this, s](const pf::TouchEvent& e) {
        // Only the start of a touch counts, and only while the screen takes input; other phases
        // are still reported as handled.
        if (e.phase != pf::Phase::Began || !s->input()) return true;
        toggle_->didTap();
        soundmanager::playSound(*rt_, "click");
        // Must follow didTap(), which saves the new step: from an unset key the press stores 10 on
        // a quick toggle, and this read then shows 10 rather than 1.
        showQuantity();
        return true;
    });
    // Fills the line that was created empty; it needs both toggle_ and line_ set.
    showQuantity();
}

void Screen::showQuantity() {
    quantity_ = toggle_->quantity();
    line_->setText(key_ + ": " + numberformat::numberText(quantity_) + " a tap");
    display::shrinkToFit(line_, rt_->globals().maxVisibleX - rt_->globals().minVisibleX - 20);
}

bool open(Runtime& rt, Module module, const std::string& key) {
    // Refused before a screen is created, so a false return leaves nothing behind.
    if (!keyOf(module, key)) return false;
    const std::string k = key.empty() ? keysOf(module).front() : key;
    screens::FullScreen& screen =
        screens::FullScreen::create(rt, screens::FullScreenDef{.moduleName = moduleName(module),
                                                               .reportsToHiddenWord = false});
    // The group takes ownership of the Screen, which fills the page before show() is called.
    screen.group()->attach(std::make_unique<Screen>(rt, screen, module, k));
    screen.show();
    return true;
}

}  // namespace dd::buyquantitytestscreen
