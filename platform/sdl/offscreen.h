// Drawing without a display: a software renderer on a plain memory surface. Screenshots and
// group captures go through here, in a window or headless, so they look the same either way.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdl/renderer.h"

namespace pf::sdl {

class Offscreen {
public:
    Offscreen(int width, int height, AssetImageInfo& images, FontCache& fonts, MissingPictures& missing);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return surface_ && sdl_ && renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }

    // Draws the stage, letterboxed, into the surface.
    void render(Engine& engine);
    // The same, drawing only where the picture changed since the last call (everything the
    // first time, or after render); the rectangles drawn, empty when nothing changed.
    const std::vector<SDL_Rect>& renderChanges(Engine& engine);
    // The colour of one pixel of the surface (alpha included).
    SDL_Color pixel(int x, int y) const;
    // Writes the surface as a PNG, making the folder when needed; false on failure.
    bool savePng(const std::filesystem::path& path) const;

    // Draws one object and what it holds, at `scale` pixels per content unit, onto a
    // transparent picture as large as its content bounds (for a clipped group, as far as its
    // clip box shows). Null when it has no size.
    struct Capture {
        SDL_Surface* surface = nullptr;  // owned by the caller (SDL_FreeSurface)
        Bounds bounds;                   // content bounds the picture covers
    };
    Capture capture(Engine& engine, const DisplayObject& object, double scale);

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// Writes any surface as a PNG, making the folder when needed.
bool savePng(SDL_Surface* surface, const std::filesystem::path& path);

}  // namespace pf::sdl
