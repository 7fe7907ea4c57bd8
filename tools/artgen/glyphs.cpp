// Symbols drawn in a unit box: the vocabulary of structure tiles, upgrade icons, white
// silhouettes, showcase items and badges. A glyph is built from a few filled or stroked shapes;
// "cut" shapes punch holes, so flat glyphs stay readable as one-colour silhouettes.
#include <cmath>
#include <functional>
#include <map>

#include "draw.h"

namespace artgen {

namespace {

// Path builder and painter that the glyph functions share. The builder calls add to cairo's
// current path and return the pen, so they chain; fill, accent, cut, stroke and strokeCut end the
// chain by using that path up. Each shape must be finished by one of them before the next begins,
// or the two would be painted as one. Shapes land in call order, and a cut erases whatever was
// painted there before it.
struct Pen {
    cairo_t* cr;
    // The glyph's top left corner and side length in the caller's units. drawGlyph fills the
    // members by position, so their order matters.
    double x0, y0, sz;
    GlyphInk ink;

    // Unit coordinates run right and down from the corner: with x0 10 and sz 40, u 0.5 becomes 30.
    // Values outside 0 to 1 are not clipped here.
    double X(double u) const { return x0 + u * sz; }
    double Y(double v) const { return y0 + v * sz; }
    Pen& move(double u, double v) { cairo_move_to(cr, X(u), Y(v)); return *this; }
    Pen& line(double u, double v) { cairo_line_to(cr, X(u), Y(v)); return *this; }
    Pen& curve(double a, double b, double c, double d, double e, double f) {
        cairo_curve_to(cr, X(a), Y(b), X(c), Y(d), X(e), Y(f));
        return *this;
    }
    Pen& close() { cairo_close_path(cr); return *this; }
    // The new sub-path stops cairo from drawing a line from the previous shape to the start of the
    // arc, so circles can be chained into one path.
    Pen& circle(double u, double v, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, X(u), Y(v), r * sz, 0, 2 * M_PI);
        return *this;
    }
    // Unlike circle, this keeps the current point, so cairo joins it to the arc's start by a
    // straight line; the wheel's slices and the potion's liquid use that. Angles are in radians
    // and grow clockwise on screen, because v points down.
    Pen& arc(double u, double v, double r, double a0, double a1) {
        cairo_arc(cr, X(u), Y(v), r * sz, a0, a1);
        return *this;
    }
    // Only the path is built under the uneven scale. Cairo stores points already transformed, so
    // after the restore the ellipse stays and a later stroke keeps an even width. Neither radius
    // nor sz may be zero, since cairo treats a zero scale as an error and then ignores further
    // drawing on the context.
    Pen& ellipse(double u, double v, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, X(u), Y(v));
        cairo_scale(cr, rx * sz, ry * sz);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        return *this;
    }
    Pen& rect(double u, double v, double w, double h) {
        cairo_rectangle(cr, X(u), Y(v), w * sz, h * sz);
        return *this;
    }
    Pen& rrect(double u, double v, double w, double h, double r) {
        roundedRect(cr, X(u), Y(v), w * sz, h * sz, r * sz);
        return *this;
    }
    // pts is a flat list of u, v pairs and must have an even count, because the loop takes two
    // values at each turn and tests for the end only between pairs. The first pair starts the
    // polygon and the last is joined back to it.
    Pen& poly(std::initializer_list<double> pts) {
        auto it = pts.begin();
        bool first = true;
        while (it != pts.end()) {
            double u = *it++;
            double v = *it++;
            if (first) cairo_move_to(cr, X(u), Y(v));
            else cairo_line_to(cr, X(u), Y(v));
            first = false;
        }
        cairo_close_path(cr);
        return *this;
    }
    Pen& starShape(double u, double v, double ro, double ri, int n, double turn = 0) {
        star(cr, X(u), Y(v), ro * sz, ri * sz, n, turn);
        return *this;
    }
    // Uses up the path built so far. Flat ink takes one plain fill; otherwise the path's own
    // bounding box is measured first, so that the lighting is given the bounds of this shape and
    // not of the whole glyph, and an outline scaled to the glyph's size follows.
    void paintWith(Colour c) {
        if (ink.flat) {
            setSource(cr, c);
            cairo_fill(cr);
        } else {
            double x1, y1, x2, y2;
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            fillLit(cr, c, x1, y1, x2 - x1, y2 - y1, 1.0);
            outline(cr, c, sz * 0.035, 0.5);
            // Leaves an empty path for the next shape, as cairo_fill does in the flat branch.
            cairo_new_path(cr);
        }
    }
    void fill() { paintWith(ink.main); }
    // Flat ink has a single colour, so the accent is main at 55 percent of its alpha: 1 becomes
    // 0.55 and 0.8 becomes 0.44. Over an area already filled with the same opaque colour it leaves
    // no visible mark, so a flat accent reads only beside a fill or inside a cut.
    void accent() { paintWith(ink.flat ? withAlpha(ink.main, ink.main.a * 0.55) : ink.accent); }
    // The clear operator makes the pixels under the path transparent instead of painting them. It
    // erases accents and strokes as well as fills, so anything meant to show inside a hole has to
    // be drawn after it. The save and restore bring the normal operator back for the next shape.
    void cut() {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // width is a fraction of the glyph's size. Lit ink first strokes the same path in a darker
    // shade, 0.05 wider, so a line of 0.1 gets a base of 0.15 and a rim of 0.025 on each side. The
    // preserve call keeps the path for the second stroke, which uses it up.
    void stroke(double width, bool accentColour = false) {
        Colour c = accentColour ? (ink.flat ? withAlpha(ink.main, ink.main.a * 0.55) : ink.accent) : ink.main;
        cairo_set_line_width(cr, width * sz);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (!ink.flat) {
            setSource(cr, darken(c, 0.5));
            cairo_set_line_width(cr, (width + 0.05) * sz);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, width * sz);
        }
        setSource(cr, c);
        cairo_stroke(cr);
    }
    // The stroked counterpart of cut: erases a line with round ends, which reach half the width
    // past its end points.
    void strokeCut(double width) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, width * sz);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
};

using GlyphFn = std::function<void(Pen&)>;

