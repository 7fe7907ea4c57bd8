/*
 * Adds signed amounts to counters kept in the Runtime; only the score has a floor, so 3 with -5
 * added becomes 0.
 */
#include "core/gametracker.h"

namespace dd::gametracker {

void updateTime(Runtime& rt, double amount) { rt.get<State>().elapsed += amount; }
void updateLives(Runtime& rt, double amount) { rt.get<State>().lives += amount; }
void updateScore(Runtime& rt, double amount) {
    State& s = rt.get<State>();
    s.score += amount;
    if (s.score < 0) s.score = 0;
}
double getTime(Runtime& rt) { return rt.get<State>().elapsed; }
double getLives(Runtime& rt) { return rt.get<State>().lives; }
double getScore(Runtime& rt) { return rt.get<State>().score; }
// Lives start at 0 and become 4 only through this call.
void resetData(Runtime& rt) {
    State& s = rt.get<State>();
    s.lives = 4;
    s.score = 0;
}

}  // namespace dd::gametracker
