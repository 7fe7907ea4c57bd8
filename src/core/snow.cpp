/*
 * Spawns snowflakes at a steady pace and lets one tween carry each from above the visible area to
 * below it. A finished tween only marks its flake as landed; the next frame step removes the
 * picture and the list entry. The list holds object ids, so a picture that is already gone is
 * noticed by a failed lookup.
 */
#include "core/snow.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/services.h"

namespace dd::snow {

namespace {

void makeFlake(Runtime& rt, State& s) {
    const Globals& g = rt.globals();
    pf::Engine& engine = rt.engine();
    pf::Random& random = *rt.services().random;
    const int size = random.range(kMinSize, kMaxSize);
    pf::Image* flake = display::newImageRect(rt, nullptr, "ParticleSnow.png", size, size);
    flake->name = "snowflake";
    flake->alpha = random.range(80, 100) / 100.0;
    const int xMin = static_cast<int>(g.minVisibleX - 50), xMax = static_cast<int>(g.maxVisibleX + 50);
    flake->x = random.range(xMin, xMax);
    flake->y = g.minVisibleY - 30;
    // The height to fall is the same for all flakes, so this time alone sets how fast one drops.
    const int time = random.range(8000, 15000);
    const int xEnd = random.range(xMin, xMax);

    const pf::ObjectId id = flake->id();
    s.flakes.push_back(Flake{id, true});
    Runtime* r = &rt;
    engine.transitionTo(flake, pf::TweenDef{.time = static_cast<double>(time),
                                            .to = {{pf::Prop::X, static_cast<double>(xEnd)},
                                                   {pf::Prop::Y, g.maxVisibleY + 50}},
                                            .onComplete = [r, id] {
                                                // Searched by id because the list grows and shrinks
                                                // during the fall, which would make a kept index or
                                                // pointer stale.
                                                for (Flake& f : r->get<State>().flakes)
                                                    if (f.id == id) f.falling = false;
                                            }});
}

}  // namespace

void everyFrame(Runtime& rt, double dt) {
    State& s = rt.get<State>();
    s.counter += dt;
    if (s.counter >= kSpawnThreshold && rt.globals().snowSetting == 1) {
        // With dt at 1 the count runs from 1 to 10, so a flake comes every 9 frames. A long frame
        // still makes just one, and the excess is dropped.
        s.counter = 1;
        makeFlake(rt, s);
    }
    // A flake whose picture went some other way is dropped too, or it would stay listed.
    pf::Engine& engine = rt.engine();
    // Walking backward keeps the indexes still to be visited valid after an erase.
    for (size_t i = s.flakes.size(); i-- > 0;) {
        pf::DisplayObject* obj = engine.findById(s.flakes[i].id);
        if (s.flakes[i].falling && obj) continue;
        if (obj) obj->removeSelf();
        s.flakes.erase(s.flakes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void startSnow(Runtime&) {}
void stopSnow(Runtime&) {}

int liveFlakes(Runtime& rt) { return static_cast<int>(rt.get<State>().flakes.size()); }

}  // namespace dd::snow
