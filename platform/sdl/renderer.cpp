#include "platform/sdl/renderer.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/sdl/geometry.h"
#include "platform/sdl/render_kit.h"

namespace pf::sdl {

namespace {

constexpr const char* kSepia = "filter.sepia";
constexpr const char* kGrayscale = "filter.grayscale";
// Shades of the tint alone: the picture's grey, then multiplied by its fill colour.
constexpr const char* kMonotone = "filter.monotone";
// A silhouette in the fill colour: every pixel takes the tint, keeping its own alpha.
constexpr const char* kFill = "filter.fill";
// How long a rasterised line stays cached without being drawn (frames), and how often the
// cache is swept: texts that change every frame (counters) must not pile up.
constexpr long kTextKeepFrames = 120;
constexpr long kTextSweepEvery = 60;
using kit::kMissRetryFrames;
using kit::kPlaceholderSize;
constexpr int kFadeLevels = 32;
// Pictures up to this many texels get faded copies without waiting for a step to repeat.
constexpr int kEagerFadeArea = 160 * 160;
// Scaled, turned and shape copies made in one kept frame, beyond the first copy: their pixels
// at most one and a half times the output's. Fewer leave frames drawing the slow way meanwhile.
constexpr double kCopiedOutputsPerFrame = 1.5;

using kit::axisAligned;
using kit::channel;
using kit::filledBySoftware;
using kit::toSdl;

Color lerp(const Color& a, const Color& b, double t) {
    auto f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

double sepiaAmount(const DisplayObject& o) {
    if (o.fillEffect != kSepia) return 0;
    return std::clamp(o.fillEffectIntensity, 0.0, 1.0);
}

// Pictures only: texts and shapes keep their colours under the grey, monotone and fill effects.
double greyAmount(const DisplayObject& o) {
    if (o.fillEffect != kGrayscale && o.fillEffect != kMonotone) return 0;
    return std::clamp(o.fillEffectIntensity, 0.0, 1.0);
}

double fillAmount(const DisplayObject& o) {
    if (o.fillEffect != kFill) return 0;
    return std::clamp(o.fillEffectIntensity, 0.0, 1.0);
}

// Alpha in 32 steps (a step is under the eye's notice in a fade): 0 is nothing to see, 32 the
// picture as it is.
int fadeLevel(Uint8 alpha) { return (alpha * kFadeLevels + 127) / 255; }

// How a picture's texels meet the output: tint and fade multiplied in, then laid over what is
// there (or added to it), with SDL's blitters' arithmetic.
struct TexelBlend {
    Uint32 r = 255, g = 255, b = 255, a = 255;
    bool add = false;

    bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255 && !add; }
    Uint32 over(Uint32 s, Uint32 d) const {
        Uint32 sa = (s >> 24) * a / 255;
        if (sa == 0) return d;
        Uint32 sr = ((s >> 16) & 0xFF) * r / 255, sg = ((s >> 8) & 0xFF) * g / 255, sb = (s & 0xFF) * b / 255;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        Uint32 da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        if (add) {
            dr = std::min<Uint32>(255, dr + sr);
            dg = std::min<Uint32>(255, dg + sg);
            db = std::min<Uint32>(255, db + sb);
        } else {
            dr = sr + (255 - sa) * dr / 255;
            dg = sg + (255 - sa) * dg / 255;
            db = sb + (255 - sa) * db / 255;
            da = sa + (255 - sa) * da / 255;
        }
        return (da << 24) | (dr << 16) | (dg << 8) | db;
    }
};

// One row of a turned picture: the texel under each pixel centre, stepped by (du, dv) in 16.16
// fixed point from (u, v), relative to the frame of w x h texels at `frame`.
template <bool kPlain>
void turnedRow(Uint32* row, int xs, int xe, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
               const Uint32* frame, int stride, unsigned w, unsigned h, const TexelBlend& blend) {
    for (int x = xs; x < xe; ++x, u += du, v += dv) {
        const auto tu = static_cast<unsigned>(u >> 16), tv = static_cast<unsigned>(v >> 16);
        if (tu >= w || tv >= h) continue;
        const Uint32 s = frame[tv * stride + tu];
        if constexpr (kPlain) {
            if (s >= 0xFF000000u) {
                row[x] = s;
                continue;
            }
        }
        row[x] = blend.over(s, row[x]);
    }
}

SDL_BlendMode blendFor(Blend b, bool opaque) {
    if (b == Blend::Add) return SDL_BLENDMODE_ADD;
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Segments for a curve of `radiusPx` output pixels: about one per three pixels of arc.
int arcSegments(double radiusPx, double fullTurns) {
    double n = 2 * 3.14159265 * std::max(radiusPx, 0.0) * fullTurns / 3.0;
    int lo = fullTurns >= 1 ? 12 : 2;
    int hi = fullTurns >= 1 ? 180 : 45;
    return std::clamp(static_cast<int>(std::ceil(n)), lo, hi);
}

// Every pixel through a tone (sepia or grey) of the given strength.
void applyTone(SDL_Surface* s, Color (*tone)(Color, double), double intensity) {
    // ARGB8888 surfaces only; the loader converts every picture to that format first.
    // Pictures use few colours, most of them many times over: each colour goes through the
    // tone once, the rest are looked up.
    constexpr int kSlots = 1 << 12;
    constexpr Uint32 kEmpty = 0xFFFFFFFFu;  // no colour has bits above its 24
    std::vector<Uint32> from(kSlots, kEmpty), to(kSlots);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x], rgb = p & 0x00FFFFFFu;
            const Uint32 slot = (rgb * 2654435761u) >> 20;
            if (from[slot] != rgb) {
                Color c{((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, 1};
                Color t = tone(c, intensity);
                from[slot] = rgb;
                to[slot] = (Uint32{channel(t.r)} << 16) | (Uint32{channel(t.g)} << 8) | channel(t.b);
            }
            row[x] = (p & 0xFF000000u) | to[slot];
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// Towards the colour's luminance by `intensity` (0..1).
Color greyTone(Color c, double intensity) {
    const float k = static_cast<float>(std::clamp(intensity, 0.0, 1.0));
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return Color{c.r + (l - c.r) * k, c.g + (l - c.g) * k, c.b + (l - c.b) * k, c.a};
}

// Towards white by `intensity`, so the tint alone shows.
Color whiteTone(Color c, double intensity) {
    const float k = static_cast<float>(std::clamp(intensity, 0.0, 1.0));
    return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

bool fullyOpaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) { opaque = false; break; }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

void unpremultiply(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = p >> 24;
            if (a == 0) { row[x] = 0; continue; }
            if (a == 255) continue;
            auto un = [&](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

Color sepiaTone(Color c, double intensity) {
    double k = std::clamp(intensity, 0.0, 1.0);
    double r = 0.393 * c.r + 0.769 * c.g + 0.189 * c.b;
    double g = 0.349 * c.r + 0.686 * c.g + 0.168 * c.b;
    double b = 0.272 * c.r + 0.534 * c.g + 0.131 * c.b;
    auto mix = [&](double from, double to) { return static_cast<float>(std::clamp(from + (to - from) * k, 0.0, 1.0)); };
    return Color{mix(c.r, r), mix(c.g, g), mix(c.b, b), c.a};
}

Letterbox Letterbox::fit(double contentW, double contentH, int outW, int outH) {
    Letterbox l;
    l.scale = std::min(outW / contentW, outH / contentH);
    l.offsetX = (outW - l.scale * contentW) / 2;
    l.offsetY = (outH - l.scale * contentH) / 2;
    return l;
}

MissingPictures::MissingPictures(LogFn log) : log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

void MissingPictures::note(const std::string& name) {
    if (names_.insert(name).second) log_("Missing picture: " + name);
}

Renderer::Renderer(SDL_Renderer* renderer, AssetImageInfo& images, FontCache& fonts, MissingPictures& missing,
                   SDL_Surface* direct)
    : renderer_(renderer), images_(images), fonts_(fonts), missing_(missing), directSurface_(direct) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::Tex Renderer::makeTex(SDL_Texture* tex, int w, int h, bool opaque) {
    Tex t;
    t.tex = tex;
    t.w = w;
    t.h = h;
    t.opaque = opaque;
    t.lastUsed = frameNo_;
    t.id = nextTexId_++;
    return t;
}

void Renderer::keepForDirect(Tex& t, SDL_Surface* surface) {
    if (!directSurface_ || !surface) {
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface, 1);
    t.rle = surface;
}

void Renderer::destroy(Tex& t) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    if (t.rle) SDL_FreeSurface(t.rle);
    if (t.plain) SDL_FreeSurface(t.plain);
    t.tex = nullptr;
    t.rle = nullptr;
    t.plain = nullptr;
}

bool Renderer::blitDirect(const Tex& t, const SDL_Rect& src, double x, double y, SDL_Color mod, Blend blend) {
    // Only untouched copies: modulation or another blend would make SDL drop the encoding.
    if (!direct_ || !t.rle || mod.r != 255 || mod.g != 255 || mod.b != 255 || blend != Blend::Normal) return false;
    const Tex* use = &t;
    if (mod.a != 255) {
        // The two ends of a fade (sparks as they appear and go) are nothing to see, or the
        // picture as it is.
        const int level = fadeLevel(mod.a);
        if (level <= 0) return true;
        if (level < kFadeLevels && !(use = fadedCopy(t, level))) return false;
    }
    SDL_Rect from = src;
    SDL_Rect to{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), src.w, src.h};
    settleClear(use == &t && t.opaque && mod.a == 255 ? &to : nullptr);
    SDL_RenderFlush(renderer_);  // keep the order of what the renderer has queued
    // Blits bypass the renderer, and what it ran last may have left another clip on the surface.
    SDL_SetClipRect(direct_, clip_.on ? &clip_.r : nullptr);
    SDL_BlitSurface(use->rle, &from, direct_, &to);
    return true;
}

bool Renderer::blitTurned(const Tex& t, const SDL_Rect& src, const Bounds& dst, const Affine& m, SDL_Color mod,
                          Blend blend) {
    if (!direct_ || !t.rle || !m.invertible() || dst.width() <= 0 || dst.height() <= 0 || src.w < 1 || src.h < 1)
        return false;
    const SDL_PixelFormat* out = direct_->format;
    if (out->BytesPerPixel != 4 || out->Rmask != 0x00FF0000u || out->Gmask != 0x0000FF00u || out->Bmask != 0x000000FFu)
        return false;
    if (!t.plain) {
        SDL_Surface* copy = SDL_DuplicateSurface(t.rle);  // decodes the run-length form
        if (!copy) return false;
        SDL_SetSurfaceRLE(copy, 0);
        t.plain = copy;
    }
    SDL_Surface* pic = t.plain;
    if (pic->format->format != SDL_PIXELFORMAT_ARGB8888 || src.x < 0 || src.y < 0 || src.x + src.w > pic->w ||
        src.y + src.h > pic->h)
        return false;

    // Output pixels to texels: through the object's space into the frame's rectangle.
    const double kx = src.w / dst.width(), ky = src.h / dst.height();
    const Affine toTexel = Affine{kx, 0, 0, ky, src.x - kx * dst.xMin, src.y - ky * dst.yMin} * m.inverse();
    // Texels per output pixel beyond this would step past whole pictures: not worth this way.
    if (std::fabs(toTexel.a) + std::fabs(toTexel.b) + std::fabs(toTexel.c) + std::fabs(toTexel.d) > 64) return false;
    const Bounds box = m.transformBox(dst);
    // Each row is worked out from where the picture begins on the output, not from where the
    // clip lets it begin: a clip then only decides which of its pixels are written, and a kept
    // frame may draw any part of a turned picture again on its own.
    const int x0 = std::max(static_cast<int>(std::floor(box.xMin)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(box.xMax)), direct_->w);
    const int seenX0 = std::max(x0, static_cast<int>(std::floor(frame_.seenX0)));
    const int seenX1 = std::min(x1, static_cast<int>(std::ceil(frame_.seenX1)));
    const int y0 = std::max(static_cast<int>(std::floor(std::max(box.yMin, frame_.seenY0))), 0);
    const int y1 = std::min(static_cast<int>(std::ceil(std::min(box.yMax, frame_.seenY1))), direct_->h);
    ++stats_.turnedDirect;
    if (seenX1 <= seenX0 || y1 <= y0) return true;

    settleClear();
    SDL_RenderFlush(renderer_);  // keep the order of what the renderer has queued
    if (SDL_MUSTLOCK(direct_)) SDL_LockSurface(direct_);
    const TexelBlend how{mod.r, mod.g, mod.b, mod.a, blend == Blend::Add};
    const bool plain = how.plain();
    const auto* frame = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic->pixels) + src.y * pic->pitch) + src.x;
    const int stride = pic->pitch / 4;
    constexpr double kOne = 65536.0;
    const auto du = static_cast<std::int32_t>(std::lround(toTexel.a * kOne));
    const auto dv = static_cast<std::int32_t>(std::lround(toTexel.b * kOne));
    for (int y = y0; y < y1; ++y) {
        // The texel under the centre of pixel (x0, y), and the pixels of the row whose centres
        // fall inside the frame (a pixel more each way; turnedRow checks each).
        const Point p = toTexel.apply(x0 + 0.5, y + 0.5);
        double from = x0, to = x1;
        auto within = [&](double at, double step, double lo, double hi) {
            if (std::fabs(step) < 1e-12) {
                if (at < lo || at >= hi) to = from;
                return;
            }
            double a = x0 + (lo - at) / step, b = x0 + (hi - at) / step;
            if (a > b) std::swap(a, b);
            from = std::max(from, std::floor(a) - 1);
            to = std::min(to, std::ceil(b) + 1);
        };
        within(p.x, toTexel.a, src.x, src.x + src.w);
        within(p.y, toTexel.b, src.y, src.y + src.h);
        if (to <= from) continue;
        int xs = static_cast<int>(from);
        const int xe = std::min(static_cast<int>(to), seenX1);
        auto u = static_cast<std::int32_t>(std::floor((p.x - src.x + toTexel.a * (xs - x0)) * kOne));
        auto v = static_cast<std::int32_t>(std::floor((p.y - src.y + toTexel.b * (xs - x0)) * kOne));
        if (xs < seenX0) {
            // The steps a whole row would have taken up to the clip, taken at once.
            u = static_cast<std::int32_t>(u + static_cast<std::int64_t>(du) * (seenX0 - xs));
            v = static_cast<std::int32_t>(v + static_cast<std::int64_t>(dv) * (seenX0 - xs));
            xs = seenX0;
        }
        if (xe <= xs) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + y * direct_->pitch);
        const auto w = static_cast<unsigned>(src.w), h = static_cast<unsigned>(src.h);
        if (plain)
            turnedRow<true>(row, xs, xe, u, v, du, dv, frame, stride, w, h, how);
        else
            turnedRow<false>(row, xs, xe, u, v, du, dv, frame, stride, w, h, how);
    }
    if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
    return true;
}

const Renderer::Tex* Renderer::fadedCopy(const Tex& t, int level) {
    // The same picture at the same step, seen again, gets a copy with the alpha multiplied in.
    if (level <= 0 || level >= kFadeLevels || !copiesOn_) return nullptr;
    const std::uint64_t key = t.id * kFadeLevels + static_cast<std::uint64_t>(level);
    if (auto it = faded_.find(key); it != faded_.end()) {
        it->second.lastUsed = frameNo_;
        return &it->second;
    }
    auto [seen, fresh] = fadedSeen_.try_emplace(key);
    const bool again = askedAgain(seen->second, fresh);
    // A kept frame draws only what changed, so a picture fading in and out (a pulsing button)
    // comes back to each step within a cycle: small ones get their copy at once.
    if (!again && !(keeping_ && t.w * t.h <= kEagerFadeArea)) return nullptr;
    SDL_Surface* copy = SDL_DuplicateSurface(t.rle);  // decodes the run-length form
    if (!copy) return nullptr;
    SDL_SetSurfaceRLE(copy, 0);
    if (SDL_MUSTLOCK(copy)) SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            Uint32 a = ((row[x] >> 24) * static_cast<Uint32>(level) + kFadeLevels / 2) / kFadeLevels;
            row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
    }
    if (SDL_MUSTLOCK(copy)) SDL_UnlockSurface(copy);
    Tex f = makeTex(nullptr, t.w, t.h, false);
    keepForDirect(f, copy);
    return &faded_.emplace(key, f).first->second;
}

Renderer::~Renderer() { clearCaches(); }

void Renderer::clearCaches() {
    forgetDrawn();  // its lines are among the textures
    for (Layer& l : layers_) SDL_FreeSurface(l.pixels);
    layers_.clear();
    for (auto& [k, t] : pictures_) destroy(t);
    for (auto& [k, t] : texts_) destroy(t);
    for (auto& [k, t] : derived_) destroy(t);
    for (auto& [k, t] : faded_) destroy(t);
    faded_.clear();
    fadedSeen_.clear();
    pictures_.clear();
    texts_.clear();
    derived_.clear();
    derivedSeen_.clear();
    pictureMisses_.clear();
    stats_.textTexturesCached = 0;
}

// ---- frames ------------------------------------------------------------------------------

void Renderer::drawStage(Engine& engine) {
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    Letterbox lb = Letterbox::fit(engine.contentWidth(), engine.contentHeight(), ow, oh);
    ++frameNo_;
    ++pass_;
    ++stats_.frames;
    frame_ = Frame{&engine, lb.scale, engine.imageSuffix(), ow, oh};
    readAheadExpected(engine);
    direct_ = SDL_GetRenderTarget(renderer_) ? nullptr : directSurface_;
    shownValid_ = false;  // what drawStageChanges kept is drawn over
    resetClip();
    // Clearing a whole software output costs as much as drawing a backdrop over it.
    clearDue_ = true;
    if (!software_) settleClear();
    drawObject(engine.stage(), lb.contentToPixels(), 1, Blend::Normal, false);
    resetClip();
    settleClear();  // nothing was drawn
    sweepTextCache();
}

void Renderer::fillDirect(const SDL_Rect& r, SDL_Color c, bool clipped) {
    // What SDL_FillRect writes, row by row: its own fill streams past the cache, which makes the
    // small rectangles of a kept frame cost as much as large ones.
    SDL_RenderFlush(renderer_);  // keep the order of what the renderer has queued
    SDL_Rect bounds{0, 0, direct_->w, direct_->h}, at{};
    if (clipped && clip_.on && !SDL_IntersectRect(&bounds, &clip_.r, &bounds)) return;
    if (!SDL_IntersectRect(&r, &bounds, &at)) return;
    const Uint32 pixel = SDL_MapRGBA(direct_->format, c.r, c.g, c.b, c.a);
    if (direct_->format->BytesPerPixel != 4) {
        SDL_SetClipRect(direct_, nullptr);
        SDL_FillRect(direct_, &at, pixel);
        return;
    }
    if (SDL_MUSTLOCK(direct_)) SDL_LockSurface(direct_);
    for (int y = at.y; y < at.y + at.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + y * direct_->pitch);
        std::fill_n(row + at.x, at.w, pixel);
    }
    if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
}

