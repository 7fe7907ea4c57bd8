// Small value types shared by the whole engine: colours, points, boxes and 2D affine transforms.
#pragma once

#include <algorithm>
#include <cmath>

namespace pf {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // Only r, g and b are divided by 255; a is already a 0 to 1 share. For example, rgb255(255, 0,
    // 51) gives 1, 0, 0.2 with a = 1. Nothing is clamped.
    static constexpr Color rgb255(int r, int g, int b, float a = 1) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a};
    }
    bool operator==(const Color&) const = default;
};

struct Point {
    double x = 0, y = 0;
};

// Axis-aligned box in some coordinate space; empty when xMin > xMax.
struct Bounds {
    // The defaults are inside out (min 1, max 0), so a new box is empty until the first add().
    double xMin = 1, yMin = 1, xMax = 0, yMax = 0;
    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
    void add(double x, double y) {
        // The first point replaces the inverted defaults; merged with them, (5, 5) would leave
        // xMin at 1. A box of one point has zero size but is not empty.
        if (empty()) { xMin = xMax = x; yMin = yMax = y; return; }
        xMin = std::min(xMin, x); xMax = std::max(xMax, x);
        yMin = std::min(yMin, y); yMax = std::max(yMax, y);
    }
    void add(const Bounds& o) {
        // The corners of an empty box are no real points and would stretch this box.
        if (o.empty()) return;
        add(o.xMin, o.yMin);
        add(o.xMax, o.yMax);
    }
};

// Row-major 2x3 affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // Order matters: a scale by 2 times a shift by 3 gives tx = 6, the reverse gives tx = 3.
    Affine operator*(const Affine& m) const {  // this after m
        return {a * m.a + c * m.b,  b * m.a + d * m.b,  a * m.c + c * m.d,
                b * m.c + d * m.d,  a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    bool invertible() const { return std::fabs(a * d - b * c) > 1e-12; }
    Affine inverse() const {
        double det = a * d - b * c;
        // A matrix that flattens space yields all zeros, which sends every point to (0, 0). Check
        // invertible() first where that differs from a real answer.
        if (std::fabs(det) < 1e-12) return Affine{0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Bounds transformBox(const Bounds& box) const {
        Bounds out;
        if (box.empty()) return out;
        // A turn can make any corner the outermost, so all four are mapped. With x' = -y and y' =
        // x, a 10 by 2 box at the origin becomes x -2..0, y 0..10.
        for (auto [x, y] : {Point{box.xMin, box.yMin}, Point{box.xMax, box.yMin},
                            Point{box.xMin, box.yMax}, Point{box.xMax, box.yMax}}) {
            Point p = apply(x, y);
            out.add(p.x, p.y);
        }
        return out;
    }
};

}  // namespace pf
