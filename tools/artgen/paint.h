// Shared painting vocabulary of the picture generator: colours, the one light direction
// (from the top left) and the small helpers every drawing family uses, so that desserts,
// icons and buttons read as one set.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace artgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

Colour mix(Colour a, Colour b, double t);
Colour lighten(Colour c, double t);  // towards white
Colour darken(Colour c, double t);   // towards black
Colour withAlpha(Colour c, double a);
void setSource(cairo_t* cr, Colour c);

// A small deterministic random stream, seeded from a picture's name, so the chips of a
// cookie fall the same way on every build and differ between cookies.
class Rng {
public:
    explicit Rng(std::string_view seed);
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi);     // [lo, hi)
    int pick(int n);                        // [0, n)

private:
    std::uint64_t state_;
};

// Fills the current path with the house gradient: lit at the top left, shaded at the bottom
// right of the box (x, y, w, h). The path is kept.
void fillLit(cairo_t* cr, Colour c, double x, double y, double w, double h, double strength = 1.0);
// A radial variant for round bodies centred at (cx, cy) with radius r.
void fillLitRound(cairo_t* cr, Colour c, double cx, double cy, double r, double strength = 1.0);
// Strokes the current path in a darker shade of c; the path is kept.
void outline(cairo_t* cr, Colour c, double width, double darkness = 0.45);
// The soft contact shadow below and right of a body.
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.22);
// A glossy highlight arc on the top-left of a round body.
void gloss(cairo_t* cr, double cx, double cy, double r, double alpha = 0.35);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double turn = 0);
// A circle whose rim wobbles a little, for hand-made looking doughs.
void wobblyCircle(cairo_t* cr, double cx, double cy, double r, double wobble, Rng& rng, int lobes = 12);

}  // namespace artgen