void Renderer::settleClear(const SDL_Rect* cover) {
    if (!clearDue_) return;
    clearDue_ = false;
    // What the frame draws: the whole output, or the one rectangle of it drawn again.
    const SDL_Rect area = base_.on ? base_.r : SDL_Rect{0, 0, frame_.outW, frame_.outH};
    if (cover && software_ && clip_ == base_ && kit::covers(*cover, area)) {
        ++stats_.clearsSkipped;
        return;
    }
    if (base_.on) {
        // A clear would wipe the whole output, the kept pixels too.
        fillDirect(area, SDL_Color{0, 0, 0, 255}, false);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void Renderer::outputSize(int& w, int& h) const {
    w = h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void Renderer::drawSubtree(Engine& engine, const DisplayObject& object, const Affine& toPixels, double pixelScale) {
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    ++frameNo_;
    ++pass_;
    ++stats_.frames;
    frame_ = Frame{&engine, pixelScale, engine.imageSuffix(), ow, oh};
    direct_ = SDL_GetRenderTarget(renderer_) ? nullptr : directSurface_;
    resetClip();  // the clip boxes of the object's ancestors do not apply, like their alpha
    Affine parent = toPixels;
    if (object.parent()) parent = toPixels * object.parent()->worldTransform();
    drawObject(object, parent, 1, Blend::Normal, true);
    resetClip();
    sweepTextCache();
}

void Renderer::drawObject(const DisplayObject& o, const Affine& parent, double parentAlpha, Blend inherited,
                          bool forceVisible) {
    if (!o.isVisible && !forceVisible) return;
    double alpha = parentAlpha * std::clamp(o.alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    Affine m = parent * o.localTransform();
    Blend blend = o.blend == Blend::Add ? Blend::Add : inherited;
    if (o.kind() == Kind::Group) {
        const auto& g = static_cast<const Group&>(o);
        if (g.clipBox)
            drawClipped(g, m, alpha, blend);
        else
            drawChildren(g, m, alpha, blend);
        return;
    }
    if (keeping_ && base_.on) {
        // A damaged rectangle: what the object draws reaches past its box (soft edges, strokes,
        // a line set wider than measured), and this frame's list knows how far.
        if (shownHere(o.id()) != Listed::Inside) return;
    } else {
        // Objects wholly outside the output or the clip cost nothing (long scroll lists, things
        // parked off screen).
        Bounds px = m.transformBox(o.localBox());
        if (!px.empty() && (px.xMax < frame_.seenX0 || px.yMax < frame_.seenY0 || px.xMin > frame_.seenX1 ||
                            px.yMin > frame_.seenY1))
            return;
    }
    drawing_ = o.id();
    switch (o.kind()) {
        case Kind::Image: drawImage(static_cast<const Image&>(o), m, alpha, blend); break;
        case Kind::Text: drawText(static_cast<const Text&>(o), m, alpha, blend); break;
        default: drawShape(static_cast<const Shape&>(o), m, alpha, blend); break;
    }
    drawing_ = 0;
}

void Renderer::drawChildren(const Group& g, const Affine& m, double alpha, Blend blend) {
    const int from = keeping_ ? drawLayer(g, m, alpha, blend) : 0;
    for (int i = from; i < g.numChildren(); ++i) drawObject(*g.child(i), m, alpha, blend, false);
}

int Renderer::drawLayer(const Group& g, const Affine& m, double alpha, Blend blend) {
    if (!layersOn_ || !direct_) return 0;
    const auto c = std::find_if(candidates_.begin(), candidates_.end(),
                                [&](const LayerCandidate& k) { return k.group == g.id(); });
    if (c == candidates_.end() || c->still < 2) return 0;
    std::uint64_t key = static_cast<std::uint64_t>(c->still);
    for (int i = 0; i < c->still; ++i)
        key = key * 0x100000001B3ull ^ candidateLooks_[static_cast<size_t>(c->firstLook + i)];
    auto layer = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.group == g.id(); });
    if (layer != layers_.end() && layer->children == c->still && layer->key == key) {
        // The backdrop covers the output, so the picture replaces whatever lay under it.
        const SDL_Rect whole{0, 0, frame_.outW, frame_.outH};
        settleClear(&whole);
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(direct_, clip_.on ? &clip_.r : nullptr);
        SDL_BlitSurface(layer->pixels, nullptr, direct_, nullptr);
        layer->lastUsed = frameNo_;
        ++stats_.layersDrawn;
        return c->still;
    }
    // The picture is what the output holds once the still children are drawn over the
    // backdrop, so it is taken while the whole output is drawn and nothing clips the group.
    if (base_.on || clip_.on) return 0;
    for (int i = 0; i < c->still; ++i) drawObject(*g.child(i), m, alpha, blend, false);
    SDL_RenderFlush(renderer_);
    SDL_Surface* pixels = SDL_DuplicateSurface(direct_);
    if (!pixels) return c->still;
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    if (layer == layers_.end()) {
        layers_.push_back(Layer{.group = g.id()});
        layer = layers_.end() - 1;
    }
    if (layer->pixels) SDL_FreeSurface(layer->pixels);
    *layer = Layer{.group = g.id(), .children = c->still, .key = key, .pixels = pixels, .lastUsed = frameNo_};
    ++stats_.layersBuilt;
    return c->still;
}

void Renderer::sweepLayers() {
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->lastUsed < frameNo_ - kTextKeepFrames) {
            SDL_FreeSurface(it->pixels);
            it = layers_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::setClip(const Clip& c) {
    clip_ = c;
    if (c.on) {
        SDL_RenderSetClipRect(renderer_, &c.r);
        frame_.seenX0 = c.r.x;
        frame_.seenY0 = c.r.y;
        frame_.seenX1 = c.r.x + c.r.w;
        frame_.seenY1 = c.r.y + c.r.h;
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        frame_.seenX0 = frame_.seenY0 = 0;
        frame_.seenX1 = frame_.outW;
        frame_.seenY1 = frame_.outH;
    }
}

void Renderer::drawClipped(const Group& g, const Affine& m, double alpha, Blend blend) {
    const Bounds& box = *g.clipBox;
    if (box.empty() || g.numChildren() == 0) return;
    const Bounds px = m.transformBox(box);
    // A turned box drawn as one picture is in the list of a kept frame as one object.
    const Listed listed = keeping_ && base_.on && !axisAligned(m) ? shownHere(g.id()) : Listed::No;
    if (listed == Listed::Outside) return;
    if (listed == Listed::No &&
        (px.xMax <= frame_.seenX0 || px.yMax <= frame_.seenY0 || px.xMin >= frame_.seenX1 || px.yMin >= frame_.seenY1))
        return;
    if (!axisAligned(m) && drawTurnedClip(g, m, alpha, blend)) return;
    // The pixels whose centres lie in the box (a turned box that cannot be drawn upright is
    // clipped to its bounds), within the clip already in force.
    const double x0 = std::max(std::round(px.xMin), frame_.seenX0), y0 = std::max(std::round(px.yMin), frame_.seenY0);
    const double x1 = std::min(std::round(px.xMax), frame_.seenX1), y1 = std::min(std::round(px.yMax), frame_.seenY1);
    if (x1 <= x0 || y1 <= y0) return;
    const Clip outer = clip_;
    setClip(Clip{true, SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)}});
    drawChildren(g, m, alpha, blend);
    setClip(outer);
}

bool Renderer::drawTurnedClip(const Group& g, const Affine& m, double alpha, Blend blend) {
    const Bounds& box = *g.clipBox;
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const int w = static_cast<int>(std::ceil(box.width() * sx - 1e-6));
    const int h = static_cast<int>(std::ceil(box.height() * sy - 1e-6));
    if (w < 1 || h < 1) return true;  // squashed to nothing
    if (w > 4096 || h > 4096) return false;
    // Drawn afresh every frame (turned clips are rare and mostly moving). Children that add
    // light onto the transparent layer are lost: the layer is laid over as a normal picture.
    // The box's own space, scaled as on screen but upright, onto the layer's pixels.
    const Affine toLayer{sx, 0, 0, sy, -sx * box.xMin, -sy * box.yMin};
    const Frame outer = frame_;
    const Clip outerClip = clip_;
    SDL_Surface* outerDirect = direct_;
    Tex layer;
    const bool keeping = keeping_;
    const Clip base = base_;
    const bool ok = renderCopy(w, h, [&] {
        frame_.outW = w;
        frame_.outH = h;
        direct_ = nullptr;
        keeping_ = false;  // the picture is drawn whole
        base_ = Clip{};
        resetClip();
        drawChildren(g, toLayer, alpha, blend);
    }, true, layer, false);
    keeping_ = keeping;
    base_ = base;
    frame_ = outer;
    direct_ = outerDirect;
    setClip(outerClip);
    if (!ok) return false;
    SDL_SetTextureScaleMode(layer.tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(layer.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(layer.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer.tex, 255);
    // Two textured triangles: their edges land where the box's do, which a turned copy's
    // whole-pixel placement would not. SDL's software rasteriser samples triangles at pixel
    // corners, not centres, so its vertices go half a pixel on to agree with touches.
    const Affine back = m * toLayer.inverse();
    const double bias = software_ ? 0.5 : 0;
    auto vert = [&](double x, double y) {
        Point p = back.apply(x, y);
        p.x += bias;
        p.y += bias;
        return SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}, SDL_Color{255, 255, 255, 255},
                          SDL_FPoint{static_cast<float>(x / w), static_cast<float>(y / h)}};
    };
    SDL_Vertex verts[4] = {vert(0, 0), vert(w, 0), vert(w, h), vert(0, h)};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    settleClear();
    SDL_RenderGeometry(renderer_, layer.tex, verts, 4, kQuad, 6);
    SDL_RenderFlush(renderer_);
    destroy(layer);
    return true;
}

// ---- pictures ----------------------------------------------------------------------------

std::string Renderer::pictureKey(const std::string& file, double sepia, double grey, double fill) const {
    std::string key = file;
    key += '\x1f';
    key += frame_.suffix;
    key += '\x1f';
    key += std::to_string(static_cast<int>(std::lround(sepia * 8)));
    if (const int g = static_cast<int>(std::lround(grey * 8)); g > 0) key += "g" + std::to_string(g);
    if (const int f = static_cast<int>(std::lround(fill * 8)); f > 0) key += "f" + std::to_string(f);
    return key;
}

const std::string* Renderer::pictureFileOf(const Image& img) const {
    if (!img.file().empty()) return &img.file();
    const SheetInfo* sheet = img.sheet() >= 0 ? frame_.engine->sheet(img.sheet()) : nullptr;
    return sheet ? &sheet->file : nullptr;
}

void Renderer::readAhead(const Image& img, bool soon) {
    const std::string* file = pictureFileOf(img);
    if (!file || file->empty()) return;
    readAheadFile(*file, pictureKey(*file, sepiaAmount(img), greyAmount(img), fillAmount(img)), soon);
}

void Renderer::readAheadFile(const std::string& file, const std::string& key, bool soon) {
    if (!pictures_.count(key) && !pictureMisses_.count(key)) images_.expect(file, frame_.suffix.c_str(), key, soon);
}

void Renderer::readAheadExpected(Engine& engine) {
    for (const std::string& file : engine.takeExpectedPictures()) readAheadFile(file, pictureKey(file, 0, 0, 0), false);
    for (ObjectId id : engine.takeExpectedShown()) {
        const DisplayObject* o = engine.findById(id);
        if (o && !o->removed()) readAheadWhereItLands(*o, 0, 0);
    }
}

const Renderer::Tex* Renderer::picture(const std::string& file, double sepia, double grey, double fill) {
    int level = static_cast<int>(std::lround(sepia * 8));  // sepia copies in eighths of full strength
    int greyLevel = static_cast<int>(std::lround(grey * 8));
    int fillLevel = static_cast<int>(std::lround(fill * 8));
    const std::string key = pictureKey(file, sepia, grey, fill);
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastUsed = frameNo_;
        return &it->second;
    }
    if (auto miss = pictureMisses_.find(key); miss != pictureMisses_.end() && frameNo_ < miss->second) {
        missing_.note(file);
        return nullptr;
    }
    std::filesystem::path path = images_.resolve(file, frame_.suffix);
    // Decoded ahead on the preloader's workers (once for all its tones asked for), or here.
    SDL_Surface* surface = path.empty() ? nullptr : images_.takeDecoded(path, key);
    if (!surface && !path.empty()) {
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
    }
    if (!surface) {
        if (!path.empty() && !missing_.logged(file))
            missing_.log("Picture " + path.string() + " could not be read: " + IMG_GetError());
        pictureMisses_[key] = frameNo_ + kMissRetryFrames;
        missing_.note(file);
        return nullptr;
    }
    pictureMisses_.erase(key);
    bool opaque = fullyOpaque(surface);
    if (level > 0) applyTone(surface, sepiaTone, level / 8.0);
    if (greyLevel > 0) applyTone(surface, greyTone, greyLevel / 8.0);
    if (fillLevel > 0) applyTone(surface, whiteTone, fillLevel / 8.0);
    Tex t = makeTex(SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, opaque);
    keepForDirect(t, surface);
    if (!t.tex) {
        destroy(t);
        missing_.log(std::string("Texture for ") + file + " failed: " + SDL_GetError());
        pictureMisses_[key] = frameNo_ + kMissRetryFrames;
        return nullptr;
    }
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    ++stats_.picturesLoaded;
    return &pictures_.emplace(key, t).first->second;
}

