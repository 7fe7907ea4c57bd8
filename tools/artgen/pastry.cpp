// Pastries: a table of shapes, one per kind of pastry (croissant, tart, eclair, cup, cream puff,
// danish, crepe, cannoli, baklava, funnel cake, roll, crisp, meringue), flavoured by colours. A
// style names its shape first and its toppings after it: "tart+berries", "cup+cherry".
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "draw.h"

namespace artgen {

namespace {

// Cuts the style at each '+' and drops empty pieces: "tart++berries" gives "tart" and "berries".
// An empty style gives an empty list, which drawPastry reads as a plain tart.
std::vector<std::string> split(const std::string& style) {
    std::vector<std::string> out;
    std::stringstream ss(style);
    std::string t;
    while (std::getline(ss, t, '+'))
        if (!t.empty()) out.push_back(t);
    return out;
}

// Adds an ellipse to the current path without painting it. The scaling is undone before the caller
// strokes, so the outline keeps an even width instead of being stretched with the shape. The new
// sub-path stops cairo from drawing a line from the last point to the ellipse, which lets callers
// gather several ovals in one path. Both radii must be non-zero, as cairo rejects a scale of 0.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Paints a lit ball with a rim, then a small white glint up and to the left: with r = 10 the glint
// has radius 3 and sits 3.5 left of and 3.5 above the centre. It drops any path the caller had
// begun and leaves none behind.
void berry(cairo_t* cr, double x, double y, double r, Colour c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillLitRound(cr, c, x, y, r, 1.3);
    outline(cr, c, r * 0.3, 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
}

// An oval nut or seed with radii rx, ry, rimmed in a darker shade.
void nut(cairo_t* cr, double x, double y, double rx, double ry, Colour c, double rim, double darkness) {
    cairo_new_path(cr);
    ellipse(cr, x, y, rx, ry);
    fillLit(cr, c, x - rx, y - ry, rx * 2, ry * 2);
    outline(cr, c, rim, darkness);
}

// baseY is the centre of the lowest tier, not its bottom edge. With height 100 the swirl reaches
// from 20 below baseY to 110 above it, so a caller must leave room for more than height.
void creamSwirl(cairo_t* cr, double cx, double baseY, double width, double height, Colour c) {
    // Three stacked rounded tiers, narrowing to a tip.
    for (int i = 0; i < 3; ++i) {
        // The widths are 1, 0.72 and 0.44 of the full width, each tier 0.3 of the height above the
        // last. Going upwards lets each tier overlap the one below.
        double wv = width * (1.0 - i * 0.28), y = baseY - i * height * 0.3;
        cairo_new_path(cr);
        ellipse(cr, cx, y, wv / 2, height * 0.2);
        fillLit(cr, c, cx - wv / 2, y - height * 0.2, wv, height * 0.4, 0.8);
        outline(cr, c, width * 0.04, 0.3);
    }
    // The tip starts at about 0.75 of the height, inside the top tier, which spans 0.4 to 0.8, so
    // no gap shows between them.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - width * 0.12, baseY - height * 0.75);
    cairo_curve_to(cr, cx - width * 0.05, baseY - height * 1.05, cx + width * 0.02, baseY - height * 1.05, cx + width * 0.1,
                   baseY - height * 1.1);
    cairo_curve_to(cr, cx + width * 0.05, baseY - height * 0.9, cx + width * 0.15, baseY - height * 0.8, cx + width * 0.12,
                   baseY - height * 0.72);
    cairo_close_path(cr);
    fillLit(cr, c, cx - width * 0.12, baseY - height * 1.1, width * 0.27, height * 0.4, 0.8);
    outline(cr, c, width * 0.04, 0.3);
    cairo_new_path(cr);
}

// What a shape draws with: the square it fills (s wide at ox, oy; X and Y map the unit square
// into it), the recipe's three colours, the toppings its style names and a random stream seeded
// by the picture's name, so every build scatters the same way.
struct Bake {
    // The square is centred in the picture: for 200 by 100, s is 100, ox is 50 and oy is 0.
    // Members are initialised in the order they are declared, so s must stay declared ahead of ox,
    // oy and lw, which are worked out from it. The toppings also hold the shape's own name,
    // because the whole split style is copied in.
    Bake(cairo_t* context, const Recipe& recipe, double w, double h, const std::vector<std::string>& style)
        : cr(context), r(recipe), toppings(style.begin(), style.end()), rng(recipe.name), s(std::min(w, h)),
          ox((w - s) / 2), oy((h - s) / 2), pastry(recipe.colour(0, {0.90, 0.66, 0.35, 1})),
          filling(recipe.colour(1, {0.85, 0.15, 0.25, 1})), accent(recipe.colour(2, {0.99, 0.95, 0.86, 1})), lw(s * 0.022) {}

    cairo_t* cr;
    // Held by reference, so the recipe has to outlive the Bake.
    const Recipe& r;
    std::set<std::string> toppings;
    // One stream serves the whole picture, so a draw added or removed early on moves everything
    // scattered after it. Parts that must stay independent make their own Rng from the name and a
    // suffix.
    Rng rng;
    double s, ox, oy;
    Colour pastry, filling, accent;
    double lw;  // the outline of the body

    double X(double u) const { return ox + u * s; }
    double Y(double v) const { return oy + v * s; }
    bool has(const char* topping) const { return toppings.count(topping) > 0; }

    // Path steps in the unit square, chained as the glyphs' pen chains them.
    Bake& move(double u, double v) {
        cairo_move_to(cr, X(u), Y(v));
        return *this;
    }
    Bake& line(double u, double v) {
        cairo_line_to(cr, X(u), Y(v));
        return *this;
    }
    Bake& curve(double u1, double v1, double u2, double v2, double u3, double v3) {
        cairo_curve_to(cr, X(u1), Y(v1), X(u2), Y(v2), X(u3), Y(v3));
        return *this;
    }
    Bake& close() {
        cairo_close_path(cr);
        return *this;
    }
    // Radii are shares of the square's side. The oval opens its own sub-path, so it can follow
    // other steps without a joining line.
    Bake& oval(double u, double v, double rx, double ry) {
        ellipse(cr, X(u), Y(v), s * rx, s * ry);
        return *this;
    }
    // Unlike oval, this joins the arc to the current point with a straight line if there is one.
    // The wedge in creamAndWedge needs that line; a lone circle needs an empty path first.
    Bake& arc(double u, double v, double radius, double a0, double a1) {
        cairo_arc(cr, X(u), Y(v), s * radius, a0, a1);
        return *this;
    }
    // The house gradient over the box (u, v, w, h) of the unit square; the path is kept.
    void lit(Colour c, double u, double v, double w, double h, double strength = 1.0) {
        fillLit(cr, c, X(u), Y(v), s * w, s * h, strength);
    }
    void litRound(Colour c, double u, double v, double radius, double strength = 1.0) {
        fillLitRound(cr, c, X(u), Y(v), s * radius, strength);
    }
};

// Icing-sugar dots scattered over the box (u0, v0)-(u1, v1) of the unit square.
void sugar(Bake& b, int count, double u0, double u1, double v0, double v1, double radius, double alpha) {
    // Callers arrive with an empty path, and each fill empties it again; otherwise a line would
    // join one dot to the next. Filling dot by dot also makes overlapping dots whiter when alpha
    // is below 1.
    for (int i = 0; i < count; ++i) {
        cairo_arc(b.cr, b.X(b.rng.range(u0, u1)), b.Y(b.rng.range(v0, v1)), b.s * radius, 0, 2 * M_PI);
        cairo_set_source_rgba(b.cr, 1, 1, 1, alpha);
        cairo_fill(b.cr);
    }
}

void croissant(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // Five segments along a crescent, the middle one biggest.
    const double us[] = {0.16, 0.32, 0.50, 0.68, 0.84};
    const double vs[] = {0.62, 0.50, 0.45, 0.50, 0.62};
    const double rs[] = {0.10, 0.15, 0.19, 0.15, 0.10};
    // Painted from the tips inwards, so each bigger segment overlaps its smaller neighbour and the
    // middle one lies on top of all.
    int order[] = {0, 4, 1, 3, 2};
    for (int k : order) {
        cairo_new_path(cr);
        // The middle segment is narrowed to 0.9 of its radius: it is 0.171 of the square to each
        // side and 0.209 up and down.
        ellipse(cr, b.X(us[k]), b.Y(vs[k]), s * rs[k] * (k == 2 ? 0.9 : 1.0), s * rs[k] * 1.1);
        fillLit(cr, b.pastry, b.X(us[k] - rs[k]), b.Y(vs[k] - rs[k]), s * rs[k] * 2, s * rs[k] * 2, 1.2);
        outline(cr, b.pastry, b.lw, 0.5);
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.012);
        setSource(cr, withAlpha(lighten(b.pastry, 0.4), 0.7));
        // In cairo y grows downwards, so the angles from 198 to 270 degrees run from the left to
        // the top of the segment: a glint on its upper left.
        cairo_arc(cr, b.X(us[k]), b.Y(vs[k]), s * rs[k] * 0.6, M_PI * 1.1, M_PI * 1.5);
        cairo_stroke(cr);
    }
    if (b.has("drizzle")) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.025);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, b.filling);
        // Each move starts a separate line, so one stroke call paints all four slanting stripes,
        // their tops at 0.25, 0.40, 0.55 and 0.70.
        for (int i = 0; i < 4; ++i) b.move(0.25 + i * 0.15, 0.35).line(0.32 + i * 0.15, 0.62);
        cairo_stroke(cr);
    }
}

