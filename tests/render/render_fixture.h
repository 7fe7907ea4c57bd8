// Shared set-up for the drawing tests: an engine with the real backend attached, pictures
// made on the spot in a temporary asset folder, and helpers that read the offscreen frame.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/backend.h"
#include "support/testgame.h"

namespace dd::test {

using PixelFn = std::function<SDL_Color(int x, int y)>;

// Writes a PNG of w x h pixels coloured by `fn` (or one colour).
inline void writePng(const std::filesystem::path& path, int w, int h, const PixelFn& fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A fatal assertion leaves only this function, so the calling test goes on. It also needs a
    // void return type, which is why success isn't reported back.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = fn(x, y);
            // The pitch counts bytes and may be more than w * 4, so the row is found on a byte
            // pointer before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

inline void writePng(const std::filesystem::path& path, int w, int h, SDL_Color c) {
    writePng(path, w, h, [c](int, int) { return c; });
}

// Compares red, green and blue, each within the tolerance, and leaves alpha out. With the default
// of 6, a red of 249 matches 255 and 248 doesn't.
inline bool near(SDL_Color a, SDL_Color b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string str(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

// Pixel extents of everything that differs from the background.
struct PixelBox {
    // The extents start inside out, so the first differing pixel sets all four. While count is 0
    // they mean nothing: ask empty() first.
    int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
    long count = 0;
    bool empty() const { return count == 0; }
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest()
        : backend_(pf::sdl::BackendOptions{
              .assetDir = assets_.path(),
              .fontFile = DD_DEFAULT_FONT,
              .log = [this](const std::string& line) { log_.push_back(line); },
          }) {
        backend_.attach(engine_);  // the engine's default window: 640 x 960, content scale 2
    }
    ~RenderTest() override { backend_.detach(engine_); }

    pf::Engine& engine() { return engine_; }
    pf::sdl::Backend& backend() { return backend_; }
    const std::filesystem::path& assets() const { return assets_.path(); }
    const std::vector<std::string>& log() const { return log_; }

    // Draws the whole scene anew on each call, so changes made to the engine's objects show up
    // only after another call.
    pf::sdl::Offscreen& frame() {
        pf::sdl::Offscreen* off = backend_.offscreen(engine_);
        EXPECT_NE(off, nullptr);
        off->render(engine_);
        return *off;
    }
    // Takes content points on the 320 x 480 screen, not output pixels. On a 640 x 960 output the
    // scale is 2 with no offset, so (160, 240) reads pixel (320, 480).
    SDL_Color at(pf::sdl::Offscreen& f, double contentX, double contentY) {
        pf::sdl::Letterbox lb = pf::sdl::Letterbox::fit(320, 480, f.width(), f.height());
        return f.pixel(static_cast<int>(contentX * lb.scale + lb.offsetX), static_cast<int>(contentY * lb.scale + lb.offsetY));
    }
    // The extents are inclusive: a box from xMin 10 to xMax 19 is 10 pixels wide.
    static PixelBox differing(pf::sdl::Offscreen& f, SDL_Color background) {
        PixelBox b;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (!near(f.pixel(x, y), background, 8)) {
                    b.xMin = std::min(b.xMin, x);
                    b.yMin = std::min(b.yMin, y);
                    b.xMax = std::max(b.xMax, x);
                    b.yMax = std::max(b.yMax, y);
                    ++b.count;
                }
        return b;
    }

private:
    // Declaration order matters here. The backend is built from this folder's path and its log
    // callback writes to log_, so both come before it and are destroyed after it.
    TempDir assets_;
    std::vector<std::string> log_;
    pf::sdl::Backend backend_;  // outlives the engine, which points at its measurer
    pf::Engine engine_;
};

}  // namespace dd::test