void Renderer::drawImage(const Image& img, const Affine& m, double alpha, Blend blend) {
    Bounds box = img.localBox();
    double sepia = sepiaAmount(img), grey = greyAmount(img), fill = fillAmount(img);
    SDL_Color mod = toSdl(img.fill, alpha);
    if (mod.a == 0) return;
    if (!img.file().empty()) {
        const Tex* t = picture(img.file(), sepia, grey, fill);
        if (!t) return drawPlaceholder(img.file(), box, m, alpha);
        if (box.width() <= 0 || box.height() <= 0) return;
        texturedQuad(*t, SDL_Rect{0, 0, t->w, t->h}, box, m, mod, blend);
        return;
    }
    const SheetInfo* sheet = img.sheet() >= 0 ? frame_.engine->sheet(img.sheet()) : nullptr;
    if (!sheet) return drawPlaceholder(img.sheet() >= 0 ? "sheet " + std::to_string(img.sheet()) : "(no picture)", box, m, alpha);
    int frame = img.frame();
    if (frame < 1 || frame > static_cast<int>(sheet->frames.size())) {
        std::string name = sheet->file + " #" + std::to_string(frame);
        missing_.note(name);
        return drawPlaceholder(name, box, m, alpha);
    }
    const Tex* t = picture(sheet->file, sepia, grey, fill);
    if (!t) return drawPlaceholder(sheet->file, box, m, alpha);
    if (box.width() <= 0 || box.height() <= 0) return;
    // Frames are in content units of the 1x sheet; a variant holds the same layout scaled.
    double fx = sheet->contentWidth > 0 ? static_cast<double>(t->w) / sheet->contentWidth : 1;
    double fy = sheet->contentHeight > 0 ? static_cast<double>(t->h) / sheet->contentHeight : 1;
    const SheetFrame& f = sheet->frames[static_cast<size_t>(frame - 1)];
    SDL_Rect src{static_cast<int>(std::lround(f.x * fx)), static_cast<int>(std::lround(f.y * fy)),
                 static_cast<int>(std::lround(f.width * fx)), static_cast<int>(std::lround(f.height * fy))};
    texturedQuad(*t, src, box, m, mod, blend);
}

