// The field as the window keeps it from frame to frame: drawn again only where it changed, with
// its backdrop and background circles kept as one picture, and looking as it does drawn whole.
// The renderers here draw without the copies they keep of still things (whether a copy exists
// depends on what was drawn the frame before, which differs between the two ways of drawing),
// so that the frames compare pixel for pixel.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/display.h"
#include "platform/sdl/offscreen.h"
#include "support/testgame.h"

namespace {

using namespace dd;

struct KeptField {
    KeptField() {
        app::Options o;
        o.headless = true;
        o.documents = dir.path() / "Documents";
        o.clock = 1798372800;
        o.seed = 3;
        o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
        game = std::make_unique<app::App>(o);
        game->boot();
        pf::sdl::Backend& b = game->backend();
        kept = std::make_unique<pf::sdl::Offscreen>(640, 960, b.imageInfo(), b.textMeasurer().fonts(), missing);
        whole = std::make_unique<pf::sdl::Offscreen>(640, 960, b.imageInfo(), b.textMeasurer().fonts(), missing);
        // Both draw everything from its source each time, so a frame kept from the last is the
        // frame drawn whole, pixel for pixel.
        kept->renderer().keepCopies(false);
        whole->renderer().keepCopies(false);
    }
    pf::Engine& engine() { return game->engine(); }
    std::vector<Uint32> pixels() const {
        const SDL_Surface* s = kept->surface();
        const auto* p = static_cast<const Uint32*>(s->pixels);
        return std::vector<Uint32>(p, p + s->w * s->h);
    }
    // Pixels of the kept frame that differ from the same frame drawn whole.
    long differing() {
        long n = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 640; ++x) {
                const SDL_Color a = kept->pixel(x, y), b = whole->pixel(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++n;
            }
        return n;
    }
    // Frames for `ms`, each kept, compared with the frame drawn whole every `every` frames.
    void play(double ms, const std::string& what, int every = 6) {
        for (int frame = 0; frame * pf::kFrameMs < ms; ++frame) {
            engine().advanceFrame();
            kept->renderChanges(engine());
            if (frame % every == 0) {
                whole->render(engine());
                const long n = differing();
                EXPECT_EQ(n, 0) << what << ", frame " << frame;
                if (n > 0) return;
            }
        }
    }

    test::TempDir dir;
    std::unique_ptr<app::App> game;
    pf::sdl::MissingPictures missing{[](const std::string&) {}};
    std::unique_ptr<pf::sdl::Offscreen> kept, whole;
};

TEST(KeptField, TheBackdropAndItsCirclesAreOneLayerThatLooksLikeThemDrawnShapeByShape) {
    KeptField f;
    for (int i = 0; i < 40; ++i) {
        f.engine().advanceFrame();
        f.kept->renderChanges(f.engine());
    }
    const pf::sdl::RenderStats& s = f.kept->renderer().stats();
    // A frame drawn whole takes the layer as the shapes were drawn; the next one draws it
    // instead of them, to the same pixels.
    f.kept->renderer().forgetDrawn();
    f.kept->renderChanges(f.engine());
    ASSERT_GE(s.layersBuilt, 1);
    const std::vector<Uint32> byShapes = f.pixels();
    f.kept->renderer().forgetDrawn();
    const long drawnBefore = s.layersDrawn;
    f.kept->renderChanges(f.engine());
    EXPECT_GT(s.layersDrawn, drawnBefore);
    EXPECT_TRUE(f.pixels() == byShapes);
    f.whole->render(f.engine());
    EXPECT_EQ(f.differing(), 0);
}

TEST(KeptField, PlayingTheFieldAndOpeningAPanelAndTheMenuLooksAsFramesDrawnWhole) {
    KeptField f;
    pf::Driver& d = f.game->driver();
    f.play(700, "the field filling");
    d.press(20, 300);
    for (double x = 20; x <= 300; x += 20) {
        d.move(x, 300 + (x - 160) / 4);
        f.play(pf::kFrameMs, "a swipe", 1);
    }
    d.release(300, 335);
    f.play(400, "after the swipe");
    for (const auto& [x, name] : {std::pair{78.0, "the Desserts panel"}, {28.0, "the Menu popup"}}) {
        d.tap(x, 452);
        f.play(700, std::string("opening ") + name, 3);
        d.key("back");
        f.play(600, std::string("closing ") + name, 3);
    }
    // Left alone, the field draws again a small part of the output a frame.
    const pf::sdl::RenderStats& s = f.kept->renderer().stats();
    const long pixels = s.pixelsRedrawn, frames = s.frames;
    f.play(600, "the field left alone");
    EXPECT_LT(s.pixelsRedrawn - pixels, (s.frames - frames) * 640L * 960 / 10);
}

}  // namespace
