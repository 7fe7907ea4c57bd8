// The collections' record screens as a player meets them: a started game on the field, the
// screen opened as its caller opens it, taps and drags, the popups that show, the save, and
// pictures of the screen under build/screenshots/collections/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/customalert.h"
#include "menus/menuworld.h"
#include "menus/popupworld.h"
#include "platform/sdl/offscreen.h"
#include "platform/widgets/scroll_view.h"

namespace dd::collectionstest {

class World : public popuptest::PopupWorld {
public:
    explicit World(const onscreen::SaveKeys& save = {}, test::TestGameOptions options = {})
        : PopupWorld(save, std::move(options)) {}

    void shotOf(const std::string& name) {
        const auto dir = onscreen::shotDir().parent_path() / "collections";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png")));
    }
    int played(const std::string& effect) { return game().timesPlayed(effect); }
    // The newest popup's texts and picture (the last of each name in the tree is the newest).
    pf::DisplayObject* lastNamed(const std::string& name) {
        auto all = driver().findByName(name);
        return all.empty() ? nullptr : all.back();
    }
    std::string popupTitle() {
        auto* t = dynamic_cast<pf::Text*>(lastNamed("popupTitle"));
        return t ? t->text() : std::string("<none>");
    }
    std::string popupMessage() {
        auto* t = dynamic_cast<pf::Text*>(lastNamed("popupMessage"));
        return t ? t->text() : std::string("<none>");
    }
    pf::Image* popupPicture() { return dynamic_cast<pf::Image*>(lastNamed("popupPicture")); }
    std::string popupPictureFile() {
        pf::Image* img = popupPicture();
        return img ? img->file() : std::string("<none>");
    }
    // Down on `o`, a move of (dx, dy) in steps of a point or so, and up there.
    void drag(const pf::DisplayObject* o, double dx, double dy) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver().press(c.x, c.y);
        advance(17);
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            driver().move(c.x + dx * i / steps, c.y + dy * i / steps);
            advance(17);
        }
        driver().release(c.x + dx, c.y + dy);
        advance(17);
    }
    double scrolled(const std::string& list) {
        auto* v = dynamic_cast<pf::ScrollView*>(named(list));
        return v ? v->scrollPosition().y : 0;
    }
    // The child of that name anywhere under `parent`.
    static pf::DisplayObject* child(pf::DisplayObject* parent, const std::string& name) {
        return menutest::MenuWorld::child(parent, name);
    }
    pf::Image* image(const std::string& name) { return dynamic_cast<pf::Image*>(named(name)); }
};

}  // namespace dd::collectionstest
