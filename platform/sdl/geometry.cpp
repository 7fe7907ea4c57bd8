/*
 * Builds point lists for shapes and cuts them into triangles, using plain arithmetic with no
 * shared state. The orientation convention ties it together: y grows downward, so a positive cross
 * product or area means clockwise on screen, and both triangulation and outward offsets use the
 * sign to accept either winding. Strokes and outward offsets share the same edge normals and
 * limited mitre. Points closer than a tiny tolerance count as one where repeats are dropped.
 */
#include "platform/sdl/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pf::sdl {

namespace {

// Twice the signed area of the triangle o, a, b. With o (0,0), a (1,0) and b (0,1) it is 1, a
// clockwise turn on screen; 0 means the three lie on one line.
double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    // Inclusive of edges, so a vertex touching an ear's edge blocks it (safer for slivers).
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // Mixed signs mean the point is outside at least one edge. A zero counts for neither side, and
    // the test works for both windings.
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

bool samePoint(const Point& a, const Point& b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; }

}  // namespace

std::vector<Point> roundedBoxOutline(const Bounds& box, double radius, int segments) {
    // A radius of 5 on a 10 by 4 box is cut to 2, so neighbouring corners meet but never overlap.
    double r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
    if (r <= 0 || segments <= 0)
        return {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    const double pi = std::numbers::pi;
    struct Corner {
        double cx, cy, start;
    };
    // Start angles follow the downward y axis, where growing angles run clockwise: the first
    // corner begins on the left edge at pi and ends on the top edge at 1.5 pi.
    const Corner corners[4] = {{box.xMin + r, box.yMin + r, pi},
                               {box.xMax - r, box.yMin + r, 1.5 * pi},
                               {box.xMax - r, box.yMax - r, 0},
                               {box.xMin + r, box.yMax - r, 0.5 * pi}};
    std::vector<Point> out;
    out.reserve(static_cast<size_t>(4 * (segments + 1)));
    for (const auto& c : corners)
        for (int i = 0; i <= segments; ++i) {
            double t = c.start + 0.5 * pi * i / segments;
            out.push_back({c.cx + r * std::cos(t), c.cy + r * std::sin(t)});
        }
    return out;
}

std::vector<Point> ellipseOutline(const Bounds& box, int segments) {
    segments = std::max(segments, 3);
    double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    double rx = box.width() / 2, ry = box.height() / 2;
    std::vector<Point> out;
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        double t = 2 * std::numbers::pi * i / segments;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return out;
}

double signedArea2(const std::vector<Point>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % n];
        // Shoelace sum: the square (0,0), (2,0), (2,2), (0,2) adds 0 + 4 + 4 + 0 = 8, twice its
        // area. No points give 0.
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

std::vector<int> triangulate(const std::vector<Point>& polygon) {
    // The work is done on indices, so the triangles refer to the caller's own points even after
    // repeats are dropped.
    std::vector<int> idx;
    for (int i = 0; i < static_cast<int>(polygon.size()); ++i)
        if (idx.empty() || !samePoint(polygon[static_cast<size_t>(idx.back())], polygon[static_cast<size_t>(i)]))
            idx.push_back(i);
    while (idx.size() > 1 && samePoint(polygon[static_cast<size_t>(idx.front())], polygon[static_cast<size_t>(idx.back())]))
        idx.pop_back();
    std::vector<int> out;
    if (idx.size() < 3) return out;
    std::vector<Point> kept;
    for (int i : idx) kept.push_back(polygon[static_cast<size_t>(i)]);
    // Brings the outline to clockwise order, because the ear test below takes a positive cross
    // product as a convex corner.
    if (signedArea2(kept) < 0) std::reverse(idx.begin(), idx.end());

    auto at = [&](int i) -> const Point& { return polygon[static_cast<size_t>(i)]; };
    out.reserve((idx.size() - 2) * 3);
    // An upper bound on tries, a second stop beside the forced clip below.
    size_t guard = idx.size() * idx.size() + 8;
    size_t i = 0;
    size_t sinceLastEar = 0;
    while (idx.size() > 3 && guard-- > 0) {
        size_t n = idx.size();
        size_t ip = (i + n - 1) % n, in = (i + 1) % n;
        const Point &a = at(idx[ip]), &b = at(idx[i]), &c = at(idx[in]);
        bool ear = cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            if (k == ip || k == i || k == in) continue;
            const Point& p = at(idx[k]);
            // A vertex lying exactly on a corner does not block the ear; otherwise an outline that
            // touches itself at a point could get stuck.
            if (samePoint(p, a) || samePoint(p, b) || samePoint(p, c)) continue;
            if (insideTriangle(p, a, b, c)) ear = false;
        }
        // Nothing clips after a full round: the outline is degenerate or crosses itself;
        // take the vertex anyway so the loop always ends.
        if (ear || sinceLastEar > n) {
            out.insert(out.end(), {idx[ip], idx[i], idx[in]});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            // After the erase, i already names the following vertex; only removing the last one
            // needs the wrap to 0.
            if (i >= idx.size()) i = 0;
            sinceLastEar = 0;
        } else {
            i = (i + 1) % n;
            ++sinceLastEar;
        }
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

namespace {

Point mitre(const Point& n1, const Point& n2) {
    Point m{n1.x + n2.x, n1.y + n2.y};
    double len = std::hypot(m.x, m.y);
    if (len < 1e-9) return n1;  // the outline folds back on itself
    m = {m.x / len, m.y / len};
    // Dividing by the cosine of half the turn keeps both edges at full distance: normals (0,1) and
    // (1,0) give (1,1), length 1.41. The floor of 0.25 caps the length at 4.
    double k = 1 / std::max(m.x * n1.x + m.y * n1.y, 0.25);  // mitre limit: four widths
    return {m.x * k, m.y * k};
}

Point unitNormal(const Point& from, const Point& to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    double len = std::hypot(dx, dy);
    if (len < 1e-12) return {0, 0};
    // The edge's direction turned a quarter: travel along (1,0) gives (0,1), down on screen.
    return {-dy / len, dx / len};
}

}  // namespace

Band strokeBand(const std::vector<Point>& outline, double width, bool closed) {
    std::vector<Point> pts;
    for (const auto& p : outline)
        if (pts.empty() || !samePoint(pts.back(), p)) pts.push_back(p);
    if (closed && pts.size() > 1 && samePoint(pts.front(), pts.back())) pts.pop_back();
    Band out;
    const size_t n = pts.size();
    if (n < 2 || width <= 0) return out;
    const double half = width / 2;
    out.left.resize(n);
    out.right.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // An open end has one neighbour, so its single normal is used twice and the stroke is cut
        // off square there. A line from (0,0) to (10,0) of width 4 gets left points at y 2 and
        // right points at y -2.
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Point n1 = hasPrev ? unitNormal(pts[(i + n - 1) % n], pts[i]) : unitNormal(pts[i], pts[i + 1]);
        Point n2 = hasNext ? unitNormal(pts[i], pts[(i + 1) % n]) : n1;
        Point m = mitre(n1, n2);
        out.left[i] = {pts[i].x + m.x * half, pts[i].y + m.y * half};
        out.right[i] = {pts[i].x - m.x * half, pts[i].y - m.y * half};
    }
    return out;
}

std::vector<Point> outwardMitres(const std::vector<Point>& outline) {
    const size_t n = outline.size();
    std::vector<Point> out(n);
    // The result still has one entry per outline point, so indices keep matching.
    if (n < 3) return out;
    // unitNormal points to the left of travel; on a clockwise-on-screen outline that is inward.
    double sign = signedArea2(outline) > 0 ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        Point n1 = unitNormal(outline[(i + n - 1) % n], outline[i]);
        Point n2 = unitNormal(outline[i], outline[(i + 1) % n]);
        // Both normals are flipped before they are joined. The top left corner of a clockwise
        // square gets (-1,-1), pointing up and out.
        Point m = mitre({n1.x * sign, n1.y * sign}, {n2.x * sign, n2.y * sign});
        out[i] = m;
    }
    return out;
}

}  // namespace pf::sdl