// ---- the tart family: one fluted shell, its filling, and what sits on the filling ----

void meringuePeaks(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // The peaks stand 0.125 apart but are 0.16 wide, so they overlap into one bank. Every second
    // one sits 0.04 lower. Their colours are fixed here and don't come from the recipe.
    for (int i = 0; i < 5; ++i) {
        double x = b.X(0.25 + i * 0.125), y = b.Y(0.44 + (i % 2) * 0.04);
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 0.08, y + s * 0.04);
        cairo_curve_to(cr, x - s * 0.06, y - s * 0.08, x - s * 0.01, y - s * 0.14, x + s * 0.02, y - s * 0.18);
        cairo_curve_to(cr, x + s * 0.03, y - s * 0.1, x + s * 0.08, y - s * 0.05, x + s * 0.08, y + s * 0.04);
        cairo_close_path(cr);
        Colour m = {0.99, 0.96, 0.9, 1};
        fillLit(cr, m, x - s * 0.08, y - s * 0.18, s * 0.16, s * 0.22);
        outline(cr, {0.9, 0.72, 0.5, 1}, s * 0.012, 0.3);
    }
}

void crumble(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    for (int i = 0; i < 16; ++i) {
        // The square root spreads the crumbs evenly over the oval: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area. Without it they would crowd the middle.
        double a = b.rng.range(0, 2 * M_PI), d = std::sqrt(b.rng.uniform());
        double x = b.X(0.5) + d * s * 0.32 * std::cos(a), y = b.Y(0.47) + d * s * 0.1 * std::sin(a);
        cairo_new_path(cr);
        // The crumb's wobble uses the same stream as the positions, so changing its number of
        // points would move the crumbs that follow.
        wobblyCircle(cr, x, y, s * 0.035, 0.3, b.rng, 5);
        fillLit(cr, b.accent, x - s * 0.03, y - s * 0.03, s * 0.06, s * 0.06);
        outline(cr, b.accent, s * 0.008, 0.4);
    }
}

