/*
 * Maps linear progress to eased progress and converts between curves and their names. ease()
 * settles both ends and NaN itself and passes the values strictly between 0 and 1 to raw(), which
 * holds the formulas. The name lookups scan one table in both directions. There is no mutable
 * state, so calls do not depend on each other.
 */
#include "platform/easing.h"

#include <cmath>
#include <numbers>

namespace pf {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

// Four arcs of one parabola, joined where they reach 1. Each branch shifts t to the middle of its
// arc and adds the height of that arc's low point. For t = 0.5 the second branch applies: t
// becomes 0.5 - 1.5 / 2.75 = -0.04545, and 7.5625 * t * t + 0.75 gives 0.765625.
double outBounce(double t) {
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) { t -= 1.5 / d1; return n1 * t * t + 0.75; }
    if (t < 2.5 / d1) { t -= 2.25 / d1; return n1 * t * t + 0.9375; }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// Expects t strictly between 0 and 1, as ease() passes it. Some formulas miss the ends: InExpo at
// 0 would give 2^-10, about 0.001, so calling this directly would lose the exact start.
double raw(Easing e, double t) {
    switch (e) {
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return 1 - (1 - t) * (1 - t);
        case Easing::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Easing::OutInQuad:
            // Each half is a whole curve squeezed to half size: t = 0.25 gives OutQuad(0.5) / 2 =
            // 0.375, and t = 0.75 gives 0.5 + InQuad(0.5) / 2 = 0.625.
            return t < 0.5 ? raw(Easing::OutQuad, 2 * t) / 2 : 0.5 + raw(Easing::InQuad, 2 * t - 1) / 2;
        case Easing::InCubic: return t * t * t;
        case Easing::OutCubic: return 1 - std::pow(1 - t, 3);
        case Easing::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Easing::InQuart: return t * t * t * t;
        case Easing::OutQuart: return 1 - std::pow(1 - t, 4);
        case Easing::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Easing::InQuint: return std::pow(t, 5);
        case Easing::OutQuint: return 1 - std::pow(1 - t, 5);
        case Easing::InOutQuint: return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
        case Easing::InSine: return 1 - std::cos(t * kPi / 2);
        case Easing::OutSine: return std::sin(t * kPi / 2);
        case Easing::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Easing::InExpo: return std::pow(2, 10 * t - 10);
        case Easing::OutExpo: return 1 - std::pow(2, -10 * t);
        case Easing::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Easing::InCirc: return 1 - std::sqrt(1 - t * t);
        case Easing::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Easing::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Easing::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        // Back curves leave the 0 to 1 range on the way. Here t = 0.5 gives u = -0.5 and a result
        // of about 1.088, so callers must cope with values past the target.
        case Easing::OutBack: {
            double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Easing::InOutBack: {
            const double c2 = kBack * 1.525;
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
        case Easing::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
        case Easing::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
        case Easing::InOutElastic: {
            const double c5 = 2 * kPi / 4.5;
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
        }
        // The outward bounce run backwards and upside down, so the small hops come first.
        case Easing::InBounce: return 1 - outBounce(1 - t);
        case Easing::OutBounce: return outBounce(t);
        case Easing::InOutBounce:
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Easing::ContinuousLoop: return t < 0.5 ? 2 * t : 2 - 2 * t;
    }
    // Reached for a value that has no case above, which then behaves as linear.
    return t;
}

struct Named {
    std::string_view name;
    Easing easing;
};
// A new curve needs a line here as well as a case in raw(). Without the line easingByName() cannot
// find it and easingName() reports "linear". The names are literals, so the views handed out stay
// valid for the whole run.
constexpr Named kNames[] = {
    {"linear", Easing::Linear},
    {"inQuad", Easing::InQuad}, {"outQuad", Easing::OutQuad}, {"inOutQuad", Easing::InOutQuad},
    {"outInQuad", Easing::OutInQuad},
    {"inCubic", Easing::InCubic}, {"outCubic", Easing::OutCubic}, {"inOutCubic", Easing::InOutCubic},
    {"inQuart", Easing::InQuart}, {"outQuart", Easing::OutQuart}, {"inOutQuart", Easing::InOutQuart},
    {"inQuint", Easing::InQuint}, {"outQuint", Easing::OutQuint}, {"inOutQuint", Easing::InOutQuint},
    {"inSine", Easing::InSine}, {"outSine", Easing::OutSine}, {"inOutSine", Easing::InOutSine},
    {"inExpo", Easing::InExpo}, {"outExpo", Easing::OutExpo}, {"inOutExpo", Easing::InOutExpo},
    {"inCirc", Easing::InCirc}, {"outCirc", Easing::OutCirc}, {"inOutCirc", Easing::InOutCirc},
    {"inBack", Easing::InBack}, {"outBack", Easing::OutBack}, {"inOutBack", Easing::InOutBack},
    {"inElastic", Easing::InElastic}, {"outElastic", Easing::OutElastic},
    {"inOutElastic", Easing::InOutElastic},
    {"inBounce", Easing::InBounce}, {"outBounce", Easing::OutBounce}, {"inOutBounce", Easing::InOutBounce},
    {"continuousLoop", Easing::ContinuousLoop},
};

}  // namespace

double ease(Easing e, double t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // The loop curve is back at its start by now, so its end value is 0.
    if (t >= 1) return e == Easing::ContinuousLoop ? 0 : 1;
    return raw(e, t);
}

std::optional<Easing> easingByName(std::string_view name) {
    // The match is exact and case-sensitive: "outback" finds nothing.
    for (const auto& n : kNames)
        if (n.name == name) return n.easing;
    return std::nullopt;
}

std::string_view easingName(Easing e) {
    for (const auto& n : kNames)
        if (n.easing == e) return n.name;
    return "linear";
}

}  // namespace pf
