// A started game for the tiered structure screens: a save prepared before start-up (the counts
// that set the cookies per second the tabs read), and a player who taps and drags what is shown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/driver.h"
#include "scene/game.h"
#include "support/startedworld.h"

namespace dd::tieredtest {

class TieredWorld : public test::StartedWorld {
public:
    using StartedWorld::StartedWorld;

    pf::DisplayObject* named(const std::string& name) { return driver().firstByName(name); }
};

}  // namespace dd::tieredtest