void creamAndWedge(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // A dollop of cream and a lime wedge.
    cairo_new_path(cr);
    b.oval(0.5, 0.44, 0.1, 0.06);
    b.lit({0.99, 0.97, 0.92, 1}, 0.4, 0.38, 0.2, 0.12);
    outline(cr, {0.99, 0.97, 0.92, 1}, s * 0.01, 0.3);
    cairo_new_path(cr);
    // The move to the centre, the arc's joining line and the close make the two straight sides of
    // a slice. It opens upwards, from 216 to 324 degrees.
    b.move(0.56, 0.42).arc(0.56, 0.42, 0.1, M_PI * 1.2, M_PI * 1.8).close();
    b.lit(b.accent, 0.46, 0.32, 0.2, 0.1);
    outline(cr, b.accent, s * 0.01, 0.4);
}

// topping is what the kind of tart puts on its filling (none for a plain tart); the berries and
// nuts of the style come after it.
void tart(Bake& b, void (*topping)(Bake&)) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // Shell: a fluted dish seen from slightly above.
    cairo_new_path(cr);
    // The flat top edge runs from 0.08 to 0.92 at height 0.48, exactly the widest line of the rim
    // oval painted later, which covers it.
    b.move(0.08, 0.48).line(0.16, 0.70).curve(0.3, 0.80, 0.7, 0.80, 0.84, 0.70).line(0.92, 0.48).close();
    b.lit(b.pastry, 0.08, 0.45, 0.84, 0.35, 1.0);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.012);
    setSource(cr, withAlpha(darken(b.pastry, 0.35), 0.7));
    for (int i = 1; i < 9; ++i) {
        double u = 0.1 + 0.8 * i / 9.0;
        // The feet of the flutes are drawn in towards the middle by 0.85, to follow the narrowing
        // dish: the first flute starts at u = 0.189 and ends at 0.236. The cosine lets the feet
        // near the middle hang lower, along the curved base.
        b.move(u, 0.52).line(0.5 + (u - 0.5) * 0.85, 0.74 + 0.03 * std::cos((u - 0.5) * 3));
    }
    cairo_stroke(cr);
    // Rim and filling.
    cairo_new_path(cr);
    b.oval(0.5, 0.48, 0.42, 0.15);
    b.lit(lighten(b.pastry, 0.1), 0.08, 0.33, 0.84, 0.3);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    // Smaller than the rim oval by 0.06 at the sides and 0.035 above and below, which leaves a
    // ring of pastry showing.
    b.oval(0.5, 0.48, 0.36, 0.115);
    b.lit(b.filling, 0.14, 0.36, 0.72, 0.23, 0.9);
    outline(cr, b.filling, s * 0.012, 0.35);
    cairo_new_path(cr);
    // Runs after the filling, which would otherwise cover it, and before the berries, nuts and
    // shine, which lie over it. Null means no topping of the kind's own.
    if (topping) topping(b);
    if (b.has("berries") || b.has("fruit")) {
        Colour fruit = b.r.colour(3, b.accent);
        for (int i = 0; i < 6; ++i) {
            // The six berries stand 60 degrees apart on a flattened ring, because the tart is seen
            // at an angle. The seventh goes in the centre last, over the ring.
            double a = 2 * M_PI * i / 6 + 0.3, x = b.X(0.5) + s * 0.22 * std::cos(a), y = b.Y(0.475) + s * 0.06 * std::sin(a);
            berry(cr, x, y, s * 0.045, fruit);
        }
        berry(cr, b.X(0.5), b.Y(0.47), s * 0.05, fruit);
    }
    if (b.has("nuts")) {
        for (int i = 0; i < 7; ++i) {
            // This ring has nearly the same radii as the berries' ring, so a style that names both
            // gets nuts lying over its berries.
            double a = 2 * M_PI * i / 7, x = b.X(0.5) + s * 0.22 * std::cos(a), y = b.Y(0.475) + s * 0.065 * std::sin(a);
            nut(cr, x, y, s * 0.05, s * 0.03, b.r.colour(3, {0.6, 0.36, 0.18, 1}), s * 0.008, 0.45);
        }
    }
    // The shine on the filling.
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.02);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arc is laid down in a stretched frame but stroked after the restore, because cairo
    // shapes the pen by the transform in force at the stroke. Stroking inside would make the line
    // thick one way and thin the other.
    cairo_save(cr);
    cairo_translate(cr, b.X(0.5), b.Y(0.48));
    cairo_scale(cr, s * 0.3, s * 0.09);
    cairo_arc(cr, 0, 0, 1, M_PI * 1.1, M_PI * 1.4);
    cairo_restore(cr);
    cairo_stroke(cr);
}

