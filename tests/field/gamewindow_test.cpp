// The whole game in its window (SDL's dummy video driver under the test run), played with the
// mouse: the field fills, a drag back and forth across it collects desserts, the HUD counts the
// cookies up, and closing the window saves them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "catalogue/cookielist.h"
#include "core/currencymanager.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "platform/display.h"
#include "scene/field.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace {

using namespace dd;

struct WindowGame {
    WindowGame() {
        app::Options o;
        o.headless = false;
        o.documents = dir.path() / "Documents";
        o.seed = 7;
        o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
        std::filesystem::create_directories(o.documents);
        documents = o.documents;
        game = std::make_unique<app::App>(o);
    }
    pf::Engine& engine() { return game->engine(); }
    // One display frame: the window's events, a 1/60 s step, the drawing. True once the window
    // was closed.
    bool frame() {
        const bool closed = game->backend().pollEvents(engine());
        if (!closed) {
            engine().advanceFrame(pf::kFrameMs);
            game->backend().renderFrame(engine());
        }
        return closed;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void mouse(Uint32 type, double x, double y) {
        const double scale = engine().contentScale();
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = static_cast<int>(x * scale);
            ev.motion.y = static_cast<int>(y * scale);
            ev.motion.state = SDL_BUTTON_LMASK;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = static_cast<int>(x * scale);
            ev.button.y = static_cast<int>(y * scale);
        }
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
        frame();
    }
    std::string hudCount() {
        pf::DisplayObject* o = game->driver().firstByName("masterTxtSoftCurrency");
        auto* t = dynamic_cast<pf::Text*>(o);
        return t ? t->text() : "";
    }
    double collects() { return cookieList::record(game->rt(), "ChocolateChip").collectCount; }

    test::TempDir dir;
    std::filesystem::path documents;
    std::unique_ptr<app::App> game;
};

TEST(GameWindow, AMouseDragCollectsDessertsTheHudCountsUpAndClosingTheWindowSavesTheCookies) {
    WindowGame w;
    if (!w.game->backend().openWindow(w.engine(), pf::sdl::WindowOptions{.width = 320, .height = 480}))
        GTEST_SKIP() << "no video driver: " << w.game->backend().error();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {}  // the window's own opening events
    w.game->boot();
    // The field fills for a few seconds; nothing pays yet on a new save.
    w.frames(240);
    ASSERT_GT(game::state(w.game->rt()).field.fieldDessertCount, 3);
    const double before = currencymanager::getCurrencyAvailable(w.game->rt());
    const std::string hudBefore = w.hudCount();
    const double collectsBefore = w.collects();

    // The mouse held down, dragged across the field in rows, then let go.
    w.mouse(SDL_MOUSEBUTTONDOWN, 20, 110);
    for (double y = 110; y <= 380; y += 30) {
        const bool right = static_cast<int>((y - 110) / 30) % 2 == 0;
        for (double i = 0; i <= 28; ++i) w.mouse(SDL_MOUSEMOTION, right ? 20 + i * 10 : 300 - i * 10, y);
    }
    w.mouse(SDL_MOUSEBUTTONUP, 20, 380);
    const double collected = w.collects() - collectsBefore;
    EXPECT_GT(collected, 0);
    const double after = currencymanager::getCurrencyAvailable(w.game->rt());
    EXPECT_GT(after, before);

    // The HUD's figure counts up to the balance over the next frames, and there it stays.
    w.frames(120);
    const double balance = currencymanager::getCurrencyAvailable(w.game->rt());
    EXPECT_NE(w.hudCount(), hudBefore);
    EXPECT_EQ(w.hudCount(), numberformat::formatNumber(std::floor(balance), "Short"));

    // Closing the window: the exit event runs and the game saves.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(w.frame());
    w.game->quit();
    std::ifstream file(w.documents / settings::kSaveFileName);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const settings::Value save = settings::decodeSaveText(text);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("PlayerCurrency", -1.0), balance);
    EXPECT_GE(balance, after);
    EXPECT_TRUE(save.contains("ShutdownTime"));
}

}  // namespace
