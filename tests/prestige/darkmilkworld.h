// A started game for the dark and milk upgrade screens: a save prepared before start-up, and a
// player who taps, drags and reads what is shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"
#include "support/testgame.h"

namespace dd::darkmilktest {

class World {
public:
    World(nlohmann::json::initializer_list_t save) : World(nlohmann::json(save)) {}
    explicit World(const nlohmann::json& save = nlohmann::json::object()) {
        for (auto it = save.begin(); it != save.end(); ++it) settings::saveVar(rt(), it.key(), it.value());
        if (!save.empty()) settings::forceSave(rt());
        runMain(rt());
        advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }

    // Taps the centre of an object, which must be on screen.
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->effectivelyVisible());
        pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    // Scrolls `list` so that `o` (inside it) stands in the middle of the list's window, then taps it.
    void tapInList(pf::ScrollView* list, const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Bounds b = o->contentBounds();
        // The list stands in a screen group at rest at (0, 0).
        const double wanted = list->y + list->viewHeight() / 2;
        const double y = list->scrollPosition().y - ((b.yMin + b.yMax) / 2 - wanted);
        list->setScrollPosition(0, y);
        tap(o);
    }

    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    int seamCalls(const std::string& what) { return seams::count(rt(), what); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }
    pf::DisplayObject* named(const std::string& name) { return driver_.firstByName(name); }
    double saved(const std::string& key) { return settings::loadNumber(rt(), key, 0); }

    // Answers the topmost popup once it has popped in ("yes", "no"; Close is "no").
    void answer(const std::string& button) {
        advance(400);
        pf::DisplayObject* b = nullptr;
        for (pf::DisplayObject* o : driver_.findByName(button)) b = o;
        tap(b);
    }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

// The first child of `parent` with this name, searched depth first.
inline pf::DisplayObject* child(pf::Group* parent, const std::string& name) {
    pf::DisplayObject* found = nullptr;
    parent->forEach([&](pf::DisplayObject& o) {
        if (!found && &o != parent && o.name == name) found = &o;
    });
    return found;
}

inline pf::Text* text(pf::Group* parent, const std::string& name) {
    return dynamic_cast<pf::Text*>(child(parent, name));
}

}  // namespace dd::darkmilktest