// Builds the outline from four points per tooth: two on r, then two on 0.78 of r. Eight teeth give
// 32 points 11.25 degrees apart, and with r 0.42 the valleys lie at about 0.33. The hub hole is
// cut last and clears anything already painted there, so a gear laid over other shapes pierces
// them too.
void gear(Pen& p, double cx, double cy, double r, int teeth) {
    cairo_new_path(p.cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = 2 * M_PI * i / (teeth * 4);
        double rr = (i % 4 < 2) ? r : r * 0.78;
        if (i == 0) p.move(cx + rr * std::cos(a), cy + rr * std::sin(a));
        else p.line(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    p.close();
    p.fill();
    p.circle(cx, cy, r * 0.32).cut();
}

void bolt(Pen& p) { p.poly({0.58, 0.06, 0.22, 0.54, 0.46, 0.54, 0.38, 0.94, 0.78, 0.40, 0.54, 0.40, 0.66, 0.06}).fill(); }

// dy moves the whole cloud, negative values upwards. All four parts go into one path and one fill,
// so translucent ink does not build up where they overlap and the lighting gets one set of bounds.
void cloud(Pen& p, double dy = 0) {
    p.circle(0.32, 0.42 + dy, 0.16).circle(0.52, 0.34 + dy, 0.2).circle(0.7, 0.44 + dy, 0.14).rrect(0.16, 0.42 + dy, 0.7, 0.18, 0.09).fill();
}

void hand(Pen& p) {
    p.rrect(0.28, 0.42, 0.46, 0.46, 0.14).fill();
    // The fingers, 0.118 apart and 0.1 wide, end at 0.734, just within the palm's 0.74, and leave
    // slits of 0.018 between them. They reach below the palm's top edge at 0.42, so hand and
    // fingers join; the outer two start 0.08 lower.
    for (int i = 0; i < 4; ++i) p.rrect(0.28 + i * 0.118, 0.14 + (i == 0 || i == 3 ? 0.08 : 0), 0.1, 0.4, 0.05).fill();
    cairo_save(p.cr);
    p.rrect(0.1, 0.44, 0.3, 0.11, 0.055);
    p.fill();
    cairo_restore(p.cr);
}

// roofTop is the v of the ridge; smaller values give a steeper roof while the eaves stay at 0.46.
// The walls begin at 0.44, a little above the eaves, so no seam shows between the two fills.
void house(Pen& p, double roofTop = 0.12) {
    p.poly({0.5, roofTop, 0.92, 0.46, 0.08, 0.46}).fill();
    p.rect(0.18, 0.44, 0.64, 0.44).fill();
}

// Name to drawing function, built on the first call and kept until the program ends, so the
// returned reference stays valid. drawGlyph hands each function an empty path and a fresh layer.
// Names must be unique: a map keeps one entry for a repeated key and drops the other without an
// error.
const std::map<std::string, GlyphFn>& table() {
    static const std::map<std::string, GlyphFn> t = {
        {"gear", [](Pen& p) { gear(p, 0.5, 0.5, 0.42, 8); }},
        {"gears", [](Pen& p) { gear(p, 0.38, 0.4, 0.3, 8); gear(p, 0.72, 0.72, 0.22, 7); }},
        {"burst", [](Pen& p) { p.starShape(0.5, 0.5, 0.46, 0.24, 8).fill(); }},
        {"burstsmall", [](Pen& p) { p.starShape(0.5, 0.5, 0.3, 0.16, 6).fill(); p.starShape(0.82, 0.22, 0.12, 0.05, 4).fill(); }},
        {"star", [](Pen& p) { p.starShape(0.5, 0.54, 0.45, 0.2, 5).fill(); }},
        {"stars", [](Pen& p) { p.starShape(0.42, 0.58, 0.34, 0.15, 5).fill(); p.starShape(0.78, 0.24, 0.16, 0.07, 5).fill(); }},
        {"flame", [](Pen& p) {
             // Each curve starts where the last one ended, and the final one returns to the tip at
             // 0.5, 0.06, so the outline closes without an extra edge. Moving a joint means moving
             // the end of one curve and the handles on both sides of it.
             p.move(0.5, 0.06).curve(0.72, 0.3, 0.86, 0.46, 0.82, 0.66).curve(0.78, 0.86, 0.62, 0.94, 0.5, 0.94)
                 .curve(0.34, 0.94, 0.18, 0.84, 0.18, 0.64).curve(0.18, 0.48, 0.3, 0.4, 0.34, 0.26)
                 .curve(0.4, 0.36, 0.42, 0.42, 0.46, 0.44).curve(0.48, 0.3, 0.46, 0.18, 0.5, 0.06).close().fill();
             p.move(0.5, 0.5).curve(0.62, 0.62, 0.66, 0.7, 0.62, 0.8).curve(0.58, 0.88, 0.42, 0.88, 0.38, 0.8)
                 .curve(0.34, 0.7, 0.42, 0.62, 0.5, 0.5).close().accent();
         }},
        {"wheel", [](Pen& p) {
             // Filling 0.42 and clearing 0.34 leaves a rim 0.08 thick. The clearing has to come
             // before the slices, which are drawn inside it.
             p.circle(0.5, 0.5, 0.42).fill();
             p.circle(0.5, 0.5, 0.34).cut();
             for (int i = 0; i < 8; ++i) {
                 // Slices start every 45 degrees and are 22.5 degrees wide, so each is followed by
                 // an equal gap. The move to the centre gives arc a point to join from, which
                 // makes a wedge; odd slices take the main colour and even ones the accent.
                 double a = M_PI * i / 4;
                 cairo_new_path(p.cr);
                 p.move(0.5, 0.5).arc(0.5, 0.5, 0.34, a, a + M_PI / 8).close();
                 if (i % 2) p.fill(); else p.accent();
             }
             p.circle(0.5, 0.5, 0.08).fill();
             p.poly({0.44, 0.0, 0.56, 0.0, 0.5, 0.14}).fill();
         }},
        {"bottle", [](Pen& p) {
             p.rrect(0.4, 0.06, 0.2, 0.12, 0.03).fill();
             // The left side repeats the right one with u replaced by 1 - u and the curve handles
             // in reverse order: 0.74, 0.36 on the way down answers 0.26, 0.36 on the way up. A
             // change to one side needs the same change on the other.
             p.move(0.42, 0.18).line(0.58, 0.18).line(0.58, 0.3).curve(0.74, 0.36, 0.76, 0.44, 0.76, 0.52)
                 .line(0.76, 0.86).curve(0.76, 0.92, 0.72, 0.94, 0.66, 0.94).line(0.34, 0.94)
                 .curve(0.28, 0.94, 0.24, 0.92, 0.24, 0.86).line(0.24, 0.52).curve(0.24, 0.44, 0.26, 0.36, 0.42, 0.3).close().fill();
             p.rect(0.3, 0.56, 0.4, 0.2).accent();
         }},
        {"cube", [](Pen& p) {
             // The three faces are kept 0.04 apart, for example 0.48 against 0.52 at the front
             // edge, because two of them share the main colour and in flat ink only the gaps show
             // the corners.
             p.poly({0.5, 0.1, 0.88, 0.3, 0.5, 0.5, 0.12, 0.3}).fill();
             p.poly({0.12, 0.34, 0.48, 0.54, 0.48, 0.92, 0.12, 0.72}).accent();
             p.poly({0.52, 0.54, 0.88, 0.34, 0.88, 0.72, 0.52, 0.92}).fill();
         }},
        {"butter", [](Pen& p) {
             p.poly({0.1, 0.66, 0.9, 0.66, 0.84, 0.84, 0.16, 0.84}).accent();
             p.poly({0.2, 0.4, 0.62, 0.3, 0.84, 0.42, 0.42, 0.54}).fill();
             p.poly({0.2, 0.44, 0.42, 0.58, 0.42, 0.7, 0.2, 0.58}).accent();
             p.poly({0.46, 0.58, 0.84, 0.46, 0.84, 0.58, 0.46, 0.7}).fill();
         }},
        {"tray", [](Pen& p) {
             p.poly({0.04, 0.62, 0.96, 0.62, 0.86, 0.8, 0.14, 0.8}).fill();
             for (int i = 0; i < 3; ++i) p.circle(0.24 + i * 0.26, 0.5, 0.11).accent();
         }},
        {"cupcake", [](Pen& p) {
             p.poly({0.24, 0.52, 0.76, 0.52, 0.68, 0.9, 0.32, 0.9}).fill();
             // One accent call covers all four parts. With separate calls opaque flat ink would
             // stack its 0.55 alpha in the overlaps to about 0.8 and show the seams.
             p.circle(0.32, 0.46, 0.13).circle(0.5, 0.36, 0.17).circle(0.68, 0.46, 0.13).rect(0.2, 0.42, 0.6, 0.12).accent();
             p.circle(0.52, 0.16, 0.07).fill();
         }},
        {"gift", [](Pen& p) {
             p.rect(0.14, 0.4, 0.72, 0.5).fill();
             p.rect(0.08, 0.28, 0.84, 0.14).fill();
             // The ribbon's strip is cleared before the accent goes in, since a translucent accent
             // over the box's opaque fill in the same colour would not show.
             p.rect(0.45, 0.28, 0.1, 0.62).cut();
             p.rect(0.45, 0.28, 0.1, 0.62).accent();
             p.ellipse(0.36, 0.2, 0.14, 0.08).ellipse(0.64, 0.2, 0.14, 0.08).fill();
         }},
        {"tag", [](Pen& p) {
             p.poly({0.1, 0.5, 0.38, 0.16, 0.9, 0.16, 0.9, 0.84, 0.38, 0.84}).fill();
             p.circle(0.32, 0.5, 0.07).cut();
             p.rect(0.52, 0.34, 0.26, 0.08).cut();
             p.rect(0.52, 0.52, 0.2, 0.08).cut();
         }},
        {"discoball", [](Pen& p) {
             p.circle(0.5, 0.54, 0.38).fill();
             // i - 2 runs -1, 0, 1, so the lines lie 0.18 apart round the ball's centre at 0.5,
             // 0.54. They span its full diameter although the outer ones cross a narrower part,
             // because clearing empty pixels changes nothing.
             for (int i = 1; i < 4; ++i) {
                 cairo_new_path(p.cr);
                 p.move(0.12, 0.54 + (i - 2) * 0.18).line(0.88, 0.54 + (i - 2) * 0.18);
                 p.strokeCut(0.03);
                 cairo_new_path(p.cr);
                 p.move(0.5 + (i - 2) * 0.18, 0.16).line(0.5 + (i - 2) * 0.18, 0.92);
                 p.strokeCut(0.03);
             }
             p.rect(0.48, 0.04, 0.04, 0.12).fill();
             p.starShape(0.84, 0.16, 0.12, 0.04, 4).fill();
         }},
        {"egg", [](Pen& p) {
             p.move(0.5, 0.08).curve(0.76, 0.08, 0.86, 0.5, 0.84, 0.64).curve(0.82, 0.82, 0.68, 0.92, 0.5, 0.92)
                 .curve(0.32, 0.92, 0.18, 0.82, 0.16, 0.64).curve(0.14, 0.5, 0.24, 0.08, 0.5, 0.08).close().fill();
             p.ellipse(0.38, 0.36, 0.06, 0.1).accent();
         }},
        {"eggs", [](Pen& p) {
             p.ellipse(0.34, 0.56, 0.22, 0.3).fill();
             // Clearing an ellipse 0.03 larger than the front egg on each axis leaves a thin gap
             // round it, which separates two shapes of the same colour where they overlap.
             p.ellipse(0.68, 0.5, 0.22, 0.3).cut();
             p.ellipse(0.68, 0.5, 0.19, 0.27).fill();
         }},
        {"lightning", [](Pen& p) { bolt(p); }},
        {"hand", [](Pen& p) { hand(p); }},
        {"firework", [](Pen& p) {
             for (int i = 0; i < 12; ++i) {
                 // Twelve rays, 30 degrees apart, run from 0.12 to 0.4 of the size out from the
                 // centre. Their round ends add 0.03, so the inner ends stop at 0.09, just clear
                 // of the hub of radius 0.08.
                 double a = 2 * M_PI * i / 12;
                 cairo_new_path(p.cr);
                 p.move(0.5 + 0.12 * std::cos(a), 0.46 + 0.12 * std::sin(a)).line(0.5 + 0.4 * std::cos(a), 0.46 + 0.4 * std::sin(a));
                 p.stroke(0.06, i % 2);
             }
             p.circle(0.5, 0.46, 0.08).fill();
         }},
        {"fastforward", [](Pen& p) { p.poly({0.1, 0.2, 0.5, 0.5, 0.1, 0.8}).fill(); p.poly({0.48, 0.2, 0.88, 0.5, 0.48, 0.8}).fill(); }},
        {"sack", [](Pen& p) {
             p.move(0.34, 0.26).curve(0.14, 0.4, 0.12, 0.7, 0.2, 0.86).line(0.8, 0.86).curve(0.88, 0.7, 0.86, 0.4, 0.66, 0.26).close().fill();
             p.poly({0.34, 0.26, 0.3, 0.1, 0.42, 0.16, 0.5, 0.08, 0.58, 0.16, 0.7, 0.1, 0.66, 0.26}).fill();
             p.rect(0.3, 0.26, 0.4, 0.06).accent();
             p.circle(0.5, 0.6, 0.12).accent();
         }},
        {"hammer", [](Pen& p) {
             // The hammer is laid out upright and the context is turned about the glyph's centre
             // by moving that point to the origin, rotating and moving back. X and Y still give
             // the unturned coordinates. Minus 45 degrees turns counterclockwise on screen, so the
             // head ends up at the top left.
             cairo_save(p.cr);
             cairo_translate(p.cr, p.X(0.5), p.Y(0.5));
             cairo_rotate(p.cr, -M_PI / 4);
             cairo_translate(p.cr, -p.X(0.5), -p.Y(0.5));
             p.rrect(0.44, 0.3, 0.12, 0.64, 0.04).accent();
             p.rrect(0.2, 0.1, 0.6, 0.24, 0.05).fill();
             cairo_restore(p.cr);
         }},
        {"target", [](Pen& p) {
             // Works from the outside in, because each cut clears everything within its radius.
             // The result is rings from 0.32 to 0.42 and from 0.14 to 0.24, and a centre of 0.07.
             p.circle(0.5, 0.5, 0.42).fill();
             p.circle(0.5, 0.5, 0.32).cut();
             p.circle(0.5, 0.5, 0.24).fill();
             p.circle(0.5, 0.5, 0.14).cut();
             p.circle(0.5, 0.5, 0.07).fill();
         }},
        {"shield", [](Pen& p) {
             p.move(0.5, 0.06).curve(0.64, 0.14, 0.76, 0.16, 0.88, 0.16).curve(0.88, 0.56, 0.74, 0.8, 0.5, 0.94)
                 .curve(0.26, 0.8, 0.12, 0.56, 0.12, 0.16).curve(0.24, 0.16, 0.36, 0.14, 0.5, 0.06).close().fill();
             // Covers the right half only, from the centre line to 0.79, which leaves the shield's
             // edge at 0.88 showing as a border.
             p.move(0.5, 0.16).line(0.5, 0.84).curve(0.68, 0.72, 0.78, 0.54, 0.79, 0.24).curve(0.68, 0.23, 0.58, 0.21, 0.5, 0.16).close().accent();
         }},
        {"laser", [](Pen& p) {
             cairo_new_path(p.cr);
             p.move(0.08, 0.84).line(0.36, 0.2).line(0.62, 0.76).line(0.92, 0.14);
             p.stroke(0.1);
             p.circle(0.08, 0.84, 0.07).circle(0.92, 0.14, 0.07).fill();
         }},
        {"heart", [](Pen& p) {
             // Starts at the bottom tip and goes round by the left. The two lobes meet in the
             // notch at 0.5, 0.28, and each handle on the left has its mirror at 1 - u on the
             // right.
             p.move(0.5, 0.9).curve(0.1, 0.62, 0.02, 0.36, 0.16, 0.2).curve(0.3, 0.06, 0.46, 0.14, 0.5, 0.28)
                 .curve(0.54, 0.14, 0.7, 0.06, 0.84, 0.2).curve(0.98, 0.36, 0.9, 0.62, 0.5, 0.9).close().fill();
             p.ellipse(0.28, 0.32, 0.06, 0.09).accent();
         }},
        {"magnet", [](Pen& p) {
             cairo_new_path(p.cr);
             // A stroke 0.2 wide along u 0.26 and 0.74 covers 0.16 to 0.36 and 0.64 to 0.84,
             // exactly the width of the tip rectangles that follow. The handles at v 0.88 pull the
             // bend down only to 0.79, so with half the width the foot ends at 0.89.
             p.move(0.26, 0.14).line(0.26, 0.52).curve(0.26, 0.88, 0.74, 0.88, 0.74, 0.52).line(0.74, 0.14);
             p.stroke(0.2);
             p.rect(0.16, 0.1, 0.2, 0.14).accent();
             p.rect(0.64, 0.1, 0.2, 0.14).accent();
         }},
        {"arrowup", [](Pen& p) { p.poly({0.5, 0.06, 0.9, 0.5, 0.64, 0.5, 0.64, 0.92, 0.36, 0.92, 0.36, 0.5, 0.1, 0.5}).fill(); }},
        {"arrowsup", [](Pen& p) {
             p.poly({0.5, 0.06, 0.86, 0.42, 0.62, 0.42, 0.5, 0.3, 0.38, 0.42, 0.14, 0.42}).fill();
             p.poly({0.5, 0.4, 0.86, 0.76, 0.62, 0.76, 0.5, 0.64, 0.38, 0.76, 0.14, 0.76}).fill();
         }},
        {"measuringcup", [](Pen& p) {
             p.poly({0.18, 0.2, 0.7, 0.2, 0.64, 0.9, 0.24, 0.9}).fill();
             cairo_new_path(p.cr);
             p.move(0.7, 0.32).curve(0.92, 0.32, 0.92, 0.66, 0.66, 0.66);
             p.stroke(0.08);
             for (int i = 0; i < 3; ++i) p.rect(0.24, 0.36 + i * 0.16, 0.16, 0.04).cut();
         }},
        {"cloudbolt", [](Pen& p) {
             // Raising the cloud by 0.12 puts its base at 0.48, which leaves a gap of 0.02 above
             // the bolt's top at 0.5.
             cloud(p, -0.12);
             p.poly({0.5, 0.5, 0.34, 0.74, 0.48, 0.74, 0.4, 0.96, 0.66, 0.66, 0.52, 0.66, 0.6, 0.5}).accent();
         }},
        {"cloud", [](Pen& p) { cloud(p); }},
        {"clock", [](Pen& p) {
             p.circle(0.5, 0.5, 0.42).fill();
             // Clears the face before the hands are drawn; in the other order it would erase them.
             p.circle(0.5, 0.5, 0.33).cut();
             cairo_new_path(p.cr);
             p.move(0.5, 0.26).line(0.5, 0.5).line(0.68, 0.6);
             p.stroke(0.08);
         }},
        {"stopwatch", [](Pen& p) {
             p.circle(0.5, 0.56, 0.38).fill();
             p.circle(0.5, 0.56, 0.29).cut();
             p.rect(0.42, 0.06, 0.16, 0.1).fill();
             p.rect(0.47, 0.14, 0.06, 0.06).fill();
             cairo_new_path(p.cr);
             p.move(0.5, 0.56).line(0.62, 0.4);
             p.stroke(0.07);
         }},
        {"percent", [](Pen& p) {
             p.circle(0.28, 0.28, 0.14).fill();
             p.circle(0.28, 0.28, 0.06).cut();
             p.circle(0.72, 0.72, 0.14).fill();
             p.circle(0.72, 0.72, 0.06).cut();
             p.poly({0.7, 0.1, 0.82, 0.18, 0.3, 0.9, 0.18, 0.82}).fill();
         }},
        {"potion", [](Pen& p) {
             p.rect(0.4, 0.06, 0.2, 0.1).accent();
             p.rect(0.42, 0.14, 0.16, 0.2).fill();
             p.circle(0.5, 0.62, 0.3).fill();
             // The wavy top ends at 0.76, 0.6; arc then joins on and sweeps clockwise from 0.1 to
             // pi minus 0.1, which passes through the bottom. Its radius of 0.26 within the 0.3
             // bulb leaves glass 0.04 thick.
             p.move(0.24, 0.6).curve(0.4, 0.52, 0.6, 0.68, 0.76, 0.6).arc(0.5, 0.62, 0.26, 0.1, M_PI - 0.1).close().accent();
             p.circle(0.42, 0.5, 0.04).cut();
         }},
        {"ball", [](Pen& p) {
             p.circle(0.5, 0.5, 0.4).fill();
             cairo_new_path(p.cr);
             p.move(0.14, 0.4).curve(0.4, 0.56, 0.6, 0.56, 0.86, 0.4);
             p.strokeCut(0.06);
             p.ellipse(0.36, 0.3, 0.08, 0.05).accent();
         }},
        {"rings", [](Pen& p) {
             p.circle(0.5, 0.5, 0.44).fill();
             p.circle(0.5, 0.5, 0.37).cut();
             p.circle(0.5, 0.5, 0.28).fill();
             p.circle(0.5, 0.5, 0.21).cut();
             p.circle(0.5, 0.5, 0.1).fill();
             p.poly({0.5, 0.5, 0.98, 0.3, 0.98, 0.5}).accent();
         }},
        {"scroll", [](Pen& p) {
             p.rect(0.22, 0.16, 0.56, 0.7).fill();
             p.rrect(0.14, 0.1, 0.72, 0.12, 0.06).accent();
             p.rrect(0.14, 0.8, 0.72, 0.12, 0.06).accent();
             for (int i = 0; i < 4; ++i) p.rect(0.3, 0.3 + i * 0.12, i == 3 ? 0.24 : 0.4, 0.05).cut();
         }},
        {"rollingpin", [](Pen& p) {
             cairo_save(p.cr);
             cairo_translate(p.cr, p.X(0.5), p.Y(0.5));
             cairo_rotate(p.cr, -M_PI / 5);
             cairo_translate(p.cr, -p.X(0.5), -p.Y(0.5));
             p.rrect(0.22, 0.36, 0.56, 0.28, 0.1).fill();
             p.rrect(0.02, 0.44, 0.22, 0.12, 0.06).accent();
             p.rrect(0.76, 0.44, 0.22, 0.12, 0.06).accent();
             cairo_restore(p.cr);
         }},
        {"broom", [](Pen& p) {
             cairo_new_path(p.cr);
             // The handle ends at 0.5, 0.5 under the brush, which is filled afterwards and hides
             // its round end.
             p.move(0.78, 0.06).line(0.5, 0.5);
             p.stroke(0.08, true);
             p.poly({0.44, 0.42, 0.64, 0.6, 0.42, 0.94, 0.06, 0.94, 0.1, 0.76}).fill();
         }},
        {"bomb", [](Pen& p) {
             p.circle(0.44, 0.58, 0.34).fill();
             p.rrect(0.52, 0.2, 0.16, 0.14, 0.03).fill();
             cairo_new_path(p.cr);
             p.move(0.62, 0.22).curve(0.7, 0.08, 0.82, 0.12, 0.84, 0.06);
             p.stroke(0.05, true);
             p.starShape(0.86, 0.08, 0.1, 0.04, 5).accent();
             p.ellipse(0.32, 0.46, 0.07, 0.05).accent();
         }},
        {"spikes", [](Pen& p) {
             p.circle(0.5, 0.5, 0.24).fill();
             p.starShape(0.5, 0.5, 0.46, 0.2, 10).fill();
             p.circle(0.5, 0.5, 0.1).cut();
         }},
        {"house", [](Pen& p) { house(p); p.rect(0.42, 0.62, 0.16, 0.26).cut(); }},
        {"hourglass", [](Pen& p) {
             p.rect(0.2, 0.06, 0.6, 0.08).fill();
             p.rect(0.2, 0.86, 0.6, 0.08).fill();
             p.poly({0.26, 0.14, 0.74, 0.14, 0.54, 0.5, 0.74, 0.86, 0.26, 0.86, 0.46, 0.5}).accent();
             p.poly({0.36, 0.24, 0.64, 0.24, 0.5, 0.44}).fill();
             p.poly({0.5, 0.62, 0.68, 0.84, 0.32, 0.84}).fill();
         }},
        {"drop", [](Pen& p) {
             p.move(0.5, 0.06).curve(0.62, 0.3, 0.84, 0.48, 0.84, 0.64).curve(0.84, 0.82, 0.68, 0.94, 0.5, 0.94)
                 .curve(0.32, 0.94, 0.16, 0.82, 0.16, 0.64).curve(0.16, 0.48, 0.38, 0.3, 0.5, 0.06).close().fill();
             p.ellipse(0.36, 0.64, 0.05, 0.1).accent();
         }},
        {"coin", [](Pen& p) {
             p.circle(0.5, 0.5, 0.42).fill();
             // The ring ends at 0.34 and the disc begins at 0.29, so a clear gap of 0.05 sets the
             // accent disc apart. The star goes last, through the disc.
             p.circle(0.5, 0.5, 0.34).cut();
             p.circle(0.5, 0.5, 0.29).accent();
             p.starShape(0.5, 0.52, 0.2, 0.09, 5).cut();
         }},
        {"grid", [](Pen& p) {
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j) {
                     // Each dot is its own path, because a colour applies to the whole path. The
                     // parity of i + j gives a checker pattern with five main dots, corners
                     // included, and four accents.
                     p.circle(0.2 + i * 0.3, 0.2 + j * 0.3, 0.12);
                     if ((i + j) % 2) p.accent(); else p.fill();
                 }
         }},
        {"play", [](Pen& p) {
             p.rrect(0.06, 0.18, 0.88, 0.64, 0.14).fill();
             p.poly({0.4, 0.34, 0.66, 0.5, 0.4, 0.66}).cut();
         }},
        {"atom", [](Pen& p) {
             for (int i = 0; i < 3; ++i) {
                 // The unit circle is stretched to 0.44 by 0.16 under a rotated scale, and the
                 // context is restored before the stroke; stroked under that scale, the line would
                 // come out thick one way and thin the other. Each restore also undoes the
                 // rotation, so i * 60 degrees is counted from zero, and three orbits cover the
                 // full turn since an ellipse repeats after 180.
                 cairo_save(p.cr);
                 cairo_translate(p.cr, p.X(0.5), p.Y(0.5));
                 cairo_rotate(p.cr, i * M_PI / 3);
                 cairo_scale(p.cr, 0.44 * p.sz, 0.16 * p.sz);
                 cairo_new_path(p.cr);
                 cairo_arc(p.cr, 0, 0, 1, 0, 2 * M_PI);
                 cairo_restore(p.cr);
                 p.stroke(0.06);
             }
             p.circle(0.5, 0.5, 0.1).fill();
         }},
        {"molecule", [](Pen& p) {
             cairo_new_path(p.cr);
             // The bonds go first so that the atoms cover their ends. The second move starts a
             // branch at the same middle atom, and one stroke paints both parts.
             p.move(0.26, 0.3).line(0.56, 0.5).line(0.3, 0.78);
             p.move(0.56, 0.5).line(0.8, 0.3);
             p.stroke(0.07, true);
             p.circle(0.26, 0.3, 0.14).circle(0.56, 0.5, 0.16).circle(0.3, 0.78, 0.11).circle(0.8, 0.3, 0.11).fill();
         }},
        {"plate", [](Pen& p) {
             p.ellipse(0.5, 0.7, 0.44, 0.16).accent();
             p.ellipse(0.5, 0.68, 0.3, 0.1).fill();
             p.circle(0.5, 0.42, 0.24).fill();
             p.circle(0.5, 0.42, 0.16).cut();
         }},
        {"weave", [](Pen& p) {
             for (int i = 0; i < 4; ++i)
                 for (int j = 0; j < 4; ++j) {
                     p.rrect(0.08 + i * 0.22, 0.08 + j * 0.22, 0.2, 0.2, 0.04);
                     if ((i + j) % 2) p.accent(); else p.fill();
                 }
         }},
        {"leaf", [](Pen& p) {
             p.move(0.14, 0.86).curve(0.1, 0.4, 0.4, 0.1, 0.9, 0.1).curve(0.9, 0.6, 0.6, 0.9, 0.14, 0.86).close().fill();
             cairo_new_path(p.cr);
             p.move(0.14, 0.86).curve(0.4, 0.6, 0.6, 0.4, 0.8, 0.2);
             p.strokeCut(0.05);
         }},
        {"battery", [](Pen& p) {
             p.rrect(0.12, 0.26, 0.68, 0.48, 0.06).fill();
             p.rect(0.8, 0.4, 0.08, 0.2).fill();
             p.poly({0.5, 0.3, 0.32, 0.52, 0.46, 0.52, 0.4, 0.7, 0.6, 0.46, 0.46, 0.46}).cut();
         }},
        {"jar", [](Pen& p) {
             p.rrect(0.28, 0.08, 0.44, 0.14, 0.03).accent();
             p.rrect(0.2, 0.22, 0.6, 0.7, 0.12).fill();
             p.rect(0.26, 0.44, 0.48, 0.26).accent();
         }},
        {"sprinklejar", [](Pen& p) {
             p.rrect(0.28, 0.08, 0.44, 0.14, 0.03).accent();
             p.rrect(0.2, 0.22, 0.6, 0.7, 0.12).fill();
             for (int i = 0; i < 7; ++i) {
                 cairo_new_path(p.cr);
                 // A fixed scatter that is the same on every run: the multiplications and
                 // remainders shuffle the steps. For i = 1, 37 % 40 and 53 % 45 give 37 and 8, so
                 // u is 0.67 and v 0.43. With its length of 0.08 a sprinkle ends at 0.75 at most,
                 // inside the jar's edge at 0.8.
                 double u = 0.3 + (i * 37 % 40) / 100.0, v = 0.35 + (i * 53 % 45) / 100.0;
                 p.move(u, v).line(u + 0.08, v + 0.04 * ((i % 3) - 1));
                 p.strokeCut(0.05);
             }
         }},
        {"chartup", [](Pen& p) {
             // Each bar's top and height add up to 0.9, the shared base line; a new height needs a
             // matching top.
             p.rect(0.12, 0.6, 0.16, 0.3).fill();
             p.rect(0.38, 0.44, 0.16, 0.46).fill();
             p.rect(0.64, 0.26, 0.16, 0.64).fill();
             cairo_new_path(p.cr);
             p.move(0.1, 0.44).line(0.4, 0.26).line(0.56, 0.32).line(0.86, 0.1);
             p.stroke(0.06, true);
         }},
        {"ingot", [](Pen& p) {
             p.poly({0.22, 0.34, 0.78, 0.34, 0.92, 0.7, 0.08, 0.7}).fill();
             p.poly({0.22, 0.34, 0.78, 0.34, 0.7, 0.44, 0.3, 0.44}).accent();
             p.poly({0.1, 0.74, 0.9, 0.74, 0.9, 0.84, 0.1, 0.84}).accent();
         }},
        {"printer", [](Pen& p) {
             p.rect(0.28, 0.08, 0.44, 0.26).accent();
             p.rrect(0.08, 0.32, 0.84, 0.38, 0.08).fill();
             p.rect(0.26, 0.6, 0.48, 0.32).fill();
             // Clears the middle of the sheet and the part of the body behind it, leaving a frame
             // of 0.04 at the sides and bottom.
             p.rect(0.3, 0.66, 0.4, 0.22).cut();
             p.circle(0.78, 0.44, 0.04).cut();
         }},
        {"box", [](Pen& p) {
             p.poly({0.1, 0.34, 0.5, 0.48, 0.5, 0.92, 0.1, 0.76}).fill();
             p.poly({0.5, 0.48, 0.9, 0.34, 0.9, 0.76, 0.5, 0.92}).accent();
             p.poly({0.1, 0.34, 0.5, 0.2, 0.9, 0.34, 0.5, 0.48}).fill();
             p.poly({0.3, 0.27, 0.7, 0.41, 0.7, 0.5, 0.62, 0.48}).cut();
         }},
        {"button", [](Pen& p) {
             p.ellipse(0.5, 0.68, 0.42, 0.18).accent();
             p.rect(0.18, 0.44, 0.64, 0.24).fill();
             p.ellipse(0.5, 0.68, 0.32, 0.12).fill();
             p.ellipse(0.5, 0.44, 0.32, 0.12).fill();
             p.ellipse(0.5, 0.44, 0.24, 0.07).accent();
         }},
        {"folder", [](Pen& p) {
             p.poly({0.08, 0.2, 0.38, 0.2, 0.46, 0.3, 0.92, 0.3, 0.92, 0.86, 0.08, 0.86}).fill();
             p.rect(0.08, 0.38, 0.84, 0.48).accent();
             p.rect(0.3, 0.54, 0.4, 0.12).cut();
         }},
        {"lock", [](Pen& p) {
             cairo_new_path(p.cr);
             // The shackle's legs end at 0.46 with round ends down to 0.51, and the body, which
             // starts at 0.42, is filled afterwards to hide them.
             p.move(0.3, 0.46).line(0.3, 0.32).curve(0.3, 0.06, 0.7, 0.06, 0.7, 0.32).line(0.7, 0.46);
             p.stroke(0.1);
             p.rrect(0.18, 0.42, 0.64, 0.5, 0.08).fill();
             p.circle(0.5, 0.62, 0.07).rect(0.47, 0.62, 0.06, 0.16).cut();
         }},
        {"key", [](Pen& p) {
             p.circle(0.3, 0.5, 0.2).fill();
             p.circle(0.3, 0.5, 0.08).cut();
             p.rect(0.46, 0.45, 0.46, 0.1).fill();
             p.rect(0.74, 0.55, 0.08, 0.14).fill();
             p.rect(0.86, 0.55, 0.06, 0.1).fill();
         }},
        {"copy", [](Pen& p) {
             p.rrect(0.1, 0.1, 0.5, 0.6, 0.08).accent();
             // Clears the front sheet's area with 0.04 to spare on the left and top, the two sides
             // where it lies over the back sheet. Right and bottom edges coincide at 0.9 and 0.92.
             p.rrect(0.36, 0.3, 0.54, 0.62, 0.08).cut();
             p.rrect(0.4, 0.34, 0.5, 0.58, 0.08).fill();
         }},
        {"press", [](Pen& p) {
             p.rect(0.12, 0.06, 0.76, 0.12).accent();
             p.rect(0.44, 0.18, 0.12, 0.22).fill();
             p.rect(0.22, 0.4, 0.56, 0.14).fill();
             p.poly({0.5, 0.58, 0.6, 0.68, 0.4, 0.68}).accent();
             p.ellipse(0.5, 0.82, 0.32, 0.1).fill();
         }},
        {"compress", [](Pen& p) {
             p.poly({0.04, 0.3, 0.34, 0.5, 0.04, 0.7}).fill();
             p.poly({0.96, 0.3, 0.66, 0.5, 0.96, 0.7}).fill();
             p.rrect(0.38, 0.22, 0.24, 0.56, 0.05).accent();
         }},
        {"piston", [](Pen& p) {
             p.rrect(0.26, 0.06, 0.48, 0.44, 0.05).fill();
             p.rect(0.44, 0.5, 0.12, 0.26).accent();
             p.rrect(0.14, 0.74, 0.72, 0.18, 0.05).fill();
             for (int i = 0; i < 3; ++i) p.rect(0.3, 0.14 + i * 0.11, 0.4, 0.04).cut();
         }},
        {"fist", [](Pen& p) {
             p.rrect(0.18, 0.3, 0.6, 0.44, 0.14).fill();
             for (int i = 0; i < 4; ++i) p.rrect(0.2 + i * 0.14, 0.2, 0.14, 0.2, 0.06).fill();
             p.rrect(0.36, 0.7, 0.3, 0.22, 0.04).accent();
             // Fingers of 0.14 at a step of 0.14 touch each other, so the slits make them visible;
             // each is 0.02 wide and centred on a joint, the first from 0.33 to 0.35 round 0.34.
             for (int i = 1; i < 4; ++i) p.rect(0.19 + i * 0.14, 0.22, 0.02, 0.14).cut();
         }},
        {"dispenser", [](Pen& p) {
             p.circle(0.5, 0.3, 0.26).accent();
             p.circle(0.42, 0.26, 0.07).circle(0.58, 0.34, 0.06).circle(0.5, 0.18, 0.05).fill();
             p.poly({0.26, 0.46, 0.74, 0.46, 0.8, 0.92, 0.2, 0.92}).fill();
             p.rect(0.42, 0.62, 0.16, 0.12).cut();
         }},
        {"barn", [](Pen& p) {
             p.poly({0.5, 0.1, 0.9, 0.34, 0.9, 0.9, 0.1, 0.9, 0.1, 0.34}).fill();
             p.rect(0.34, 0.52, 0.32, 0.38).cut();
             // The two braces are filled after the door has been cleared, so they cross the
             // opening as an X; they use the door's own corners, 0.34 and 0.66 by 0.52 and 0.9.
             p.poly({0.34, 0.52, 0.66, 0.9, 0.6, 0.9, 0.34, 0.58}).fill();
             p.poly({0.66, 0.52, 0.34, 0.9, 0.4, 0.9, 0.66, 0.58}).fill();
             p.rect(0.42, 0.28, 0.16, 0.12).cut();
         }},
        {"bone", [](Pen& p) {
             cairo_save(p.cr);
             cairo_translate(p.cr, p.X(0.5), p.Y(0.5));
             // Drawn level and turned by minus 45 degrees about the centre, so the right end
             // points up.
             cairo_rotate(p.cr, -M_PI / 4);
             cairo_translate(p.cr, -p.X(0.5), -p.Y(0.5));
             p.rect(0.24, 0.42, 0.52, 0.16).fill();
             p.circle(0.2, 0.4, 0.11).circle(0.2, 0.6, 0.11).circle(0.8, 0.4, 0.11).circle(0.8, 0.6, 0.11).fill();
             cairo_restore(p.cr);
         }},
        {"factory", [](Pen& p) {
             p.poly({0.06, 0.9, 0.06, 0.44, 0.3, 0.58, 0.3, 0.44, 0.54, 0.58, 0.54, 0.44, 0.78, 0.58, 0.78, 0.16, 0.92, 0.16, 0.92, 0.9}).fill();
             for (int i = 0; i < 3; ++i) p.rect(0.12 + i * 0.24, 0.68, 0.1, 0.1).cut();
             p.circle(0.84, 0.08, 0.06).accent();
         }},
        {"spiral", [](Pen& p) {
             cairo_new_path(p.cr);
             // The radius grows with the angle, 0.025 per radian, sampled every 0.1 radian as
             // short straight pieces. The limit of 5.5 pi is two and three quarter turns and a
             // radius of about 0.43; half the stroke brings it to 0.47, still inside the box.
             for (double t = 0; t < 5.5 * M_PI; t += 0.1) {
                 double r = 0.025 * t;
                 // An exact test works because t starts as the literal 0; only the first point
                 // begins the path.
                 if (t == 0) p.move(0.5 + r * std::cos(t), 0.5 + r * std::sin(t));
                 else p.line(0.5 + r * std::cos(t), 0.5 + r * std::sin(t));
             }
             p.stroke(0.08);
         }},
        {"flask", [](Pen& p) {
             p.rect(0.38, 0.06, 0.24, 0.06).accent();
             p.poly({0.4, 0.12, 0.6, 0.12, 0.6, 0.38, 0.88, 0.86, 0.82, 0.94, 0.18, 0.94, 0.12, 0.86, 0.4, 0.38}).fill();
             p.poly({0.3, 0.62, 0.7, 0.62, 0.82, 0.86, 0.18, 0.86}).accent();
             p.circle(0.5, 0.74, 0.04).circle(0.62, 0.68, 0.03).cut();
         }},
        {"wand", [](Pen& p) {
             cairo_new_path(p.cr);
             p.move(0.16, 0.86).line(0.58, 0.44);
             p.stroke(0.09, true);
             p.starShape(0.66, 0.34, 0.26, 0.11, 5).fill();
             p.starShape(0.22, 0.24, 0.08, 0.03, 4).fill();
             p.starShape(0.86, 0.72, 0.07, 0.03, 4).fill();
         }},
        {"pickaxe", [](Pen& p) {
             cairo_new_path(p.cr);
             p.move(0.2, 0.88).line(0.66, 0.34);
             p.stroke(0.09, true);
             p.move(0.14, 0.3).curve(0.4, 0.06, 0.74, 0.06, 0.92, 0.34).curve(0.7, 0.22, 0.4, 0.22, 0.14, 0.3).close().fill();
         }},
        {"moon", [](Pen& p) {
             p.circle(0.5, 0.5, 0.4).fill();
             // The second circle is moved up and to the right, so what remains of the first is a
             // crescent open on that side. The star reaches into the cleared circle and is
             // therefore drawn after it.
             p.circle(0.66, 0.38, 0.34).cut();
             p.starShape(0.78, 0.72, 0.1, 0.04, 4).accent();
         }},
        {"moonbase", [](Pen& p) {
             p.ellipse(0.5, 0.84, 0.46, 0.1).accent();
             p.move(0.14, 0.8).curve(0.14, 0.4, 0.86, 0.4, 0.86, 0.8).close().fill();
             p.rect(0.46, 0.14, 0.04, 0.3).fill();
             p.circle(0.48, 0.14, 0.05).fill();
             p.rect(0.3, 0.62, 0.1, 0.1).rect(0.6, 0.62, 0.1, 0.1).cut();
         }},
        {"portal", [](Pen& p) {
             p.ellipse(0.5, 0.5, 0.34, 0.44).fill();
             p.ellipse(0.5, 0.5, 0.24, 0.34).cut();
             cairo_new_path(p.cr);
             // Two turns, as the limit is 4 pi, with a radius of up to about 0.225. The factor 0.7
             // narrows the spiral sideways to suit an opening that is 0.24 by 0.34.
             for (double t = 0; t < 4 * M_PI; t += 0.1) {
                 double r = 0.018 * t;
                 if (t == 0) p.move(0.5 + r * std::cos(t) * 0.7, 0.5 + r * std::sin(t));
                 else p.line(0.5 + r * std::cos(t) * 0.7, 0.5 + r * std::sin(t));
             }
             p.stroke(0.05, true);
         }},
        {"bubbles", [](Pen& p) {
             p.circle(0.34, 0.62, 0.26).fill();
             p.circle(0.34, 0.62, 0.19).cut();
             p.circle(0.7, 0.34, 0.18).fill();
             p.circle(0.7, 0.34, 0.12).cut();
             p.circle(0.78, 0.78, 0.1).fill();
             p.ellipse(0.26, 0.54, 0.05, 0.07).accent();
         }},
        {"plane", [](Pen& p) {
             p.poly({0.06, 0.52, 0.2, 0.44, 0.86, 0.42, 0.96, 0.5, 0.86, 0.58, 0.2, 0.58}).fill();
             p.poly({0.42, 0.44, 0.6, 0.44, 0.4, 0.12, 0.32, 0.12}).fill();
             p.poly({0.42, 0.56, 0.6, 0.56, 0.4, 0.88, 0.32, 0.88}).fill();
             p.poly({0.1, 0.5, 0.18, 0.26, 0.24, 0.26, 0.22, 0.5}).accent();
         }},
        {"recycle", [](Pen& p) {
             for (int i = 0; i < 3; ++i) {
                 // Three arcs start 120 degrees apart from the top. Each begins 0.3 radians late
                 // and ends 0.45 early, which leaves a gap of 0.75 radians, about 0.225 of the
                 // size along the circle, for the arrowhead.
                 double a = -M_PI / 2 + i * 2 * M_PI / 3;
                 cairo_new_path(p.cr);
                 cairo_arc(p.cr, p.X(0.5), p.Y(0.54), 0.3 * p.sz, a + 0.3, a + 2 * M_PI / 3 - 0.45);
                 p.stroke(0.1);
                 double e = a + 2 * M_PI / 3 - 0.45;
                 double ex = 0.5 + 0.3 * std::cos(e), ey = 0.54 + 0.3 * std::sin(e);
                 // Unit tangent at the arc's end, in the direction of growing angle, so the arrow
                 // points onwards. Its base lies across the ring, 0.12 to either side of the arc's
                 // end, and its tip 0.16 ahead.
                 double tx = -std::sin(e), ty = std::cos(e);
                 p.poly({ex + 0.12 * std::cos(e), ey + 0.12 * std::sin(e), ex - 0.12 * std::cos(e), ey - 0.12 * std::sin(e),
                         ex + 0.16 * tx, ey + 0.16 * ty}).fill();
             }
         }},
        {"derrick", [](Pen& p) {
             p.poly({0.5, 0.06, 0.8, 0.92, 0.68, 0.92, 0.5, 0.36, 0.32, 0.92, 0.2, 0.92}).fill();
             p.rect(0.3, 0.56, 0.4, 0.06).fill();
             p.rect(0.1, 0.88, 0.8, 0.06).accent();
         }},
        {"robot", [](Pen& p) {
             p.rect(0.47, 0.04, 0.06, 0.12).fill();
             p.circle(0.5, 0.06, 0.05).accent();
             p.rrect(0.2, 0.16, 0.6, 0.42, 0.1).fill();
             p.circle(0.37, 0.36, 0.07).circle(0.63, 0.36, 0.07).cut();
             p.rect(0.36, 0.48, 0.28, 0.04).cut();
             p.rrect(0.28, 0.62, 0.44, 0.32, 0.06).fill();
             p.rrect(0.1, 0.64, 0.14, 0.24, 0.05).rrect(0.76, 0.64, 0.14, 0.24, 0.05).accent();
         }},
        {"rocket", [](Pen& p) {
             p.move(0.5, 0.04).curve(0.7, 0.2, 0.72, 0.5, 0.66, 0.74).line(0.34, 0.74).curve(0.28, 0.5, 0.3, 0.2, 0.5, 0.04).close().fill();
             p.circle(0.5, 0.36, 0.08).cut();
             p.poly({0.34, 0.56, 0.18, 0.8, 0.34, 0.78}).fill();
             p.poly({0.66, 0.56, 0.82, 0.8, 0.66, 0.78}).fill();
             p.poly({0.4, 0.78, 0.6, 0.78, 0.5, 0.96}).accent();
         }},
        {"ship", [](Pen& p) {
             p.poly({0.06, 0.62, 0.94, 0.62, 0.8, 0.86, 0.2, 0.86}).fill();
             p.rect(0.48, 0.1, 0.05, 0.52).fill();
             p.poly({0.46, 0.14, 0.46, 0.56, 0.16, 0.56}).accent();
             p.poly({0.55, 0.12, 0.86, 0.54, 0.55, 0.54}).fill();
         }},
        {"raygun", [](Pen& p) {
             p.rrect(0.08, 0.3, 0.56, 0.22, 0.1).fill();
             p.poly({0.2, 0.5, 0.38, 0.5, 0.32, 0.86, 0.16, 0.86}).fill();
             p.circle(0.3, 0.41, 0.05).cut();
             p.ellipse(0.7, 0.41, 0.06, 0.14).fill();
             p.rect(0.78, 0.38, 0.16, 0.06).accent();
             p.starShape(0.92, 0.22, 0.07, 0.03, 4).accent();
         }},
        {"slots", [](Pen& p) {
             p.rrect(0.06, 0.16, 0.8, 0.72, 0.1).fill();
             for (int i = 0; i < 3; ++i) p.rrect(0.13 + i * 0.24, 0.3, 0.2, 0.3, 0.03).cut();
             // Each symbol is a bar and a stem in one path, moved by the same 0.24 step as the
             // openings cleared before it; both loops must keep that step.
             for (int i = 0; i < 3; ++i) p.rect(0.17 + i * 0.24, 0.36, 0.12, 0.05).rect(0.23 + i * 0.24, 0.36, 0.05, 0.2).fill();
             cairo_new_path(p.cr);
             p.move(0.92, 0.52).line(0.92, 0.22);
             p.stroke(0.05, true);
             p.circle(0.92, 0.2, 0.06).accent();
         }},
        {"stall", [](Pen& p) {
             p.poly({0.08, 0.34, 0.2, 0.1, 0.8, 0.1, 0.92, 0.34}).fill();
             // Circles of radius 0.11 at a step of 0.22 just touch and run from 0.06 to 0.94,
             // which gives the awning a scalloped edge.
             for (int i = 0; i < 4; ++i) p.circle(0.17 + i * 0.22, 0.34, 0.11).accent();
             p.rect(0.14, 0.36, 0.06, 0.54).rect(0.8, 0.36, 0.06, 0.54).fill();
             p.rect(0.1, 0.6, 0.8, 0.14).fill();
         }},
        {"oven", [](Pen& p) {
             p.rrect(0.1, 0.1, 0.8, 0.8, 0.08).fill();
             p.rrect(0.2, 0.34, 0.6, 0.44, 0.06).cut();
             p.rrect(0.26, 0.4, 0.48, 0.32, 0.04).accent();
             for (int i = 0; i < 3; ++i) p.circle(0.28 + i * 0.22, 0.21, 0.05).cut();
         }},
        {"stoneoven", [](Pen& p) {
             p.move(0.08, 0.9).line(0.08, 0.5).curve(0.08, 0.1, 0.92, 0.1, 0.92, 0.5).line(0.92, 0.9).close().fill();
             // The mouth is open down to the base at 0.9 and is cleared before the flame is
             // painted inside it.
             p.move(0.3, 0.9).line(0.3, 0.62).curve(0.3, 0.4, 0.7, 0.4, 0.7, 0.62).line(0.7, 0.9).close().cut();
             p.move(0.4, 0.9).curve(0.4, 0.72, 0.5, 0.66, 0.5, 0.6).curve(0.56, 0.7, 0.6, 0.76, 0.6, 0.9).close().accent();
             for (int i = 0; i < 3; ++i) p.rect(0.14 + i * 0.28, 0.3 + (i % 2) * 0.08, 0.16, 0.03).cut();
         }},
        {"submarine", [](Pen& p) {
             p.ellipse(0.5, 0.6, 0.42, 0.2).fill();
             p.rrect(0.38, 0.26, 0.24, 0.2, 0.05).fill();
             p.rect(0.54, 0.12, 0.04, 0.16).fill();
             for (int i = 0; i < 3; ++i) p.circle(0.32 + i * 0.18, 0.6, 0.055).cut();
             p.poly({0.06, 0.44, 0.14, 0.6, 0.06, 0.76}).accent();
         }},
        {"pentagram", [](Pen& p) {
             p.circle(0.5, 0.52, 0.42).fill();
             p.circle(0.5, 0.52, 0.35).cut();
             p.starShape(0.5, 0.53, 0.33, 0.13, 5).fill();
         }},
        {"temple", [](Pen& p) {
             p.poly({0.5, 0.06, 0.94, 0.3, 0.06, 0.3}).fill();
             p.rect(0.1, 0.32, 0.8, 0.06).fill();
             for (int i = 0; i < 4; ++i) p.rect(0.16 + i * 0.2, 0.42, 0.1, 0.38).accent();
             p.rect(0.06, 0.82, 0.88, 0.1).fill();
         }},
        {"tornado", [](Pen& p) {
             for (int i = 0; i < 5; ++i) {
                 // Every band is 0.14 narrower and 0.17 lower than the one before, from 0.8 down
                 // to 0.24 wide, with the last ending at 0.94. x shifts the centre to 0.47 and
                 // 0.54 by turns, which makes the column sway.
                 double w = 0.8 - i * 0.14, y = 0.14 + i * 0.17, x = 0.5 + (i % 2 ? 0.04 : -0.03);
                 p.rrect(x - w / 2, y, w, 0.12, 0.06);
                 if (i % 2) p.accent(); else p.fill();
             }
         }},
        {"train", [](Pen& p) {
             p.rrect(0.18, 0.12, 0.64, 0.6, 0.12).fill();
             p.rrect(0.26, 0.2, 0.48, 0.22, 0.05).cut();
             p.circle(0.32, 0.58, 0.06).circle(0.68, 0.58, 0.06).cut();
             p.poly({0.3, 0.74, 0.4, 0.74, 0.28, 0.92, 0.18, 0.92}).fill();
             p.poly({0.6, 0.74, 0.7, 0.74, 0.82, 0.92, 0.72, 0.92}).fill();
             p.rect(0.1, 0.82, 0.8, 0.04).accent();
         }},
        {"tree", [](Pen& p) {
             p.rect(0.44, 0.6, 0.12, 0.32).accent();
             p.circle(0.5, 0.32, 0.24).circle(0.3, 0.5, 0.18).circle(0.7, 0.5, 0.18).circle(0.5, 0.56, 0.18).fill();
             p.circle(0.4, 0.36, 0.04).circle(0.62, 0.46, 0.04).circle(0.46, 0.56, 0.04).cut();
         }},
        {"truck", [](Pen& p) {
             p.rect(0.06, 0.26, 0.56, 0.44).fill();
             p.poly({0.64, 0.38, 0.82, 0.38, 0.94, 0.54, 0.94, 0.7, 0.64, 0.7}).fill();
             p.poly({0.7, 0.44, 0.8, 0.44, 0.87, 0.54, 0.7, 0.54}).cut();
             p.circle(0.24, 0.74, 0.1).circle(0.78, 0.74, 0.1).accent();
         }},
        {"unicorn", [](Pen& p) {
             p.move(0.26, 0.92).curve(0.26, 0.6, 0.3, 0.4, 0.46, 0.32).line(0.62, 0.16).line(0.66, 0.3)
                 .curve(0.8, 0.38, 0.9, 0.5, 0.9, 0.58).curve(0.88, 0.66, 0.8, 0.66, 0.74, 0.6).curve(0.66, 0.56, 0.62, 0.6, 0.6, 0.66)
                 .curve(0.6, 0.78, 0.66, 0.86, 0.7, 0.92).close().fill();
             p.poly({0.62, 0.2, 0.8, 0.02, 0.68, 0.26}).accent();
             p.circle(0.7, 0.42, 0.035).cut();
             p.move(0.46, 0.32).curve(0.3, 0.36, 0.18, 0.5, 0.16, 0.7).curve(0.26, 0.56, 0.34, 0.5, 0.42, 0.46).close().accent();
         }},
        {"vending", [](Pen& p) {
             p.rrect(0.18, 0.06, 0.64, 0.88, 0.06).fill();
             p.rect(0.26, 0.14, 0.34, 0.56).cut();
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 2; ++j) p.circle(0.34 + j * 0.18, 0.24 + i * 0.18, 0.055).accent();
             p.rect(0.66, 0.2, 0.1, 0.04).rect(0.66, 0.3, 0.1, 0.04).cut();
             p.rect(0.26, 0.78, 0.34, 0.08).cut();
         }},
        {"volcano", [](Pen& p) {
             p.poly({0.04, 0.92, 0.38, 0.38, 0.62, 0.38, 0.96, 0.92}).fill();
             p.poly({0.38, 0.38, 0.62, 0.38, 0.56, 0.5, 0.5, 0.44, 0.44, 0.54}).accent();
             p.circle(0.42, 0.2, 0.1).circle(0.58, 0.14, 0.12).circle(0.7, 0.24, 0.08).accent();
         }},
        {"warehouse", [](Pen& p) {
             p.poly({0.04, 0.4, 0.5, 0.12, 0.96, 0.4, 0.96, 0.92, 0.04, 0.92}).fill();
             p.rect(0.22, 0.5, 0.56, 0.42).cut();
             // Slats 0.06 high at a step of 0.1 leave clear lines of 0.04 within the opening
             // cleared before them; the last ends at 0.89, before the floor at 0.92.
             for (int i = 0; i < 4; ++i) p.rect(0.24, 0.53 + i * 0.1, 0.52, 0.06).accent();
         }},
        {"well", [](Pen& p) {
             p.poly({0.5, 0.06, 0.94, 0.3, 0.06, 0.3}).fill();
             p.rect(0.18, 0.3, 0.06, 0.34).rect(0.76, 0.3, 0.06, 0.34).fill();
             p.rect(0.46, 0.3, 0.04, 0.2).accent();
             p.rrect(0.42, 0.46, 0.12, 0.12, 0.02).accent();
             p.rrect(0.1, 0.62, 0.8, 0.3, 0.04).fill();
             for (int i = 0; i < 3; ++i) p.rect(0.14 + i * 0.26, 0.7, 0.2, 0.06).cut();
         }},
        {"chefhat", [](Pen& p) {
             p.circle(0.3, 0.4, 0.18).circle(0.5, 0.3, 0.22).circle(0.7, 0.4, 0.18).rect(0.26, 0.4, 0.48, 0.3).fill();
             p.rect(0.26, 0.7, 0.48, 0.2).accent();
         }},
        {"cutter", [](Pen& p) {
             p.starShape(0.5, 0.54, 0.46, 0.22, 5).fill();
             p.starShape(0.5, 0.54, 0.34, 0.15, 5).cut();
         }},
        {"tophat", [](Pen& p) {
             p.ellipse(0.5, 0.78, 0.44, 0.1).fill();
             p.rect(0.24, 0.16, 0.52, 0.62).fill();
             p.rect(0.24, 0.6, 0.52, 0.08).accent();
             p.starShape(0.8, 0.18, 0.1, 0.04, 4).accent();
         }},
        {"microchip", [](Pen& p) {
             p.rrect(0.22, 0.22, 0.56, 0.56, 0.06).fill();
             for (int i = 0; i < 4; ++i) {
                 // o serves as u for the top and bottom pins and as v for the side pins, so one
                 // loop sets sixteen. Pins end at 0.22 or start at 0.78, flush with the body's
                 // edges.
                 double o = 0.28 + i * 0.13;
                 p.rect(o, 0.08, 0.05, 0.14).rect(o, 0.78, 0.05, 0.14).rect(0.08, o, 0.14, 0.05).rect(0.78, o, 0.14, 0.05).accent();
             }
             p.rrect(0.36, 0.36, 0.28, 0.28, 0.04).cut();
         }},
        {"crown", [](Pen& p) {
             p.poly({0.08, 0.3, 0.3, 0.52, 0.5, 0.2, 0.7, 0.52, 0.92, 0.3, 0.84, 0.78, 0.16, 0.78}).fill();
             p.rect(0.16, 0.8, 0.68, 0.1).accent();
             p.circle(0.08, 0.28, 0.06).circle(0.5, 0.18, 0.06).circle(0.92, 0.28, 0.06).fill();
         }},
        {"split", [](Pen& p) {
             p.rect(0.44, 0.5, 0.12, 0.42).fill();
             cairo_new_path(p.cr);
             p.move(0.5, 0.56).line(0.22, 0.26);
             p.move(0.5, 0.56).line(0.78, 0.26);
             p.stroke(0.12);
             p.poly({0.08, 0.1, 0.36, 0.12, 0.12, 0.36}).fill();
             p.poly({0.92, 0.1, 0.64, 0.12, 0.88, 0.36}).fill();
         }},
        {"sun", [](Pen& p) {
             p.starShape(0.5, 0.5, 0.46, 0.3, 12).accent();
             p.circle(0.5, 0.5, 0.28).fill();
         }},
        {"telescope", [](Pen& p) {
             cairo_save(p.cr);
             cairo_translate(p.cr, p.X(0.5), p.Y(0.4));
             // About 29 degrees counterclockwise round 0.5, 0.4, which lifts the wide end. The
             // restore comes before the legs, so they stand upright under the turned tube.
             cairo_rotate(p.cr, -0.5);
             cairo_translate(p.cr, -p.X(0.5), -p.Y(0.4));
             p.rrect(0.1, 0.32, 0.3, 0.16, 0.03).fill();
             p.rrect(0.38, 0.28, 0.52, 0.24, 0.04).fill();
             p.rect(0.86, 0.26, 0.06, 0.28).accent();
             cairo_restore(p.cr);
             cairo_new_path(p.cr);
             p.move(0.5, 0.5).line(0.3, 0.92).move(0.5, 0.5).line(0.7, 0.92);
             p.stroke(0.06, true);
         }},
        {"waves", [](Pen& p) {
             for (int k = 0; k < 3; ++k) {
                 cairo_new_path(p.cr);
                 double y = 0.3 + k * 0.2;
                 p.move(0.08, y);
                 // Four S-shaped pieces of 0.21 carry the line from 0.08 to 0.92. The handles sit
                 // 0.05 in from both ends, one 0.1 above and one 0.1 below, so every piece leaves
                 // a joint in the direction in which the last one arrived and no kink shows.
                 for (int i = 0; i < 4; ++i) p.curve(0.08 + i * 0.21 + 0.05, y - 0.1, 0.08 + i * 0.21 + 0.16, y + 0.1, 0.08 + (i + 1) * 0.21, y);
                 p.stroke(0.08, k == 1);
             }
         }},
        {"waterfall", [](Pen& p) {
             p.rect(0.1, 0.1, 0.2, 0.8).rect(0.7, 0.1, 0.2, 0.8).fill();
             for (int i = 0; i < 3; ++i) p.rect(0.34 + i * 0.12, 0.1, 0.08, 0.66).accent();
             p.ellipse(0.5, 0.84, 0.3, 0.08).fill();
         }},
        {"alien", [](Pen& p) {
             p.move(0.5, 0.08).curve(0.82, 0.08, 0.9, 0.34, 0.84, 0.5).curve(0.76, 0.72, 0.6, 0.9, 0.5, 0.9)
                 .curve(0.4, 0.9, 0.24, 0.72, 0.16, 0.5).curve(0.1, 0.34, 0.18, 0.08, 0.5, 0.08).close().fill();
             p.ellipse(0.34, 0.46, 0.1, 0.06).ellipse(0.66, 0.46, 0.1, 0.06).cut();
         }},
        {"apron", [](Pen& p) {
             p.poly({0.34, 0.1, 0.66, 0.1, 0.66, 0.34, 0.84, 0.4, 0.78, 0.92, 0.22, 0.92, 0.16, 0.4, 0.34, 0.34}).fill();
             p.rrect(0.34, 0.56, 0.32, 0.18, 0.04).accent();
             cairo_new_path(p.cr);
             p.move(0.34, 0.12).curve(0.3, 0.0, 0.7, 0.0, 0.66, 0.12);
             p.stroke(0.04, true);
         }},
        {"blender", [](Pen& p) {
             p.poly({0.24, 0.08, 0.76, 0.08, 0.68, 0.6, 0.32, 0.6}).accent();
             // The filling's upper corners lie on the jug's slanted sides: halfway down, at v
             // 0.34, the left side has moved from 0.24 to 0.28. Changing the level means working
             // out new corners.
             p.poly({0.28, 0.34, 0.72, 0.34, 0.68, 0.6, 0.32, 0.6}).fill();
             p.rect(0.2, 0.04, 0.6, 0.06).fill();
             p.rrect(0.24, 0.62, 0.52, 0.3, 0.06).fill();
             p.circle(0.5, 0.77, 0.06).cut();
         }},
        {"whisk", [](Pen& p) {
             p.rrect(0.44, 0.6, 0.12, 0.34, 0.05).accent();
             for (int i = 0; i < 3; ++i) {
                 cairo_new_path(p.cr);
                 double wv = 0.08 + i * 0.1;
                 // Each wire is a loop from the handle up to 0.5, 0.06 and back, mirrored about u
                 // 0.5. The curves swing out about 1.15 times wv, so the values 0.08, 0.18 and
                 // 0.28 give nested loops, the widest about 0.32 to either side.
                 p.move(0.5, 0.62).curve(0.5 - wv * 2, 0.4, 0.5 - wv, 0.06, 0.5, 0.06).curve(0.5 + wv, 0.06, 0.5 + wv * 2, 0.4, 0.5, 0.62);
                 p.stroke(0.04);
             }
         }},
        {"mixer", [](Pen& p) {
             p.rrect(0.16, 0.12, 0.64, 0.26, 0.12).fill();
             p.rrect(0.64, 0.2, 0.2, 0.7, 0.06).fill();
             p.rect(0.1, 0.84, 0.8, 0.08).fill();
             p.move(0.16, 0.56).line(0.6, 0.56).line(0.54, 0.82).line(0.22, 0.82).close().accent();
             p.rect(0.36, 0.38, 0.04, 0.2).fill();
         }},
        {"bowl", [](Pen& p) {
             p.ellipse(0.5, 0.44, 0.42, 0.1).accent();
             p.move(0.08, 0.44).curve(0.1, 0.8, 0.3, 0.88, 0.5, 0.88).curve(0.7, 0.88, 0.9, 0.8, 0.92, 0.44).close().fill();
             p.rect(0.36, 0.88, 0.28, 0.06).fill();
         }},
        {"spoon", [](Pen& p) {
             p.ellipse(0.5, 0.28, 0.16, 0.2).fill();
             p.rrect(0.45, 0.44, 0.1, 0.5, 0.05).fill();
             p.ellipse(0.46, 0.24, 0.05, 0.08).accent();
         }},
        {"spoons", [](Pen& p) {
             for (int i = 0; i < 3; ++i) {
                 double x = 0.24 + i * 0.26, r = 0.1 + i * 0.02;
                 p.ellipse(x, 0.26, r, r * 1.2).fill();
                 p.rect(x - 0.03, 0.3, 0.06, 0.6).fill();
             }
             p.circle(0.5, 0.86, 0.06).accent();
         }},
        {"glass", [](Pen& p) {
             p.poly({0.22, 0.14, 0.78, 0.14, 0.68, 0.92, 0.32, 0.92}).fill();
             p.poly({0.27, 0.3, 0.73, 0.3, 0.69, 0.6, 0.31, 0.6}).accent();
             cairo_new_path(p.cr);
             p.move(0.6, 0.22).line(0.72, 0.02);
             p.stroke(0.05, true);
             p.circle(0.5, 0.14, 0.12).circle(0.34, 0.16, 0.08).circle(0.66, 0.16, 0.08).fill();
         }},
        {"shaker", [](Pen& p) {
             p.move(0.3, 0.3).curve(0.3, 0.1, 0.7, 0.1, 0.7, 0.3).close().accent();
             p.poly({0.28, 0.3, 0.72, 0.3, 0.78, 0.92, 0.22, 0.92}).fill();
             for (int i = 0; i < 3; ++i) p.circle(0.4 + i * 0.1, 0.2, 0.025).cut();
             p.rect(0.3, 0.5, 0.4, 0.16).accent();
         }},
        {"scale", [](Pen& p) {
             p.ellipse(0.5, 0.24, 0.36, 0.08).accent();
             p.rect(0.46, 0.28, 0.08, 0.16).fill();
             p.rrect(0.14, 0.42, 0.72, 0.5, 0.1).fill();
             // The dial is cleared before the needle is drawn, which would otherwise be lost.
             p.circle(0.5, 0.66, 0.16).cut();
             cairo_new_path(p.cr);
             p.move(0.5, 0.66).line(0.58, 0.56);
             p.stroke(0.04);
         }},
        {"spatula", [](Pen& p) {
             cairo_save(p.cr);
             cairo_translate(p.cr, p.X(0.5), p.Y(0.5));
             // Turned 30 degrees clockwise about the centre, so the blade leans right. The slots
             // are cut under the same rotation and stay in line with it.
             cairo_rotate(p.cr, M_PI / 6);
             cairo_translate(p.cr, -p.X(0.5), -p.Y(0.5));
             p.rrect(0.3, 0.04, 0.4, 0.42, 0.06).fill();
             for (int i = 0; i < 3; ++i) p.rect(0.37 + i * 0.1, 0.1, 0.05, 0.28).cut();
             p.rect(0.46, 0.46, 0.08, 0.14).fill();
             p.rrect(0.44, 0.58, 0.12, 0.38, 0.05).accent();
             cairo_restore(p.cr);
         }},
        {"mitt", [](Pen& p) {
             p.move(0.3, 0.9).line(0.3, 0.4).curve(0.3, 0.1, 0.72, 0.08, 0.72, 0.4).line(0.72, 0.9).close().fill();
             p.move(0.3, 0.56).curve(0.1, 0.5, 0.1, 0.3, 0.24, 0.28).curve(0.3, 0.3, 0.32, 0.4, 0.34, 0.5).close().fill();
             p.rect(0.26, 0.76, 0.5, 0.14).accent();
         }},
        {"icingtube", [](Pen& p) {
             p.poly({0.2, 0.2, 0.8, 0.2, 0.56, 0.78, 0.44, 0.78}).fill();
             p.poly({0.44, 0.78, 0.56, 0.78, 0.5, 0.94}).accent();
             p.rect(0.2, 0.12, 0.6, 0.1).accent();
         }},
        {"icinggun", [](Pen& p) {
             p.rrect(0.12, 0.2, 0.6, 0.26, 0.06).fill();
             p.poly({0.72, 0.26, 0.92, 0.32, 0.92, 0.36, 0.72, 0.42}).accent();
             p.poly({0.24, 0.44, 0.42, 0.44, 0.36, 0.88, 0.2, 0.88}).fill();
             p.rect(0.04, 0.28, 0.1, 0.1).accent();
         }},
        {"sticks", [](Pen& p) {
             for (int i = 0; i < 3; ++i) {
                 cairo_save(p.cr);
                 // The rotation is set afresh for every stick, -0.6, -0.35 and -0.1 radians,
                 // because the restore at the end of the loop takes it back. The shift of 0.14 per
                 // stick is applied in the turned frame, so the sticks fan out.
                 cairo_translate(p.cr, p.X(0.5), p.Y(0.5));
                 cairo_rotate(p.cr, -0.6 + i * 0.25);
                 cairo_translate(p.cr, -p.X(0.5), -p.Y(0.5));
                 p.rrect(0.1, 0.42 + (i - 1) * 0.14, 0.8, 0.12, 0.06);
                 if (i == 1) p.accent(); else p.fill();
                 cairo_restore(p.cr);
             }
         }},
        {"nut", [](Pen& p) {
             p.move(0.5, 0.1).curve(0.8, 0.2, 0.86, 0.6, 0.7, 0.82).curve(0.6, 0.94, 0.4, 0.94, 0.3, 0.82)
                 .curve(0.14, 0.6, 0.2, 0.2, 0.5, 0.1).close().fill();
             cairo_new_path(p.cr);
             p.move(0.5, 0.16).curve(0.44, 0.4, 0.56, 0.6, 0.5, 0.88);
             p.stroke(0.04, true);
         }},
        {"bakingsoda", [](Pen& p) {
             p.rect(0.2, 0.2, 0.6, 0.72).fill();
             p.poly({0.2, 0.2, 0.3, 0.06, 0.7, 0.06, 0.8, 0.2}).accent();
             p.circle(0.5, 0.56, 0.16).cut();
             p.circle(0.5, 0.56, 0.1).accent();
         }},
        {"cupliner", [](Pen& p) {
             p.poly({0.1, 0.3, 0.9, 0.3, 0.74, 0.86, 0.26, 0.86}).fill();
             for (int i = 1; i < 6; ++i) {
                 cairo_new_path(p.cr);
                 double t = i / 6.0;
                 // The same t picks a point on the top edge, 0.1 to 0.9, and on the shorter bottom
                 // edge, 0.26 to 0.74, so the pleats follow the taper: t 1/6 runs from 0.233 to
                 // 0.34 and t 1/2 is upright at 0.5. The loop leaves out 0 and 6, which would
                 // erase the slanted sides.
                 p.move(0.1 + 0.8 * t, 0.3).line(0.26 + 0.48 * t, 0.86);
                 p.strokeCut(0.035);
             }
         }},
        {"standtier", [](Pen& p) {
             p.rect(0.47, 0.1, 0.06, 0.76).accent();
             p.ellipse(0.5, 0.34, 0.28, 0.06).fill();
             p.ellipse(0.5, 0.66, 0.4, 0.07).fill();
             p.circle(0.4, 0.26, 0.06).circle(0.6, 0.26, 0.06).circle(0.3, 0.58, 0.06).circle(0.7, 0.58, 0.06).accent();
             p.ellipse(0.5, 0.9, 0.2, 0.05).fill();
         }},
        {"fish", [](Pen& p) {
             p.ellipse(0.44, 0.5, 0.32, 0.22).fill();
             p.poly({0.7, 0.5, 0.94, 0.28, 0.94, 0.72}).fill();
             p.circle(0.28, 0.44, 0.05).cut();
         }},
        {"sword", [](Pen& p) {
             cairo_save(p.cr);
             cairo_translate(p.cr, p.X(0.5), p.Y(0.5));
             // Laid out point up and turned 45 degrees clockwise, so the blade ends at the top
             // right.
             cairo_rotate(p.cr, M_PI / 4);
             cairo_translate(p.cr, -p.X(0.5), -p.Y(0.5));
             p.poly({0.44, 0.66, 0.44, 0.14, 0.5, 0.02, 0.56, 0.14, 0.56, 0.66}).fill();
             p.rect(0.3, 0.66, 0.4, 0.07).accent();
             p.rect(0.46, 0.72, 0.08, 0.18).accent();
             p.circle(0.5, 0.94, 0.05).fill();
             cairo_restore(p.cr);
         }},
        {"money", [](Pen& p) {
             p.rrect(0.06, 0.24, 0.88, 0.52, 0.06).fill();
             p.circle(0.5, 0.5, 0.16).cut();
             p.circle(0.5, 0.5, 0.1).accent();
             p.circle(0.18, 0.36, 0.04).circle(0.82, 0.64, 0.04).cut();
         }},
        {"umbrella", [](Pen& p) {
             p.move(0.06, 0.5).curve(0.06, 0.1, 0.94, 0.1, 0.94, 0.5).close().fill();
             cairo_new_path(p.cr);
             p.move(0.5, 0.5).line(0.5, 0.84).curve(0.5, 0.94, 0.36, 0.94, 0.36, 0.84);
             p.stroke(0.06, true);
         }},
        {"check", [](Pen& p) {
             cairo_new_path(p.cr);
             p.move(0.16, 0.52).line(0.42, 0.76).line(0.86, 0.26);
             p.stroke(0.16);
         }},
        {"cross", [](Pen& p) {
             cairo_new_path(p.cr);
             // Both bars lie in one path, so the crossing is painted once and translucent ink
             // stays even there.
             p.move(0.22, 0.22).line(0.78, 0.78).move(0.78, 0.22).line(0.22, 0.78);
             p.stroke(0.16);
         }},
        {"back", [](Pen& p) {
             p.poly({0.1, 0.5, 0.5, 0.14, 0.5, 0.36, 0.9, 0.36, 0.9, 0.64, 0.5, 0.64, 0.5, 0.86}).fill();
         }},
        {"forward", [](Pen& p) {
             // The back arrow with u replaced by 1 - u; keep the two lists in step.
             p.poly({0.9, 0.5, 0.5, 0.14, 0.5, 0.36, 0.1, 0.36, 0.1, 0.64, 0.5, 0.64, 0.5, 0.86}).fill();
         }},
        {"down", [](Pen& p) { p.poly({0.5, 0.9, 0.1, 0.5, 0.34, 0.5, 0.34, 0.1, 0.66, 0.1, 0.66, 0.5, 0.9, 0.5}).fill(); }},
        {"cookie", [](Pen& p) {
             p.circle(0.5, 0.5, 0.42).fill();
             p.circle(0.36, 0.36, 0.07).circle(0.62, 0.32, 0.06).circle(0.58, 0.62, 0.08).circle(0.32, 0.62, 0.05).cut();
         }},
        {"piggy", [](Pen& p) {
             p.ellipse(0.48, 0.56, 0.36, 0.28).fill();
             p.poly({0.3, 0.34, 0.34, 0.14, 0.46, 0.3}).fill();
             p.ellipse(0.86, 0.56, 0.08, 0.1).fill();
             p.rect(0.26, 0.76, 0.1, 0.14).rect(0.58, 0.76, 0.1, 0.14).fill();
             p.rect(0.4, 0.3, 0.16, 0.04).cut();
             p.circle(0.68, 0.48, 0.035).cut();
         }},
        {"pizza", [](Pen& p) {
             p.poly({0.1, 0.16, 0.9, 0.16, 0.5, 0.92}).fill();
             p.rrect(0.06, 0.1, 0.88, 0.1, 0.05).accent();
             p.circle(0.36, 0.34, 0.06).circle(0.6, 0.32, 0.06).circle(0.5, 0.56, 0.06).cut();
         }},
        {"phone", [](Pen& p) {
             p.rrect(0.26, 0.06, 0.48, 0.88, 0.08).fill();
             p.rect(0.32, 0.16, 0.36, 0.62).cut();
             p.circle(0.5, 0.86, 0.04).cut();
         }},
        {"tv", [](Pen& p) {
             p.rrect(0.08, 0.26, 0.84, 0.58, 0.08).fill();
             p.rrect(0.16, 0.34, 0.56, 0.42, 0.04).cut();
             p.circle(0.82, 0.44, 0.04).circle(0.82, 0.6, 0.04).cut();
             cairo_new_path(p.cr);
             p.move(0.34, 0.08).line(0.5, 0.26).line(0.66, 0.08);
             p.stroke(0.04);
         }},
        {"lightbulb", [](Pen& p) {
             p.circle(0.5, 0.4, 0.3).fill();
             p.rect(0.38, 0.6, 0.24, 0.2).fill();
             p.rect(0.38, 0.66, 0.24, 0.03).rect(0.38, 0.73, 0.24, 0.03).cut();
             p.rect(0.42, 0.82, 0.16, 0.08).accent();
         }},
        {"bell", [](Pen& p) {
             p.move(0.5, 0.14).curve(0.28, 0.14, 0.24, 0.36, 0.24, 0.52).line(0.22, 0.66).line(0.12, 0.76)
                 .line(0.88, 0.76).line(0.78, 0.66).line(0.76, 0.52).curve(0.76, 0.36, 0.72, 0.14, 0.5, 0.14).close().fill();
             p.circle(0.5, 0.11, 0.06).fill();
             p.circle(0.5, 0.84, 0.09).accent();
         }},
        {"anchor", [](Pen& p) {
             p.circle(0.5, 0.14, 0.08).fill();
             p.circle(0.5, 0.14, 0.035).cut();
             p.rect(0.46, 0.2, 0.08, 0.66).fill();
             p.rect(0.3, 0.3, 0.4, 0.07).fill();
             cairo_new_path(p.cr);
             p.move(0.14, 0.6).curve(0.18, 0.84, 0.82, 0.84, 0.86, 0.6);
             p.stroke(0.08);
         }},
        {"chest", [](Pen& p) {
             p.move(0.1, 0.44).line(0.1, 0.32).curve(0.1, 0.12, 0.9, 0.12, 0.9, 0.32).line(0.9, 0.44).close().fill();
             p.rect(0.1, 0.46, 0.8, 0.42).fill();
             // The band from 0.44 to 0.48 covers the gap of 0.02 between the lid, which ends at
             // 0.44, and the box, which starts at 0.46; the clasp goes on last.
             p.rect(0.1, 0.44, 0.8, 0.04).accent();
             p.rrect(0.42, 0.4, 0.16, 0.18, 0.03).accent();
         }},
        {"sock", [](Pen& p) {
             p.move(0.34, 0.08).line(0.66, 0.08).line(0.66, 0.56).line(0.82, 0.7).curve(0.94, 0.84, 0.8, 0.96, 0.66, 0.9)
                 .line(0.4, 0.72).curve(0.34, 0.68, 0.34, 0.6, 0.34, 0.56).close().fill();
             p.rect(0.34, 0.08, 0.32, 0.12).accent();
         }},
        {"scissors", [](Pen& p) {
             p.circle(0.3, 0.74, 0.14).circle(0.7, 0.74, 0.14).fill();
             p.circle(0.3, 0.74, 0.07).circle(0.7, 0.74, 0.07).cut();
             p.poly({0.36, 0.62, 0.7, 0.06, 0.6, 0.66}).fill();
             p.poly({0.64, 0.62, 0.3, 0.06, 0.4, 0.66}).accent();
         }},
        {"snowflake", [](Pen& p) {
             for (int i = 0; i < 3; ++i) {
                 // Every bar crosses the centre, so three of them 60 degrees apart make six arms,
                 // and the loop needs only half a turn.
                 double a = i * M_PI / 3;
                 cairo_new_path(p.cr);
                 p.move(0.5 - 0.42 * std::cos(a), 0.5 - 0.42 * std::sin(a)).line(0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a));
                 p.stroke(0.08);
             }
             p.circle(0.5, 0.5, 0.1).fill();
         }},
        {"menu", [](Pen& p) {
             for (int i = 0; i < 3; ++i) p.rrect(0.16, 0.2 + i * 0.24, 0.68, 0.14, 0.07).fill();
         }},
        {"camera", [](Pen& p) {
             p.rrect(0.06, 0.28, 0.88, 0.58, 0.1).fill();
             p.rrect(0.32, 0.16, 0.3, 0.16, 0.05).fill();
             p.circle(0.5, 0.57, 0.2).cut();
             // A disc 0.08 smaller than the hole leaves a clear ring round it, which keeps lens
             // and body apart in flat ink.
             p.circle(0.5, 0.57, 0.12).accent();
             p.circle(0.8, 0.38, 0.04).cut();
         }},
        {"milk", [](Pen& p) {
             p.poly({0.3, 0.2, 0.7, 0.2, 0.7, 0.9, 0.3, 0.9}).fill();
             p.poly({0.3, 0.2, 0.4, 0.06, 0.6, 0.06, 0.7, 0.2}).accent();
             p.rect(0.34, 0.44, 0.32, 0.24).accent();
         }},
    };
    return t;
}

}  // namespace

