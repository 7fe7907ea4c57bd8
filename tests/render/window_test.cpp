// The window mode under SDL's dummy video driver: mouse as touch, the back key, app events.
#include "platform/display.h"
#include "platform/sdl/offscreen.h"
#include "render_fixture.h"

namespace dd::test {
namespace {

// Drives the real SDL window path with synthetic events: the fixture opens a 640 by 960 window,
// and its helpers put mouse, key and window events on SDL's queue. Nothing reaches the engine
// until a test calls pollEvents, or runWindowLoop does, so each test queues first, polls once and
// then compares what its listeners heard. Content space is 320 by 480, so one content unit is two
// window pixels. The drawing test instead reads the window's own surface and sets it against an
// offscreen render of the same stage.
class Window : public RenderTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without
        // a video driver reports skips rather than failures.
        if (!backend().openWindow(engine(), pf::sdl::WindowOptions{.width = 640, .height = 960}))
            GTEST_SKIP() << "no video driver: " << backend().error();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {}  // the window's own opening events
    }
    // SDL copies the event into its queue, so a local is enough. A failed ASSERT here returns only
    // from push; the calling test is marked failed but goes on.
    static void push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        // Motion and button data are different members of the SDL_Event union, so the position
        // must go into the one that matches the type. The motion's button state stays zero even
        // during a drag, so a press has to be remembered from the button event.
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = y;
        }
        push(ev);
    }
    static void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = k;
        ev.key.repeat = repeat ? 1 : 0;
        push(ev);
    }
    static void window(Uint8 what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        push(ev);
    }
};

// Window pixels are halved into content units: the press at 320,480 begins at 160,240 and the move
// to 340,500 arrives as 170,250.
TEST_F(Window, MouseButtonsAndMotionBecomeOneFingerOfTouchesInContentSpace) {
    EXPECT_EQ(engine().config().windowWidth, 640);
    auto* target = engine().newRect(nullptr, 160, 240, 100, 100);
    std::vector<std::string> seen;
    target->addTouchListener([&](const pf::TouchEvent& e) {
        seen.push_back(std::string(pf::phaseName(e.phase)) + " " + std::to_string(static_cast<int>(e.x)) + "," +
                       std::to_string(static_cast<int>(e.y)));
        if (e.phase == pf::Phase::Began) engine().setFocus(target);
        return true;
    });
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 320, 480);
    mouse(SDL_MOUSEMOTION, 340, 500);
    mouse(SDL_MOUSEBUTTONUP, 360, 520);
    // False means that no quit was among the events; the touches are delivered during this call.
    EXPECT_FALSE(backend().pollEvents(engine()));
    EXPECT_EQ(seen, (std::vector<std::string>{"began 160,240", "moved 170,250", "ended 180,260"}));
    backend().renderFrame(engine());  // draws and presents into the window
}

