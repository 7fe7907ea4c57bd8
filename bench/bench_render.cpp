// Frame time of a busy screen drawn offscreen with the software renderer at content scale 2
// (640 x 960): a collection panel open over the playing field in the middle of a collect.
//   300 pictures: the backdrop; 40 desserts (sheet frames at their 60 x 60 size, 8 of them
//   spinning); 120 burst particles (16 x 16, moving, scaling and fading every frame); a 6 x 8
//   grid of 48 x 48 tiles each with a 40 x 40 icon cut from a 60 x 60 sheet frame; 12 buttons
//   (70 x 36), 20 badges (20 x 20) and 11 small icons (24 x 24).
//   60 texts: 48 tile counts, 11 button labels and one counter that changes every frame.
//   40 shapes: 8 progress bars (two rectangles each), 8 rounded panels with a gradient and a
//   stroke, 8 circles, 4 lines and 4 star polygons.
// Pictures and unchanged texts are cached after the first frame, as on any screen.
// The all-turned case is the same screen with every one of its pictures turning each frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/sdl/backend.h"
#include "benchkit.h"
#include "support/testgame.h"

namespace {

// A round, dessert-like picture with a soft transparent rim, or an opaque one.
void writePicture(const std::filesystem::path& path, int w, int h, SDL_Color c, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5, d = std::sqrt(dx * dx + dy * dy);
            Uint8 a = 255;
            if (round) a = d < 0.45 ? 255 : d < 0.5 ? static_cast<Uint8>(255 * (0.5 - d) / 0.05) : 0;
            double shade = 1 - 0.6 * d;
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(c.r * shade), static_cast<Uint8>(c.g * shade),
                                 static_cast<Uint8>(c.b * shade), a);
        }
    }
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
}

// Both densities of a picture, as the art generator makes them.
void writeBoth(const std::filesystem::path& dir, const std::string& name, int w, int h, SDL_Color c, bool round) {
    writePicture(dir / (name + ".png"), w, h, c, round);
    writePicture(dir / (name + "@2x.png"), 2 * w, 2 * h, c, round);
}

struct BusyScreen {
    dd::test::TempDir assets;
    pf::sdl::Backend backend{pf::sdl::BackendOptions{
        .assetDir = assets.path(), .fontFile = DD_DEFAULT_FONT, .log = [](const std::string&) {}}};
    pf::Engine engine;  // 640 x 960: content scale 2
    std::vector<pf::Image*> spinning, particles, pictures;
    pf::Text* counter = nullptr;
    long tick = 0;
    bool turnAll = false;

