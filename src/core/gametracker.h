// A tracker of elapsed time, lives and score kept by the module. Nothing in the game uses it.
#pragma once

#include "core/runtime.h"

namespace dd::gametracker {

struct State {
    double elapsed = 0, lives = 0, score = 0;
};

void updateTime(Runtime& rt, double amount);
void updateLives(Runtime& rt, double amount);
// A score that would fall below 0 becomes 0.
void updateScore(Runtime& rt, double amount);
double getTime(Runtime& rt);
double getLives(Runtime& rt);
double getScore(Runtime& rt);
// Four lives and no score; the elapsed time stays.
void resetData(Runtime& rt);

}  // namespace dd::gametracker