void Renderer::drawPlaceholder(const std::string& name, Bounds box, const Affine& m, double alpha) {
    if (box.width() < 1 || box.height() < 1) {
        double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
        if (box.empty()) cx = cy = 0;
        box = Bounds{cx - kPlaceholderSize / 2, cy - kPlaceholderSize / 2, cx + kPlaceholderSize / 2,
                     cy + kPlaceholderSize / 2};
    }
    // A loud magenta box with a dark frame and the picture's name: impossible to miss in a
    // screenshot, impossible to mistake for art.
    SDL_Color body = toSdl(Color::rgb255(236, 0, 140), alpha);
    SDL_Color edge = toSdl(Color::rgb255(60, 0, 40), alpha);
    std::vector<Point> outline = roundedBoxOutline(box, 0, 0);
    fillOutline(outline, std::vector<SDL_Color>(outline.size(), body), true, m, Blend::Normal);
    double frameWidth = std::max(1.0 / frame_.scale, std::min(box.width(), box.height()) * 0.04);
    strokeOutline(outline, frameWidth, true, edge, m, Blend::Normal);

    TextStyle style;
    style.fontSize = 9;
    int px = static_cast<int>(std::lround(style.fontSize * frame_.scale));
    const Tex* label = px > 0 ? textLine(name, style, px) : nullptr;
    if (!label) return;
    double lw = label->w / frame_.scale, lh = label->h / frame_.scale;
    double room = box.width() * 0.9;
    double k = lw > room ? room / lw : 1.0;
    double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    Bounds at{cx - lw * k / 2, cy - lh * k / 2, cx + lw * k / 2, cy + lh * k / 2};
    texturedQuad(*label, SDL_Rect{0, 0, label->w, label->h}, at, m, toSdl(Color{1, 1, 1, 1}, alpha), Blend::Normal);
}