    explicit BusyScreen(bool turnEverything = false) : turnAll(turnEverything) {
        backend.attach(engine);
        const auto& dir = assets.path();
        writeBoth(dir, "Backdrop", 320, 480, {90, 60, 40, 255}, false);
        writeBoth(dir, "Tile", 48, 48, {230, 210, 180, 255}, true);
        writeBoth(dir, "Button", 70, 36, {240, 120, 40, 255}, true);
        writeBoth(dir, "Badge", 20, 20, {220, 30, 30, 255}, true);
        writeBoth(dir, "Icon", 24, 24, {250, 220, 60, 255}, true);
        writeBoth(dir, "Spark", 16, 16, {255, 250, 200, 255}, true);
        // A 512 x 512 sheet of 7 x 7 frames of 60 x 60 with 8-unit gaps, like the dessert sheets.
        pf::SheetInfo sheet{"Sheet.png", 512, 512, {}};
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(big, nullptr, 0);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                sheet.frames.push_back({8 + c * 68, 8 + r * 68, 60, 60});
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 120; ++x) {
                        double dx = (x + 0.5) / 120 - 0.5, dy = (y + 0.5) / 120 - 0.5;
                        if (dx * dx + dy * dy > 0.2) continue;
                        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(big->pixels) + ((8 + r * 68) * 2 + y) * big->pitch);
                        row[(8 + c * 68) * 2 + x] = SDL_MapRGBA(big->format, static_cast<Uint8>(30 * c + 40),
                                                                static_cast<Uint8>(30 * r + 40), 160, 255);
                    }
            }
        IMG_SavePNG(big, (dir / "Sheet@2x.png").string().c_str());
        SDL_FreeSurface(big);
        const int desserts = engine.newImageSheet(sheet);

        auto* bg = engine.newImage(nullptr, "Backdrop.png");
        bg->x = 160;
        bg->y = 240;
        auto* field = engine.newGroup();
        for (int i = 0; i < 40; ++i) {
            auto* d = engine.newSheetImage(field, desserts, 1 + i % 49, 60, 60);
            d->x = 30 + (i * 37) % 260;
            d->y = 40 + (i * 53) % 160;
            if (i % 5 == 0) spinning.push_back(d);
        }
        for (int i = 0; i < 120; ++i) {
            auto* p = engine.newImage(field, "Spark.png");
            p->x = 160;
            p->y = 120;
            particles.push_back(p);
        }
        auto* panel = engine.newGroup();
        panel->y = 200;
        for (int i = 0; i < 8; ++i) {
            auto* frame = engine.newRoundedRect(panel, 160, 4 + i * 34, 300, 30, 8);
            frame->setGradient(pf::Gradient{{0.35f, 0.22f, 0.15f, 0.9f}, {0.2f, 0.12f, 0.08f, 0.9f}, true});
            frame->strokeWidth = 1.5;
            frame->setStrokeColor({0.9f, 0.8f, 0.6f, 1});
        }
        for (int i = 0; i < 48; ++i) {
            double x = 35 + (i % 6) * 50, y = 20 + (i / 6) * 34;
            auto* tile = engine.newImage(panel, "Tile.png");
            tile->x = x;
            tile->y = y;
            auto* icon = engine.newSheetImage(panel, desserts, 1 + (i * 5) % 49, 40, 40);
            icon->x = x;
            icon->y = y;
            auto* count = engine.newText(panel, "x" + std::to_string(3 + i * 7), pf::TextStyle{.font = {}, .fontSize = 10});
            count->x = x + 12;
            count->y = y + 16;
        }
        for (int i = 0; i < 12; ++i) {
            auto* b = engine.newImage(nullptr, "Button.png");
            b->x = 45 + (i % 4) * 77;
            b->y = 440 - (i / 4) * 40;
            if (i < 11) {
                auto* label = engine.newText(nullptr, i % 2 ? "BUY" : "Open", pf::TextStyle{.font = {}, .fontSize = 16});
                label->x = b->x;
                label->y = b->y;
            }
        }
        for (int i = 0; i < 20; ++i) {
            auto* badge = engine.newImage(panel, "Badge.png");
            badge->x = 50 + (i % 6) * 50;
            badge->y = 8 + (i / 6) * 34;
        }
        for (int i = 0; i < 11; ++i) {
            auto* icon = engine.newImage(nullptr, "Icon.png");
            icon->x = 16 + i * 28;
            icon->y = 14;
        }
        for (int i = 0; i < 8; ++i) {
            auto* back = engine.newRect(nullptr, 80 + (i % 2) * 160, 30 + (i / 2) * 10, 140, 6);
            back->setFillColor(0.1f, 0.1f, 0.1f, 0.7f);
            auto* fill = engine.newRect(nullptr, 80 + (i % 2) * 160 - 30, 30 + (i / 2) * 10, 80, 6);
            fill->setFillColor(0.3f, 0.9f, 0.3f);
        }
        for (int i = 0; i < 8; ++i) engine.newCircle(nullptr, 20 + i * 40, 190, 7)->setFillColor(0.9f, 0.2f, 0.3f);
        for (int i = 0; i < 4; ++i) engine.newLine(nullptr, {{10, 196.0 + i * 2}, {310, 196.0 + i * 2}})->setStrokeColor({1, 1, 1, 0.5f});
        for (int i = 0; i < 4; ++i) {
            std::vector<pf::Point> star;
            for (int k = 0; k < 10; ++k) {
                double r = k % 2 ? 6 : 14, t = k * 3.14159265358979 / 5;
                star.push_back({r * std::sin(t), -r * std::cos(t)});
            }
            engine.newPolygon(nullptr, 60 + i * 70, 60, star)->setFillColor(1, 0.85f, 0.2f);
        }
        counter = engine.newText(nullptr, "0", pf::TextStyle{.font = {}, .fontSize = 20});
        counter->x = 160;
        counter->y = 40;
        if (turnAll) collectPictures(engine.stage());
        step();
        backend.renderFrame(engine);  // pictures load, texts rasterise
        step();
        backend.renderFrame(engine);  // copies of what stays still are made
    }
    ~BusyScreen() { backend.detach(engine); }

    void collectPictures(const pf::Group& g) {
        for (int i = 0; i < g.numChildren(); ++i) {
            pf::DisplayObject* o = g.child(i);
            if (o->kind() == pf::Kind::Image) pictures.push_back(static_cast<pf::Image*>(o));
            if (o->kind() == pf::Kind::Group) collectPictures(static_cast<const pf::Group&>(*o));
        }
    }

    // What the transitions and timers would change this frame.
    void step() {
        ++tick;
        for (size_t i = 0; i < spinning.size(); ++i) spinning[i]->rotation = static_cast<double>((tick * 7 + static_cast<long>(i) * 40) % 360);
        for (size_t i = 0; i < particles.size(); ++i) {
            double t = std::fmod(tick * 0.02 + static_cast<double>(i) / particles.size(), 1.0);
            double angle = static_cast<double>(i) * 2.4;
            particles[i]->x = 160 + std::cos(angle) * 120 * t;
            particles[i]->y = 120 + std::sin(angle) * 90 * t;
            particles[i]->xScale = particles[i]->yScale = 0.5 + t;
            particles[i]->alpha = 1 - t;
        }
        counter->setText(std::to_string(1234567 + tick * 89) + " cookies");
        // Never a whole turn, so none of them is drawn upright.
        for (size_t i = 0; i < pictures.size(); ++i)
            pictures[i]->rotation = static_cast<double>(1 + (tick * 7 + static_cast<long>(i) * 40) % 358);
    }
};

