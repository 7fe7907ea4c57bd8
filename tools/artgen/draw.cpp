// Family dispatch and the placeholder that marks what the manifest cannot draw.
#include "draw.h"

namespace artgen {

void drawPlaceholder(cairo_t* cr, double w, double h) {
    // Magenta and white checks with a cross: impossible to miss on review.
    double cell = std::max(2.0, std::min(w, h) / 6);
    for (int i = 0; i * cell < w; ++i)
        for (int j = 0; j * cell < h; ++j) {
            cairo_rectangle(cr, i * cell, j * cell, cell, cell);
            if ((i + j) % 2) cairo_set_source_rgba(cr, 1, 0, 1, 0.85);
            else cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_set_source_rgba(cr, 0.3, 0, 0.3, 1);
    cairo_set_line_width(cr, std::min(w, h) / 20);
    cairo_stroke(cr);
}

void drawPicture(cairo_t* cr, const Recipe& r, std::vector<std::string>& warnings) {
    double w = r.width, h = r.height;
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const std::string& f = r.family;
    // Stays true for the families whose functions return nothing; only the time-warp call and the
    // final else can send the recipe to the placeholder.
    bool drawn = true;
    if (f == "cookie" || f == "themecookie") drawCookie(cr, r, w, h);
    else if (f == "donut") drawDonut(cr, r, w, h);
    else if (f == "cake") drawCake(cr, r, w, h);
    else if (f == "brownie") drawBrownie(cr, r, w, h);
    else if (f == "pastry") drawPastry(cr, r, w, h, warnings);
    else if (isIconFamily(f)) drawIconFamily(cr, r, w, h, warnings);
    else if (f == "timewarp") drawn = drawTimeWarpPiece(cr, r, w, h);
    else drawn = false;
    if (!drawn) {
        warnings.push_back(r.name + ": no recipe (family '" + f + "'), drawn as the placeholder");
        drawPlaceholder(cr, w, h);
    }
    cairo_restore(cr);
    // Cairo's saved state leaves out the current path, so leftovers from a family are dropped here
    // before the caller draws again.
    cairo_new_path(cr);
}

}  // namespace artgen