// ---- text --------------------------------------------------------------------------------

const Renderer::Tex* Renderer::textLine(const std::string& line, const TextStyle& style, int pixelSize) {
    std::string key = std::to_string(pixelSize);
    key += '\x1f';
    key += style.font;
    key += '\x1f';
    key += line;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frameNo_;
        return &it->second;
    }
    TTF_Font* font = fonts_.drawing(style.font, pixelSize);
    if (!font) return nullptr;
    // White glyphs; the text's colour and alpha are applied as texture modulation, so a colour
    // change or a fade reuses the same texture.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    Tex t = makeTex(SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, false);
    keepForDirect(t, s);
    if (!t.tex) {
        destroy(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    ++stats_.textRasterised;
    auto* out = &texts_.emplace(std::move(key), t).first->second;
    stats_.textTexturesCached = static_cast<int>(texts_.size());
    return out;
}

void Renderer::sweepTextCache() {
    if (frameNo_ % kTextSweepEvery != 0 && texts_.size() < 4096) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < frameNo_ - kTextKeepFrames || (texts_.size() >= 4096 && it->second.lastUsed < frameNo_)) {
            destroy(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    stats_.textTexturesCached = static_cast<int>(texts_.size());
    sweepDerived();
}

void Renderer::sweepDerived() {
    for (auto it = derivedSeen_.begin(); it != derivedSeen_.end();)
        it = it->second.frame < frameNo_ - 1 ? derivedSeen_.erase(it) : std::next(it);
    for (auto it = derived_.begin(); it != derived_.end();) {
        if (it->second.lastUsed < frameNo_ - kTextKeepFrames) {
            destroy(it->second);
            it = derived_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fadedSeen_.begin(); it != fadedSeen_.end();)
        it = it->second.frame < frameNo_ - 1 ? fadedSeen_.erase(it) : std::next(it);
    for (auto it = faded_.begin(); it != faded_.end();) {
        if (it->second.lastUsed < frameNo_ - kTextKeepFrames) {
            destroy(it->second);
            it = faded_.erase(it);
        } else {
            ++it;
        }
    }
    stats_.derivedCached = static_cast<int>(derived_.size());
}

void Renderer::drawText(const Text& t, const Affine& m, double alpha, Blend blend) {
    const std::vector<std::string>& lines = t.lines();
    if (lines.empty()) return;
    const TextStyle& style = t.style();
    int px = static_cast<int>(std::lround(style.fontSize * frame_.scale));
    if (px < 1) return;
    Color colour = t.fill;
    if (double k = sepiaAmount(t); k > 0) colour = sepiaTone(colour, k);
    SDL_Color mod = toSdl(colour, alpha);
    if (mod.a == 0) return;
    double lineH = frame_.engine->textMeasurer().layout("", style).lineHeight;
    if (lineH <= 0) lineH = 1.2 * style.fontSize;
    Bounds box = t.localBox();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const Tex* tex = textLine(lines[i], style, px);
        if (!tex) continue;
        double lw = tex->w / frame_.scale, lh = tex->h / frame_.scale;
        double x0 = box.xMin;
        if (style.align == TextAlign::Center) x0 = box.xMin + (box.width() - lw) / 2;
        if (style.align == TextAlign::Right) x0 = box.xMax - lw;
        double y0 = box.yMin + static_cast<double>(i) * lineH;
        texturedQuad(*tex, SDL_Rect{0, 0, tex->w, tex->h}, Bounds{x0, y0, x0 + lw, y0 + lh}, m, mod, blend, true);
    }
}

// ---- drawing primitives ------------------------------------------------------------------

void Renderer::texturedQuad(const Tex& t, const SDL_Rect& src, const Bounds& dst, const Affine& m, SDL_Color mod,
                            Blend blend, bool snap) {
    SDL_SetTextureBlendMode(t.tex, blendFor(blend, t.opaque && mod.a == 255));
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    if (axisAligned(m)) {
        double x0 = m.a * dst.xMin + m.tx, x1 = m.a * dst.xMax + m.tx;
        double y0 = m.d * dst.yMin + m.ty, y1 = m.d * dst.yMax + m.ty;
        int flip = SDL_FLIP_NONE;
        if (x1 < x0) { std::swap(x0, x1); flip |= SDL_FLIP_HORIZONTAL; }
        if (y1 < y0) { std::swap(y0, y1); flip |= SDL_FLIP_VERTICAL; }
        SDL_FRect r{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0)};
        const bool native = std::fabs(r.w - src.w) < 0.75f && std::fabs(r.h - src.h) < 0.75f;
        if (snap && native) {
            // Glyphs drawn one texel per pixel stay crisp.
            r = SDL_FRect{std::round(r.x), std::round(r.y), static_cast<float>(src.w), static_cast<float>(src.h)};
        }
        if (native && flip == SDL_FLIP_NONE && blitDirect(t, src, r.x, r.y, mod, blend)) return;
        if (software_ && (!native || tinted || flip != SDL_FLIP_NONE) &&
            drawDerived(t, src, Point{(x0 + x1) / 2, (y0 + y1) / 2}, x1 - x0, y1 - y0, 0, flip, mod, blend))
            return;
        if (!native || flip != SDL_FLIP_NONE) noteCut();
        SDL_SetTextureColorMod(t.tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(t.tex, mod.a);
        const SDL_Rect filled = filledBySoftware(r);
        settleClear(t.opaque && mod.a == 255 && blend == Blend::Normal ? &filled : nullptr);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, t.tex, &src, &r);
        else
            SDL_RenderCopyExF(renderer_, t.tex, &src, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Turned (with any scale, mirrored or not) but not skewed: a rotated copy.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const double det = m.a * m.d - m.b * m.c;
    if (sx > 1e-9 && sy > 1e-9 && std::fabs(m.a * m.c + m.b * m.d) < 1e-6 * sx * sy) {
        Point centre = m.apply((dst.xMin + dst.xMax) / 2, (dst.yMin + dst.yMax) / 2);
        double w = dst.width() * sx, h = dst.height() * sy;
        double angle = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
        int flip = det < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;  // a mirror, seen after the turn
        if (software_ && drawDerived(t, src, centre, w, h, angle, flip, mod, blend)) return;
        // Something turning every frame: straight into the output, not through the general
        // rotation (which turns into a scratch picture, clears and blends it). What a clip
        // leaves of it is what the whole picture has there; the general rotation's is not.
        if (blitTurned(t, src, dst, m, mod, blend)) return;
        noteCut();
        SDL_FRect r{static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2), static_cast<float>(w),
                    static_cast<float>(h)};
        settleClear();
        SDL_SetTextureColorMod(t.tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(t.tex, mod.a);
        if (software_) {
            // Something turning every frame: the software rotation without smoothing is several
            // times faster, and motion hides the difference.
            SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeNearest);
            SDL_RenderCopyExF(renderer_, t.tex, &src, &r, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
            SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
        } else {
            SDL_RenderCopyExF(renderer_, t.tex, &src, &r, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // Skewed (a turned child of an unevenly scaled parent): two textured triangles; the vertex
    // colour carries tint and alpha.
    SDL_SetTextureColorMod(t.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.tex, 255);
    float u0 = static_cast<float>(src.x) / t.w, u1 = static_cast<float>(src.x + src.w) / t.w;
    float v0 = static_cast<float>(src.y) / t.h, v1 = static_cast<float>(src.y + src.h) / t.h;
    auto vert = [&](double x, double y, float u, float v) {
        Point p = m.apply(x, y);
        return SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}, mod, SDL_FPoint{u, v}};
    };
    SDL_Vertex verts[4] = {vert(dst.xMin, dst.yMin, u0, v0), vert(dst.xMax, dst.yMin, u1, v0),
                           vert(dst.xMax, dst.yMax, u1, v1), vert(dst.xMin, dst.yMax, u0, v1)};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    settleClear();
    SDL_RenderGeometry(renderer_, t.tex, verts, 4, kQuad, 6);
}

bool Renderer::askedAgain(Seen& seen, bool fresh) {
    // In the frame before, or earlier in this same drawing (a grid of icons). What lies across
    // two damaged rectangles of a kept frame is drawn once in each, and is not asked again.
    const bool again = !fresh && (seen.frame == frameNo_ - 1 || (seen.frame == frameNo_ && seen.pass == pass_));
    seen = Seen{frameNo_, pass_};
    return again;
}

const Renderer::Tex* Renderer::cachedCopy(const std::string& key, long pixels,
                                          const std::function<bool(Tex&)>& build) {
    if (!copiesOn_) return nullptr;
    if (auto it = derived_.find(key); it != derived_.end()) {
        it->second.lastUsed = frameNo_;
        return &it->second;
    }
    // Only what is drawn the same way again is worth a copy: a second time in this frame (a
    // grid of icons) or in the next one (anything at rest). Tweens never repeat a key.
    auto [seen, fresh] = derivedSeen_.try_emplace(key);
    const bool again = askedAgain(seen->second, fresh);
    if (!again) return nullptr;
    if (keeping_) {
        // Frames drawn one after another make a few copies each: what is drawn the same way
        // again next frame gets its copy then, so no frame stalls on many at once.
        const double room = kCopiedOutputsPerFrame * frame_.outW * frame_.outH;
        if (copiedThisFrame_ > 0 && static_cast<double>(copiedThisFrame_ + pixels) > room) return nullptr;
        copiedThisFrame_ += pixels;
    }
    Tex d;
    SDL_Surface* saved = direct_;
    direct_ = nullptr;  // what builds the copy draws through the renderer, into the copy
    bool ok = build(d);
    direct_ = saved;
    if (!ok) return nullptr;
    d.lastUsed = frameNo_;
    ++stats_.derivedBuilt;
    auto* out = &derived_.emplace(key, d).first->second;
    stats_.derivedCached = static_cast<int>(derived_.size());
    return out;
}

bool Renderer::renderCopy(int w, int h, const std::function<void()>& draw, bool premultiplied, Tex& out,
                          bool forDirect) {
    if (w < 1 || h < 1 || w > 4096 || h > 4096) return false;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const Clip outerClip = clip_;
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        SDL_DestroyTexture(target);
        return false;
    }
    clip_ = Clip{};  // a fresh target starts unclipped
    const bool outputClearDue = clearDue_;  // the output's clear waits for the copy to be drawn there
    clearDue_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SDL_RenderFlush(renderer_);
    clearDue_ = outputClearDue;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool read = pixels && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    // Going back to another target (a capture) drops its clip; going back to the output
    // restores it. Either way it is set again.
    setClip(outerClip);
    SDL_DestroyTexture(target);
    if (!read) {
        if (pixels) SDL_FreeSurface(pixels);
        return false;
    }
    if (premultiplied) unpremultiply(pixels);
    out = makeTex(SDL_CreateTextureFromSurface(renderer_, pixels), w, h, fullyOpaque(pixels));
    if (!out.tex) {
        SDL_FreeSurface(pixels);
        return false;
    }
    SDL_SetTextureScaleMode(out.tex, SDL_ScaleModeNearest);
    if (forDirect)
        keepForDirect(out, pixels);
    else
        SDL_FreeSurface(pixels);
    return true;
}

void Renderer::drawCopy(const Tex& d, double left, double top, Uint8 alpha, Blend blend) {
    SDL_Color alphaOnly{255, 255, 255, alpha};
    if (blitDirect(d, SDL_Rect{0, 0, d.w, d.h}, left, top, alphaOnly, blend)) return;
    SDL_SetTextureBlendMode(d.tex, blendFor(blend, d.opaque && alpha == 255));
    SDL_SetTextureColorMod(d.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(d.tex, alpha);
    SDL_FRect at{std::round(static_cast<float>(left)), std::round(static_cast<float>(top)), static_cast<float>(d.w),
                 static_cast<float>(d.h)};
    const SDL_Rect filled = filledBySoftware(at);
    settleClear(d.opaque && alpha == 255 && blend == Blend::Normal ? &filled : nullptr);
    SDL_RenderCopyF(renderer_, d.tex, nullptr, &at);
}

namespace {

template <class T>
void put(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void putQ(std::string& key, double v, double steps) { put(key, static_cast<std::int64_t>(std::llround(v * steps))); }
void putC(std::string& key, const SDL_Color& c) { put(key, (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a); }

}  // namespace

bool Renderer::drawDerived(const Tex& t, const SDL_Rect& src, Point centre, double w, double h, double angle, int flip,
                           SDL_Color mod, Blend blend) {
    const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
    const int hundredths = static_cast<int>(std::lround(std::remainder(angle, 360.0) * 100));
    if (pw < 1 || ph < 1 || pw > 4096 || ph > 4096) return false;
    std::string key = "P";
    put(key, t.id);
    for (int v : {src.x, src.y, src.w, src.h, pw, ph, hundredths, flip}) put(key, v);
    putC(key, SDL_Color{mod.r, mod.g, mod.b, 255});
    const bool turned = hundredths != 0;
    int bw = pw, bh = ph;
    if (turned) {
        const double turn = hundredths / 100.0 * std::numbers::pi / 180.0;
        double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
        bw = static_cast<int>(std::ceil(pw * c + ph * s)) + 2;
        bh = static_cast<int>(std::ceil(pw * s + ph * c)) + 2;
    }
    const Tex* d = cachedCopy(key, static_cast<long>(bw) * bh, [&](Tex& out) {
        return renderCopy(bw, bh, [&] {
            SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);  // colour and alpha as they are
            SDL_SetTextureColorMod(t.tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(t.tex, 255);
            SDL_FRect r{(bw - pw) / 2.0f, (bh - ph) / 2.0f, static_cast<float>(pw), static_cast<float>(ph)};
            SDL_RenderCopyExF(renderer_, t.tex, &src, &r, hundredths / 100.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }, false, out);
    });
    if (!d) return false;
    drawCopy(*d, centre.x - d->w / 2.0, centre.y - d->h / 2.0, mod.a, blend);
    return true;
}

bool Renderer::drawCachedShape(const Shape& s, const Affine& m, double alpha, Blend blend) {
    // The shape as drawn at the origin: the copy is placed on whole pixels.
    const Affine at0{m.a, m.b, m.c, m.d, 0, 0};
    const double sepia = sepiaAmount(s);
    auto colour = [&](Color c) {
        if (sepia > 0) c = sepiaTone(c, sepia);
        return toSdl(c, 1);
    };
    const Bounds box = s.localBox();
    Bounds reach = box;
    double pad = s.strokeWidth / 2;
    reach = Bounds{box.xMin - pad, box.yMin - pad, box.xMax + pad, box.yMax + pad};
    Bounds px = at0.transformBox(reach);
    if (px.empty()) return false;
    // Room for mitred corners and the soft edge.
    const double grow = 2 + s.strokeWidth * 2 * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    const int bx = static_cast<int>(std::floor(px.xMin - grow)), by = static_cast<int>(std::floor(px.yMin - grow));
    const int bw = static_cast<int>(std::ceil(px.xMax + grow)) - bx, bh = static_cast<int>(std::ceil(px.yMax + grow)) - by;
    // A shape reaching far past the output (a flash grown to fill the screen) is drawn as
    // geometry, which stops at the output's edge: a copy of all of it would be many times
    // larger than what shows.
    const long area = static_cast<long>(bw) * bh;
    if (area > 2L * frame_.outW * frame_.outH) return false;
    std::string key = "S";
    put(key, static_cast<int>(s.kind()));
    for (double v : {m.a, m.b, m.c, m.d}) putQ(key, v, 4096);
    for (double v : {box.xMin, box.yMin, box.xMax, box.yMax, s.cornerRadius, s.strokeWidth}) putQ(key, v, 256);
    put(key, s.hasGradient);
    put(key, s.gradient.vertical);
    for (const Color& c : {s.fill, s.gradient.from, s.gradient.to, s.stroke}) putC(key, colour(c));
    for (const Point& p : s.points) {
        putQ(key, p.x, 256);
        putQ(key, p.y, 256);
    }
    const Tex* d = cachedCopy(key, area, [&](Tex& out) {
        return renderCopy(bw, bh, [&] { drawShapeGeometry(s, Affine{1, 0, 0, 1, -static_cast<double>(bx), -static_cast<double>(by)} * at0, 1, Blend::Normal); },
                          true, out);
    });
    if (!d) return false;
    drawCopy(*d, std::round(m.tx) + bx, std::round(m.ty) + by, channel(alpha), blend);
    return true;
}

void Renderer::fillTriangles(const std::vector<SDL_Vertex>& verts, const std::vector<int>* indices, Blend blend) {
    if (verts.empty()) return;
    bool opaque = std::all_of(verts.begin(), verts.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    settleClear();
    SDL_SetRenderDrawBlendMode(renderer_, blendFor(blend, opaque));
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()),
                       indices ? indices->data() : nullptr, indices ? static_cast<int>(indices->size()) : 0);
}

void Renderer::fillOutline(const std::vector<Point>& local, const std::vector<SDL_Color>& colours, bool convex,
                           const Affine& m, Blend blend) {
    auto& pts = scratchPts_;
    auto& cols = scratchCols_;
    pts.clear();
    cols.clear();
    for (size_t i = 0; i < local.size(); ++i) {
        Point q = m.apply(local[i].x, local[i].y);
        if (!pts.empty() && std::fabs(q.x - pts.back().x) < 1e-3 && std::fabs(q.y - pts.back().y) < 1e-3) continue;
        pts.push_back(q);
        cols.push_back(colours[i]);
    }
    while (pts.size() > 1 && std::fabs(pts.front().x - pts.back().x) < 1e-3 && std::fabs(pts.front().y - pts.back().y) < 1e-3) {
        pts.pop_back();
        cols.pop_back();
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3 || std::fabs(signedArea2(pts)) < 1e-6) return;
    // A soft edge one pixel wide: the solid part stops half a pixel inside the outline and
    // fades to nothing half a pixel outside, which reads as an antialiased edge.
    std::vector<Point> out = outwardMitres(pts);
    auto& v = scratchVerts_;
    v.clear();
    v.reserve(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        const Point& p = pts[static_cast<size_t>(i)];
        const Point& o = out[static_cast<size_t>(i)];
        SDL_Color c = cols[static_cast<size_t>(i)], clear = c;
        clear.a = 0;
        v.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(p.x - o.x * 0.5), static_cast<float>(p.y - o.y * 0.5)}, c, {0, 0}});
        v.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(p.x + o.x * 0.5), static_cast<float>(p.y + o.y * 0.5)}, clear, {0, 0}});
    }
    auto& idx = scratchIdx_;
    idx.clear();
    if (convex) {
        // A zig-zag strip from the leftmost (or topmost) point: each triangle is a thin slice
        // across the shape. Software rasterisers scan a triangle's whole bounding box, so a
        // fan from one corner (every triangle as big as the shape) would cost n times more.
        Bounds extent;
        for (const Point& p : pts) extent.add(p.x, p.y);
        const bool wide = extent.width() >= extent.height();
        int start = 0;
        for (int i = 1; i < n; ++i) {
            const Point &p = pts[static_cast<size_t>(i)], &q = pts[static_cast<size_t>(start)];
            if (wide ? p.x < q.x : p.y < q.y) start = i;
        }
        auto& order = scratchOrder_;
        order.clear();
        order.push_back(start);
        for (int step = 1; static_cast<int>(order.size()) < n; ++step) {
            order.push_back((start + step) % n);
            if (static_cast<int>(order.size()) < n) order.push_back((start - step + n) % n);
        }
        for (int i = 0; i + 2 < n; ++i)
            idx.insert(idx.end(), {2 * order[static_cast<size_t>(i)], 2 * order[static_cast<size_t>(i + 1)],
                                   2 * order[static_cast<size_t>(i + 2)]});
    } else {
        for (int k : triangulate(pts)) idx.push_back(2 * k);
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        idx.insert(idx.end(), {2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1});
    }
    fillTriangles(v, &idx, blend);
}

