// Icon and interface families: structure tiles, upgrade badges, white silhouettes, colour
// discs, showcase items, collectibles, buttons, medals, milks, bakeries, backgrounds, torches.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <set>

#include "draw.h"

namespace artgen {

namespace {

// Guards the path, the FreeType library and the face below. FreeType faces must not be used from
// two threads at once, so drawLabel holds this lock for its whole run, not just while the face is
// fetched.
std::mutex gFontMutex;
std::string gFontPath;
FT_Library gFt = nullptr;
cairo_font_face_t* gFace = nullptr;

// Takes no lock itself, so the caller must already hold gFontMutex. The mutex is not recursive,
// which is why drawLabel calls this rather than gameFontFace. The face is loaded on first use and
// kept. With no path set, or when loading fails, the result is null and nothing is remembered, so
// the next call tries again.
cairo_font_face_t* fontFace() {
    if (gFace || gFontPath.empty()) return gFace;
    if (!gFt && FT_Init_FreeType(&gFt) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(gFt, gFontPath.c_str(), 0, &face) != 0) return nullptr;
    // Cairo does not take ownership of the FT_Face, which has to outlive the cairo face built on
    // it. Both are kept for the rest of the run.
    gFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    return gFace;
}

const Colour kWhite{1, 1, 1, 1};
const Colour kGold{0.98, 0.78, 0.25, 1};
const Colour kInk{0.22, 0.14, 0.09, 1};

// A flat white glyph with a soft shadow down-right, as the badges carry it.
void badgeGlyph(cairo_t* cr, const Recipe& r, double x, double y, double size, Colour ink, std::vector<std::string>& warnings) {
    // Without a glyph the badge shows letters: the recipe's text if given, otherwise two letters
    // taken after the first underscore of its name. "upgrade_farm" gives "fa", then "Fa"; a name
    // with no underscore is read from its start.
    if (r.glyph.empty()) {
        std::string t = r.text.empty() ? r.name.substr(r.name.find('_') == std::string::npos ? 0 : r.name.find('_') + 1, 2) : r.text;
        // Only letters taken from the name are capitalised; text from the recipe is kept as
        // written. The cast to unsigned char matters because toupper is undefined for negative
        // char values.
        if (!t.empty() && r.text.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        drawLabel(cr, t, x + size / 2, y + size / 2, size * 0.5, size, ink, withAlpha(darken(ink, 0.8), 0.35), size * 0.06);
        return;
    }
    GlyphInk shadow{.main = {0, 0, 0, 0.28}, .accent = {0, 0, 0, 0.28}, .flat = true};
    // The shadow goes first so that the glyph covers it. This call also tests the name: once it
    // succeeds, the second drawGlyph uses the same name and its result needs no check.
    if (!drawGlyph(cr, r.glyph, x + size * 0.04, y + size * 0.05, size, shadow)) {
        warnings.push_back(r.name + ": unknown glyph '" + r.glyph + "'");
        drawPlaceholder(cr, x + size, y + size);
        return;
    }
    GlyphInk flat{.main = ink, .accent = ink, .flat = true};
    drawGlyph(cr, r.glyph, x, y, size, flat);
}

// Leaves the circle as the current path for the caller to fill or outline. Starting a new path
// first keeps an earlier shape, or a line from its last point, from joining the circle.
void discPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// Builds the disc from back to front: shadow, lit body, rim, then a sheen over the upper half. The
// final restore removes the clip, so callers can go on drawing outside the disc.
void glossyDisc(cairo_t* cr, double cx, double cy, double r, Colour c, double rim) {
    contactShadow(cr, cx + r * 0.08, cy + r * 0.12, r * 1.02, r * 1.0, 0.25);
    discPath(cr, cx, cy, r);
    fillLitRound(cr, c, cx, cy, r, 1.2);
    outline(cr, c, rim, 0.5);
    cairo_new_path(cr);
    // Upper sheen.
    cairo_save(cr);
    // The clip at 92% of the radius keeps the sheen off the outlined rim.
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy - r, cx, cy);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    // A pattern is fixed to the coordinates in force when it becomes the source. Setting it before
    // the translate and scale below keeps the fade running from the top of the disc to its centre.
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.08, cy - r * 0.42);
    // A unit circle scaled into an ellipse. With r = 100 it is 160 wide and reaches from 94 above
    // the centre to 10 below, but the gradient is already clear at the centre, so no lower edge
    // shows.
    cairo_scale(cr, r * 0.8, r * 0.52);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives cairo_restore, so the ellipse keeps its shape while the fill runs in the
    // normal coordinates.
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Draws shadow, rounded tile, gloss band and symbol in that order. All sizes are fractions of the
// shorter side, so a tile looks the same at each resolution.
void drawStructureTile(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    double s = std::min(w, h);
    Colour c = r.colour(0, {0.4, 0.6, 0.9, 1});
    double pad = s * 0.05;
    contactShadow(cr, w / 2 + s * 0.03, h / 2 + s * 0.05, s * 0.48, s * 0.46, 0.25);
    cairo_new_path(cr);
    // The extra 3% taken off the side leaves room for the shadow. On a 100 by 100 canvas the tile
    // covers 5 to 92 both ways.
    roundedRect(cr, pad, pad, s - 2 * pad - s * 0.03, s - 2 * pad - s * 0.03, s * 0.2);
    fillLit(cr, c, pad, pad, s, s, 1.3);
    outline(cr, c, s * 0.04, 0.45);
    cairo_new_path(cr);
    roundedRect(cr, pad + s * 0.07, pad + s * 0.06, s * 0.72, s * 0.3, s * 0.14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    double g = s * 0.62;
    // The 1.5% shift centres the symbol on the tile rather than on the canvas. At size 100 its box
    // runs from 17.5 to 79.5, with its middle at 48.5, the same as the tile's.
    badgeGlyph(cr, r, (s - g) / 2 - s * 0.015, (s - g) / 2 - s * 0.015, g, r.colour(1, kWhite), warnings);
}

// Style "epic" takes its own branch and returns early; other styles get the plain glossy disc. The
// second recipe colour is read only for the epic rim.
void drawUpgradeBadge(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    double s = std::min(w, h);
    // The centre sits 2% up and left of the middle, leaving space for the shadow on the other
    // side.
    double cx = w / 2 - s * 0.02, cy = h / 2 - s * 0.02, R = s * 0.44;
    Colour c = r.colour(0, {0.3, 0.6, 0.9, 1});
    bool epic = r.style == "epic";
    if (epic) {
        // Epic badges wear a gold star-burst rim.
        contactShadow(cr, cx + s * 0.03, cy + s * 0.05, R * 1.05, R * 1.02, 0.25);
        cairo_new_path(cr);
        // Sixteen shallow points between 0.9 R and 1.08 R. At size 100 the tips reach 47.5 from a
        // centre at 48, so they just stay on the canvas; a larger factor would cut them off.
        star(cr, cx, cy, R * 1.08, R * 0.9, 16);
        Colour rim = r.colour(1, kGold);
        fillLitRound(cr, rim, cx, cy, R * 1.08, 1.4);
        outline(cr, rim, s * 0.025, 0.5);
        cairo_new_path(cr);
        discPath(cr, cx, cy, R * 0.8);
        fillLitRound(cr, c, cx, cy, R * 0.8, 1.2);
        outline(cr, c, s * 0.025, 0.5);
        cairo_new_path(cr);
        // Smaller than the 1.2 R of the plain badge because the inner disc is only 0.8 R. The
        // corners of this box lie about 0.78 R from the centre, so the whole box fits on the disc.
        double g = R * 1.1;
        badgeGlyph(cr, r, cx - g / 2, cy - g / 2, g, kWhite, warnings);
        return;
    }
    glossyDisc(cr, cx, cy, R, c, s * 0.04);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R * 0.84, 0, 2 * M_PI);
    // A half-clear, lighter ring just inside the rim. It is stroked before the glyph, so the glyph
    // lies over it where they meet.
    setSource(cr, withAlpha(lighten(c, 0.5), 0.5));
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
    double g = R * 1.2;
    badgeGlyph(cr, r, cx - g / 2, cy - g / 2, g, kWhite, warnings);
}

// Unlike badgeGlyph, this has no fallback to letters: a glyph that drawGlyph does not accept gives
// a warning and a placeholder.
void drawSilhouette(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    double s = std::min(w, h);
    // At size 100 the glyph box runs from 5 to 95. The shadow, moved 3 right and 4 down, ends at
    // 98 and 99, so it still fits.
    double g = s * 0.9;
    GlyphInk shade{.main = {0, 0, 0, 0.35}, .accent = {0, 0, 0, 0.35}, .flat = true};
    if (!drawGlyph(cr, r.glyph, (w - g) / 2 + s * 0.03, (h - g) / 2 + s * 0.04, g, shade)) {
        warnings.push_back(r.name + ": unknown glyph '" + r.glyph + "'");
        drawPlaceholder(cr, w, h);
        return;
    }
    GlyphInk white{.main = kWhite, .accent = kWhite, .flat = true};
    drawGlyph(cr, r.glyph, (w - g) / 2, (h - g) / 2, g, white);
}

// Uses only the first colour and the style; glyph and text are ignored, so there is nothing to
// warn about.
void drawDisc(cairo_t* cr, const Recipe& r, double w, double h) {
    double s = std::min(w, h);
    Colour c = r.colour(0, {0.5, 0.5, 0.5, 1});
    glossyDisc(cr, w / 2 - s * 0.02, h / 2 - s * 0.02, s * 0.44, c, s * 0.04);
    if (r.style == "gem") {
        cairo_new_path(cr);
        // A four-pointed glint up and right of the centre. At size 100 it sits at (65, 33) with
        // arms of 12 and a waist of 3.5.
        star(cr, w / 2 + s * 0.15, h / 2 - s * 0.17, s * 0.12, s * 0.035, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
}

// A full-colour object (showcase items, collectibles, small interface pictures).
void drawItem(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    double s = std::min(w, h);
    double g = s * 0.86;
    Colour main = r.colour(0, {0.8, 0.5, 0.3, 1});
    // A recipe that gives one colour still gets a two-tone object, since the accent then comes
    // from the main colour.
    Colour accent = r.colour(1, lighten(main, 0.45));
    // A flat, wide ellipse low on the canvas, so the object seems to stand on a surface. It is
    // laid down before either kind of picture.
    contactShadow(cr, w / 2 + s * 0.03, h / 2 + s * 0.36, s * 0.34, s * 0.08, 0.3);
    if (r.glyph.empty()) {
        // Without a glyph a collectible is a coloured token with its initials.
        glossyDisc(cr, w / 2 - s * 0.02, h / 2 - s * 0.02, s * 0.42, main, s * 0.04);
        std::string t = r.text;
        if (t.empty()) {
            // Takes the part after the last underscore or slash, so "eggs/egg_blue" gives "blue"
            // and then "Bl". With no separator find_last_of returns npos, and npos + 1 wraps to 0,
            // which selects the whole name.
            std::string base = r.name.substr(r.name.find_last_of("_/") + 1);
            t = base.substr(0, 2);
            // A name that ends in a separator leaves nothing to capitalise, so the empty case has
            // to be tested before t[0] is written.
            if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        }
        drawLabel(cr, t, w / 2 - s * 0.02, h / 2 - s * 0.02, s * 0.36, s * 0.7, kWhite, withAlpha(darken(main, 0.6), 0.9), s * 0.05);
        return;
    }
    GlyphInk ink{.main = main, .accent = accent, .flat = false};
    // The glyph is drawn in two colours and not flat, and there is no offset copy behind it,
    // because the ellipse above already serves as its shadow.
    if (!drawGlyph(cr, r.glyph, (w - g) / 2, (h - g) / 2 - s * 0.02, g, ink)) {
        warnings.push_back(r.name + ": unknown glyph '" + r.glyph + "'");
        drawPlaceholder(cr, w, h);
    }
}

// A price button: a light face inside a rim of the button's colour, so that coloured prices read
// on the face (the teal of an affordable one and the red of a short one both above 4.5:1).
// Buttons that carry white words wear a tint over it that turns the face dark.
void drawLightFaceButton(cairo_t* cr, const Recipe& r, double w, double h, bool pressed) {
    Colour c = r.colour(0, {0.35, 0.75, 0.3, 1});
    Colour top = r.colour(1, {0.965, 0.99, 0.955, 1}), bottom = r.colour(2, {0.91, 0.965, 0.895, 1});
    // The comma joins both assignments into one statement, so both ends of the face gradient
    // darken only when pressed.
    if (pressed) top = darken(top, 0.04), bottom = darken(bottom, 0.04);
    const double s = std::min(w, h);
    const double inset = s * 0.06, dy = pressed ? s * 0.04 : 0;
    // The height gives up a further 6% for the base under the button. With a height of 100 on a
    // wide button the body covers 6 to 88 and the base shows down to 94; pressed, the body moves
    // to 10 to 92 and no base is drawn.
    const double x = inset, y = inset + dy, bw = w - 2 * inset, bh = h - 2 * inset - s * 0.06;
    const double rad = std::min(bw, bh) * 0.32;
    if (!pressed) {
        cairo_new_path(cr);
        roundedRect(cr, x, y + s * 0.06, bw, bh, rad);
        setSource(cr, darken(c, 0.4));
        cairo_fill(cr);
    }
    // The rim.
    cairo_new_path(cr);
    roundedRect(cr, x, y, bw, bh, rad);
    fillLit(cr, c, x, y, bw, bh, 0.8);
    outline(cr, c, s * 0.035, 0.45);
    // The face, lit from above.
    const double rim = s * 0.11;
    cairo_new_path(cr);
    // Taking the rim width off the radius keeps the two corner curves concentric, so the rim is
    // equally wide all round. At height 100 that is 26.2 - 11 = 15.2. The floor of zero stops a
    // negative radius if the proportions change.
    roundedRect(cr, x + rim, y + rim, bw - 2 * rim, bh - 2 * rim, std::max(0.0, rad - rim));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + rim, 0, y + bh - rim);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, p);
    // The path is kept so that the thin edge below follows exactly the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setSource(cr, withAlpha(darken(c, 0.3), 0.5));
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
}

void drawButton(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    // The style is searched for words rather than compared, so they can be combined, as in
    // "round+pressed".
    bool pressed = r.style.find("pressed") != std::string::npos;
    bool round = r.style.find("round") != std::string::npos;
    // This kind is tested first and returns, so the recipe's "round", glyph and text have no
    // effect on it.
    if (r.style.find("lightface") != std::string::npos) {
        drawLightFaceButton(cr, r, w, h, pressed);
        return;
    }
    Colour c = r.colour(0, {0.35, 0.75, 0.3, 1});
    if (pressed) c = darken(c, 0.18);
    double inset = std::min(w, h) * 0.06;
    double dy = pressed ? std::min(w, h) * 0.04 : 0;
    double x = inset, y = inset + dy, bw = w - 2 * inset, bh = h - 2 * inset - std::min(w, h) * 0.06;
    // Half the shorter side makes fully round ends: a circle when the body is square, a pill when
    // it is wide.
    double rad = round ? std::min(bw, bh) / 2 : std::min(bw, bh) * 0.32;
    // Base (the button's thickness), then the face.
    if (!pressed) {
        cairo_new_path(cr);
        roundedRect(cr, x, y + std::min(w, h) * 0.06, bw, bh, rad);
        setSource(cr, darken(c, 0.4));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // When pressed, the face drops by 2% on top of the 4% already in y. At height 100 it then
    // covers 12 to 94, ending exactly where the base of the raised button ends, so the bottom edge
    // stays put between the two states.
    roundedRect(cr, x, y + (pressed ? std::min(w, h) * 0.02 : 0), bw, bh, rad);
    fillLit(cr, c, x, y, bw, bh, 1.2);
    outline(cr, c, std::min(w, h) * 0.035, 0.5);
    cairo_new_path(cr);
    roundedRect(cr, x + bw * 0.08, y + bh * 0.1 + (pressed ? std::min(w, h) * 0.02 : 0), bw * 0.84, bh * 0.36, rad * 0.7);
    // A wide button carries words across its middle: its shine stays faint enough for them.
    const double shine = round || !r.glyph.empty() || !r.text.empty() ? 0.3 : 0.07;
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? shine / 2 : shine);
    cairo_fill(cr);
    // Glyph and text are centred on this, so they sink together with the pressed face.
    double cy = y + bh / 2 + (pressed ? std::min(w, h) * 0.02 : 0);
    // The order of these tests decides what is shown: a glyph wins over text, and text is drawn
    // only when there is no glyph. A button with neither stays blank for words added later.
    if (!r.glyph.empty() && r.style.find("glyphtop") != std::string::npos) {
        // A small symbol near the top edge, leaving the middle free for a number written on it.
        double g = std::min(bw, bh) * 0.3;
        badgeGlyph(cr, r, w / 2 - g / 2, y + bh * 0.06, g, r.colour(1, kWhite), warnings);
    } else if (!r.glyph.empty()) {
        double g = std::min(bw, bh) * 0.72;
        Recipe gr = r;
        badgeGlyph(cr, gr, w / 2 - g / 2, cy - g / 2, g, r.colour(1, kWhite), warnings);
    } else if (!r.text.empty()) {
        // Half the body height is the starting font size; drawLabel shrinks it when the words
        // would pass 85% of the width.
        drawLabel(cr, r.text, w / 2, cy, bh * 0.5, bw * 0.85, kWhite, withAlpha(darken(c, 0.6), 0.9), bh * 0.08);
    }
}

void drawMedal(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    double s = std::min(w, h);
    Colour c = r.colour(0, kGold);
    Colour ribbon = r.colour(1, {0.85, 0.25, 0.3, 1});
    // The medal sits below the middle to leave room for the ribbon above it.
    double cx = w / 2 - s * 0.01, cy = h * 0.56;
    // Ribbon tails.
    cairo_new_path(cr);
    // The two tails slant across each other and end level with the medal's centre. They must be
    // drawn before the medal, which hides their cut ends.
    cairo_move_to(cr, cx - s * 0.3, s * 0.04);
    cairo_line_to(cr, cx - s * 0.08, s * 0.04);
    cairo_line_to(cr, cx + s * 0.06, cy);
    cairo_line_to(cr, cx - s * 0.14, cy);
    cairo_close_path(cr);
    fillLit(cr, ribbon, cx - s * 0.3, 0, s * 0.4, cy);
    outline(cr, ribbon, s * 0.02, 0.45);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.3, s * 0.04);
    cairo_line_to(cr, cx + s * 0.08, s * 0.04);
    cairo_line_to(cr, cx - s * 0.06, cy);
    cairo_line_to(cr, cx + s * 0.14, cy);
    cairo_close_path(cr);
    // The second tail is 15% darker so the crossing reads as two layers and not one shape.
    fillLit(cr, darken(ribbon, 0.15), cx, 0, s * 0.4, cy);
    outline(cr, ribbon, s * 0.02, 0.45);
    cairo_new_path(cr);
    double R = s * 0.34;
    contactShadow(cr, cx + s * 0.03, cy + s * 0.05, R, R, 0.25);
    cairo_new_path(cr);
    // Eighteen points with an inner radius of 88% give a notched coin edge rather than a visible
    // star.
    star(cr, cx, cy, R, R * 0.88, 18);
    fillLitRound(cr, c, cx, cy, R, 1.4);
    outline(cr, c, s * 0.025, 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R * 0.72, 0, 2 * M_PI);
    fillLitRound(cr, lighten(c, 0.1), cx, cy, R * 0.72, -0.8);
    cairo_new_path(cr);
    // This test is needed because badgeGlyph, given neither glyph nor text, would write letters
    // from the recipe's name on the medal. Here a medal may stay blank.
    if (!r.glyph.empty() || !r.text.empty()) {
        double g = R * 1.0;
        badgeGlyph(cr, r, cx - g / 2, cy - g / 2, g, r.colour(2, kWhite), warnings);
    }
}

// Stacks a shadow, a large outlined star and a smaller pale one. The inner star shares the centre
// and nearly the same proportions, 0.12 to 0.26 against 0.21 to 0.46, so it reads as a highlight
// that follows the shape.
void drawStarBadge(cairo_t* cr, const Recipe& r, double w, double h) {
    double s = std::min(w, h);
    Colour c = r.colour(0, kGold);
    double cx = w / 2 - s * 0.01, cy = h / 2;
    contactShadow(cr, cx + s * 0.03, cy + s * 0.08, s * 0.4, s * 0.36, 0.25);
    cairo_new_path(cr);
    star(cr, cx, cy + s * 0.03, s * 0.46, s * 0.21, 5);
    fillLitRound(cr, c, cx, cy, s * 0.46, 1.4);
    outline(cr, c, s * 0.04, 0.5);
    cairo_new_path(cr);
    star(cr, cx, cy + s * 0.03, s * 0.26, s * 0.12, 5);
    setSource(cr, withAlpha(lighten(c, 0.5), 0.55));
    cairo_fill(cr);
}

void drawMilk(cairo_t* cr, const Recipe& r, double w, double h) {
    double s = std::min(w, h);
    Colour milk = r.colour(0, {0.97, 0.97, 0.95, 1});
    Colour label = r.colour(1, {0.3, 0.6, 0.9, 1});
    // X and Y map 0 to 1 onto a square of side s centred on the canvas, so the bottle is never
    // stretched. With w = 200 and h = 100, X(0.5) is 50 + 50 = 100.
    auto X = [&](double u) { return (w - s) / 2 + u * s; };
    auto Y = [&](double v) { return (h - s) / 2 + v * s; };
    contactShadow(cr, X(0.52), Y(0.9), s * 0.3, s * 0.06, 0.3);
    // A glass bottle: neck, shoulders and body; the milk fills it.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.4), Y(0.1));
    cairo_line_to(cr, X(0.6), Y(0.1));
    cairo_line_to(cr, X(0.6), Y(0.26));
    cairo_curve_to(cr, X(0.76), Y(0.32), X(0.78), Y(0.4), X(0.78), Y(0.48));
    cairo_line_to(cr, X(0.78), Y(0.86));
    cairo_curve_to(cr, X(0.78), Y(0.91), X(0.74), Y(0.93), X(0.7), Y(0.93));
    cairo_line_to(cr, X(0.3), Y(0.93));
    cairo_curve_to(cr, X(0.26), Y(0.93), X(0.22), Y(0.91), X(0.22), Y(0.86));
    cairo_line_to(cr, X(0.22), Y(0.48));
    cairo_curve_to(cr, X(0.22), Y(0.4), X(0.24), Y(0.32), X(0.4), Y(0.26));
    // The last curve ends at the bottom left of the neck, so closing the path draws the neck's
    // left side.
    cairo_close_path(cr);
    fillLit(cr, milk, X(0.22), Y(0.1), s * 0.56, s * 0.83, 0.9);
    outline(cr, milk, s * 0.03, 0.45);
    cairo_new_path(cr);
    // The cap reaches from 0.05 to 0.12 while the neck starts at 0.1. The overlap hides the
    // outline across the bottle's mouth, so the cap has to come after the glass.
    cairo_rectangle(cr, X(0.38), Y(0.05), s * 0.24, s * 0.07);
    fillLit(cr, label, X(0.38), Y(0.05), s * 0.24, s * 0.07);
    outline(cr, label, s * 0.02, 0.45);
    cairo_new_path(cr);
    // The label's middle is at (0.5, 0.63), which is where both marks below are placed. Moving the
    // label means moving them too.
    roundedRect(cr, X(0.26), Y(0.5), s * 0.48, s * 0.26, s * 0.05);
    fillLit(cr, label, X(0.26), Y(0.5), s * 0.48, s * 0.26);
    outline(cr, label, s * 0.02, 0.45);
    cairo_new_path(cr);
    if (r.style == "glow") {
        // The radioactive milk wears a hazard mark.
        cairo_new_path(cr);
        star(cr, X(0.5), Y(0.63), s * 0.1, s * 0.04, 3);
        setSource(cr, {0.15, 0.15, 0.1, 1});
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, X(0.5), Y(0.63), s * 0.07, 0, 2 * M_PI);
        setSource(cr, lighten(label, 0.7));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // The shine is painted last and crosses the label's left edge, so the label appears to lie
    // under the same glossy surface.
    cairo_move_to(cr, X(0.3), Y(0.46));
    cairo_line_to(cr, X(0.3), Y(0.84));
    cairo_set_line_width(cr, s * 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
}

// Paints from back to front: roof, walls, awning, door, window, emblem. Later parts cover the
// edges of earlier ones, so the order matters.
void drawBakery(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    double s = std::min(w, h);
    Colour wall = r.colour(0, {0.95, 0.85, 0.7, 1});
    Colour awning = r.colour(1, {0.85, 0.25, 0.3, 1});
    // When the recipe names no roof colour, the roof becomes a darker shade of the awning, so the
    // two still match.
    Colour roof = r.colour(2, darken(awning, 0.3));
    auto X = [&](double u) { return (w - s) / 2 + u * s; };
    auto Y = [&](double v) { return (h - s) / 2 + v * s; };
    contactShadow(cr, X(0.52), Y(0.9), s * 0.46, s * 0.07, 0.3);
    // Roof.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.06), Y(0.34));
    cairo_line_to(cr, X(0.5), Y(0.08));
    cairo_line_to(cr, X(0.94), Y(0.34));
    cairo_close_path(cr);
    fillLit(cr, roof, X(0.06), Y(0.08), s * 0.88, s * 0.26);
    outline(cr, roof, s * 0.02, 0.5);
    // Walls.
    cairo_new_path(cr);
    // The walls begin at 0.32, slightly above the roof's lower edge at 0.34, so no gap can show
    // between them.
    cairo_rectangle(cr, X(0.12), Y(0.32), s * 0.76, s * 0.56);
    fillLit(cr, wall, X(0.12), Y(0.32), s * 0.76, s * 0.56);
    outline(cr, wall, s * 0.02, 0.5);
    // Striped awning.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // Six stripes share the span from 0.1 to 0.9, each about 0.133 wide. The awning therefore
        // overhangs the walls, which span 0.12 to 0.88, by 0.02 on both sides.
        double x0 = 0.1 + i * 0.8 / 6;
        cairo_move_to(cr, X(x0), Y(0.36));
        cairo_line_to(cr, X(x0 + 0.8 / 6), Y(0.36));
        cairo_line_to(cr, X(x0 + 0.8 / 6), Y(0.46));
        // With y pointing down, an arc from 0 to pi passes through the bottom. It starts where the
        // line before it ends, at the right corner, and gives each stripe a rounded lower edge.
        cairo_arc(cr, X(x0 + 0.4 / 6), Y(0.46), s * 0.4 / 6, 0, M_PI);
        cairo_close_path(cr);
        Colour c = i % 2 ? kWhite : awning;
        fillLit(cr, c, X(x0), Y(0.36), s * 0.14, s * 0.16);
        outline(cr, awning, s * 0.012, 0.4);
    }
    // Door and window.
    cairo_new_path(cr);
    roundedRect(cr, X(0.58), Y(0.6), s * 0.2, s * 0.28, s * 0.04);
    fillLit(cr, darken(roof, 0.1), X(0.58), Y(0.6), s * 0.2, s * 0.28);
    outline(cr, roof, s * 0.015, 0.5);
    cairo_new_path(cr);
    roundedRect(cr, X(0.2), Y(0.58), s * 0.3, s * 0.2, s * 0.03);
    fillLit(cr, {0.75, 0.9, 0.98, 1}, X(0.2), Y(0.58), s * 0.3, s * 0.2);
    outline(cr, {0.5, 0.6, 0.7, 1}, s * 0.015, 0.4);
    cairo_new_path(cr);
    // Emblem of the theme on the gable.
    if (!r.glyph.empty()) {
        // The emblem's top is at 0.17, where the gable is about 0.3 wide, so a box of 0.17 fits
        // between the slopes.
        double g = s * 0.17;
        GlyphInk ink{.main = r.colour(3, kWhite), .accent = r.colour(3, kWhite), .flat = true};
        // An unknown emblem only adds a warning. No placeholder is drawn, because it would cover a
        // building that is otherwise complete.
        if (!drawGlyph(cr, r.glyph, X(0.5) - g / 2, Y(0.17), g, ink)) warnings.push_back(r.name + ": unknown glyph '" + r.glyph + "'");
    }
}

// Each ray fills half of its share of the circle and leaves the other half clear. Sixteen rays
// have a pitch of 22.5 degrees, so wedges and gaps are 11.25 degrees each.
void drawRays(cairo_t* cr, double cx, double cy, double r, Colour c, int rays) {
    for (int i = 0; i < rays; ++i) {
        double a = 2 * M_PI * i / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a, a + M_PI / rays);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
        // Only the alpha falls to zero; the colour stays the same, so the tips fade out without
        // turning darker.
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A baking tray seen from above with two rows of cookies; the blazing one glows with flames
// along its rim.
void drawCookieSheet(cairo_t* cr, double w, double h, bool blazing) {
    const double s = std::min(w, h);
    const double inset = s * 0.06;
    if (blazing) {
        // The seed is a fixed string rather than the recipe's name, so renaming a recipe does not
        // change the flames.
        Rng rng("CookieSheetBlazing#flames");
        for (int i = 0; i < 9; ++i) {
            const double fx = inset + (w - 2 * inset) * (i + 0.5) / 9;
            const double fh = h * rng.range(0.22, 0.34);
            cairo_new_path(cr);
            // The flames start at 2.2 insets, below the tray's top edge at 1.6, and the tray is
            // painted afterwards. It hides their flat feet, so they seem to rise from behind the
            // rim.
            cairo_move_to(cr, fx - w * 0.05, inset * 2.2);
            cairo_curve_to(cr, fx - w * 0.04, inset * 2.2 - fh * 0.6, fx + w * 0.01, inset * 2.2 - fh * 0.5, fx,
                           inset * 2.2 - fh + inset);
            cairo_curve_to(cr, fx + w * 0.02, inset * 2.2 - fh * 0.4, fx + w * 0.05, inset * 2.2 - fh * 0.3,
                           fx + w * 0.05, inset * 2.2);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, inset * 2.2);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.2, 0.9);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.3, 0.05, 1);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    const Colour metal = blazing ? Colour{0.93, 0.55, 0.25, 1} : Colour{0.78, 0.8, 0.83, 1};
    cairo_new_path(cr);
    roundedRect(cr, inset, inset * 1.6, w - 2 * inset, h - inset * 2.6, s * 0.16);
    fillLit(cr, metal, inset, inset, w - 2 * inset, h - 2 * inset, 1.1);
    outline(cr, metal, s * 0.05, 0.5);
    cairo_new_path(cr);
    roundedRect(cr, inset * 2.4, inset * 3, w - 4.8 * inset, h - inset * 5.4, s * 0.1);
    setSource(cr, darken(metal, 0.12));
    cairo_fill(cr);
    Recipe cookie;
    cookie.name = blazing ? "CookieSheetBlazing#cookie" : "CookieSheet#cookie";
    cookie.style = blazing ? "chips+burnt" : "chips";
    cookie.colours = {{0.85, 0.62, 0.36, 1}, {0.33, 0.18, 0.10, 1}};
    // The height of one row of cookies. For a sheet 100 high on a wide canvas the inset is 6 and d
    // is (100 - 36) / 2 = 32; the row centres fall at 35.8 and 67.8, with cookies 35.2 across.
    const double d = (h - inset * 6) / 2;
    // Soft, so the countdown written over the sheet reads well.
    cairo_push_group(cr);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const double cx = inset * 3 + (w - inset * 6) * (col + 0.5) / 4;
            const double cy = inset * 3.3 + d * (row + 0.5);
            cairo_save(cr);
            // Moves the origin to the cookie's top left corner, half of its 1.1 d size from the
            // centre. The save and restore around it stop the moves from adding up from one cookie
            // to the next.
            cairo_translate(cr, cx - d * 0.55, cy - d * 0.55);
            drawCookie(cr, cookie, d * 1.1, d * 1.1);
            cairo_restore(cr);
        }
    cairo_pop_group_to_source(cr);
    // The cookies are collected in a group and faded once as a whole. Fading each one alone would
    // let the layers inside a cookie, and any overlap with its neighbours, show through.
    cairo_paint_with_alpha(cr, 0.55);
}

