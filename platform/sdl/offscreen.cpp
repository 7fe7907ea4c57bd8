/*
 * Draws the stage or a single object without a window, into memory that can be read back or saved
 * as PNG. Stage frames go to one surface that lives as long as the object, through a software
 * renderer bound to it. A capture borrows the same SDL renderer but points it at a temporary
 * texture, then copies the pixels out and points it back. Setup may fail part way, so drawing
 * checks for that first and does nothing.
 */
#include "platform/sdl/offscreen.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/display.h"

namespace pf::sdl {

bool savePng(SDL_Surface* surface, const std::filesystem::path& path) {
    if (!surface) return false;
    std::error_code ec;
    // A folder that cannot be made is not reported here; the save that follows then fails and
    // returns false.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return IMG_SavePNG(surface, path.string().c_str()) == 0;
}

Offscreen::Offscreen(int width, int height, AssetImageInfo& images, FontCache& fonts, MissingPictures& missing)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each step needs the one before it, so any failure leaves renderer_ null.
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);  // copied out as it is
    if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_, images, fonts, missing, surface_);
}

Offscreen::~Offscreen() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render(Engine& engine) {
    if (!ok()) return;
    renderer_->drawStage(engine);
    // SDL may hold draw commands back in a batch; the flush makes sure they have reached the
    // surface before its pixels are read.
    SDL_RenderFlush(sdl_);
}

const std::vector<SDL_Rect>& Offscreen::renderChanges(Engine& engine) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<SDL_Rect> kNone;
    if (!ok()) return kNone;
    return renderer_->drawStageChanges(engine);
}

SDL_Color Offscreen::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return SDL_Color{0, 0, 0, 0};
    // The pitch is in bytes and may exceed the visible width, so the row is found in bytes before
    // the cast to pixels.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    Uint8 r, g, b, a;
    SDL_GetRGBA(row[x], surface_->format, &r, &g, &b, &a);
    return SDL_Color{r, g, b, a};
}

bool Offscreen::savePng(const std::filesystem::path& path) const { return sdl::savePng(surface_, path); }

Offscreen::Capture Offscreen::capture(Engine& engine, const DisplayObject& object, double scale) {
    Capture out;
    if (!ok() || scale <= 0) return out;
    Bounds b = object.contentBounds();
    if (object.kind() == Kind::Group) {
        // A clipped group is pictured as far as it shows, not as far as its children reach.
        if (const auto& clip = static_cast<const Group&>(object).clipBox) {
            // The clip box is brought into content coordinates and intersected with the bounds:
            // children reaching 0 to 300 under a clip of 0 to 100 leave 0 to 100. With no overlap
            // the result is refused below.
            Bounds seen = object.worldTransform().transformBox(*clip);
            b = Bounds{std::max(b.xMin, seen.xMin), std::max(b.yMin, seen.yMin), std::min(b.xMax, seen.xMax),
                       std::min(b.yMax, seen.yMax)};
        }
    }
    if (b.empty() || b.width() <= 0 || b.height() <= 0) return out;
    // Rounds up so that a partly covered edge pixel is kept: 10.2 units at scale 2 need 21 pixels.
    // The small subtraction stops rounding noise in an exact 20 from adding a 21st.
    int w = std::max(1, static_cast<int>(std::ceil(b.width() * scale - 1e-6)));
    int h = std::max(1, static_cast<int>(std::ceil(b.height() * scale - 1e-6)));
    SDL_Texture* target = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return out;
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pic && SDL_SetRenderTarget(sdl_, target) == 0) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        // A new target texture has no defined contents, so it is first cleared to full
        // transparency.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        // Moves the top left of the bounds to pixel (0,0): at scale 2 with xMin 50, content x 60
        // lands on 2 * 60 - 100 = 20.
        renderer_->drawSubtree(engine, object, Affine{scale, 0, 0, scale, -scale * b.xMin, -scale * b.yMin}, scale);
        SDL_RenderFlush(sdl_);
        if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pic->pixels, pic->pitch) == 0) {
            // Blending over transparent black leaves colours multiplied by their alpha: white at
            // alpha 128 reads back as about 128. Dividing that out restores white.
            unpremultiply(pic);
            out.surface = pic;
            out.bounds = b;
            // The surface now belongs to the result; clearing the pointer keeps the cleanup below
            // from freeing it.
            pic = nullptr;
        }
        // Later stage drawing must go to the surface again, and the texture is about to be
        // destroyed.
        SDL_SetRenderTarget(sdl_, nullptr);
    }
    if (pic) SDL_FreeSurface(pic);
    SDL_DestroyTexture(target);
    return out;
}

}  // namespace pf::sdl