// ---- the long pastries: a tilted tube of length len and thickness th, then its finish ----

void cannoliEnds(Bake& b, double len, double th) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // Shell bubbles, cream at both ends.
    for (int i = 0; i < 9; ++i) {
        // Positions are measured from the tube's middle, along and across it, since tube has
        // already moved and turned the frame.
        cairo_arc(cr, b.rng.range(-len * 0.35, len * 0.35), b.rng.range(-th * 0.3, th * 0.3), s * 0.012, 0, 2 * M_PI);
        setSource(cr, withAlpha(darken(b.pastry, 0.3), 0.6));
        cairo_fill(cr);
    }
    // Runs for -1 and 1, the left and the right end. Each cream oval is centred on the very end,
    // so half of it sticks out, and it is slightly taller than the tube: 0.55 of th either way
    // against 0.5.
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        cairo_new_path(cr);
        ellipse(cr, sgn * len * 0.5, 0, th * 0.35, th * 0.55);
        fillLit(cr, b.filling, sgn * len * 0.5 - th * 0.35, -th * 0.55, th * 0.7, th * 1.1);
        outline(cr, b.filling, s * 0.012, 0.3);
        cairo_new_path(cr);
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, sgn * len * 0.5 + b.rng.range(-th * 0.15, th * 0.15), b.rng.range(-th * 0.3, th * 0.3), s * 0.018, 0,
                      2 * M_PI);
            setSource(cr, b.accent);
            cairo_fill(cr);
        }
    }
}

