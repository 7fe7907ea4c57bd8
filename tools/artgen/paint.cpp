// Colour arithmetic, the seeded random stream and the shared lighting helpers.
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

// Blends each channel in a straight line, alpha included: t = 0 gives a, t = 1 gives b, and t is
// not clamped.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Colour lighten(Colour c, double t) { return mix(c, Colour{1, 1, 1, c.a}, t); }
Colour darken(Colour c, double t) { return mix(c, Colour{0, 0, 0, c.a}, t); }
Colour withAlpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }
void setSource(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

Rng::Rng(std::string_view seed) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Reading bytes as unsigned char gives the same seed whether plain char is signed or not.
    for (unsigned char ch : seed) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    // A state of 0 would stay 0 through all the shifts and return 0 forever, so it is replaced.
    state_ = h ? h : 1;
}

std::uint64_t Rng::next() {
    // xorshift64*: small, fast and the same everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The multiplication scrambles only the returned value; the stored state keeps the plain
    // shifted bits.
    return state_ * 2685821657736338717ull;
}
// Keeps the top 53 bits, the precision of a double, and divides by 2 to the 53rd. The largest
// result is therefore just below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// For n of 0 or less the result is 0 and no number is drawn, so the stream does not advance.
int Rng::pick(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

void fillLit(cairo_t* cr, Colour c, double x, double y, double w, double h, double strength) {
    // The gradient axis runs from the top-left corner to 60% of the width at the bottom: a 100 x
    // 50 box at the origin gets (0, 0) to (60, 50). The pure colour sits at 0.55, and a strength
    // of 0 makes the fill flat.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.6, y + h);
    Colour hi = lighten(c, 0.28 * strength), lo = darken(c, 0.22 * strength);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so the local one can be released here.
    cairo_pattern_destroy(p);
}

void fillLitRound(cairo_t* cr, Colour c, double cx, double cy, double r, double strength) {
    // The bright inner circle is moved up and left to place the light. For r = 10 at the origin it
    // sits at (-3.5, -4) with radius 1, and the outer circle of 10.5 puts the darkest stop just
    // past the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    Colour hi = lighten(c, 0.3 * strength), lo = darken(c, 0.25 * strength);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The stroke is centred on the path, so half its width falls outside the shape. Colour, line
// width, join and cap stay set on the context afterwards.
void outline(cairo_t* cr, Colour c, double width, double darkness) {
    setSource(cr, darken(c, darkness));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

// Scales a unit circle into an ellipse so the radial fade follows its shape. Both radii must be
// nonzero, or cairo puts the context into an error state. Call it with no path pending, because
// saving the context does not set the path aside.
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.15, 0.08, 0.03, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.15, 0.08, 0.03, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.15, 0.08, 0.03, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    // Drops the current path, so gloss belongs after the fills and outlines that still need it.
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    // Angles grow clockwise on screen because y points down: pi is left and 1.5 pi is up, so this
    // arc covers the upper left.
    cairo_arc(cr, cx, cy, r * 0.72, M_PI * 1.05, M_PI * 1.45);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha * 0.8);
    cairo_arc(cr, cx - r * 0.18, cy - r * 0.72, r * 0.06, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corners cannot overlap: 40 x 10 with r = 8
    // uses 5, giving round ends.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners. Five points give ten corners,
        // 36 degrees apart.
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double r = (i % 2) ? rInner : rOuter;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void wobblyCircle(cairo_t* cr, double cx, double cy, double r, double wobble, Rng& rng, int lobes) {
    std::vector<double> radii(static_cast<std::size_t>(lobes));
    // Takes one random number per lobe before drawing, so changing lobes shifts what later users
    // of the same rng receive.
    for (auto& v : radii) v = r * (1.0 + rng.range(-wobble, wobble));
    // A closed smooth curve through the lobe points (Catmull-Rom to Bezier).
    auto pt = [&](int i) {
        int n = lobes;
        // In C++ the remainder of a negative number is negative, so n is added before the second
        // one: -1 with 12 lobes becomes 11.
        int k = ((i % n) + n) % n;
        double a = 2 * M_PI * k / n;
        return std::pair<double, double>{cx + radii[static_cast<std::size_t>(k)] * std::cos(a),
                                         cy + radii[static_cast<std::size_t>(k)] * std::sin(a)};
    };
    cairo_new_sub_path(cr);
    auto [x0, y0] = pt(0);
    cairo_move_to(cr, x0, y0);
    for (int i = 0; i < lobes; ++i) {
        auto [xa, ya] = pt(i - 1);
        auto [xb, yb] = pt(i);
        auto [xc, yc] = pt(i + 1);
        auto [xd, yd] = pt(i + 2);
        // Draws from point i to i + 1, each end's direction taken from its two neighbours so that
        // segments join without a kink. The last segment wraps round to point 0.
        cairo_curve_to(cr, xb + (xc - xa) / 6, yb + (yc - ya) / 6, xc - (xd - xb) / 6, yc - (yd - yb) / 6, xc, yc);
    }
    cairo_close_path(cr);
}

}  // namespace artgen
