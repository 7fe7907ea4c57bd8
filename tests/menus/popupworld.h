// A started game on the field, as a player reaches the Menu popup and the panels beside it: the
// field's Menu button, taps on what shows, the save, the stand-ins and pictures of the screen
// under build/screenshots/menus/.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "construction/onscreen.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/standins/device.h"

namespace dd::popuptest {

inline test::TestGameOptions on(const std::string& platform) {
    test::TestGameOptions o;
    o.platform = platform;
    return o;
}

class PopupWorld : public onscreen::Field {
public:
    explicit PopupWorld(const onscreen::SaveKeys& save = {}, test::TestGameOptions options = {})
        : Field(save, std::move(options)) {}

    pf::DisplayObject* named(const std::string& name) { return driver().firstByName(name); }
    void tapNamed(const std::string& name) {
        pf::DisplayObject* o = named(name);
        ASSERT_NE(o, nullptr) << name;
        tap(o);
    }
    // A finger down only, on the middle of a named object.
    void pressNamed(const std::string& name) {
        pf::DisplayObject* o = named(name);
        ASSERT_NE(o, nullptr) << name;
        const pf::Point c = pf::Driver::centre(*o);
        driver().press(c.x, c.y);
        driver().release(-100, -100);  // lifted off anything
    }
    // The field's Menu button, and the pop-in waited out.
    void openMenu() {
        tap(controls().menuButton);
        advance(320);
    }
    // Menu > PROFILE, settled.
    void openProfile() {
        openMenu();
        tapNamed("entryProfile");
        advance(150);
    }
    double contentX(const std::string& name) {
        pf::DisplayObject* o = named(name);
        if (!o) return -1e9;
        const pf::Bounds b = o->contentBounds();
        return (b.xMin + b.xMax) / 2;
    }
    int vibrations() { return static_cast<int>(game().services().haptics->impacts().size()); }
    double number(const std::string& key) { return settings::loadNumber(rt(), key, -1); }
    std::string textOf(const std::string& name) {
        auto* t = dynamic_cast<pf::Text*>(named(name));
        return t ? t->text() : std::string("<none>");
    }
    void shot(const std::string& name) {
        const auto dir = onscreen::shotDir().parent_path() / "menus";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png")));
    }
};

}  // namespace dd::popuptest
