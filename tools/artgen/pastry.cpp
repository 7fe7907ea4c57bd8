// Pastries: one shape per kind of pastry (croissant, tart, eclair, cup, cream puff, danish,
// crepe, cannoli, baklava, funnel cake, roll, crisp, meringue), flavoured by colours.
#include <cmath>
#include <set>
#include <sstream>

#include "draw.h"

namespace artgen {

namespace {

std::vector<std::string> split(const std::string& style) {
    std::vector<std::string> out;
    std::stringstream ss(style);
    std::string t;
    while (std::getline(ss, t, '+'))
        if (!t.empty()) out.push_back(t);
    return out;
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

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

void creamSwirl(cairo_t* cr, double cx, double baseY, double width, double height, Colour c) {
    // Three stacked rounded tiers, narrowing to a tip.
    for (int i = 0; i < 3; ++i) {
        double wv = width * (1.0 - i * 0.28), y = baseY - i * height * 0.3;
        cairo_new_path(cr);
        ellipse(cr, cx, y, wv / 2, height * 0.2);
        fillLit(cr, c, cx - wv / 2, y - height * 0.2, wv, height * 0.4, 0.8);
        outline(cr, c, width * 0.04, 0.3);
    }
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

}  // namespace

void drawPastry(cairo_t* cr, const Recipe& r, double w, double h, std::vector<std::string>& warnings) {
    auto tk = split(r.style);
    std::string shape = tk.empty() ? "tart" : tk.front();
    std::set<std::string> extra(tk.begin(), tk.end());
    Rng rng(r.name);
    double s = std::min(w, h);
    double ox = (w - s) / 2, oy = (h - s) / 2;
    auto X = [&](double u) { return ox + u * s; };
    auto Y = [&](double v) { return oy + v * s; };
    Colour pastry = r.colour(0, {0.90, 0.66, 0.35, 1});
    Colour filling = r.colour(1, {0.85, 0.15, 0.25, 1});
    Colour accent = r.colour(2, {0.99, 0.95, 0.86, 1});
    double lw = s * 0.022;

    if (shape == "croissant") {
        contactShadow(cr, X(0.52), Y(0.74), s * 0.42, s * 0.12);
        // Five segments along a crescent, the middle one biggest.
        const double us[] = {0.16, 0.32, 0.50, 0.68, 0.84};
        const double vs[] = {0.62, 0.50, 0.45, 0.50, 0.62};
        const double rs[] = {0.10, 0.15, 0.19, 0.15, 0.10};
        int order[] = {0, 4, 1, 3, 2};
        for (int k : order) {
            cairo_new_path(cr);
            ellipse(cr, X(us[k]), Y(vs[k]), s * rs[k] * (k == 2 ? 0.9 : 1.0), s * rs[k] * 1.1);
            fillLit(cr, pastry, X(us[k] - rs[k]), Y(vs[k] - rs[k]), s * rs[k] * 2, s * rs[k] * 2, 1.2);
            outline(cr, pastry, lw, 0.5);
            cairo_new_path(cr);
            cairo_set_line_width(cr, s * 0.012);
            setSource(cr, withAlpha(lighten(pastry, 0.4), 0.7));
            cairo_arc(cr, X(us[k]), Y(vs[k]), s * rs[k] * 0.6, M_PI * 1.1, M_PI * 1.5);
            cairo_stroke(cr);
        }
        if (extra.count("drizzle")) {
            cairo_new_path(cr);
            cairo_set_line_width(cr, s * 0.025);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setSource(cr, filling);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, X(0.25 + i * 0.15), Y(0.35));
                cairo_line_to(cr, X(0.32 + i * 0.15), Y(0.62));
            }
            cairo_stroke(cr);
        }
    } else if (shape == "tart" || shape == "meringue" || shape == "pie" || shape == "crisp" || shape == "jelly") {
        contactShadow(cr, X(0.52), Y(0.72), s * 0.44, s * 0.16);
        // Shell: a fluted dish seen from slightly above.
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.08), Y(0.48));
        cairo_line_to(cr, X(0.16), Y(0.70));
        cairo_curve_to(cr, X(0.3), Y(0.80), X(0.7), Y(0.80), X(0.84), Y(0.70));
        cairo_line_to(cr, X(0.92), Y(0.48));
        cairo_close_path(cr);
        fillLit(cr, pastry, X(0.08), Y(0.45), s * 0.84, s * 0.35, 1.0);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.012);
        setSource(cr, withAlpha(darken(pastry, 0.35), 0.7));
        for (int i = 1; i < 9; ++i) {
            double u = 0.1 + 0.8 * i / 9.0;
            cairo_move_to(cr, X(u), Y(0.52));
            cairo_line_to(cr, X(0.5 + (u - 0.5) * 0.85), Y(0.74 + 0.03 * std::cos((u - 0.5) * 3)));
        }
        cairo_stroke(cr);
        // Rim and filling.
        cairo_new_path(cr);
        ellipse(cr, X(0.5), Y(0.48), s * 0.42, s * 0.15);
        fillLit(cr, lighten(pastry, 0.1), X(0.08), Y(0.33), s * 0.84, s * 0.3);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        ellipse(cr, X(0.5), Y(0.48), s * 0.36, s * 0.115);
        fillLit(cr, filling, X(0.14), Y(0.36), s * 0.72, s * 0.23, 0.9);
        outline(cr, filling, s * 0.012, 0.35);
        cairo_new_path(cr);
        if (shape == "meringue") {
            for (int i = 0; i < 5; ++i) {
                double x = X(0.25 + i * 0.125), y = Y(0.44 + (i % 2) * 0.04);
                cairo_new_path(cr);
                cairo_move_to(cr, x - s * 0.08, y + s * 0.04);
                cairo_curve_to(cr, x - s * 0.06, y - s * 0.08, x - s * 0.01, y - s * 0.14, x + s * 0.02, y - s * 0.18);
                cairo_curve_to(cr, x + s * 0.03, y - s * 0.1, x + s * 0.08, y - s * 0.05, x + s * 0.08, y + s * 0.04);
                cairo_close_path(cr);
                Colour m = {0.99, 0.96, 0.9, 1};
                fillLit(cr, m, x - s * 0.08, y - s * 0.18, s * 0.16, s * 0.22);
                outline(cr, {0.9, 0.72, 0.5, 1}, s * 0.012, 0.3);
            }
        } else if (shape == "crisp") {
            for (int i = 0; i < 16; ++i) {
                double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.uniform());
                double x = X(0.5) + d * s * 0.32 * std::cos(a), y = Y(0.47) + d * s * 0.1 * std::sin(a);
                cairo_new_path(cr);
                wobblyCircle(cr, x, y, s * 0.035, 0.3, rng, 5);
                fillLit(cr, accent, x - s * 0.03, y - s * 0.03, s * 0.06, s * 0.06);
                outline(cr, accent, s * 0.008, 0.4);
            }
        } else if (shape == "pie") {
            // A dollop of cream and a lime wedge.
            cairo_new_path(cr);
            ellipse(cr, X(0.5), Y(0.44), s * 0.1, s * 0.06);
            fillLit(cr, {0.99, 0.97, 0.92, 1}, X(0.4), Y(0.38), s * 0.2, s * 0.12);
            outline(cr, {0.99, 0.97, 0.92, 1}, s * 0.01, 0.3);
            cairo_new_path(cr);
            cairo_move_to(cr, X(0.56), Y(0.42));
            cairo_arc(cr, X(0.56), Y(0.42), s * 0.1, M_PI * 1.2, M_PI * 1.8);
            cairo_close_path(cr);
            fillLit(cr, accent, X(0.46), Y(0.32), s * 0.2, s * 0.1);
            outline(cr, accent, s * 0.01, 0.4);
        }
        if (extra.count("berries") || extra.count("fruit")) {
            Colour b = r.colour(3, accent);
            for (int i = 0; i < 6; ++i) {
                double a = 2 * M_PI * i / 6 + 0.3, x = X(0.5) + s * 0.22 * std::cos(a), y = Y(0.475) + s * 0.06 * std::sin(a);
                berry(cr, x, y, s * 0.045, b);
            }
            berry(cr, X(0.5), Y(0.47), s * 0.05, b);
        }
        if (extra.count("nuts")) {
            for (int i = 0; i < 7; ++i) {
                double a = 2 * M_PI * i / 7, x = X(0.5) + s * 0.22 * std::cos(a), y = Y(0.475) + s * 0.065 * std::sin(a);
                cairo_new_path(cr);
                ellipse(cr, x, y, s * 0.05, s * 0.03);
                Colour n = r.colour(3, {0.6, 0.36, 0.18, 1});
                fillLit(cr, n, x - s * 0.05, y - s * 0.03, s * 0.1, s * 0.06);
                outline(cr, n, s * 0.008, 0.45);
            }
        }
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.02);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_save(cr);
        cairo_translate(cr, X(0.5), Y(0.48));
        cairo_scale(cr, s * 0.3, s * 0.09);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.1, M_PI * 1.4);
        cairo_restore(cr);
        cairo_stroke(cr);
    } else if (shape == "eclair" || shape == "cannoli") {
        bool cannoli = shape == "cannoli";
        contactShadow(cr, X(0.52), Y(0.74), s * 0.44, s * 0.12);
        cairo_save(cr);
        cairo_translate(cr, X(0.5), Y(0.52));
        cairo_rotate(cr, -0.45);
        double len = s * 0.78, th = s * (cannoli ? 0.26 : 0.24);
        cairo_new_path(cr);
        roundedRect(cr, -len / 2, -th / 2, len, th, th / 2);
        fillLit(cr, pastry, -len / 2, -th / 2, len, th, 1.1);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        if (cannoli) {
            // Shell bubbles, cream at both ends.
            for (int i = 0; i < 9; ++i) {
                cairo_arc(cr, rng.range(-len * 0.35, len * 0.35), rng.range(-th * 0.3, th * 0.3), s * 0.012, 0, 2 * M_PI);
                setSource(cr, withAlpha(darken(pastry, 0.3), 0.6));
                cairo_fill(cr);
            }
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                cairo_new_path(cr);
                ellipse(cr, sgn * len * 0.5, 0, th * 0.35, th * 0.55);
                fillLit(cr, filling, sgn * len * 0.5 - th * 0.35, -th * 0.55, th * 0.7, th * 1.1);
                outline(cr, filling, s * 0.012, 0.3);
                cairo_new_path(cr);
                for (int k = 0; k < 3; ++k) {
                    cairo_arc(cr, sgn * len * 0.5 + rng.range(-th * 0.15, th * 0.15), rng.range(-th * 0.3, th * 0.3), s * 0.018,
                              0, 2 * M_PI);
                    setSource(cr, accent);
                    cairo_fill(cr);
                }
            }
        } else {
            cairo_new_path(cr);
            Rng ir(r.name + "#icing");
            cairo_move_to(cr, -len * 0.46, -th * 0.05);
            for (int i = 0; i <= 10; ++i) {
                double x = -len * 0.46 + len * 0.92 * i / 10;
                cairo_line_to(cr, x, th * (0.05 + ir.range(0.0, 0.1)));
            }
            cairo_arc_negative(cr, len * 0.5 - th / 2, 0, th * 0.42, 0, -M_PI / 2);
            cairo_line_to(cr, -len * 0.5 + th / 2, -th * 0.42);
            cairo_arc_negative(cr, -len * 0.5 + th / 2, 0, th * 0.42, -M_PI / 2, -M_PI * 0.95);
            cairo_close_path(cr);
            fillLit(cr, filling, -len / 2, -th / 2, len, th * 0.6, 0.8);
            outline(cr, filling, s * 0.012, 0.3);
            cairo_new_path(cr);
            cairo_set_line_width(cr, s * 0.02);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_move_to(cr, -len * 0.3, -th * 0.25);
            cairo_line_to(cr, len * 0.2, -th * 0.25);
            cairo_stroke(cr);
            if (extra.count("drizzle")) {
                cairo_set_line_width(cr, s * 0.018);
                setSource(cr, accent);
                for (int i = 0; i < 5; ++i) {
                    cairo_move_to(cr, -len * 0.35 + i * len * 0.16, -th * 0.35);
                    cairo_line_to(cr, -len * 0.28 + i * len * 0.16, th * 0.1);
                }
                cairo_stroke(cr);
            }
        }
        cairo_restore(cr);
    } else if (shape == "cup" || shape == "mousse") {
        contactShadow(cr, X(0.52), Y(0.86), s * 0.3, s * 0.08);
        // Liner cup with ridges, cream swirl on top.
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.2), Y(0.5));
        cairo_line_to(cr, X(0.8), Y(0.5));
        cairo_line_to(cr, X(0.7), Y(0.88));
        cairo_line_to(cr, X(0.3), Y(0.88));
        cairo_close_path(cr);
        fillLit(cr, pastry, X(0.2), Y(0.5), s * 0.6, s * 0.38, 1.0);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.014);
        setSource(cr, withAlpha(darken(pastry, 0.3), 0.7));
        for (int i = 1; i < 7; ++i) {
            double t = i / 7.0;
            cairo_move_to(cr, X(0.2 + 0.6 * t), Y(0.52));
            cairo_line_to(cr, X(0.3 + 0.4 * t), Y(0.87));
        }
        cairo_stroke(cr);
        if (shape == "mousse") {
            cairo_new_path(cr);
            ellipse(cr, X(0.5), Y(0.46), s * 0.33, s * 0.14);
            fillLit(cr, filling, X(0.17), Y(0.32), s * 0.66, s * 0.28, 0.9);
            outline(cr, filling, s * 0.014, 0.35);
            cairo_new_path(cr);
            ellipse(cr, X(0.5), Y(0.36), s * 0.16, s * 0.08);
            fillLit(cr, accent, X(0.34), Y(0.28), s * 0.32, s * 0.16, 0.8);
            outline(cr, accent, s * 0.012, 0.3);
        } else {
            creamSwirl(cr, X(0.5), Y(0.48), s * 0.7, s * 0.36, filling);
        }
        cairo_new_path(cr);
        if (extra.count("berry") || extra.count("cherry")) berry(cr, X(0.54), Y(0.16), s * 0.06, r.colour(3, {0.85, 0.1, 0.15, 1}));
        if (extra.count("flower")) {
            cairo_new_path(cr);
            for (int i = 0; i < 5; ++i) {
                double a = 2 * M_PI * i / 5;
                ellipse(cr, X(0.5) + s * 0.05 * std::cos(a), Y(0.2) + s * 0.05 * std::sin(a), s * 0.045, s * 0.045);
            }
            Colour f = r.colour(3, {0.95, 0.35, 0.5, 1});
            fillLitRound(cr, f, X(0.5), Y(0.2), s * 0.1);
            outline(cr, f, s * 0.01, 0.4);
            cairo_new_path(cr);
        }
        if (extra.count("chips")) {
            for (int i = 0; i < 5; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, X(0.35 + i * 0.07), Y(0.35 - (i % 2) * 0.05), s * 0.02, 0, 2 * M_PI);
                setSource(cr, r.colour(3, {0.3, 0.16, 0.08, 1}));
                cairo_fill(cr);
            }
        }
    } else if (shape == "puff") {
        contactShadow(cr, X(0.52), Y(0.8), s * 0.4, s * 0.12);
        Rng pr(r.name + "#puff");
        cairo_new_path(cr);
        wobblyCircle(cr, X(0.5), Y(0.58), s * 0.36, 0.08, pr, 9);
        fillLitRound(cr, pastry, X(0.5), Y(0.58), s * 0.36, 1.2);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        // Cream peeking out of the cut.
        cairo_move_to(cr, X(0.14), Y(0.56));
        for (int i = 0; i <= 8; ++i) cairo_line_to(cr, X(0.14 + 0.72 * i / 8), Y(0.56 + ((i % 2) ? 0.06 : -0.02)));
        cairo_line_to(cr, X(0.86), Y(0.52));
        cairo_curve_to(cr, X(0.7), Y(0.44), X(0.3), Y(0.44), X(0.14), Y(0.52));
        cairo_close_path(cr);
        fillLit(cr, filling, X(0.14), Y(0.44), s * 0.72, s * 0.2, 0.7);
        outline(cr, filling, s * 0.012, 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.2), Y(0.5));
        cairo_curve_to(cr, X(0.25), Y(0.18), X(0.75), Y(0.18), X(0.8), Y(0.5));
        cairo_curve_to(cr, X(0.65), Y(0.42), X(0.35), Y(0.42), X(0.2), Y(0.5));
        cairo_close_path(cr);
        fillLit(cr, pastry, X(0.2), Y(0.2), s * 0.6, s * 0.3, 1.2);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        for (int i = 0; i < 22; ++i) {
            cairo_arc(cr, X(rng.range(0.28, 0.72)), Y(rng.range(0.26, 0.4)), s * 0.012, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
        }
    } else if (shape == "danish") {
        contactShadow(cr, X(0.52), Y(0.76), s * 0.42, s * 0.14);
        cairo_new_path(cr);
        // A square folded pastry, corners pulled in.
        cairo_move_to(cr, X(0.5), Y(0.12));
        cairo_curve_to(cr, X(0.62), Y(0.3), X(0.7), Y(0.38), X(0.9), Y(0.46));
        cairo_curve_to(cr, X(0.7), Y(0.56), X(0.62), Y(0.64), X(0.5), Y(0.84));
        cairo_curve_to(cr, X(0.38), Y(0.64), X(0.3), Y(0.56), X(0.1), Y(0.46));
        cairo_curve_to(cr, X(0.3), Y(0.38), X(0.38), Y(0.3), X(0.5), Y(0.12));
        cairo_close_path(cr);
        fillLit(cr, pastry, X(0.1), Y(0.12), s * 0.8, s * 0.72, 1.1);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        ellipse(cr, X(0.5), Y(0.47), s * 0.17, s * 0.14);
        fillLitRound(cr, filling, X(0.5), Y(0.47), s * 0.17);
        outline(cr, filling, s * 0.012, 0.4);
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            double a = 2 * M_PI * i / 5;
            berry(cr, X(0.5) + s * 0.08 * std::cos(a), Y(0.47) + s * 0.065 * std::sin(a), s * 0.035, r.colour(3, filling));
        }
        if (extra.count("drizzle")) {
            cairo_new_path(cr);
            cairo_set_line_width(cr, s * 0.02);
            setSource(cr, accent);
            cairo_move_to(cr, X(0.25), Y(0.4));
            cairo_line_to(cr, X(0.45), Y(0.65));
            cairo_move_to(cr, X(0.55), Y(0.3));
            cairo_line_to(cr, X(0.75), Y(0.55));
            cairo_stroke(cr);
        }
    } else if (shape == "crepe") {
        contactShadow(cr, X(0.52), Y(0.78), s * 0.42, s * 0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.1), Y(0.7));
        cairo_curve_to(cr, X(0.3), Y(0.2), X(0.7), Y(0.15), X(0.9), Y(0.35));
        cairo_line_to(cr, X(0.82), Y(0.72));
        cairo_close_path(cr);
        fillLit(cr, pastry, X(0.1), Y(0.15), s * 0.8, s * 0.6, 1.0);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        // Filling spilling from the open edge.
        cairo_move_to(cr, X(0.9), Y(0.35));
        cairo_curve_to(cr, X(0.98), Y(0.45), X(0.95), Y(0.62), X(0.82), Y(0.72));
        cairo_curve_to(cr, X(0.78), Y(0.6), X(0.82), Y(0.45), X(0.9), Y(0.35));
        cairo_close_path(cr);
        fillLit(cr, accent, X(0.78), Y(0.35), s * 0.2, s * 0.37);
        outline(cr, accent, s * 0.012, 0.3);
        berry(cr, X(0.45), Y(0.44), s * 0.07, filling);
        berry(cr, X(0.6), Y(0.38), s * 0.06, filling);
        berry(cr, X(0.9), Y(0.5), s * 0.05, filling);
        for (int i = 0; i < 10; ++i) {
            cairo_arc(cr, X(rng.range(0.25, 0.75)), Y(rng.range(0.35, 0.62)), s * 0.01, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            cairo_fill(cr);
        }
    } else if (shape == "baklava") {
        contactShadow(cr, X(0.52), Y(0.76), s * 0.42, s * 0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.5), Y(0.14));
        cairo_line_to(cr, X(0.9), Y(0.42));
        cairo_line_to(cr, X(0.9), Y(0.56));
        cairo_line_to(cr, X(0.5), Y(0.86));
        cairo_line_to(cr, X(0.1), Y(0.56));
        cairo_line_to(cr, X(0.1), Y(0.42));
        cairo_close_path(cr);
        fillLit(cr, darken(pastry, 0.1), X(0.1), Y(0.14), s * 0.8, s * 0.72);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.5), Y(0.14));
        cairo_line_to(cr, X(0.9), Y(0.42));
        cairo_line_to(cr, X(0.5), Y(0.72));
        cairo_line_to(cr, X(0.1), Y(0.42));
        cairo_close_path(cr);
        fillLit(cr, pastry, X(0.1), Y(0.14), s * 0.8, s * 0.58, 1.2);
        outline(cr, pastry, lw, 0.45);
        cairo_new_path(cr);
        // Layers on the sides, nuts on top.
        cairo_set_line_width(cr, s * 0.01);
        setSource(cr, withAlpha(lighten(pastry, 0.4), 0.8));
        for (int i = 1; i < 4; ++i) {
            double d = 0.035 * i;
            cairo_move_to(cr, X(0.1), Y(0.42 + d));
            cairo_line_to(cr, X(0.5), Y(0.72 + d));
            cairo_line_to(cr, X(0.9), Y(0.42 + d));
        }
        cairo_stroke(cr);
        for (int i = 0; i < 9; ++i) {
            double x = X(0.5 + rng.range(-0.18, 0.18)), y = Y(0.43 + rng.range(-0.12, 0.12));
            cairo_new_path(cr);
            ellipse(cr, x, y, s * 0.03, s * 0.02);
            fillLit(cr, filling, x - s * 0.03, y - s * 0.02, s * 0.06, s * 0.04);
            outline(cr, filling, s * 0.006, 0.4);
        }
    } else if (shape == "funnel") {
        contactShadow(cr, X(0.52), Y(0.78), s * 0.42, s * 0.14);
        cairo_new_path(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int pass = 0; pass < 2; ++pass) {
            Rng fr(r.name + "#strands");
            cairo_set_line_width(cr, s * (pass == 0 ? 0.11 : 0.075));
            setSource(cr, pass == 0 ? darken(pastry, 0.45) : pastry);
            for (int k = 0; k < 4; ++k) {
                double a0 = fr.range(0, 2 * M_PI);
                cairo_new_path(cr);
                for (int i = 0; i <= 24; ++i) {
                    double t = a0 + i * 0.35;
                    double rr = s * (0.18 + 0.16 * std::sin(t * 1.3 + k));
                    double x = X(0.5) + rr * std::cos(t), y = Y(0.5) + rr * std::sin(t) * 0.8;
                    if (i == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
                cairo_stroke(cr);
            }
        }
        for (int i = 0; i < 40; ++i) {
            cairo_arc(cr, X(rng.range(0.2, 0.8)), Y(rng.range(0.25, 0.72)), s * 0.012, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
        if (extra.count("berries")) berry(cr, X(0.5), Y(0.45), s * 0.07, filling);
    } else if (shape == "roll") {
        contactShadow(cr, X(0.52), Y(0.78), s * 0.42, s * 0.14);
        cairo_new_path(cr);
        ellipse(cr, X(0.5), Y(0.5), s * 0.4, s * 0.34);
        fillLitRound(cr, pastry, X(0.5), Y(0.5), s * 0.4, 1.1);
        outline(cr, pastry, lw, 0.5);
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.05);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, filling);
        for (double t = 0.3; t < 4.2 * M_PI; t += 0.1) {
            double rr = s * 0.026 * t;
            double x = X(0.5) + rr * std::cos(t), y = Y(0.5) + rr * std::sin(t) * 0.85;
            if (t == 0.3) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        // Glaze on top.
        cairo_new_path(cr);
        cairo_set_line_width(cr, s * 0.03);
        setSource(cr, withAlpha(accent, 0.9));
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, X(0.22 + i * 0.16), Y(0.28 + (i % 2) * 0.04));
            cairo_line_to(cr, X(0.3 + i * 0.16), Y(0.7 - (i % 2) * 0.05));
        }
        cairo_stroke(cr);
        if (extra.count("nuts")) {
            for (int i = 0; i < 5; ++i) {
                double x = X(0.5) + s * 0.2 * std::cos(i * 1.3), y = Y(0.5) + s * 0.16 * std::sin(i * 1.3);
                cairo_new_path(cr);
                ellipse(cr, x, y, s * 0.045, s * 0.028);
                Colour n = r.colour(3, {0.55, 0.32, 0.15, 1});
                fillLit(cr, n, x - s * 0.045, y - s * 0.028, s * 0.09, s * 0.056);
                outline(cr, n, s * 0.008, 0.45);
            }
        }
    } else {
        warnings.push_back(r.name + ": unknown pastry shape '" + shape + "'");
        drawPlaceholder(cr, w, h);
    }
    cairo_new_path(cr);
}

}  // namespace artgen