// The style is compared as a whole here, not searched for words as in drawButton. The three
// colours change their role with the style, and some styles use only the first or none.
void drawBackground(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    Colour a = r.colour(0, {1.0, 0.92, 0.84, 1});
    Colour b = r.colour(1, {0.98, 0.86, 0.74, 1});
    Colour border = r.colour(2, {0.73, 0.58, 0.45, 1});
    const std::string& st = r.style;
    double s = std::min(w, h);
    if (st == "panel" || st == "tab" || st == "textbox" || st == "textarea") {
        // A text area for several lines keeps the thin edge and corners of a one-line box.
        if (st == "textarea") s = std::min(s, 32.0);
        double inset = st == "panel" ? s * 0.03 : s * 0.06;
        // Panels get small corners and text areas a fixed, capped radius. Tabs and one-line boxes
        // use 40% of their inner height, so their ends are almost round.
        double rad = st == "panel" ? s * 0.08 : st == "textarea" ? s * 0.4 : (h - 2 * inset) * 0.4;
        cairo_new_path(cr);
        roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, rad);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        // The recipe's alpha is kept here, so these boxes can be see-through; the loading picture
        // below forces it to 1.
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
        cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setSource(cr, border);
        cairo_set_line_width(cr, st == "panel" ? s * 0.02 : s * 0.08);
        cairo_stroke(cr);
        if (st == "panel") {
            cairo_new_path(cr);
            roundedRect(cr, inset * 2.4, inset * 2.4, w - 4.8 * inset, h - 4.8 * inset, rad * 0.7);
            setSource(cr, withAlpha(border, 0.35));
            cairo_set_line_width(cr, s * 0.008);
            const double dash[] = {s * 0.03, s * 0.02};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            // The dash pattern belongs to the context and would carry over to later strokes, so it
            // is switched off again.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        // A stroke width of zero makes drawLabel skip the outline and only fill the letters.
        if (!r.text.empty()) drawLabel(cr, r.text, w / 2, h / 2, h * 0.45, w * 0.8, border, withAlpha(kWhite, 0), 0);
    } else if (st == "loading") {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 1);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        // The rays share their centre, 42% down, with the cookie and are drawn first, so they
        // spread out from behind it.
        drawRays(cr, w / 2, h * 0.42, s * 0.9, withAlpha(kWhite, 0.25), 16);
        Recipe cookie;
        cookie.name = "LoadingScreen#cookie";
        cookie.style = "chips";
        cookie.colours = {{0.85, 0.62, 0.36, 1}, {0.33, 0.18, 0.10, 1}};
        cairo_save(cr);
        cairo_translate(cr, w / 2 - s * 0.32, h * 0.42 - s * 0.32);
        drawCookie(cr, cookie, s * 0.64, s * 0.64);
        cairo_restore(cr);
        // The picture is wider than the content area so it covers wide screens; the words stay
        // inside the middle part that every screen shows.
        if (!r.text.empty())
            drawLabel(cr, r.text, w / 2, h * 0.78, s * 0.13, w * 0.72, kWhite, darken(border, 0.2), s * 0.025);
        // The recipe is const, so looking up a missing key cannot create it. The key has to be
        // tested before it is read.
        if (r.extra.contains("subtitle"))
            drawLabel(cr, r.extra["subtitle"].get<std::string>(), w / 2, h * 0.86, s * 0.06, w * 0.6, border,
                      withAlpha(kWhite, 0), 0);
    } else if (st == "glow") {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        // Both stops use the first colour, strong at the top and clear at the bottom; the second
        // colour plays no part.
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, a.r, a.g, a.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else if (st == "starburst") {
        drawRays(cr, w / 2, h / 2, s * 0.5, a, 12);
    } else if (st == "snow") {
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, s / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        // The white holds at 0.85 or more out to half the radius and then drops away, giving a
        // solid middle with a soft edge. Beyond s / 2 the last stop continues, so the corners stay
        // clear.
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else if (st == "sparkle") {
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, s / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, a.r, a.g, a.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        cairo_new_path(cr);
        // The arms reach 48% of the size, almost to the edge, with a narrow waist of 8%. The round
        // glow is painted first and lies behind them.
        star(cr, w / 2, h / 2, s * 0.48, s * 0.08, 4);
        setSource(cr, lighten(a, 0.6));
        cairo_fill(cr);
    } else if (st == "cookiesheet" || st == "blazingsheet") {
        drawCookieSheet(cr, w, h, st == "blazingsheet");
    } else if (st == "cornerglow") {
        // Light gathered in the bottom-left corner, fading out towards the middle of the screen.
        cairo_pattern_t* p = cairo_pattern_create_radial(0, h, 0, 0, h, std::max(w, h));
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.35, a.r, a.g, a.b, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, a.r, a.g, a.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else if (st == "portal") {
        // A carved stone ring round a glowing well: colours are the glow, the deep and the stone.
        const double cx = w / 2, cy = h / 2, outer = s * 0.46, inner = s * 0.35;
        cairo_pattern_t* well = cairo_pattern_create_radial(cx, cy, 0, cx, cy, inner);
        cairo_pattern_add_color_stop_rgba(well, 0, a.r, a.g, a.b, 1);
        cairo_pattern_add_color_stop_rgba(well, 0.55, mix(a, b, 0.5).r, mix(a, b, 0.5).g, mix(a, b, 0.5).b, 1);
        cairo_pattern_add_color_stop_rgba(well, 1, b.r, b.g, b.b, 1);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
        cairo_set_source(cr, well);
        cairo_fill(cr);
        cairo_pattern_destroy(well);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
        cairo_arc_negative(cr, cx, cy, inner, 2 * M_PI, 0);
        // Even-odd filling paints only the band between the two circles, so the stone leaves the
        // well beneath it visible. The rule is part of the context's state, so it is set back to
        // winding straight after the fill.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillLit(cr, border, cx - outer, cy - outer, 2 * outer, 2 * outer);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // The stones of the ring, and a rune on every other one.
        const int stones = 12;
        for (int i = 0; i < stones; ++i) {
            const double t = 2 * M_PI * i / stones;
            cairo_new_path(cr);
            cairo_move_to(cr, cx + inner * std::cos(t), cy + inner * std::sin(t));
            cairo_line_to(cr, cx + outer * std::cos(t), cy + outer * std::sin(t));
            setSource(cr, darken(border, 0.45));
            cairo_set_line_width(cr, s * 0.012);
            cairo_stroke(cr);
            // Each pass draws one joint, 30 degrees from the last; only even passes go on to a
            // rune, which makes six.
            if (i % 2) continue;
            // Half a step past the joint is the middle of a stone: 15 degrees on, at radius 0.405
            // s, halfway between the ring's two edges.
            const double m = t + M_PI / stones, rr = (inner + outer) / 2;
            cairo_new_path(cr);
            star(cr, cx + rr * std::cos(m), cy + rr * std::sin(m), s * 0.03, s * 0.012, 4, m);
            setSource(cr, lighten(a, 0.4));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        // The ring's edges are outlined last so that they cover the ends of the joint lines.
        cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
        outline(cr, border, s * 0.015, 0.5);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
        outline(cr, border, s * 0.015, 0.6);
    } else if (st == "swirl") {
        // Three arms winding in to the centre, thinning as they go, on a clear ground; bright at
        // the heart and fading towards the rim.
        const double cx = w / 2, cy = h / 2, reach = s * 0.48;
        // One gradient centred on the picture serves all three arms, so it is released only after
        // the loop.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, reach);
        cairo_pattern_add_color_stop_rgba(glow, 0, a.r, a.g, a.b, 0.95);
        cairo_pattern_add_color_stop_rgba(glow, 0.6, b.r, b.g, b.b, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, b.r, b.g, b.b, 0);
        for (int arm = 0; arm < 3; ++arm) {
            const double start = 2 * M_PI * arm / 3;
            // Gives a point on one edge of an arm: u runs from 0 at the rim to 1 at the centre,
            // and side is 1 or -1 for the two edges. Over that run the arm turns by 270 degrees.
            auto at = [&](double u, double side) {
                const double t = start + u * 1.5 * M_PI;
                const double width = s * (0.012 + 0.07 * (1 - u)) * std::sin(M_PI * std::min(1.0, u * 2 + 0.15));
                // Inside this lambda r is a radius and hides the recipe of the same name.
                const double r = reach * (1 - u) + side * width;
                return std::pair{cx + r * std::cos(t), cy + r * std::sin(t)};
            };
            cairo_new_path(cr);
            // Adding 0.01 again and again gathers rounding error, so the limit has a small margin
            // to keep the last point. The test for u == 0 is still exact, because the loop starts
            // at that very value.
            for (double u = 0; u <= 1.0001; u += 0.01) {
                auto [x, y] = at(u, 1);
                if (u == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            // Walks back along the other edge from centre to rim, so that the two passes and the
            // closing line form one fillable outline.
            for (double u = 1; u >= -0.0001; u -= 0.01) {
                auto [x, y] = at(u, -1);
                cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
        }
        cairo_pattern_destroy(glow);
    } else {
        // An unrecognised style is reported with its name and drawn as a placeholder, so the run
        // goes on and the mistake is visible in the picture.
        warnings.push_back(r.name + ": unknown background style '" + st + "'");
        drawPlaceholder(cr, w, h);
    }
}

void drawTorch(cairo_t* cr, const Recipe& r, double w, double h) {
    // A recipe without a frame counts as frame 0, the one that leans left.
    int frame = r.extra.value("frame", 0);
    Colour wood = r.colour(0, {0.55, 0.34, 0.18, 1});
    // Handle.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.38, h * 0.42);
    cairo_line_to(cr, w * 0.62, h * 0.42);
    cairo_line_to(cr, w * 0.56, h * 0.96);
    cairo_line_to(cr, w * 0.44, h * 0.96);
    cairo_close_path(cr);
    fillLit(cr, wood, w * 0.38, h * 0.42, w * 0.24, h * 0.54);
    outline(cr, wood, w * 0.05, 0.5);
    cairo_new_path(cr);
    // The metal band spans 0.38 to 0.46 of the height and covers the top edge of the handle at
    // 0.42.
    cairo_rectangle(cr, w * 0.3, h * 0.38, w * 0.4, h * 0.08);
    fillLit(cr, {0.6, 0.6, 0.65, 1}, w * 0.3, h * 0.38, w * 0.4, h * 0.08);
    outline(cr, {0.6, 0.6, 0.65, 1}, w * 0.04, 0.5);
    // Flame: leans left, centre or right by frame so the three frames flicker.
    double lean = (frame - 1) * 0.08;
    // Two mirrored curves run from the base up to the tip and back. Scaling works from the base,
    // so flames of different sizes share one root on the metal band and only the tip leans.
    auto flame = [&](double scale, Colour c) {
        cairo_new_path(cr);
        double bx = w * 0.5, by = h * 0.38;
        double fh = h * 0.34 * scale, fw = w * 0.34 * scale;
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx - fw, by, bx - fw, by - fh * 0.5, bx + lean * w, by - fh);
        cairo_curve_to(cr, bx + fw, by - fh * 0.5, bx + fw, by, bx, by);
        cairo_close_path(cr);
        setSource(cr, c);
        cairo_fill(cr);
    };
    // Largest first: each smaller, brighter flame covers the middle of the one before. The
    // full-size tip ends 4% below the top of the canvas when h is the height.
    flame(1.0, {0.95, 0.35, 0.1, 1});
    flame(0.7, {0.99, 0.65, 0.15, 1});
    flame(0.4, {1.0, 0.95, 0.6, 1});
}

}  // namespace

// Call this before the first text is drawn. Until a face is loaded the latest path wins; after
// that a different path is silently ignored, because the loaded face is never swapped.
void setFontFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(gFontMutex);
    if (gFace && path != gFontPath) return;  // one font per run
    gFontPath = path;
}

// The face remains owned here, so the caller must not destroy it. It is null when no font path is
// set or the font cannot be loaded.
cairo_font_face_t* gameFontFace() {
    std::lock_guard<std::mutex> lock(gFontMutex);
    return fontFace();
}

// Centres the visible ink of the text on (cx, cy) and shrinks it to fit maxWidth, but never
// enlarges it. The save and restore keep font, line width and join changes from reaching the
// caller.
void drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, Colour fill,
               Colour stroke, double strokeWidth) {
    std::lock_guard<std::mutex> lock(gFontMutex);
    cairo_font_face_t* face = fontFace();
    cairo_save(cr);
    // Without a loaded face the context keeps the font it already has, so text is still attempted.
    if (face) cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Text 140 wide with room for 70 goes from size 36 to 18. It is measured again because the
    // bearings used below change with the size. The stroke width is not scaled.
    if (ext.width > maxWidth && ext.width > 0) {
        size *= maxWidth / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    // The bearings are the offset from the pen position to the ink. With cx = 50, width 40 and
    // x_bearing 2, the pen starts at 28 and the ink covers 30 to 70. The vertical bearing is
    // usually negative, which puts the baseline below the centre.
    double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (strokeWidth > 0 && stroke.a > 0) {
        setSource(cr, stroke);
        // A stroke is centred on the outline and the fill then covers its inner half, so doubling
        // the width leaves strokeWidth visible outside the letters.
        cairo_set_line_width(cr, strokeWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setSource(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// This list must agree with the chain in drawIconFamily. A family added only here would be
// accepted and then draw nothing, without a warning.
bool isIconFamily(const std::string& f) {
    static const std::set<std::string> families = {"structure", "upgrade", "silhouette", "disc", "item", "collectible",
                                                   "button", "medal", "star", "milk", "bakery", "background", "torch"};
    return families.count(f) > 0;
}

// Passes the recipe to the one function for its family; "item" and "collectible" share theirs.
// Problems are appended to warnings and do not stop the drawing. A family outside the chain leaves
// the canvas untouched, so isIconFamily should be asked first.
void drawIconFamily(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    const std::string& f = r.family;
    if (f == "structure") drawStructureTile(cr, r, w, h, warnings);
    else if (f == "upgrade") drawUpgradeBadge(cr, r, w, h, warnings);
    else if (f == "silhouette") drawSilhouette(cr, r, w, h, warnings);
    else if (f == "disc") drawDisc(cr, r, w, h);
    else if (f == "item" || f == "collectible") drawItem(cr, r, w, h, warnings);
    else if (f == "button") drawButton(cr, r, w, h, warnings);
    else if (f == "medal") drawMedal(cr, r, w, h, warnings);
    else if (f == "star") drawStarBadge(cr, r, w, h);
    else if (f == "milk") drawMilk(cr, r, w, h);
    else if (f == "bakery") drawBakery(cr, r, w, h, warnings);
    else if (f == "background") drawBackground(cr, r, w, h, warnings);
    else if (f == "torch") drawTorch(cr, r, w, h);
}

}  // namespace artgen
