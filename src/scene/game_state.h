// The gameplay scene module's state: one record held by the runtime, made of one part per role.
// The module loads the first time anything asks for it (start-up does, through the news
// checker) and its state then lives for the whole run.
#pragma once

#include "core/runtime.h"
#include "scene/construction.h"
#include "scene/field.h"
#include "scene/income.h"
#include "scene/options.h"
#include "scene/powerups.h"
#include "scene/scenedisplay.h"
#include "scene/season.h"

namespace dd::game {

struct GameState {
    bool loaded = false;
    Options options;
    Income income;
    Season season;
    Field field;
    Loop loop;
    Rewards rewards;
    PowerUps powerUps;
    SceneDisplay display;
    Construction construction;
    double shouldShowAds = 1;  // the value setRemovedAds read last
};

// The module's state, loading the module first when nothing has yet.
GameState& state(Runtime& rt);

}  // namespace dd::game
