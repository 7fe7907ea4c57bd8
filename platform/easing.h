// Easing curves: pure functions of t in [0, 1], chosen by name, exact at both ends.
#pragma once

#include <optional>
#include <string_view>

namespace pf {

enum class Easing {
    Linear,
    InQuad, OutQuad, InOutQuad, OutInQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    ContinuousLoop,
};

// Eased progress for t (clamped to [0, 1]); ease(e, 0) == 0 and ease(e, 1) == 1 exactly.
// ContinuousLoop goes 0 -> 1 -> 0 and so ends where it started.
double ease(Easing e, double t);

// Looks a curve up by its usual name ("outBack", "inOutQuad", "linear"...).
std::optional<Easing> easingByName(std::string_view name);
std::string_view easingName(Easing e);

}  // namespace pf