// Answers from the same table that drawGlyph uses, so true here means drawGlyph will find the
// name. The match is exact and case-sensitive.
bool hasGlyph(const std::string& glyph) { return table().count(glyph) > 0; }

// Names come out sorted, whatever the order in which the table is written, because the map orders
// its keys.
std::vector<std::string> glyphNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}

bool drawGlyph(cairo_t* cr, const std::string& glyph, double x, double y, double size, const GlyphInk& ink) {
    auto it = table().find(glyph);
    // An unknown name returns before the context is touched, so the caller can still draw
    // something else there.
    if (it == table().end()) return false;
    // Drawn in a group so cut-outs punch through the glyph only.
    cairo_save(cr);
    // The group is a separate, transparent layer. Without it cut and strokeCut would erase the
    // background and earlier drawings; with it they reach only what this glyph has painted so far.
    // Changes made to line width, caps, source and the like inside it end when it is popped.
    cairo_push_group(cr);
    Pen pen{cr, x, y, size, ink};
    // Discards any path the caller had begun, since cairo's save does not keep the path; callers
    // must finish theirs before calling.
    cairo_new_path(cr);
    it->second(pen);
    // Anything a glyph left unpainted is dropped, so it cannot join the caller's next path.
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    // Lays the finished layer over the caller's drawing, with its holes showing what lies behind.
    // The restore then gives back the caller's source, which the pop replaced.
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace artgen
