// The field in the window (SDL's dummy video driver under the test run): a mouse swipe over the
// desserts collects them as a finger would.
#include <SDL2/SDL.h>

#include "fieldworld.h"

namespace {

using namespace dd;
using fieldtest::FieldWorld;

void mouse(FieldWorld& f, Uint32 type, double x, double y) {
    const double scale = f.engine().contentScale();  // window pixels a content point
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
        ev.motion.x = static_cast<int>(x * scale);
        ev.motion.y = static_cast<int>(y * scale);
    } else {
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = static_cast<int>(x * scale);
        ev.button.y = static_cast<int>(y * scale);
    }
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    EXPECT_FALSE(f.backend().pollEvents(f.engine()));
    f.advance(pf::kFrameMs);
}

TEST(FieldWindow, AMouseSwipeCollectsTheDessertsItCrosses) {
    FieldWorld f;
    if (!f.backend().openWindow(f.engine(), pf::sdl::WindowOptions{.width = 640, .height = 960}))
        GTEST_SKIP() << "no video driver: " << f.backend().error();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {}  // the window's own opening events
    f.quiet();
    const pf::ObjectId crossed[] = {f.spawnAt(90, 300).id, f.spawnAt(170, 300).id, f.spawnAt(250, 300).id};
    const pf::ObjectId aside = f.spawnAt(170, 380).id;
    const double start = f.balance();

    mouse(f, SDL_MOUSEBUTTONDOWN, 40, 300);
    for (double x = 60; x <= 300; x += 20) mouse(f, SDL_MOUSEMOTION, x, 300);
    mouse(f, SDL_MOUSEBUTTONUP, 300, 300);
    f.backend().renderFrame(f.engine());

    for (pf::ObjectId id : crossed) EXPECT_FALSE(f.onField(id));
    EXPECT_TRUE(f.onField(aside));
    EXPECT_EQ(f.balance(), start + 3 * cookieList::record(f.rt(), "ChocolateChip").value);
}

}  // namespace
