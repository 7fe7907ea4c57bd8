// Outlines and triangles for the shapes the renderer fills: rounded boxes, ellipses, any
// simple polygon (concave ones too), and strokes along open or closed outlines.
#pragma once

#include <vector>

#include "platform/types.h"

namespace pf::sdl {

// A box's outline with corners of the given radius (clamped to half the shorter side),
// clockwise on screen; `segments` points per corner (0 or a radius of 0 gives the four corners).
std::vector<Point> roundedBoxOutline(const Bounds& box, double radius, int segments);
// The ellipse inscribed in a box, `segments` points, clockwise on screen.
std::vector<Point> ellipseOutline(const Bounds& box, int segments);

// Triangles (index triples) covering a simple polygon by ear clipping. Degenerate or
// self-crossing input still yields triangles for what can be clipped, never a hang.
std::vector<int> triangulate(const std::vector<Point>& polygon);

// A band of the given width centred on an outline: for every point of the outline (repeats
// dropped) one point on each side. Corners are mitred, the mitre limited so sharp corners
// do not spike.
struct Band {
    std::vector<Point> left, right;
};
Band strokeBand(const std::vector<Point>& outline, double width, bool closed);

// Unit normals pointing out of a closed outline, mitred at the corners (length up to 4), for
// either winding. Repeated points must be removed first.
std::vector<Point> outwardMitres(const std::vector<Point>& outline);

// Twice the signed area; positive when clockwise on screen (y grows downward).
double signedArea2(const std::vector<Point>& polygon);

}  // namespace pf::sdl