void eclairIcing(Bake& b, double len, double th) {
    cairo_t* cr = b.cr;
    double s = b.s;
    cairo_new_path(cr);
    // A stream of its own keeps the icing's edge the same however many draws are made from the
    // shared one.
    Rng ir(b.r.name + "#icing");
    cairo_move_to(cr, -len * 0.46, -th * 0.05);
    // Eleven points from end to end make the wavy lower edge, each between 0.05 and 0.15 of th
    // below the middle line.
    for (int i = 0; i <= 10; ++i) {
        double x = -len * 0.46 + len * 0.92 * i / 10;
        cairo_line_to(cr, x, th * (0.05 + ir.range(0.0, 0.1)));
    }
    // The two end arcs share their centres with the tube's round ends but have radius 0.42 of th
    // instead of 0.5, so a thin band of dough shows around the icing. They run anticlockwise: up
    // the right end, across the top by the line, then down the left end to the start.
    cairo_arc_negative(cr, len * 0.5 - th / 2, 0, th * 0.42, 0, -M_PI / 2);
    cairo_line_to(cr, -len * 0.5 + th / 2, -th * 0.42);
    cairo_arc_negative(cr, -len * 0.5 + th / 2, 0, th * 0.42, -M_PI / 2, -M_PI * 0.95);
    cairo_close_path(cr);
    fillLit(cr, b.filling, -len / 2, -th / 2, len, th * 0.6, 0.8);
    outline(cr, b.filling, s * 0.012, 0.3);
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.02);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_move_to(cr, -len * 0.3, -th * 0.25);
    cairo_line_to(cr, len * 0.2, -th * 0.25);
    cairo_stroke(cr);
    if (b.has("drizzle")) {
        cairo_set_line_width(cr, s * 0.018);
        setSource(cr, b.accent);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, -len * 0.35 + i * len * 0.16, -th * 0.35);
            cairo_line_to(cr, -len * 0.28 + i * len * 0.16, th * 0.1);
        }
        cairo_stroke(cr);
    }
}

// thickness is a share of the square; finish draws in the tube's own turned frame.
void tube(Bake& b, double thickness, void (*finish)(Bake&, double len, double th)) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // The save and restore confine the turned frame, and also any pen or colour that finish sets.
    // Inside, finish may use b.s for lengths, but not b.X or b.Y, which give places on the
    // unturned square and would land elsewhere.
    cairo_save(cr);
    cairo_translate(cr, b.X(0.5), b.Y(0.52));
    // A negative turn lifts the right end, by about 26 degrees.
    cairo_rotate(cr, -0.45);
    double len = s * 0.78, th = s * thickness;
    cairo_new_path(cr);
    // A corner radius of half the thickness makes both ends half circles.
    roundedRect(cr, -len / 2, -th / 2, len, th, th / 2);
    fillLit(cr, b.pastry, -len / 2, -th / 2, len, th, 1.1);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    finish(b, len, th);
    cairo_restore(cr);
}

// ---- the cups: a ridged liner, what fills it, and the decoration the style names ----

void swirlTop(Bake& b) { creamSwirl(b.cr, b.X(0.5), b.Y(0.48), b.s * 0.7, b.s * 0.36, b.filling); }

void mousseTop(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    cairo_new_path(cr);
    // Spans 0.32 to 0.60 down the square and is wider than the liner, so it hides the liner's
    // straight top edge at 0.5. The cream oval after it overlaps its upper part.
    b.oval(0.5, 0.46, 0.33, 0.14);
    b.lit(b.filling, 0.17, 0.32, 0.66, 0.28, 0.9);
    outline(cr, b.filling, s * 0.014, 0.35);
    cairo_new_path(cr);
    b.oval(0.5, 0.36, 0.16, 0.08);
    b.lit(b.accent, 0.34, 0.28, 0.32, 0.16, 0.8);
    outline(cr, b.accent, s * 0.012, 0.3);
}

// The layers go on from back to front: liner, ridges, top, then decorations. The decorations have
// fixed places that don't depend on which top was drawn, so a new top should reach up to about the
// same height as the present ones.
void cup(Bake& b, void (*top)(Bake&)) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // Liner cup with ridges, cream on top.
    cairo_new_path(cr);
    b.move(0.2, 0.5).line(0.8, 0.5).line(0.7, 0.88).line(0.3, 0.88).close();
    b.lit(b.pastry, 0.2, 0.5, 0.6, 0.38, 1.0);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.014);
    setSource(cr, withAlpha(darken(b.pastry, 0.3), 0.7));
    for (int i = 1; i < 7; ++i) {
        double t = i / 7.0;
        // The same share t is taken along the wide top and the narrow base, so the ridges lean
        // with the sides: the first runs from 0.286 at the top to 0.357 at the foot.
        b.move(0.2 + 0.6 * t, 0.52).line(0.3 + 0.4 * t, 0.87);
    }
    cairo_stroke(cr);
    top(b);
    cairo_new_path(cr);
    if (b.has("berry") || b.has("cherry")) berry(cr, b.X(0.54), b.Y(0.16), s * 0.06, b.r.colour(3, {0.85, 0.1, 0.15, 1}));
    if (b.has("flower")) {
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            double a = 2 * M_PI * i / 5;
            // The petals gather in one path and are then filled together, so a single round
            // gradient runs across the flower. They reach 0.095 from its centre, just within the
            // gradient's radius of 0.1.
            ellipse(cr, b.X(0.5) + s * 0.05 * std::cos(a), b.Y(0.2) + s * 0.05 * std::sin(a), s * 0.045, s * 0.045);
        }
        Colour f = b.r.colour(3, {0.95, 0.35, 0.5, 1});
        b.litRound(f, 0.5, 0.2, 0.1);
        outline(cr, f, s * 0.01, 0.4);
        cairo_new_path(cr);
    }
    if (b.has("chips")) {
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            // Chips alternate between two heights, 0.35 and 0.30. The path is emptied before each,
            // so no line links them.
            b.arc(0.35 + i * 0.07, 0.35 - (i % 2) * 0.05, 0.02, 0, 2 * M_PI);
            setSource(cr, b.r.colour(3, {0.3, 0.16, 0.08, 1}));
            cairo_fill(cr);
        }
    }
}

