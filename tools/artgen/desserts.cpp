// The five dessert families. Each dessert is a family shape plus style tokens ("chips",
// "frosted+sprinkles" ...) and colours from the manifest, so names within a family differ by
// their flavours while sharing one silhouette a player recognises at 60 x 60.
#include <cmath>
#include <set>
#include <sstream>

#include "draw.h"

namespace artgen {

namespace {

// Splits on plus signs and drops empty pieces, so "frosted+sprinkles" gives two tokens and an
// empty style gives none. Being a set, it forgets order and duplicates: the order of painting is
// fixed by the drawing code and not by the manifest.
std::set<std::string> tokens(const std::string& style) {
    std::set<std::string> out;
    std::stringstream ss(style);
    std::string t;
    while (std::getline(ss, t, '+'))
        if (!t.empty()) out.insert(t);
    return out;
}

const Colour kCream{0.99, 0.95, 0.86, 1};
const Colour kChoc{0.33, 0.18, 0.10, 1};
// Picked from with rng.pick(6), here and in the brownie, so the count in those calls has to follow
// the length of this list.
const Colour kSprinkles[] = {{0.95, 0.30, 0.45, 1}, {0.30, 0.70, 0.95, 1}, {0.98, 0.85, 0.25, 1},
                             {0.45, 0.85, 0.40, 1}, {0.75, 0.45, 0.95, 1}, {1.0, 0.6, 0.2, 1}};
// The cookie and the donut both loop over exactly six entries, so a change in length has to be
// made in those loops too.
const Colour kRainbow[] = {{0.93, 0.27, 0.30, 1}, {0.98, 0.60, 0.20, 1}, {0.98, 0.88, 0.30, 1},
                           {0.40, 0.80, 0.40, 1}, {0.30, 0.60, 0.95, 1}, {0.60, 0.40, 0.90, 1}};

// Draws a bar centred on (x, y). The round caps add half the width at each end, so the visible
// length is len + width.
void sprinkleBar(cairo_t* cr, double x, double y, double len, double angle, double width, Colour c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    setSource(cr, c);
    cairo_move_to(cr, x - std::cos(angle) * len / 2, y - std::sin(angle) * len / 2);
    cairo_line_to(cr, x + std::cos(angle) * len / 2, y + std::sin(angle) * len / 2);
    cairo_stroke(cr);
    // A highlight at about a third of the width, lifted by 0.15 of it. It runs from near one end
    // to just past the middle, so the bar looks rounded and lit from above.
    cairo_set_line_width(cr, width * 0.35);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_move_to(cr, x - std::cos(angle) * len / 2.6, y - std::sin(angle) * len / 2.6 - width * 0.15);
    cairo_line_to(cr, x + std::cos(angle) * len / 5, y + std::sin(angle) * len / 5 - width * 0.15);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Sprinkles scattered inside a disc (or ring when inner > 0).
void sprinkles(cairo_t* cr, double cx, double cy, double r, double inner, double s, Rng& rng, const Recipe& rec,
               std::size_t firstColour, int count) {
    for (int i = 0; i < count; ++i) {
        double a = rng.range(0, 2 * M_PI);
        // The square root spreads the bars evenly over a disc; a plain random distance would crowd
        // them at the centre. With inner 0, a draw of 0.25 lands at half the radius. With a ring,
        // the result stays between inner and r.
        double d = inner + std::sqrt(rng.uniform()) * (r - inner);
        // Uses the recipe's colours from firstColour onward, or the built-in set when the recipe
        // has none that far. With 5 colours and firstColour 3, pick(2) chooses between entries 3
        // and 4.
        Colour c = rec.colours.size() > firstColour
                       ? rec.colours[firstColour + static_cast<std::size_t>(rng.pick(static_cast<int>(rec.colours.size() - firstColour)))]
                       : kSprinkles[rng.pick(6)];
        sprinkleBar(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * 0.075, rng.range(0, M_PI), s * 0.035, c);
    }
}

// Draws a zigzag of six points from top to bottom, swinging left and right of the centre, and
// strokes that one path three times.
void drizzle(cairo_t* cr, double cx, double cy, double r, double s, Colour c, Rng& rng) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shifts the whole zigzag up or down by at most 0.06 of r; the lines themselves are not
    // turned.
    double tilt = rng.range(-0.3, 0.3);
    int n = 5;
    for (int i = 0; i <= n; ++i) {
        double t = -1 + 2.0 * i / n;
        double y = cy + t * r * 0.8 + tilt * r * 0.2;
        // The swing narrows towards the top and bottom to follow a round shape. At t = -1 the
        // factor is sqrt(0.4), about 0.63, so the first point is 0.47 r left of centre; near the
        // middle it reaches almost 0.75 r.
        double x = cx + ((i % 2) ? r * 0.75 : -r * 0.75) * std::sqrt(std::max(0.0, 1 - t * t * 0.6));
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    // Widest and darkest first, then the colour, then a thin light line, so each stroke leaves an
    // edge of the one before. The first two keep the path and the last one uses it up.
    setSource(cr, darken(c, 0.25));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.022);
    setSource(cr, c);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.008);
    setSource(cr, withAlpha(lighten(c, 0.6), 0.7));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws a small uneven blob with a dark rim and a glint at its upper left. The blob's shape takes
// numbers from the caller's generator, so adding or dropping a chip shifts what is drawn at random
// after it.
void chip(cairo_t* cr, double x, double y, double size, Colour c, Rng& rng) {
    cairo_save(cr);
    cairo_new_path(cr);
    wobblyCircle(cr, x, y, size, 0.25, rng, 5);
    setSource(cr, c);
    cairo_fill_preserve(cr);
    setSource(cr, darken(c, 0.35));
    cairo_set_line_width(cr, size * 0.25);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_arc(cr, x - size * 0.35, y - size * 0.35, size * 0.28, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Scatter points inside a disc of radius r with a minimum spacing, seeded.
std::vector<std::pair<double, double>> scatter(double cx, double cy, double r, int n, double spacing, Rng& rng) {
    std::vector<std::pair<double, double>> pts;
    // Gives up after 40 tries per wanted point, so a tight disc returns fewer than n points
    // instead of looping for ever. Callers go over whatever comes back and must not count on n.
    for (int tries = 0; tries < n * 40 && static_cast<int>(pts.size()) < n; ++tries) {
        double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.uniform()) * r;
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        bool ok = true;
        for (auto& [px, py] : pts)
            if ((px - x) * (px - x) + (py - y) * (py - y) < spacing * spacing) ok = false;
        if (ok) pts.emplace_back(x, y);
    }
    return pts;
}

// Two mirrored curves run from the bottom point at 0.95 r below the centre to the notch 0.45 r
// above it, and back. It only adds to the path; the caller clears it beforehand and fills or clips
// afterwards.
void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 1.25, cy + r * 0.05, cx - r * 1.0, cy - r * 1.1, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 1.0, cy - r * 1.1, cx + r * 1.25, cy + r * 0.05, cx, cy + r * 0.95);
    cairo_close_path(cr);
}

void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals) {
    cairo_new_sub_path(cr);
    // Eight straight pieces for each petal. The last step comes back to the starting angle, so the
    // outline is complete before it is closed.
    for (int i = 0; i <= petals * 8; ++i) {
        double a = 2 * M_PI * i / (petals * 8) - M_PI / 2;
        // The radius swings between 0.56 r and r, once for each petal. With 6 petals the walk
        // begins at the top in a dip, where the cosine is -1.
        double rr = r * (0.78 + 0.22 * std::cos(a * petals + M_PI / 2 * 0 ));
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Draws two eyes, a glint in each and a mouth, all sized from r. Each fill uses up its path, so
// the next circle starts clean and no line joins the eyes.
void face(cairo_t* cr, double cx, double cy, double r, Colour ink, bool smile = true) {
    cairo_save(cr);
    cairo_new_path(cr);
    setSource(cr, ink);
    cairo_arc(cr, cx - r * 0.33, cy - r * 0.15, r * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.33, cy - r * 0.15, r * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_arc(cr, cx - r * 0.37, cy - r * 0.2, r * 0.045, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.29, cy - r * 0.2, r * 0.045, 0, 2 * M_PI);
    cairo_fill(cr);
    setSource(cr, ink);
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With y pointing down, angles from 0.2 to 0.8 pi run along the bottom of the circle and make
    // a smile. The frown takes the top of a smaller circle set lower, going backwards so that it
    // passes through the top and not round the bottom.
    if (smile) cairo_arc(cr, cx, cy + r * 0.05, r * 0.38, M_PI * 0.2, M_PI * 0.8);
    else cairo_arc_negative(cr, cx, cy + r * 0.55, r * 0.3, -M_PI * 0.2, -M_PI * 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
void drawCookie(cairo_t* cr, const Recipe& r, double w, double h) {
    // Paints from back to front: shadow, body, surface patterns clipped to the body, toppings,
    // then bites, gloss and glyph. Several tokens can apply at once, and a later block covers an
    // earlier one.
    auto tk = tokens(r.style);
    // Seeded with the name, so a recipe gives the same cookie each time. The blocks below share
    // this one sequence, so a new random draw in one of them moves everything random that follows
    // it.
    Rng rng(r.name);
    double s = std::min(w, h);
    // The centre sits a little up and left to leave room for the shadow at the lower right. On a
    // 100 x 100 canvas it is (49, 48) with R 42, so a round body spans about 7 to 91 across.
    double cx = w / 2 - s * 0.01, cy = h / 2 - s * 0.02, R = s * 0.42;
    Colour dough = r.colour(0, {0.85, 0.62, 0.36, 1});
    Colour accent = r.colour(1, kChoc);
    Colour accent2 = r.colour(2, kCream);

    contactShadow(cr, cx + s * 0.04, cy + s * 0.06, R * 1.02, R * 0.98);

    // Called once to fill and once to clip, so it makes its own generator each time. Drawing from
    // rng instead would give two different edges and disturb the toppings. The first matching
    // shape wins, and "smashed" only roughens the round one.
    auto bodyPath = [&]() {
        cairo_new_path(cr);
        Rng shape(r.name + "#shape");
        if (tk.count("heart")) heartPath(cr, cx, cy + R * 0.05, R * 0.98);
        else if (tk.count("flower")) flowerPath(cr, cx, cy, R * 1.05, 6);
        else if (tk.count("star")) star(cr, cx, cy + R * 0.05, R * 1.1, R * 0.62, 5);
        else wobblyCircle(cr, cx, cy, R, tk.count("smashed") ? 0.09 : 0.035, shape, 14);
    };

    // Body.
    bodyPath();
    fillLitRound(cr, dough, cx, cy, R, 1.1);
    outline(cr, dough, s * 0.028, 0.5);
    cairo_new_path(cr);

    cairo_save(cr);
    // The outline is built again as a clip, so the patterns that follow can be drawn too large and
    // are trimmed at the edge of the dough.
    bodyPath();
    cairo_clip(cr);

    // Baked rim: a darker ring inside the edge.
    {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, R * 0.65, cx, cy, R * 1.02);
        Colour d = darken(dough, 0.25);
        // Clear out to 0.65 R and strongest at 1.02 R. Halfway between, at 0.835 R, the darkening
        // is 0.275.
        cairo_pattern_add_color_stop_rgba(p, 0, d.r, d.g, d.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, 0.55);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    if (tk.count("checker")) {
        double cell = R * 0.5;
        // Cells of half R from -1.5 R to 1.5 R cover the whole body. The low-bit test also
        // alternates properly for negative sums: -5 counts as odd and -4 as even.
        for (int i = -3; i < 3; ++i)
            for (int j = -3; j < 3; ++j)
                if (((i + j) & 1) == 0) {
                    cairo_rectangle(cr, cx + i * cell, cy + j * cell, cell, cell);
                }
        setSource(cr, withAlpha(accent, 0.9));
        cairo_fill(cr);
    }
    // "marble" takes precedence over the other two. "twist" and "swirl" share one spiral and
    // differ only in line width.
    if (tk.count("marble") || tk.count("twist") || tk.count("swirl")) {
        cairo_new_path(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, s * (tk.count("twist") ? 0.09 : 0.05));
        setSource(cr, withAlpha(accent, 0.9));
        if (tk.count("marble")) {
            for (int k = -2; k <= 2; ++k) {
                // Five lines from 0.84 R above the centre to 0.84 R below, each shifted by up to
                // 0.05 R so they don't look ruled. The control points go up and then down, which
                // gives each an S shape.
                double off = k * R * 0.42 + rng.range(-0.05, 0.05) * R;
                cairo_move_to(cr, cx - R, cy + off);
                cairo_curve_to(cr, cx - R * 0.3, cy + off - R * 0.35, cx + R * 0.3, cy + off + R * 0.35, cx + R, cy + off);
            }
            cairo_stroke(cr);
        } else {
            for (double t = 0; t < 3.2 * M_PI; t += 0.15) {
                // The spiral starts at 0.07 R and widens by 0.26 R every half turn, ending near
                // 0.9 R, just inside the rim.
                double rr = R * 0.07 + R * 0.26 * t / M_PI;
                double x = cx + rr * std::cos(t), y = cy + rr * std::sin(t);
                if (t == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
        }
    }
    if (tk.count("rainbow")) {
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            cairo_set_line_width(cr, R * 0.2);
            setSource(cr, withAlpha(kRainbow[i], 0.85));
            // Upper half circles about a point low on the cookie. The radii fall from 1.55 R to
            // 0.55 R in steps of 0.2 R, the same as the line width, so the bands touch without
            // gaps.
            cairo_arc(cr, cx, cy + R * 0.9, R * (1.55 - 0.2 * i), M_PI, 2 * M_PI);
            cairo_stroke(cr);
        }
    }
    if (tk.count("burnt")) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx + R * 0.2, cy + R * 0.2, 0, cx, cy, R * 1.1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.02, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.02, 0.2);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // Surface speckles make a dough read as baked.
    for (int i = 0; i < 14; ++i) {
        // Runs for every style, so these draws are part of the sequence of each cookie. The square
        // root keeps the specks evenly spread, and 0.9 keeps their centres off the rim.
        double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.uniform()) * R * 0.9;
        cairo_new_path(cr);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * rng.range(0.006, 0.014), 0, 2 * M_PI);
        setSource(cr, withAlpha(darken(dough, 0.35), 0.5));
        cairo_fill(cr);
    }
    if (tk.count("frosted")) {
        // The icing edge has a generator of its own, so being frosted doesn't by itself move the
        // randomly placed details that come later.
        Rng fr(r.name + "#icing");
        cairo_new_path(cr);
        wobblyCircle(cr, cx - R * 0.03, cy - R * 0.04, R * 0.74, 0.08, fr, 10);
        // The third colour is the icing when the recipe lists one that isn't fully transparent;
        // otherwise the second colour serves.
        fillLitRound(cr, accent2.a > 0 && r.colours.size() > 2 ? accent2 : accent, cx, cy, R * 0.74, 0.8);
        outline(cr, r.colours.size() > 2 ? accent2 : accent, s * 0.015, 0.25);
        cairo_new_path(cr);
        gloss(cr, cx - R * 0.03, cy - R * 0.04, R * 0.74, 0.45);
    }
    if (tk.count("thumbprint")) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, R * 0.38, 0, 2 * M_PI);
        setSource(cr, darken(dough, 0.3));
        cairo_fill(cr);
        // The filling is 0.33 R inside a hollow of 0.38 R and is moved slightly down and right, so
        // more of the dark hollow shows at the upper left, like a shaded wall.
        cairo_arc(cr, cx + R * 0.02, cy + R * 0.02, R * 0.33, 0, 2 * M_PI);
        fillLitRound(cr, accent, cx, cy, R * 0.33, 1.0);
        cairo_new_path(cr);
        gloss(cr, cx, cy, R * 0.33, 0.6);
    }
    if (tk.count("crackle")) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.016);
        setSource(cr, withAlpha(darken(dough, 0.45), 0.8));
        // Six cracks, each a start point and three random steps of at most 0.18 R along each axis.
        // All go into one path and are stroked together; a crack that wanders off the dough is cut
        // by the clip.
        for (int i = 0; i < 6; ++i) {
            double a = rng.range(0, 2 * M_PI), d = rng.range(0.15, 0.6) * R;
            double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 3; ++k) {
                x += rng.range(-0.18, 0.18) * R;
                y += rng.range(-0.18, 0.18) * R;
                cairo_line_to(cr, x, y);
            }
        }
        cairo_stroke(cr);
    }
    if (tk.count("sugar")) {
        for (int i = 0; i < 18; ++i) {
            double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.uniform()) * R * 0.85;
            cairo_new_path(cr);
            cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * 0.012, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
        }
    }
    if (tk.count("oats")) {
        for (auto& [x, y] : scatter(cx, cy, R * 0.8, 9, R * 0.3, rng)) {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(0, M_PI));
            cairo_scale(cr, s * 0.05, s * 0.028);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restoring before painting keeps the oval, because cairo has already placed the path
            // on the canvas, while the pen goes back to normal. Stroked under the uneven scale,
            // the outline would be thicker one way than the other.
            cairo_restore(cr);
            setSource(cr, lighten(dough, 0.35));
            cairo_fill_preserve(cr);
            setSource(cr, darken(dough, 0.25));
            cairo_set_line_width(cr, s * 0.008);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);  // end of body clip

    // Toppings sit on top of the body and may cross its rim a little.
    double topR = tk.count("frosted") ? R * 0.62 : R * 0.72;
    if (tk.count("chips") || tk.count("chunks")) {
        bool chunks = tk.count("chunks") > 0;
        // If both tokens are given, "chunks" wins: 5 large pieces spaced 0.5 R apart, against 8
        // smaller ones at 0.38 R.
        int n = chunks ? 5 : 8;
        for (auto& [x, y] : scatter(cx, cy, topR, n, R * (chunks ? 0.5 : 0.38), rng))
            chip(cr, x, y, s * (chunks ? 0.075 : 0.055), accent, rng);
        // Scattered separately from the main chips, so the spacing holds among the white ones but
        // not between the two kinds.
        if (tk.count("whitechips"))
            for (auto& [x, y] : scatter(cx, cy, topR, 4, R * 0.4, rng)) chip(cr, x, y, s * 0.05, accent2, rng);
    }
    if (tk.count("nuts")) {
        Colour nut = r.colours.size() > 2 ? accent2 : Colour{0.93, 0.82, 0.62, 1};
        for (auto& [x, y] : scatter(cx, cy, topR, 5, R * 0.42, rng)) {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(0, M_PI));
            cairo_scale(cr, s * 0.06, s * 0.04);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            fillLit(cr, nut, x - s * 0.06, y - s * 0.04, s * 0.12, s * 0.08);
            outline(cr, nut, s * 0.012, 0.4);
            cairo_new_path(cr);
        }
    }
    if (tk.count("dots") || tk.count("seeds")) {
        bool seeds = tk.count("seeds") > 0;
        // Seeds take the second colour. Dots take the third when there is one, which on a frosted
        // cookie is also the colour of the icing.
        Colour c = seeds ? accent : (r.colours.size() > 2 ? accent2 : accent);
        for (auto& [x, y] : scatter(cx, cy, topR, seeds ? 16 : 9, R * (seeds ? 0.18 : 0.3), rng)) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, s * (seeds ? 0.015 : 0.035), 0, 2 * M_PI);
            fillLitRound(cr, c, x, y, s * 0.035);
            outline(cr, c, s * 0.008, 0.4);
            cairo_new_path(cr);
        }
    }
    if (tk.count("flakes")) {
        for (auto& [x, y] : scatter(cx, cy, topR, 7, R * 0.35, rng)) {
            cairo_new_path(cr);
            star(cr, x, y, s * 0.05, s * 0.02, 4, rng.range(0, 1));
            fillLit(cr, accent, x - s * 0.05, y - s * 0.05, s * 0.1, s * 0.1, 1.5);
            cairo_new_path(cr);
        }
    }
    // Starts at the fourth colour, because the first three are already used for dough, accent and
    // icing. A recipe with three or fewer gets the built-in sprinkle colours.
    if (tk.count("sprinkles")) sprinkles(cr, cx, cy, topR, 0, s, rng, r, 3, 14);
    if (tk.count("drizzle")) drizzle(cr, cx, cy, R * 0.8, s, r.colours.size() > 2 ? accent2 : accent, rng);
    // On icing the third colour is the icing itself, so a face there takes the fourth.
    bool frosted = tk.count("frosted") > 0;
    Colour faceInk = r.colour(3, r.colours.size() > 2 && !frosted ? accent2 : kChoc);
    if (tk.count("face")) face(cr, cx, cy + R * 0.05, R * 0.8, faceInk);
    if (tk.count("frown")) face(cr, cx, cy + R * 0.05, R * 0.8, faceInk, false);
    if (tk.count("shine")) {
        gloss(cr, cx, cy, R, 0.7);
        cairo_new_path(cr);
        star(cr, cx + R * 0.45, cy - R * 0.5, s * 0.09, s * 0.025, 4);
        cairo_set_source_rgba(cr, 1, 1, 0.95, 0.95);
        cairo_fill(cr);
    }
    if (tk.count("bite")) {
        // Bites remove dough from the top right: painted with the clear operator.
        cairo_save(cr);
        // Clearing takes away whatever is already there, toppings and shadow included, so it has
        // to follow them. The surrounding save and restore bring back normal painting for the
        // glyph.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            double a = -M_PI / 4 + (i - 1) * 0.42;
            // Three circles along the upper right, 0.42 radians apart, with centres at 1.08 R and
            // radius 0.3 R. Each reaches in to 0.78 R, and since they overlap they join into one
            // ragged bite.
            cairo_arc(cr, cx + R * 1.08 * std::cos(a), cy + R * 1.08 * std::sin(a), R * 0.3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // Left out for a bitten cookie, since a gloss painted after the clearing could put colour back
    // into the hole.
    if (!tk.count("bite")) {
        cairo_new_path(cr);
        gloss(cr, cx, cy, R, 0.22);
    }
    if (!r.glyph.empty()) {
        GlyphInk ink{.main = r.colour(3, r.colours.size() > 2 ? accent2 : kChoc), .accent = accent, .flat = false};
        // The glyph's box is 1.1 R wide and starts 0.55 R up and left of the centre, so it is
        // centred on the cookie and lies over the other layers.
        drawGlyph(cr, r.glyph, cx - R * 0.55, cy - R * 0.55, R * 1.1, ink);
    }
}

// ---------------------------------------------------------------------------------------------
void drawDonut(cairo_t* cr, const Recipe& r, double w, double h) {
    // Builds the dough ring first, then the icing if the style has any, then the toppings between
    // the hole and the rim. The centre stays open because each layer is a ring or keeps its
    // distance from the hole.
    auto tk = tokens(r.style);
    Rng rng(r.name);
    double s = std::min(w, h);
    // At a size of 100 the rim is at 43 and the hole at 13. The toppings' nearest distances are
    // multiples of hole, so changing it moves them along with it.
    double cx = w / 2 - s * 0.01, cy = h / 2 - s * 0.02, R = s * 0.43, hole = s * 0.13;
    Colour dough = r.colour(0, {0.86, 0.60, 0.32, 1});
    Colour icing = r.colour(1, {0.95, 0.50, 0.65, 1});
    Colour accent = r.colour(2, kCream);

    contactShadow(cr, cx + s * 0.04, cy + s * 0.06, R * 1.02, R * 0.98);

    // Puts two circles in one path. The new sub-path stops cairo from drawing a line between them,
    // and the inner one runs backwards, so the hole is open under either fill rule.
    auto ring = [&](double outer, double inner) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, inner, 2 * M_PI, 0);
    };
    // Changes the context itself and stays in force for all of this drawing, icing clips and
    // toppings included, until it is set back at the end.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ring(R, hole);
    fillLitRound(cr, dough, cx, cy, R, 1.1);
    outline(cr, dough, s * 0.026, 0.5);
    cairo_new_path(cr);
    if (tk.count("cruller")) {
        cairo_set_line_width(cr, s * 0.02);
        setSource(cr, withAlpha(darken(dough, 0.35), 0.7));
        // Ten ridges, one every 36 degrees, from just outside the hole to just inside the rim.
        // Each ends half a radian further round than it began, which gives the twisted look.
        for (int i = 0; i < 10; ++i) {
            double a = 2 * M_PI * i / 10;
            double r0 = hole * 1.2, r1 = R * 0.95, rm = (r0 + r1) / 2;
            cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
            cairo_curve_to(cr, cx + rm * std::cos(a + 0.45), cy + rm * std::sin(a + 0.45), cx + rm * std::cos(a + 0.1),
                           cy + rm * std::sin(a + 0.1), cx + r1 * std::cos(a + 0.5), cy + r1 * std::sin(a + 0.5));
        }
        cairo_stroke(cr);
    }
    // Inner shading of the hole: the far wall is in shadow.
    cairo_new_path(cr);
    // The line is centred on the edge of the hole, so half of its width falls on the dough and
    // half inside the opening.
    cairo_arc(cr, cx, cy, hole, 0, 2 * M_PI);
    setSource(cr, withAlpha(darken(dough, 0.5), 0.6));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);

    // Any of these tokens leaves out the icing and its sheen, so an icing style such as "galaxy"
    // has no effect beside them.
    bool plain = tk.count("plain") || tk.count("powder") || tk.count("cruller");
    if (!plain) {
        // A separate generator, as with the cookie's icing, so the wavy edge takes nothing from
        // the toppings' sequence.
        Rng ir(r.name + "#icing");
        // Icing: a wavy ring that drips a little over the dough.
        cairo_new_path(cr);
        wobblyCircle(cr, cx, cy, R * 0.86, 0.07, ir, 11);
        cairo_new_sub_path(cr);
        // The icing stops at 1.35 times the hole's radius, so a band of dough stays visible round
        // it: from 13 to about 17.5 at a size of 100.
        cairo_arc_negative(cr, cx, cy, hole * 1.35, 2 * M_PI, 0);
        // The icing styles exclude one another, and the first match in this order wins; without
        // any of them the ring gets one colour and an outline.
        if (tk.count("halfnhalf")) {
            cairo_save(cr);
            // Clips to the icing ring but keeps its path, because the fill on the next line still
            // needs it. The simple shapes drawn afterwards are then cut to the wavy edge and the
            // hole.
            cairo_clip_preserve(cr);
            fillLitRound(cr, icing, cx, cy, R * 0.86, 0.8);
            cairo_new_path(cr);
            // The first colour has already covered the whole ring; this rectangle paints the
            // second over the part right of the centre.
            cairo_rectangle(cr, cx, cy - R, R, R * 2);
            fillLitRound(cr, accent, cx, cy, R * 0.86, 0.8);
            cairo_restore(cr);
            cairo_new_path(cr);
        } else if (tk.count("galaxy")) {
            cairo_save(cr);
            cairo_clip_preserve(cr);
            fillLitRound(cr, icing, cx, cy, R * 0.86, 0.8);
            for (int i = 0; i < 5; ++i) {
                cairo_new_path(cr);
                double a = rng.range(0, 2 * M_PI), d = rng.range(hole * 1.4, R * 0.8);
                cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), R * 0.25, 0, 2 * M_PI);
                // Even rounds are a fixed blue and odd ones the accent, so three of the five
                // clouds are blue. They are mostly transparent, so they mix where they overlap.
                setSource(cr, withAlpha(i % 2 ? accent : Colour{0.3, 0.5, 0.95, 1}, 0.35));
                cairo_fill(cr);
            }
            for (int i = 0; i < 12; ++i) {
                cairo_new_path(cr);
                double a = rng.range(0, 2 * M_PI), d = rng.range(hole * 1.4, R * 0.8);
                star(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * 0.025, s * 0.008, 4);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
        } else if (tk.count("rainbow")) {
            cairo_save(cr);
            cairo_clip_preserve(cr);
            cairo_new_path(cr);
            for (int i = 0; i < 6; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx, cy);
                // Six wedges of 60 degrees, clockwise from the top: the first spans -90 to -30
                // degrees. They run from the centre to the full R and rely on the clip to cut them
                // to the ring.
                cairo_arc(cr, cx, cy, R, 2 * M_PI * i / 6 - M_PI / 2, 2 * M_PI * (i + 1) / 6 - M_PI / 2);
                cairo_close_path(cr);
                setSource(cr, kRainbow[i]);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
        } else {
            fillLitRound(cr, icing, cx, cy, R * 0.86, 0.8);
            outline(cr, icing, s * 0.014, 0.3);
            cairo_new_path(cr);
        }
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.035);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // A soft sheen along the upper left, between about 194 and 256 degrees, drawn over
        // whichever icing was chosen.
        cairo_arc(cr, cx, cy, R * 0.62, M_PI * 1.08, M_PI * 1.42);
        cairo_stroke(cr);
    }
    if (tk.count("powder")) {
        for (int i = 0; i < 40; ++i) {
            // The distance is drawn directly, without a square root, so the powder lies somewhat
            // thicker towards the hole than at the rim.
            double a = rng.range(0, 2 * M_PI), d = rng.range(hole * 1.2, R * 0.95);
            cairo_new_path(cr);
            cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * rng.range(0.01, 0.022), 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
    }
    // An inner limit above zero makes this a ring, which keeps the middle of each bar out of the
    // hole: from 19.5 to about 33.5 at a size of 100.
    if (tk.count("sprinkles")) sprinkles(cr, cx, cy, R * 0.78, hole * 1.5, s, rng, r, 3, 16);
    if (tk.count("nuts") || tk.count("crumbs")) {
        Colour nut = r.colour(2, {0.92, 0.80, 0.58, 1});
        for (int i = 0; i < 14; ++i) {
            double a = rng.range(0, 2 * M_PI), d = rng.range(hole * 1.5, R * 0.78);
            cairo_new_path(cr);
            double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
            cairo_rectangle(cr, x - s * 0.02, y - s * 0.015, s * 0.04, s * 0.03);
            fillLit(cr, nut, x - s * 0.02, y - s * 0.015, s * 0.04, s * 0.03);
            outline(cr, nut, s * 0.006, 0.4);
            cairo_new_path(cr);
        }
    }
    if (tk.count("dots")) {
        for (int i = 0; i < 10; ++i) {
            // Evenly spaced places with a jitter of 0.2 radians either way. The step is 0.63, so
            // two neighbours stay at least 0.23 apart and never change order.
            double a = 2 * M_PI * i / 10 + rng.range(-0.2, 0.2), d = rng.range(hole * 1.7, R * 0.72);
            double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, s * 0.03, 0, 2 * M_PI);
            fillLitRound(cr, accent, x, y, s * 0.03);
            cairo_new_path(cr);
        }
    }
    if (tk.count("drizzle")) {
        // A zigzag of glaze running round the ring, crossing from its inner to its outer edge.
        cairo_new_path(cr);
        // An even count, so the last point falls on the inner edge like the first and the zigzag
        // meets itself. An odd one would end on the outer edge and leave a visible break.
        int n = 22;
        for (int i = 0; i <= n; ++i) {
            double a = 2 * M_PI * i / n + rng.range(-0.04, 0.04);
            double d = (i % 2) ? R * 0.78 : hole * 1.55;
            if (i == 0) cairo_move_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
            else cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, s * 0.034);
        setSource(cr, darken(accent, 0.3));
        // The wide dark stroke keeps the path, so the narrower bright one follows it exactly and
        // leaves a dark border of 0.006 s on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.022);
        setSource(cr, accent);
        cairo_stroke(cr);
    }
    if (tk.count("flakes")) {
        for (int i = 0; i < 7; ++i) {
            double a = rng.range(0, 2 * M_PI), d = rng.range(hole * 1.6, R * 0.75);
            cairo_new_path(cr);
            star(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * 0.045, s * 0.018, 4, rng.uniform());
            setSource(cr, {1.0, 0.85, 0.3, 1});
            cairo_fill(cr);
        }
    }
    // Set back by hand because no save surrounds the function; otherwise whatever is drawn next on
    // this context would still fill by the even-odd rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// ---------------------------------------------------------------------------------------------
