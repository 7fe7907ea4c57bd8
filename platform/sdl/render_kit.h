// Small conversions that the renderer's drawing and its record of what changed both use.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/types.h"

namespace pf::sdl::kit {

// How long a missing picture waits before the file system is asked again (frames).
constexpr long kMissRetryFrames = 60;
// Size drawn for a missing picture whose object has no size of its own (content units).
constexpr double kPlaceholderSize = 32;

inline Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

inline SDL_Color toSdl(const Color& c, double alpha) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

inline bool axisAligned(const Affine& m) { return std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9; }

// The pixels that the software renderer fills for a rectangle given in floats: it cuts the
// corner and the size to whole pixels.
inline SDL_Rect filledBySoftware(const SDL_FRect& r) {
    return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

inline bool covers(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace pf::sdl::kit