// ---- the other pastries, one shape each ----

void creamPuff(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    // A separate stream, so the outline's wobble doesn't shift the sugar, which draws on the
    // shared one.
    Rng pr(b.r.name + "#puff");
    cairo_new_path(cr);
    wobblyCircle(cr, b.X(0.5), b.Y(0.58), s * 0.36, 0.08, pr, 9);
    b.litRound(b.pastry, 0.5, 0.58, 0.36, 1.2);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    // Cream peeking out of the cut.
    b.move(0.14, 0.56);
    // Nine points 0.09 apart, switching between 0.54 and 0.62, give the cream a ragged lower edge.
    for (int i = 0; i <= 8; ++i) b.line(0.14 + 0.72 * i / 8, 0.56 + ((i % 2) ? 0.06 : -0.02));
    b.line(0.86, 0.52).curve(0.7, 0.44, 0.3, 0.44, 0.14, 0.52).close();
    b.lit(b.filling, 0.14, 0.44, 0.72, 0.2, 0.7);
    outline(cr, b.filling, s * 0.012, 0.3);
    cairo_new_path(cr);
    // The lid is painted after the cream to hide its upper edge. Its curve peaks at 0.26, not at
    // the control points' 0.18, and the sugar's box starts at that height.
    b.move(0.2, 0.5).curve(0.25, 0.18, 0.75, 0.18, 0.8, 0.5).curve(0.65, 0.42, 0.35, 0.42, 0.2, 0.5).close();
    b.lit(b.pastry, 0.2, 0.2, 0.6, 0.3, 1.2);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    sugar(b, 22, 0.28, 0.72, 0.26, 0.4, 0.012, 0.9);
}

void danish(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    cairo_new_path(cr);
    // A square folded pastry, corners pulled in.
    b.move(0.5, 0.12).curve(0.62, 0.3, 0.7, 0.38, 0.9, 0.46).curve(0.7, 0.56, 0.62, 0.64, 0.5, 0.84)
        .curve(0.38, 0.64, 0.3, 0.56, 0.1, 0.46).curve(0.3, 0.38, 0.38, 0.3, 0.5, 0.12).close();
    b.lit(b.pastry, 0.1, 0.12, 0.8, 0.72, 1.1);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    b.oval(0.5, 0.47, 0.17, 0.14);
    b.litRound(b.filling, 0.5, 0.47, 0.17);
    outline(cr, b.filling, s * 0.012, 0.4);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        double a = 2 * M_PI * i / 5;
        // These berries belong to the shape and need no topping in the style. The fourth colour is
        // asked for first, with the filling's colour as the fallback.
        berry(cr, b.X(0.5) + s * 0.08 * std::cos(a), b.Y(0.47) + s * 0.065 * std::sin(a), s * 0.035, b.r.colour(3, b.filling));
    }
    if (b.has("drizzle")) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.02);
        setSource(cr, b.accent);
        b.move(0.25, 0.4).line(0.45, 0.65).move(0.55, 0.3).line(0.75, 0.55);
        cairo_stroke(cr);
    }
}