// A cake slice seen from the front-left: a top face, the cut face with its layers and the
// frosted back, with a topping on the crown.
void drawCake(cairo_t* cr, const Recipe& r, double w, double h) {
    // Draws the cut face and its layers first, then the top face over their shared edge, then
    // decorations, and the crown last, since it stands in front of the rest.
    auto tk = tokens(r.style);
    Rng rng(r.name);
    double s = std::min(w, h);
    double ox = (w - s) / 2, oy = (h - s) / 2;
    // X and Y turn fractions of a centred square into canvas positions. On a 200 x 100 canvas s is
    // 100 and ox is 50, so X(0.5) is 100. Lengths have no offset and are multiplied by s alone.
    auto X = [&](double u) { return ox + u * s; };
    auto Y = [&](double v) { return oy + v * s; };
    Colour sponge = r.colour(0, {0.96, 0.85, 0.60, 1});
    Colour filling = r.colour(1, kCream);
    Colour frosting = r.colour(2, kCream);
    Colour topping = r.colour(3, {0.85, 0.1, 0.15, 1});

    // Tip at the left, back edge at the right.
    const double tipX = 0.08, tipY = 0.52;
    const double blX = 0.60, blY = 0.20;   // back left
    const double brX = 0.92, brY = 0.36;   // back right
    const double depth = 0.36;             // height of the slice

    contactShadow(cr, X(0.55), Y(0.80), s * 0.42, s * 0.12, 0.25);

    // Cut face: the quad from the tip to the back right, downwards.
    cairo_new_path(cr);
    // The top edge climbs from 0.52 at the tip to 0.36 at the back, and both sides drop by the
    // same depth, so the lower edge is parallel to it. The 0.84 passed as a width is brX - tipX.
    cairo_move_to(cr, X(tipX), Y(tipY));
    cairo_line_to(cr, X(brX), Y(brY));
    cairo_line_to(cr, X(brX), Y(brY + depth));
    cairo_line_to(cr, X(tipX), Y(tipY + depth));
    cairo_close_path(cr);
    fillLit(cr, sponge, X(tipX), Y(brY), s * 0.84, s * depth, 0.8);
    cairo_save(cr);
    // Takes over the path that fillLit leaves in place, which uses it up. That is why the same
    // four corners are laid out again for the outline after the restore.
    cairo_clip(cr);
    // Layers run parallel to the top edge.
    auto band = [&](double from, double to, Colour c) {
        // from and to are distances below the sloping top edge, the same at both ends, so a band
        // keeps its thickness along the slice.
        cairo_new_path(cr);
        cairo_move_to(cr, X(tipX), Y(tipY + from));
        cairo_line_to(cr, X(brX), Y(brY + from));
        cairo_line_to(cr, X(brX), Y(brY + to));
        cairo_line_to(cr, X(tipX), Y(tipY + to));
        cairo_close_path(cr);
        fillLit(cr, c, X(tipX), Y(brY + from), s * 0.84, s * (to - from), 0.6);
        cairo_new_path(cr);
    };
    if (tk.count("cheesecake")) {
        // Filling down to 0.27 and a darker base for the last 0.09 of the 0.36 depth.
        band(0.0, 0.27, filling);
        band(0.27, depth, darken(sponge, 0.1));
    } else if (tk.count("roll")) {
        band(0, depth, sponge);
    } else {
        // Frosting on top and two layers of filling, each 0.045 thick. The sponge already painted
        // shows through between them as three bands.
        band(0.0, 0.035, frosting);
        band(0.12, 0.165, filling);
        band(0.245, 0.29, filling);
        if (tk.count("berrylayer")) {
            for (int i = 0; i < 5; ++i) {
                double u = tipX + 0.12 + i * 0.15;
                // Finds the height of the sloping edge at u, then goes 0.14 below it, which is
                // inside the upper filling. For i = 2, u is 0.50, the edge is at 0.44 and the
                // berry at 0.58.
                double v = tipY + (brY - tipY) * (u - tipX) / (brX - tipX) + 0.14;
                cairo_new_path(cr);
                cairo_arc(cr, X(u), Y(v), s * 0.03, 0, 2 * M_PI);
                setSource(cr, topping);
                cairo_fill(cr);
            }
        }
    }
    if (tk.count("roll")) {
        // Swirl of a rolled sponge, seen on the cut face.
        double ccx = X((tipX + brX) / 2), ccy = Y((tipY + brY) / 2 + depth / 2);
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.035);
        setSource(cr, filling);
        for (double t = 0; t < 4 * M_PI; t += 0.1) {
            // The radius grows to about 0.15 s over two turns and is flattened to 0.12 s
            // vertically, so the swirl stays inside the face, which reaches 0.18 s either side of
            // its middle.
            double rr = s * 0.012 * t;
            double x = ccx + rr * std::cos(t), y = ccy + rr * std::sin(t) * 0.8;
            if (t == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    // Sponge crumbs.
    for (int i = 0; i < 10; ++i) {
        double u = rng.range(tipX + 0.05, brX - 0.02);
        // Measured from the sloping edge at the same u, so the crumbs keep within 0.05 to 0.34
        // below it wherever they fall.
        double v = tipY + (brY - tipY) * (u - tipX) / (brX - tipX) + rng.range(0.05, depth - 0.02);
        cairo_new_path(cr);
        cairo_arc(cr, X(u), Y(v), s * 0.008, 0, 2 * M_PI);
        setSource(cr, withAlpha(darken(sponge, 0.3), 0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, X(tipX), Y(tipY));
    cairo_line_to(cr, X(brX), Y(brY));
    cairo_line_to(cr, X(brX), Y(brY + depth));
    cairo_line_to(cr, X(tipX), Y(tipY + depth));
    cairo_close_path(cr);
    // Drawn after the clip is lifted, as otherwise the outer half of the line would be cut away.
    outline(cr, sponge, s * 0.022, 0.55);
    cairo_new_path(cr);

    // Top face: frosting, with a slight overhang.
    cairo_new_path(cr);
    cairo_move_to(cr, X(tipX), Y(tipY));
    cairo_line_to(cr, X(blX), Y(blY));
    // The back edge bulges outwards in a curve, while closing the path draws the straight front
    // edge shared with the cut face.
    cairo_curve_to(cr, X(blX + 0.12), Y(blY + 0.02), X(brX - 0.04), Y(brY - 0.08), X(brX), Y(brY));
    cairo_close_path(cr);
    fillLit(cr, lighten(frosting, 0.1), X(tipX), Y(blY), s * 0.84, s * 0.32, 0.7);
    outline(cr, frosting, s * 0.022, 0.45);
    cairo_new_path(cr);

    if (tk.count("dots")) {
        for (int i = 0; i < 5; ++i) {
            // Half the slope of the back left edge, so the row climbs across the top face as it
            // goes back. The last dot is at u 0.78 and v about 0.33.
            double u = tipX + 0.22 + i * 0.12, v = tipY - (tipY - blY) * (u - tipX) / (blX - tipX) * 0.5 + 0.03;
            cairo_new_path(cr);
            cairo_arc(cr, X(u), Y(v), s * 0.022, 0, 2 * M_PI);
            setSource(cr, topping);
            cairo_fill(cr);
        }
        // Dots on the cut face too.
        for (int i = 0; i < 4; ++i) {
            double u = tipX + 0.15 + i * 0.2;
            double v = tipY + (brY - tipY) * (u - tipX) / (brX - tipX) + 0.2;
            cairo_new_path(cr);
            cairo_arc(cr, X(u), Y(v), s * 0.025, 0, 2 * M_PI);
            setSource(cr, topping);
            cairo_fill(cr);
        }
    }
    if (tk.count("wafer")) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.012);
        setSource(cr, withAlpha(darken(frosting, 0.35), 0.8));
        for (int i = 1; i < 6; ++i) {
            double t = i / 6.0;
            // Joins points at the same fraction along the two edges that leave the tip, so the
            // lines are parallel to the straight line between the back corners and get shorter
            // towards the tip. At half way it runs from (0.34, 0.36) to (0.50, 0.44).
            cairo_move_to(cr, X(tipX + (blX - tipX) * t), Y(tipY + (blY - tipY) * t));
            cairo_line_to(cr, X(tipX + (brX - tipX) * t), Y(tipY + (brY - tipY) * t));
        }
        cairo_stroke(cr);
    }
    if (tk.count("drizzle")) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.03);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, topping);
        for (int i = 0; i < 4; ++i) {
            double u = tipX + 0.2 + i * 0.18;
            double v = tipY + (brY - tipY) * (u - tipX) / (brX - tipX);
            // Each drip begins just above the front edge, so it seems to spill over from the top,
            // and ends 0.06 or 0.10 below it in turn.
            cairo_move_to(cr, X(u), Y(v - 0.01));
            cairo_line_to(cr, X(u), Y(v + 0.06 + 0.04 * (i % 2)));
        }
        cairo_stroke(cr);
    }
    // Starts at the fifth colour, because a cake already uses the fourth for its topping.
    if (tk.count("sprinkles")) sprinkles(cr, X(0.55), Y(0.32), s * 0.12, 0, s, rng, r, 4, 9);
    if (tk.count("shavings")) {
        for (int i = 0; i < 8; ++i) {
            double u = rng.range(0.35, 0.8), v = rng.range(0.25, 0.38);
            sprinkleBar(cr, X(u), Y(v), s * 0.06, rng.range(0, M_PI), s * 0.025, topping);
        }
    }

    // Crown: a cream dollop and the topping at the back.
    double tx = X(0.66), ty = Y(0.24);
    if (!tk.count("notopper")) {
        cairo_new_path(cr);
        cairo_arc(cr, tx, ty + s * 0.02, s * 0.085, 0, 2 * M_PI);
        fillLitRound(cr, lighten(frosting, 0.15), tx, ty, s * 0.085);
        outline(cr, frosting, s * 0.015, 0.35);
        cairo_new_path(cr);
        double fx = tx + s * 0.01, fy = ty - s * 0.06;
        // One topper at most, the first match in this order. A cake that names none of them gets
        // the cherry, and "notopper" leaves out the cream as well.
        if (tk.count("strawberry")) {
            cairo_move_to(cr, fx, fy + s * 0.1);
            cairo_curve_to(cr, fx - s * 0.11, fy + s * 0.02, fx - s * 0.07, fy - s * 0.07, fx, fy - s * 0.05);
            cairo_curve_to(cr, fx + s * 0.07, fy - s * 0.07, fx + s * 0.11, fy + s * 0.02, fx, fy + s * 0.1);
            fillLit(cr, topping, fx - s * 0.1, fy - s * 0.07, s * 0.2, s * 0.17);
            outline(cr, topping, s * 0.014, 0.45);
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                // Four seeds centred on the fruit, at -0.045, -0.015, 0.015 and 0.045 of s, in two
                // rows by turns. They come before the leaves, which may cover the top of the
                // berry.
                cairo_arc(cr, fx + (i - 1.5) * s * 0.03, fy + s * (0.01 + 0.02 * (i % 2)), s * 0.007, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.9);
                cairo_fill(cr);
            }
            cairo_move_to(cr, fx - s * 0.05, fy - s * 0.06);
            cairo_line_to(cr, fx, fy - s * 0.03);
            cairo_line_to(cr, fx + s * 0.05, fy - s * 0.06);
            cairo_line_to(cr, fx, fy - s * 0.085);
            cairo_close_path(cr);
            setSource(cr, {0.3, 0.65, 0.25, 1});
            cairo_fill(cr);
        } else if (tk.count("berries")) {
            for (int i = 0; i < 3; ++i) {
                // The comparison counts as 1 for the middle berry only and lifts it by 0.03 s.
                // Centres are about 0.063 s apart and the radius is 0.04 s, so the berries overlap
                // and the last lies in front.
                double bx = fx + (i - 1) * s * 0.055, by = fy + s * 0.02 - (i == 1) * s * 0.03;
                cairo_new_path(cr);
                cairo_arc(cr, bx, by, s * 0.04, 0, 2 * M_PI);
                fillLitRound(cr, topping, bx, by, s * 0.04);
                outline(cr, topping, s * 0.01, 0.45);
                cairo_new_path(cr);
            }
        } else if (tk.count("flower")) {
            cairo_new_path(cr);
            flowerPath(cr, fx, fy + s * 0.02, s * 0.075, 5);
            fillLitRound(cr, topping, fx, fy, s * 0.075);
            outline(cr, topping, s * 0.01, 0.4);
            cairo_new_path(cr);
            cairo_arc(cr, fx, fy + s * 0.02, s * 0.022, 0, 2 * M_PI);
            setSource(cr, {1, 0.9, 0.4, 1});
            cairo_fill(cr);
        } else if (tk.count("slice")) {
            // A fruit wedge (citrus, lime, pineapple).
            cairo_new_path(cr);
            // Starting at the centre makes cairo draw a line out to the beginning of the arc, and
            // closing adds the other side, so the shape is a fan and not just the cap of a circle.
            cairo_move_to(cr, fx, fy + s * 0.05);
            cairo_arc(cr, fx, fy + s * 0.05, s * 0.09, M_PI * 1.15, M_PI * 1.85);
            cairo_close_path(cr);
            fillLit(cr, topping, fx - s * 0.09, fy - s * 0.05, s * 0.18, s * 0.1);
            outline(cr, topping, s * 0.012, 0.4);
            cairo_new_path(cr);
        } else if (tk.count("cookie")) {
            cairo_new_path(cr);
            cairo_arc(cr, fx, fy + s * 0.01, s * 0.07, 0, 2 * M_PI);
            fillLitRound(cr, topping, fx, fy, s * 0.07);
            outline(cr, topping, s * 0.01, 0.45);
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, fx + (i - 1) * s * 0.03, fy + (i % 2) * s * 0.025, s * 0.012, 0, 2 * M_PI);
                setSource(cr, kChoc);
                cairo_fill(cr);
            }
        } else {
            // Cherry with its stem.
            cairo_new_path(cr);
            cairo_set_line_width(cr, s * 0.015);
            setSource(cr, {0.35, 0.5, 0.2, 1});
            // The stem goes first and begins at a point the fruit then covers, so it seems to grow
            // out of the cherry.
            cairo_move_to(cr, fx, fy);
            cairo_curve_to(cr, fx + s * 0.01, fy - s * 0.06, fx + s * 0.05, fy - s * 0.09, fx + s * 0.07, fy - s * 0.1);
            cairo_stroke(cr);
            cairo_arc(cr, fx, fy + s * 0.02, s * 0.05, 0, 2 * M_PI);
            fillLitRound(cr, topping, fx, fy + s * 0.02, s * 0.05, 1.3);
            outline(cr, topping, s * 0.012, 0.5);
            cairo_new_path(cr);
            gloss(cr, fx, fy + s * 0.02, s * 0.05, 0.7);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A brownie square in a three-quarter view: crackled top, two visible sides.
void drawBrownie(cairo_t* cr, const Recipe& r, double w, double h) {
    // Paints the two front sides, then the top face over their upper edges, then the toppings.
    // Those are placed through topPoint, in coordinates that lie along the slanted face.
    auto tk = tokens(r.style);
    Rng rng(r.name);
    double s = std::min(w, h);
    double ox = (w - s) / 2, oy = (h - s) / 2;
    auto X = [&](double u) { return ox + u * s; };
    auto Y = [&](double v) { return oy + v * s; };
    Colour body = r.colour(0, {0.36, 0.20, 0.11, 1});
    // Without a second colour the top is the body colour made slightly lighter, so it still stands
    // apart from the sides.
    Colour top = r.colour(1, lighten(body, 0.08));
    Colour accent = r.colour(2, kCream);

    // Corners of the top face (a rhombus) and the height of the block.
    const double ax = 0.10, ay = 0.36, bx = 0.55, by = 0.16, cxn = 0.92, cyn = 0.34, dx = 0.47, dy = 0.56;
    const double hgt = 0.26;
    contactShadow(cr, X(0.53), Y(0.80), s * 0.44, s * 0.12, 0.28);

    // One front side of the block, from (x0, y0) to (x1, y1) along its top edge, with a band of
    // the accent colour across it when the brownie is layered.
    auto frontSide = [&](double x0, double y0, double x1, double y1, Colour shade, double litX, double litY,
                         double litW, double litH, double litStrength, Colour band) {
        cairo_new_path(cr);
        cairo_move_to(cr, X(x0), Y(y0));
        cairo_line_to(cr, X(x1), Y(y1));
        cairo_line_to(cr, X(x1), Y(y1 + hgt));
        cairo_line_to(cr, X(x0), Y(y0 + hgt));
        cairo_close_path(cr);
        fillLit(cr, shade, litX, litY, litW, litH, litStrength);
        outline(cr, body, s * 0.02, 0.55);
        if (tk.count("layer")) {
            cairo_save(cr);
            // Both fillLit and outline leave the path in place, so it can still serve as the clip
            // here. The band then covers 0.4 to 0.65 of the height, which is 0.104 to 0.169 below
            // the top edge, and crosses the inner half of the outline.
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, X(x0), Y(y0 + hgt * 0.4));
            cairo_line_to(cr, X(x1), Y(y1 + hgt * 0.4));
            cairo_line_to(cr, X(x1), Y(y1 + hgt * 0.65));
            cairo_line_to(cr, X(x0), Y(y0 + hgt * 0.65));
            cairo_close_path(cr);
            setSource(cr, band);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
    };
    frontSide(ax, ay, dx, dy, darken(body, 0.05), X(ax), Y(ay), s * 0.37, s * 0.46, 0.6, accent);
    // The right side is darker, turned away from the light.
    frontSide(dx, dy, cxn, cyn, darken(body, 0.22), X(dx), Y(cyn), s * 0.45, s * 0.48, 0.5, darken(accent, 0.15));
    // Crumb texture on the sides.
    for (int i = 0; i < 12; ++i) {
        bool left = i % 2 == 0;
        double t = rng.uniform(), v = rng.range(0.04, hgt - 0.03);
        // Even rounds go on the left side and odd ones on the right. The same t sets both the
        // position along the top edge and the height of that edge, and v goes down from there, so
        // a crumb stays on its side.
        double u = left ? ax + (dx - ax) * t : dx + (cxn - dx) * t;
        double base = left ? ay + (dy - ay) * t : dy + (cyn - dy) * t;
        cairo_new_path(cr);
        cairo_arc(cr, X(u), Y(base + v), s * 0.01, 0, 2 * M_PI);
        setSource(cr, withAlpha(lighten(body, 0.2), 0.5));
        cairo_fill(cr);
    }

    // Top.
    auto topPath = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, X(ax), Y(ay));
        cairo_line_to(cr, X(bx), Y(by));
        cairo_line_to(cr, X(cxn), Y(cyn));
        cairo_line_to(cr, X(dx), Y(dy));
        cairo_close_path(cr);
    };
    topPath();
    // A frosted brownie wears the accent colour on top, and the second colour of the recipe is
    // then not used for the face.
    Colour topColour = tk.count("frosted") ? accent : top;
    fillLit(cr, topColour, X(ax), Y(by), s * 0.82, s * 0.4, 1.0);
    outline(cr, topColour, s * 0.02, 0.5);
    cairo_save(cr);
    // Holds only the swirl and the crackle to the top face. The toppings come after the restore,
    // so chips and marshmallows may stick out over its edges.
    cairo_clip(cr);
    // Returns canvas positions, so callers must not pass them through X or Y again. The middle,
    // (0.5, 0.5), is (0.51, 0.36) of the square, and (1, 1) gives (0.92, 0.36), within 0.02 of the
    // right corner.
    auto topPoint = [&](double p, double q) {
        // p along a->b, q along a->d.
        return std::pair<double, double>{X(ax + (bx - ax) * p + (dx - ax) * q), Y(ay + (by - ay) * p + (dy - ay) * q)};
    };
    if (tk.count("swirl")) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.04);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, accent);
        for (int k = 0; k < 3; ++k) {
            // Three S curves running from a towards b, each 0.3 further along the other direction.
            // Since they go through topPoint, they lean with the face.
            auto [x0, y0] = topPoint(0.1, 0.2 + k * 0.3);
            auto [x1, y1] = topPoint(0.4, 0.05 + k * 0.3);
            auto [x2, y2] = topPoint(0.6, 0.45 + k * 0.3);
            auto [x3, y3] = topPoint(0.95, 0.2 + k * 0.3);
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
        }
        cairo_stroke(cr);
    }
    // A frosted or smooth top takes no random numbers here, so adding either token also changes
    // where later random toppings fall.
    if (!tk.count("frosted") && !tk.count("smooth")) {
        // Crackle of a baked brownie top.
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.012);
        setSource(cr, withAlpha(lighten(top, 0.35), 0.7));
        for (int i = 0; i < 5; ++i) {
            auto [x, y] = topPoint(rng.range(0.15, 0.85), rng.range(0.15, 0.85));
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 3; ++k) {
                // Steps are larger across than down, 0.07 against 0.04 of s, because the face is
                // seen at a slant and looks flattened.
                x += rng.range(-0.07, 0.07) * s;
                y += rng.range(-0.04, 0.04) * s;
                cairo_line_to(cr, x, y);
            }
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    auto [tcx, tcy] = topPoint(0.5, 0.5);
    if (tk.count("chips")) {
        // Fixed places with a small jitter instead of free scattering. The closest two differ by
        // 0.24 and 0.20, and jitter can take off at most 0.12 each way, so the chips never land on
        // one spot.
        const double spots[5][2] = {{0.25, 0.3}, {0.72, 0.25}, {0.5, 0.52}, {0.28, 0.76}, {0.74, 0.72}};
        for (const auto& spot : spots) {
            auto [x, y] = topPoint(spot[0] + rng.range(-0.06, 0.06), spot[1] + rng.range(-0.06, 0.06));
            chip(cr, x, y, s * 0.045, r.colour(3, accent), rng);
        }
    }
    if (tk.count("nuts")) {
        for (int i = 0; i < 4; ++i) {
            auto [x, y] = topPoint(rng.range(0.2, 0.8), rng.range(0.2, 0.8));
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(0, M_PI));
            cairo_scale(cr, s * 0.065, s * 0.04);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Back to the normal scale before painting, for the same reason as with the cookie's
            // oats: the oval stays and the outline keeps an even width.
            cairo_restore(cr);
            Colour nut = r.colour(3, {0.78, 0.55, 0.30, 1});
            fillLit(cr, nut, x - s * 0.06, y - s * 0.04, s * 0.12, s * 0.08);
            outline(cr, nut, s * 0.01, 0.45);
            cairo_new_path(cr);
        }
    }
    if (tk.count("marshmallow")) {
        for (int i = 0; i < 3; ++i) {
            // Places the three at a quarter, half and three quarters of the way from a to b, with
            // the middle one set 0.35 further towards the front.
            auto [x, y] = topPoint(0.25 + i * 0.25, 0.3 + (i % 2) * 0.35);
            cairo_new_path(cr);
            roundedRect(cr, x - s * 0.07, y - s * 0.06, s * 0.14, s * 0.1, s * 0.04);
            Colour m = r.colour(3, {0.99, 0.96, 0.92, 1});
            fillLit(cr, m, x - s * 0.07, y - s * 0.06, s * 0.14, s * 0.1);
            outline(cr, m, s * 0.01, 0.3);
            cairo_new_path(cr);
            // Looked up only within this block, so "toasted" does nothing without "marshmallow".
            // The brown spot is half transparent and lies right of and below the middle.
            if (tk.count("toasted")) {
                cairo_arc(cr, x + s * 0.02, y + s * 0.01, s * 0.035, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 0.75, 0.45, 0.2, 0.6);
                cairo_fill(cr);
            }
        }
    }
    if (tk.count("sprinkles")) {
        for (int i = 0; i < 10; ++i) {
            auto [x, y] = topPoint(rng.range(0.12, 0.88), rng.range(0.12, 0.88));
            // Always takes the built-in colours; unlike the cookie, donut and cake, it doesn't
            // look at further colours in the recipe.
            sprinkleBar(cr, x, y, s * 0.07, rng.range(0, M_PI), s * 0.03, kSprinkles[rng.pick(6)]);
        }
    }
    if (tk.count("coconut") || tk.count("dusting")) {
        bool dust = tk.count("dusting") > 0;
        // If both tokens are present, "dusting" wins: 30 white specks instead of 14 short strips
        // in the fourth colour.
        for (int i = 0; i < (dust ? 30 : 14); ++i) {
            auto [x, y] = topPoint(rng.range(0.08, 0.92), rng.range(0.08, 0.92));
            if (dust) {
                cairo_new_path(cr);
                cairo_arc(cr, x, y, s * 0.012, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
                cairo_fill(cr);
            } else {
                sprinkleBar(cr, x, y, s * 0.06, rng.range(0, M_PI), s * 0.02, r.colour(3, {0.98, 0.95, 0.9, 1}));
            }
        }
    }
    if (tk.count("crumble")) {
        for (int i = 0; i < 10; ++i) {
            auto [x, y] = topPoint(rng.range(0.15, 0.85), rng.range(0.15, 0.85));
            cairo_new_path(cr);
            // The shape of each crumb takes numbers from the shared generator, so the position of
            // the next one depends on how many the outline used.
            wobblyCircle(cr, x, y, s * 0.035, 0.3, rng, 5);
            Colour c = r.colour(3, {0.85, 0.65, 0.35, 1});
            fillLit(cr, c, x - s * 0.03, y - s * 0.03, s * 0.06, s * 0.06);
            outline(cr, c, s * 0.008, 0.4);
            cairo_new_path(cr);
        }
    }
    if (tk.count("drizzle")) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.025);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, r.colour(3, accent));
        for (int i = 0; i <= 6; ++i) {
            // Seven points step from 0.15 to 0.85 in one direction while the other jumps between
            // 0.15 and 0.85, so the zigzag fills the face with a margin all round.
            auto [x, y] = topPoint(0.15 + 0.7 * i / 6.0, (i % 2) ? 0.85 : 0.15);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    if (tk.count("mint")) {
        auto [x, y] = topPoint(0.5, 0.45);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A negative angle turns the leaf anticlockwise on the screen, since y points down. Being
        // last, the leaf lies over all other toppings.
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, s * 0.1, s * 0.05);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillLit(cr, {0.35, 0.75, 0.35, 1}, x - s * 0.1, y - s * 0.05, s * 0.2, s * 0.1);
        outline(cr, {0.35, 0.75, 0.35, 1}, s * 0.01, 0.4);
        cairo_new_path(cr);
    }
    (void)tcx;
    (void)tcy;
}

}  // namespace artgen