void Renderer::strokeOutline(const std::vector<Point>& local, double width, bool closed, SDL_Color c, const Affine& m,
                             Blend blend) {
    Band band = strokeBand(local, width, closed);
    const int n = static_cast<int>(band.left.size());
    if (n < 2 || c.a == 0) return;
    auto& v = scratchVerts_;
    v.clear();
    v.reserve(static_cast<size_t>(4 * n));
    SDL_Color clear = c;
    clear.a = 0;
    for (int i = 0; i < n; ++i) {
        Point l = m.apply(band.left[static_cast<size_t>(i)].x, band.left[static_cast<size_t>(i)].y);
        Point r = m.apply(band.right[static_cast<size_t>(i)].x, band.right[static_cast<size_t>(i)].y);
        Point mid{(l.x + r.x) / 2, (l.y + r.y) / 2};
        double half = std::hypot(l.x - mid.x, l.y - mid.y);
        Point u = half > 1e-9 ? Point{(l.x - mid.x) / half, (l.y - mid.y) / half} : Point{0, 0};
        // Bands thinner than a pixel fade rather than grow.
        SDL_Color solidColour = c;
        if (half < 0.5) solidColour.a = static_cast<Uint8>(c.a * std::max(half * 2, 0.25));
        double solid = std::max(half - 0.5, 0.0), soft = std::max(half, 0.5) + 0.5;
        auto at = [&](double k, SDL_Color col) {
            return SDL_Vertex{SDL_FPoint{static_cast<float>(mid.x + u.x * k), static_cast<float>(mid.y + u.y * k)}, col, {0, 0}};
        };
        v.push_back(at(soft, clear));
        v.push_back(at(solid, solidColour));
        v.push_back(at(-solid, solidColour));
        v.push_back(at(-soft, clear));
    }
    auto& idx = scratchIdx_;
    idx.clear();
    int edges = closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
        int j = (i + 1) % n;
        for (int k = 0; k < 3; ++k) {
            int a = 4 * i + k, b = 4 * j + k;
            idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    fillTriangles(v, &idx, blend);
}

void Renderer::drawShape(const Shape& s, const Affine& m, double alpha, Blend blend) {
    // Axis-aligned plain rectangles are the most common shape: one fill call.
    if (s.kind() == Kind::Rect && axisAligned(m) && !s.hasGradient && !(s.strokeWidth > 0 && s.stroke.a > 0)) {
        double sepia = sepiaAmount(s);
        SDL_Color c = toSdl(sepia > 0 ? sepiaTone(s.fill, sepia) : s.fill, alpha);
        if (c.a == 0) return;
        Bounds px = m.transformBox(s.localBox());
        SDL_FRect r{static_cast<float>(px.xMin), static_cast<float>(px.yMin), static_cast<float>(px.width()),
                    static_cast<float>(px.height())};
        const SDL_Rect filled = filledBySoftware(r);
        settleClear(c.a == 255 && blend == Blend::Normal ? &filled : nullptr);
        if (direct_ && c.a == 255 && blend == Blend::Normal) {
            fillDirect(SDL_Rect{filled.x, filled.y, std::max(filled.w, 1), std::max(filled.h, 1)}, c, true);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, blendFor(blend, c.a == 255));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // The software renderer fills triangles slowly, with colours worked out per pixel: a shape
    // at rest is drawn once into a copy and blitted from then on.
    if (direct_ && drawCachedShape(s, m, alpha, blend)) return;
    drawShapeGeometry(s, m, alpha, blend);
}

void Renderer::drawShapeGeometry(const Shape& s, const Affine& m, double alpha, Blend blend) {
    double sepia = sepiaAmount(s);
    auto tone = [&](Color c) { return sepia > 0 ? sepiaTone(c, sepia) : c; };
    const Bounds box = s.localBox();
    const double pxScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));

    if (s.kind() == Kind::Line) {
        SDL_Color c = toSdl(tone(s.stroke), alpha);
        if (c.a == 0 || s.points.size() < 2) return;
        strokeOutline(s.points, s.strokeWidth, false, c, m, blend);
        return;
    }

    const bool hasFill = s.hasGradient ? (s.gradient.from.a > 0 || s.gradient.to.a > 0) : s.fill.a > 0;
    const bool hasStroke = s.strokeWidth > 0 && s.stroke.a > 0;
    if (!hasFill && !hasStroke) return;

    std::vector<Point> outline;
    const double radiusPx = std::min(box.width(), box.height()) / 2 * pxScale;
    switch (s.kind()) {
        case Kind::Rect: outline = roundedBoxOutline(box, 0, 0); break;
        case Kind::RoundedRect: {
            double r = std::min(s.cornerRadius, std::min(box.width(), box.height()) / 2);
            outline = roundedBoxOutline(box, r, arcSegments(r * pxScale, 0.25));
            break;
        }
        case Kind::Circle: outline = ellipseOutline(box, arcSegments(radiusPx, 1)); break;
        case Kind::Polygon: {
            // Vertices are relative to the polygon's centre; the box carries the anchor.
            double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
            outline.reserve(s.points.size());
            for (const Point& p : s.points) outline.push_back({p.x + cx, p.y + cy});
            break;
        }
        default: return;
    }
    if (outline.size() < 3) return;

    if (hasFill) {
        std::vector<SDL_Color> colours;
        colours.reserve(outline.size());
        for (const Point& p : outline) {
            Color c = s.fill;
            if (s.hasGradient) {
                double t = s.gradient.vertical ? (box.height() > 0 ? (p.y - box.yMin) / box.height() : 0)
                                               : (box.width() > 0 ? (p.x - box.xMin) / box.width() : 0);
                c = lerp(s.gradient.from, s.gradient.to, t);
            }
            colours.push_back(toSdl(tone(c), alpha));
        }
        fillOutline(outline, colours, s.kind() != Kind::Polygon, m, blend);
    }
    if (hasStroke) strokeOutline(outline, s.strokeWidth, true, toSdl(tone(s.stroke), alpha), m, blend);
}

}  // namespace pf::sdl