void crepe(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    cairo_new_path(cr);
    b.move(0.1, 0.7).curve(0.3, 0.2, 0.7, 0.15, 0.9, 0.35).line(0.82, 0.72).close();
    b.lit(b.pastry, 0.1, 0.15, 0.8, 0.6, 1.0);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    // Filling spilling from the open edge.
    b.move(0.9, 0.35).curve(0.98, 0.45, 0.95, 0.62, 0.82, 0.72).curve(0.78, 0.6, 0.82, 0.45, 0.9, 0.35).close();
    b.lit(b.accent, 0.78, 0.35, 0.2, 0.37);
    outline(cr, b.accent, s * 0.012, 0.3);
    // Here the berries take the filling's colour and the spilling cream the accent. The third
    // berry lies on the spill, so it must come after it.
    berry(cr, b.X(0.45), b.Y(0.44), s * 0.07, b.filling);
    berry(cr, b.X(0.6), b.Y(0.38), s * 0.06, b.filling);
    berry(cr, b.X(0.9), b.Y(0.5), s * 0.05, b.filling);
    sugar(b, 10, 0.25, 0.75, 0.35, 0.62, 0.01, 0.8);
}

void baklava(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    cairo_new_path(cr);
    // The whole block goes down first in a darker shade; the lighter diamond then covers its top
    // and leaves two side faces, each 0.14 high.
    b.move(0.5, 0.14).line(0.9, 0.42).line(0.9, 0.56).line(0.5, 0.86).line(0.1, 0.56).line(0.1, 0.42).close();
    b.lit(darken(b.pastry, 0.1), 0.1, 0.14, 0.8, 0.72);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    b.move(0.5, 0.14).line(0.9, 0.42).line(0.5, 0.72).line(0.1, 0.42).close();
    b.lit(b.pastry, 0.1, 0.14, 0.8, 0.58, 1.2);
    outline(cr, b.pastry, b.lw, 0.45);
    cairo_new_path(cr);
    // Layers on the sides, nuts on top.
    cairo_set_line_width(cr, s * 0.01);
    setSource(cr, withAlpha(lighten(b.pastry, 0.4), 0.8));
    for (int i = 1; i < 4; ++i) {
        // The offsets are 0.035, 0.07 and 0.105, all below the side's 0.14, so the layer lines
        // stay between the top face and the base.
        double d = 0.035 * i;
        b.move(0.1, 0.42 + d).line(0.5, 0.72 + d).line(0.9, 0.42 + d);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        // The diamond is centred at (0.5, 0.43) and reaches 0.4 across and 0.29 down. Even the
        // farthest corner of this box gives 0.18/0.4 + 0.12/0.29, about 0.86, which is below 1, so
        // the nuts stay on the top face.
        double x = b.X(0.5 + b.rng.range(-0.18, 0.18)), y = b.Y(0.43 + b.rng.range(-0.12, 0.12));
        nut(cr, x, y, s * 0.03, s * 0.02, b.filling, s * 0.006, 0.4);
    }
}

