// The time-warp overlay's pieces: the clock face, a hand (drawn pointing up, its pivot at the
// bottom), the hub, a crack spreading from one corner, and the thin wisp that streaks across
// the screen.
#include <cmath>

#include "draw.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sizes follow the shorter side, so the clock stays round in a picture that isn't square: 200 by
// 100 gives s = 100 and R = 46. The smaller face disc is painted over the rim disc, leaving a ring
// 0.16 of R wide.
void drawFace(cairo_t* cr, const Recipe& r, double w, double h) {
    const double s = std::min(w, h), cx = w / 2, cy = h / 2, R = s * 0.46;
    const Colour rim = r.colour(0, {0.80, 0.55, 0.25, 1});
    const Colour face = r.colour(1, {0.99, 0.96, 0.88, 1});
    const Colour ink = r.colour(2, {0.35, 0.22, 0.12, 1});
    contactShadow(cr, cx + s * 0.02, cy + s * 0.44, R * 0.8, s * 0.05, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
    fillLitRound(cr, rim, cx, cy, R);
    outline(cr, rim, s * 0.015);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R * 0.84, 0, 2 * kPi);
    fillLitRound(cr, face, cx, cy, R * 0.84, 0.5);
    // Twelve marks, the quarters longer.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const double outer = R * 0.78, inner = i % 3 == 0 ? R * 0.62 : R * 0.7;
        cairo_new_path(cr);
        // The angle is counted clockwise from the top, hence sine for x and minus cosine for y: i
        // = 3 gives 90 degrees and lands on the right, at three o'clock.
        cairo_move_to(cr, cx + std::sin(a) * inner, cy - std::cos(a) * inner);
        cairo_line_to(cr, cx + std::sin(a) * outer, cy - std::cos(a) * outer);
        setSource(cr, ink);
        cairo_set_line_width(cr, i % 3 == 0 ? s * 0.03 : s * 0.015);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    gloss(cr, cx, cy, R * 0.84, 0.25);
}

void drawHand(cairo_t* cr, const Recipe& r, double w, double h) {
    const Colour c = r.colour(0, {0.30, 0.18, 0.10, 1});
    cairo_new_path(cr);
    // The tip touches the top edge in the middle; the hand is widest a quarter of the way down and
    // narrows to 0.24 of the width at the foot.
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w * 0.9, h * 0.25);
    cairo_line_to(cr, w * 0.62, h);
    cairo_line_to(cr, w * 0.38, h);
    cairo_line_to(cr, w * 0.1, h * 0.25);
    cairo_close_path(cr);
    fillLit(cr, c, 0, 0, w, h, 0.8);
}

void drawHub(cairo_t* cr, const Recipe& r, double w, double h) {
    const double s = std::min(w, h);
    const Colour c = r.colour(0, {0.85, 0.62, 0.2, 1});
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, s * 0.42, 0, 2 * kPi);
    fillLitRound(cr, c, w / 2, h / 2, s * 0.42);
    outline(cr, c, s * 0.08);
    gloss(cr, w / 2, h / 2, s * 0.42, 0.4);
}

// Jagged light-coloured lines that run from the bottom-right corner out into the quarter.
void drawCrack(cairo_t* cr, const Recipe& r, double w, double h) {
    const Colour c = r.colour(0, {0.75, 0.92, 1.0, 1});
    // Seeded by the recipe's name, so the same recipe cracks the same way each time.
    Rng rng(r.name);
    for (int branch = 0; branch < 3; ++branch) {
        // The three branches head for 195, 225 and 255 degrees, which with y growing downwards is
        // left and up from the corner.
        const double angle = kPi + kPi / 2 * (branch + 0.5) / 3;  // towards the top-left quarter
        double x = w, y = h;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            // Each point is placed by its distance from the corner, not from the point before, so
            // the random turns don't add up and a branch keeps its direction. The last lies at
            // 0.82 of the diagonal.
            const double len = std::hypot(w, h) * 0.82 * i / steps;
            const double a = angle + rng.range(-0.16, 0.16);
            x = w + std::cos(a) * len;
            y = h + std::sin(a) * len;
            cairo_line_to(cr, x, y);
        }
        setSource(cr, withAlpha(c, 0.35));
        cairo_set_line_width(cr, std::min(w, h) * 0.04);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path, so the thin bright core runs exactly along the wide faint glow.
        cairo_stroke_preserve(cr);
        setSource(cr, lighten(c, 0.6));
        cairo_set_line_width(cr, std::min(w, h) * 0.014);
        cairo_stroke(cr);
    }
}

// Bright at its head (the left end, where it flies) and fading to nothing behind it.
void drawWisp(cairo_t* cr, const Recipe& r, double w, double h) {
    const Colour c = r.colour(0, {1, 1, 1, 1});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    roundedRect(cr, 0, 0, w, h, h / 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
}

}  // namespace

// Returns false, with nothing drawn, when the style isn't one of these pieces, so the caller can
// tell it apart from a drawn one.
bool drawTimeWarpPiece(cairo_t* cr, const Recipe& r, double w, double h) {
    const std::string& st = r.style;
    if (st == "clockface") drawFace(cr, r, w, h);
    else if (st == "clockhand") drawHand(cr, r, w, h);
    else if (st == "clockhub") drawHub(cr, r, w, h);
    else if (st == "crack") drawCrack(cr, r, w, h);
    else if (st == "wisp") drawWisp(cr, r, w, h);
    else return false;
    return true;
}

}  // namespace artgen