void runFrames(benchmark::State& state, bool turnAll) {
    BusyScreen screen(turnAll);
    pf::sdl::Renderer* r = screen.backend.frameRenderer();
    long rasterisedBefore = r ? r->stats().textRasterised : 0;
    long copiesBefore = r ? r->stats().derivedBuilt : 0;
    long frames = 0;
    for (auto _ : state) {
        screen.step();
        screen.backend.renderFrame(screen.engine);
        ++frames;
    }
    if (r && frames)
    {
        state.counters["textRasterisedPerFrame"] = static_cast<double>(r->stats().textRasterised - rasterisedBefore) / frames;
        state.counters["copiesMadePerFrame"] = static_cast<double>(r->stats().derivedBuilt - copiesBefore) / frames;
    }
}

void BM_BusyFrameSoftware(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_BusyFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_AllTurnedFrameSoftware(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_AllTurnedFrameSoftware)->Unit(benchmark::kMillisecond);

// The playing field of a started game, three seconds in and left alone, at the window's size
// (640 x 960): thirty seconds of frames of the game and its drawing, drawn whole every frame as a screenshot
// is, or kept from frame to frame as the window keeps it (only what changed drawn again).
void fieldFrames(benchmark::State& state, bool kept) {
    dd::test::TempDir dir;
    auto game = dd::bench::bootHeadless(dir);
    pf::Engine& e = game->engine();
    pf::sdl::Offscreen& off = *game->backend().offscreen(e);
    for (int i = 0; i < 180; ++i) {
        e.advanceFrame();
        off.renderChanges(e);
    }
    const pf::sdl::RenderStats before = off.renderer().stats();
    for (auto _ : state) {
        e.advanceFrame();
        if (kept)
            off.renderChanges(e);
        else
            off.render(e);
    }
    const pf::sdl::RenderStats& after = off.renderer().stats();
    const auto frames = static_cast<double>(after.frames - before.frames);
    if (kept && frames > 0)
        state.counters["pixelsRedrawnPerFrame"] = static_cast<double>(after.pixelsRedrawn - before.pixelsRedrawn) / frames;
}

void BM_FieldFrameWhole(benchmark::State& state) { fieldFrames(state, false); }
BENCHMARK(BM_FieldFrameWhole)->Iterations(1800)->Unit(benchmark::kMicrosecond);
void BM_FieldFrameKept(benchmark::State& state) { fieldFrames(state, true); }
BENCHMARK(BM_FieldFrameKept)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