void funnelCake(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same four looping strands twice: a dark edge, then the dough inside it.
    for (int pass = 0; pass < 2; ++pass) {
        // Made afresh in each pass so that both draw the same starting angles; a stream carried
        // over would lay the dough beside its dark edge. The widths 0.11 and 0.075 leave an edge
        // of 0.0175 on each side.
        Rng fr(b.r.name + "#strands");
        cairo_set_line_width(cr, s * (pass == 0 ? 0.11 : 0.075));
        setSource(cr, pass == 0 ? darken(b.pastry, 0.45) : b.pastry);
        for (int k = 0; k < 4; ++k) {
            double a0 = fr.range(0, 2 * M_PI);
            cairo_new_path(cr);
            for (int i = 0; i <= 24; ++i) {
                double t = a0 + i * 0.35;
                // The distance from the centre swings between 0.02 and 0.34 of the square, and k
                // shifts the swing so that the strands differ. The 24 steps of 0.35 make about one
                // and a third turns.
                double rr = s * (0.18 + 0.16 * std::sin(t * 1.3 + k));
                double x = b.X(0.5) + rr * std::cos(t), y = b.Y(0.5) + rr * std::sin(t) * 0.8;
                if (i == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
        }
    }
    sugar(b, 40, 0.2, 0.8, 0.25, 0.72, 0.012, 0.85);
    if (b.has("berries")) berry(cr, b.X(0.5), b.Y(0.45), s * 0.07, b.filling);
}

void roll(Bake& b) {
    cairo_t* cr = b.cr;
    double s = b.s;
    cairo_new_path(cr);
    b.oval(0.5, 0.5, 0.4, 0.34);
    b.litRound(b.pastry, 0.5, 0.5, 0.4, 1.1);
    outline(cr, b.pastry, b.lw, 0.5);
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, b.filling);
    // The spiral makes just over two turns. At its end, t near 13.2, the radius is about 0.34 of
    // the square, inside the body's 0.4. The start test compares with the same literal, so it
    // holds on the first round, before anything is added to t.
    for (double t = 0.3; t < 4.2 * M_PI; t += 0.1) {
        double rr = s * 0.026 * t;
        double x = b.X(0.5) + rr * std::cos(t), y = b.Y(0.5) + rr * std::sin(t) * 0.85;
        if (t == 0.3) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // Glaze on top.
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.03);
    setSource(cr, withAlpha(b.accent, 0.9));
    // Every second stripe is shorter at both ends: 0.32 to 0.65 instead of 0.28 to 0.70.
    for (int i = 0; i < 4; ++i) b.move(0.22 + i * 0.16, 0.28 + (i % 2) * 0.04).line(0.3 + i * 0.16, 0.7 - (i % 2) * 0.05);
    cairo_stroke(cr);
    if (b.has("nuts")) {
        for (int i = 0; i < 5; ++i) {
            double x = b.X(0.5) + s * 0.2 * std::cos(i * 1.3), y = b.Y(0.5) + s * 0.16 * std::sin(i * 1.3);
            nut(cr, x, y, s * 0.045, s * 0.028, b.r.colour(3, {0.55, 0.32, 0.15, 1}), s * 0.008, 0.45);
        }
    }
}

// A shape sits on its soft shadow, a little right of the square's middle: v is the shadow's
// centre down the square, rx and ry its radii, all as shares of the square.
struct Shadow {
    double v, rx, ry;
};
struct Shape {
    Shadow shadow;
    // A plain function pointer, so the lambdas in the table can't capture anything: a kind's
    // thickness, topping or finish is written inside its lambda.
    void (*draw)(Bake&);
};

// Built on the first call and shared, unchanged, by later ones. A new kind of pastry needs only a
// row here: its name, its shadow and its drawing function. Kinds may share a function; "tart" and
// "jelly" draw alike and differ only by the recipe's colours.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> t = {
        {"croissant", {{0.74, 0.42, 0.12}, croissant}},
        {"tart", {{0.72, 0.44, 0.16}, [](Bake& b) { tart(b, nullptr); }}},
        {"jelly", {{0.72, 0.44, 0.16}, [](Bake& b) { tart(b, nullptr); }}},
        {"meringue", {{0.72, 0.44, 0.16}, [](Bake& b) { tart(b, meringuePeaks); }}},
        {"crisp", {{0.72, 0.44, 0.16}, [](Bake& b) { tart(b, crumble); }}},
        {"pie", {{0.72, 0.44, 0.16}, [](Bake& b) { tart(b, creamAndWedge); }}},
        {"eclair", {{0.74, 0.44, 0.12}, [](Bake& b) { tube(b, 0.24, eclairIcing); }}},
        {"cannoli", {{0.74, 0.44, 0.12}, [](Bake& b) { tube(b, 0.26, cannoliEnds); }}},
        {"cup", {{0.86, 0.3, 0.08}, [](Bake& b) { cup(b, swirlTop); }}},
        {"mousse", {{0.86, 0.3, 0.08}, [](Bake& b) { cup(b, mousseTop); }}},
        {"puff", {{0.8, 0.4, 0.12}, creamPuff}},
        {"danish", {{0.76, 0.42, 0.14}, danish}},
        {"crepe", {{0.78, 0.42, 0.12}, crepe}},
        {"baklava", {{0.76, 0.42, 0.12}, baklava}},
        {"funnel", {{0.78, 0.42, 0.14}, funnelCake}},
        {"roll", {{0.78, 0.42, 0.14}, roll}},
    };
    return t;
}

}  // namespace

// Only the first word of the style can fail. An unknown shape adds a warning and draws a
// placeholder, so the run goes on, while a topping that the shape doesn't ask for is ignored
// without a word.
void drawPastry(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    auto tk = split(r.style);
    std::string name = tk.empty() ? "tart" : tk.front();
    auto it = shapes().find(name);
    if (it == shapes().end()) {
        warnings.push_back(r.name + ": unknown pastry shape '" + name + "'");
        drawPlaceholder(cr, w, h);
    } else {
        Bake b(cr, r, w, h, tk);
        const Shape& shape = it->second;
        // Painted first so that the pastry covers it. For a cup on a square of 100 the shadow is
        // centred at (52, 86) with radii 30 and 8.
        contactShadow(cr, b.X(0.52), b.Y(shape.shadow.v), b.s * shape.shadow.rx, b.s * shape.shadow.ry);
        shape.draw(b);
    }
    // Leaves no unfinished path for whatever is drawn next on this context.
    cairo_new_path(cr);
}

}  // namespace artgen
