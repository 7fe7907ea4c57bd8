// A started game for the dark and milk upgrade screens: the tiered screens' world (a save
// prepared before start-up, a player who taps and reads what is shown) with what these
// screens' tests add: taps on rows further down a list, answers to popups, saved numbers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/settings.h"
#include "platform/driver.h"
#include "platform/widgets/scroll_view.h"
#include "tiered/tieredworld.h"

namespace dd::darkmilktest {

class World : public tieredtest::TieredWorld {
public:
    World(nlohmann::json::initializer_list_t save) : TieredWorld(nlohmann::json(save)) {}
    explicit World(const nlohmann::json& save = nlohmann::json::object()) : TieredWorld(save) {}
    World(const nlohmann::json& save, test::TestGameOptions options) : TieredWorld(save, std::move(options)) {}

    // Scrolls `list` so that `o` (inside it) stands in the middle of the list's window, then taps it.
    void tapInList(pf::ScrollView* list, const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Bounds b = o->contentBounds();
        // The list stands in a screen group at rest at (0, 0).
        const double wanted = list->y + list->viewHeight() / 2;
        list->setScrollPosition(0, list->scrollPosition().y - ((b.yMin + b.yMax) / 2 - wanted));
        ASSERT_TRUE(o->effectivelyVisible());
        tap(o);
    }

    // Answers the topmost popup once it has popped in ("yes", "no"; Close is "no").
    void answer(const std::string& button) {
        advance(400);
        pf::DisplayObject* b = nullptr;
        for (pf::DisplayObject* o : driver().findByName(button)) b = o;
        tap(b);
    }

    double saved(const std::string& key) { return settings::loadNumber(rt(), key, 0); }
};

// The first object below `parent` with this name, searched depth first.
inline pf::DisplayObject* child(pf::DisplayObject* parent, const std::string& name) {
    auto* group = dynamic_cast<pf::Group*>(parent);
    pf::DisplayObject* found = nullptr;
    if (group)
        group->forEach([&](pf::DisplayObject& o) {
            if (!found && &o != parent && o.name == name) found = &o;
        });
    return found;
}

}  // namespace dd::darkmilktest
