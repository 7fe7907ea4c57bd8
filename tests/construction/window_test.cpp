// The field in the window (SDL's dummy video driver under the test run): the mouse presses the
// bottom bar and the panel's close as a finger would, and the S key shakes the phone.
#include <SDL2/SDL.h>

#include "onscreen.h"
#include "platform/display.h"
#include "platform/standins/accelerometer.h"
#include "scene/secrets.h"

namespace {

using namespace dd;
using onscreen::Field;

// SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A fatal
// assertion needs a void function and leaves only this helper, so the caller carries on after a
// failure.
void push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }

// Press and release are polled in separate frames, so the field sees a button held for one frame.
// Events carry window pixels, hence the scaling: at a scale of 2, point (100, 40) becomes pixel
// (200, 80).
void click(Field& f, const pf::DisplayObject& o) {
    const pf::Point c = pf::Driver::centre(o);
    const double scale = f.engine().contentScale();  // window pixels a content point
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = static_cast<int>(c.x * scale);
        ev.button.y = static_cast<int>(c.y * scale);
        push(ev);
        EXPECT_FALSE(f.backend().pollEvents(f.engine()));
        f.advance(pf::kFrameMs);
    }
}

// The panel must really be a Group, since the cast is unchecked. Only direct children are
// searched, and the caller dereferences the result at once, so a panel without a child named
// "close" would crash the test.
pf::DisplayObject* closeOf(pf::DisplayObject* panel) {
    auto* g = static_cast<pf::Group*>(panel);
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == "close") return g->child(i);
    return nullptr;
}

TEST(FieldWindow, TheBottomBarOpensAndClosesItsPanelsAndSShakesThePhone) {
    Field f;
    if (!f.backend().openWindow(f.engine(), pf::sdl::WindowOptions{.width = 640, .height = 960}))
        GTEST_SKIP() << "no video driver: " << f.backend().error();
    SDL_Event ev;
    // Drained first so that the polls in click() meet only the events pushed here.
    while (SDL_PollEvent(&ev)) {}  // the window's own opening events
    f.backend().setAccelerometer(f.game().services().accelerometer);

    struct Button {
        pf::DisplayObject* button;
        pf::DisplayObject* panel;
    } buttons[] = {{f.controls().structuresButton, f.display().panels.actualbuildingscreen->group},
                   {f.controls().upgradesButton, f.display().panels.actualupgradescreen->group},
                   {f.controls().dessertsButton, f.display().panels.actualcookiescreen->group}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.panel->name);
        click(f, *b.button);
        // Time for the panel to reach full opacity before its close button is clicked.
        f.advance(400);
        EXPECT_EQ(b.panel->alpha, 1);
        f.backend().renderFrame(f.engine());
        click(f, *closeOf(b.panel));
        f.advance(500);
        EXPECT_EQ(b.panel->alpha, 0);
        EXPECT_EQ(f.dim()->alpha, 0);
        EXPECT_TRUE(f.display().canPressButtons);
    }

    // Listening has to start before the key is pressed: an unheard shake would be counted but
    // would reveal no secret.
    secrets::startShakeListening(f.rt());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_s;
    push(key);
    EXPECT_FALSE(f.backend().pollEvents(f.engine()));
    EXPECT_EQ(f.game().services().accelerometer->shakes(), 1);
    EXPECT_EQ(settings::loadNumber(f.rt(), "SecretFound4", 0), 1);
    f.backend().setAccelerometer(nullptr);
}

}  // namespace