// The window draws as screenshots do, into its own pixels, and draws again only what changed.
TEST_F(Window, TheWindowShowsWhatAScreenshotShowsDrawingOnlyWhatChanged) {
    auto* backdrop = engine().newRect(nullptr, 160, 240, 320, 480);
    backdrop->setFillColor(0.1f, 0.4f, 0.3f);
    auto* card = engine().newRoundedRect(nullptr, 100, 100, 120, 60, 10);
    card->setFillColor(0.9f, 0.7f, 0.2f);
    auto* words = engine().newText(nullptr, "Oven ready", pf::TextStyle{.fontSize = 18});
    words->x = 200;
    words->y = 300;
    // The surface belongs to the window, so it is not freed here. The pointer stays good across
    // the frames below because the window is never resized.
    SDL_Surface* shown = SDL_GetWindowSurface(backend().window());
    ASSERT_NE(shown, nullptr);
    // Counts unlike pixels instead of expecting each one, so that a bad frame gives one failure
    // and not up to 614,400.
    auto sameAsScreenshot = [&] {
        pf::sdl::Offscreen& shot = frame();
        long differing = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                Uint8 r, g, b;
                // The pitch is in bytes, so the row is found on a byte pointer and only then
                // indexed as 32-bit pixels.
                SDL_GetRGB(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch)[x],
                           shown->format, &r, &g, &b);
                if (!near(SDL_Color{r, g, b, 255}, shot.pixel(x, y), 24)) ++differing;
            }
        return differing;
    };
    backend().renderFrame(engine());
    ASSERT_EQ(shown->w, 640);
    EXPECT_EQ(sameAsScreenshot(), 0);
    // A reference to running totals: each later renderFrame adds to the same object, which is why
    // the count is copied into drawn before the comparisons.
    const pf::sdl::RenderStats& stats = backend().frameRenderer()->stats();
    EXPECT_EQ(stats.pixelsRedrawn, 640L * 960);
    backend().renderFrame(engine());  // what came to rest is drawn twice more
    backend().renderFrame(engine());
    const long drawn = stats.pixelsRedrawn;
    backend().renderFrame(engine());
    EXPECT_EQ(stats.pixelsRedrawn, drawn);  // then, as nothing changed, nothing
    card->x += 30;
    words->setText("Oven hot");
    backend().renderFrame(engine());
    // The limit is 153,600 pixels. The card covers 240 by 120 pixels and moves 60, so its old and
    // new places together span 300 by 120, or 36,000, which leaves ample room for the changed
    // text.
    EXPECT_LT(stats.pixelsRedrawn - drawn, 640L * 960 / 4);
    EXPECT_LE(sameAsScreenshot(), 40);
}

TEST_F(Window, EscapeAndBackspaceAreTheBackKey) {
    std::vector<std::string> keys;
    engine().addKeyListener([&](const pf::KeyEvent& e) {
        keys.push_back(e.keyName + (e.phase == pf::KeyPhase::Down ? " down" : " up"));
        return true;
    });
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a second press
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_a);
    EXPECT_FALSE(backend().pollEvents(engine()));
    // Backspace is never released, so it adds only a press, and the letter key adds nothing at
    // all.
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "back down"}));
}

TEST_F(Window, FocusIsSuspendAndResumeAndClosingIsTheAppsExit) {
    std::vector<std::string> events;
    engine().addSystemListener([&](const pf::SystemEvent& e) { events.push_back(pf::systemEventName(e.type)); });
    auto* target = engine().newRect(nullptr, 160, 240, 320, 480);
    std::vector<pf::Phase> phases;
    target->addTouchListener([&](const pf::TouchEvent& e) {
        phases.push_back(e.phase);
        if (e.phase == pf::Phase::Began) engine().setFocus(target);
        return true;
    });
    window(SDL_WINDOWEVENT_FOCUS_GAINED);  // already running: no resume
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // Losing the focus also cancels the held touch, which gets no button release. The second loss
    // finds the app already suspended and adds no event, so the two expected are one suspend and
    // one resume.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(backend().pollEvents(engine()));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(phases, (std::vector<pf::Phase>{pf::Phase::Began, pf::Phase::Cancelled}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_TRUE(backend().pollEvents(engine()));
    // No new quit is queued for this call, so the closed state must be kept by the backend and not
    // read from the queue.
    EXPECT_TRUE(backend().pollEvents(engine()));  // closed stays closed
    ASSERT_EQ(events.size(), 3u);  // the exit is heard once
    EXPECT_EQ(events[2], pf::systemEventName(pf::SystemEventType::ApplicationExit));
    EXPECT_NE(events[0], events[1]);
}

TEST_F(Window, TheLoopRunsFramesUntilTheWindowCloses) {
    int frames = 0;
    std::vector<std::string> events;
    engine().addSystemListener([&](const pf::SystemEvent& e) { events.push_back(pf::systemEventName(e.type)); });
    pf::sdl::LoopHooks hooks;
    hooks.pace = false;  // no real sleeping in tests
    hooks.step = [&](double ms) {
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 250);
        engine().advanceFrame(ms);
        // The quit queued during the third step must be seen before a fourth step begins, hence
        // exactly three frames.
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    backend().runWindowLoop(engine(), hooks);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(events, (std::vector<std::string>{pf::systemEventName(pf::SystemEventType::ApplicationExit)}));
}

}  // namespace
}  // namespace dd::test
