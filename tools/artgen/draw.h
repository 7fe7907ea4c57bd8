// Drawing families: each draws one recipe into the box (0, 0)-(w, h) of a cairo context whose
// transform the caller has set for the wanted density.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "manifest.h"

namespace artgen {

// Draws r; an unknown family or glyph draws the visible placeholder and adds a warning.
void drawPicture(cairo_t* cr, const Recipe& r, std::vector<std::string>& warnings);
void drawPlaceholder(cairo_t* cr, double w, double h);

// Family entry points (draw.cpp dispatches to these).
void drawCookie(cairo_t* cr, const Recipe& r, double w, double h);
void drawDonut(cairo_t* cr, const Recipe& r, double w, double h);
void drawCake(cairo_t* cr, const Recipe& r, double w, double h);
void drawBrownie(cairo_t* cr, const Recipe& r, double w, double h);
void drawPastry(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings);

// Symbols in a unit box, for icons, tiles, silhouettes and badges. Returns false for an
// unknown glyph name. Roles let a glyph carry a second colour where the style allows it.
struct GlyphInk {
    Colour main{1, 1, 1, 1};
    Colour accent{1, 1, 1, 1};
    bool flat = true;  // silhouettes and glyphs on badges are flat; showcase items are shaded
};
bool drawGlyph(cairo_t* cr, const std::string& glyph, double x, double y, double size, const GlyphInk& ink);
bool hasGlyph(const std::string& glyph);
std::vector<std::string> glyphNames();

// The time-warp overlay's pieces, by style ("clockface", "clockhand", "clockhub", "crack",
// "wisp"); false for another style.
bool drawTimeWarpPiece(cairo_t* cr, const Recipe& r, double w, double h);

// Icon and interface families.
void drawIconFamily(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings);
bool isIconFamily(const std::string& family);

// Bold text in the game's font, centred on (cx, cy), fitted into maxWidth.
void drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, Colour fill,
               Colour stroke, double strokeWidth);
void setFontFile(const std::string& path);
// The game's font as a cairo face, opened once and kept for the whole run (nullptr when the
// file cannot be read).
cairo_font_face_t* gameFontFace();

}  // namespace artgen
