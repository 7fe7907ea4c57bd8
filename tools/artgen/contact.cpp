// Contact sheet built from the files on disk, so it shows what the game will load.
#include "contact.h"

#include <cmath>

#include "draw.h"
#include "output.h"
#include "pack.h"

namespace artgen {

namespace {

const Colour kText{0.15, 0.1, 0.08, 1};

// Cairo hands back a surface object even when reading fails, so the status is what tells success.
// The failed object still has to be destroyed; callers get null for it and otherwise own the
// surface they receive.
cairo_surface_t* load(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Draws a picture fitted into a box, never enlarged.
void drawFitted(cairo_t* cr, cairo_surface_t* img, double x, double y, double bw, double bh, double natural) {
    double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // The smallest of the three limits wins. A 256 x 128 picture in a 128 x 128 box with natural 1
    // gets min(1, 0.5, 1) = 0.5, is drawn 128 x 64 and sits 32 down from the top of the box.
    double scale = std::min({natural, bw / w, bh / h});
    cairo_save(cr);
    cairo_translate(cr, x + (bw - w * scale) / 2, y + (bh - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Lays squares of 8 in two greys, base and base + 0.07, so transparent parts of a picture can be
// told from pale ones. A width of 60 still starts 8 squares, and the clip cuts the last one by 4.
void checker(cairo_t* cr, double x, double y, double w, double h, double base = 0.86) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int i = 0; i * 8 < w; ++i)
        for (int j = 0; j * 8 < h; ++j) {
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            double v = ((i + j) % 2) ? base : base + 0.07;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

// Works in two passes: it first picks the pictures and sheets and adds up the height, since the
// surface needs its size up front, then draws them. A picture that can't be loaded leaves a gap
// and doesn't stop the sheet; the result is that of writing the output.
bool makeContactSheet(const Manifest& m, const std::string& dir, const std::string& outFile, const std::string& filter,
                      std::vector<std::string>& warnings) {
    // "family:NAME" picks the pictures of one drawing family (and no sheets); any other text
    // picks names containing it.
    const std::string familyPrefix = "family:";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "starts with" test.
    bool byFamily = filter.rfind(familyPrefix, 0) == 0;
    std::string family = byFamily ? filter.substr(familyPrefix.size()) : "";
    // False for every name in family mode, which is what keeps sheets out of it. An empty filter
    // accepts every name.
    auto wanted = [&](const std::string& name) { return !byFamily && (filter.empty() || name.find(filter) != std::string::npos); };
    const double cellW = 210, cellH = 160, pad = 20;
    const int cols = 12;
    const double width = pad * 2 + cols * cellW;

    std::vector<const Recipe*> pics;
    for (const auto& r : m.pictures)
        if (byFamily ? r.family == family : wanted(r.name)) pics.push_back(&r);
    std::vector<const SheetSpec*> sheets;
    for (const auto& s : m.sheets) {
        bool any = wanted(s.name);
        // One matching frame keeps its whole sheet. The frames that don't match are still outlined
        // later, but fainter.
        for (const auto& f : s.frames) any = any || wanted(f.name);
        if (any) sheets.push_back(&s);
    }
    // Rounds up to whole rows: 13 pictures take 2 rows, which puts the sheets at 70 + 320 + 60 =
    // 450. No pictures take no rows.
    double picRows = std::ceil(pics.size() / static_cast<double>(cols));
    double y0 = 70;
    double sheetsTop = y0 + picRows * cellH + 60;
    // Sheets are shown at @2x, two to a row.
    double sheetCell = 1024 + 80;
    // The width is 40 + 12 x 210 = 2560, so 2540 / 1124 = 2.26 gives 2 columns. The floor of 1
    // below keeps the later division and remainder from using zero if the page is made narrower.
    int sheetCols = static_cast<int>((width - pad) / (sheetCell + pad));
    if (sheetCols < 1) sheetCols = 1;
    double sheetRows = std::ceil(sheets.size() / static_cast<double>(sheetCols));
    double fontTop = sheetsTop + sheetRows * (sheetCell + 40);
    // Must agree with the font block at the end, which draws only when there is no filter;
    // otherwise the fonts would fall off the bottom or leave a blank strip.
    double height = fontTop + (m.fonts.empty() || !filter.empty() ? 0 : 700) + pad;

    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 1, 0.98, 0.95);
    cairo_paint(cr);
    drawLabel(cr, "Dough Dynasty: generated pictures (left 1x, right @2x), sheets at @2x with frame numbers", width / 2, 35, 26,
              width - 40, kText, {0, 0, 0, 0}, 0);

    for (std::size_t i = 0; i < pics.size(); ++i) {
        const Recipe& r = *pics[i];
        // Column from the remainder and row from the quotient: picture 13 goes to column 1, row 1,
        // at (230, 230).
        double x = pad + static_cast<double>(i % cols) * cellW, y = y0 + std::floor(i / static_cast<double>(cols)) * cellH;
        checker(cr, x + 4, y + 4, 64, 64);
        checker(cr, x + 74, y + 4, 128, 128);
        cairo_surface_t* one = load(dir + "/" + r.name + ".png");
        cairo_surface_t* two = load(dir + "/" + r.name + "@2x.png");
        if (one) drawFitted(cr, one, x + 4, y + 4, 64, 64, 1.0);
        else warnings.push_back("contact sheet: " + r.name + ".png is missing");
        if (two) drawFitted(cr, two, x + 74, y + 4, 128, 128, 1.0);
        if (one) cairo_surface_destroy(one);
        if (two) cairo_surface_destroy(two);
        drawLabel(cr, r.name, x + cellW / 2, y + 146, 12, cellW - 8, kText, {0, 0, 0, 0}, 0);
    }

    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const SheetSpec& s = *sheets[i];
        double x = pad + static_cast<double>(i % sheetCols) * (sheetCell + pad);
        double y = sheetsTop + std::floor(i / static_cast<double>(sheetCols)) * (sheetCell + 40);
        drawLabel(cr, s.name + " (" + std::to_string(s.frames.size()) + " frames, " + std::to_string(s.contentWidth) + " x " +
                          std::to_string(s.contentHeight) + ")",
                  x + 512, y + 14, 20, 1000, kText, {0, 0, 0, 0}, 0);
        double sx = x, sy = y + 36;
        // A darker backdrop, so the white silhouettes show.
        checker(cr, sx, sy, s.contentWidth * 2, s.contentHeight * 2, 0.55);
        cairo_surface_t* img = load(dir + "/" + s.name + "@2x.png");
        if (img) {
            // Drawn at its own size without fitting, so the frame positions can be laid over it by
            // simply doubling them.
            cairo_set_source_surface(cr, img, sx, sy);
            cairo_paint(cr);
            cairo_surface_destroy(img);
        } else {
            warnings.push_back("contact sheet: " + s.name + "@2x.png is missing");
        }
        std::vector<std::string> ignored;
        // Packs the sheet again to learn where each frame lies, so the outlines fit only while the
        // image on disk came from the same packing. Its warnings go into a throwaway list.
        auto placed = packSheet(s, ignored);
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const auto& f = placed[k];
            // The half-pixel shift and the 1 taken off the size put a line of width 1 on whole
            // pixels inside the frame. A frame at x 10 and 60 wide is outlined from 20.5 to 139.5.
            cairo_rectangle(cr, sx + f.x * 2 + 0.5, sy + f.y * 2 + 0.5, f.width * 2 - 1, f.height * 2 - 1);
            cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, wanted(f.recipe->name) ? 0.6 : 0.15);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // Shows the part of the name after its first underscore. With no underscore, npos + 1
            // wraps round to 0 and the whole name is shown.
            std::string label = std::to_string(k + 1) + " " + f.recipe->name.substr(f.recipe->name.find('_') + 1);
            drawLabel(cr, label, sx + f.x * 2 + f.width, sy + f.y * 2 + f.height * 2 + 7, 10, f.width * 2 + 12, kText,
                      {1, 1, 1, 0.8}, 1.5);
        }
    }

    if (filter.empty()) {
        double x = pad;
        for (const auto& font : m.fonts)
            for (const auto& d : font.densities) {
                cairo_surface_t* img = load(dir + "/" + font.name + d.suffix + ".png");
                // An image that can't be loaded is passed over before x moves on, so the next one
                // takes its place in the row.
                if (!img) continue;
                double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
                drawLabel(cr, font.name + d.suffix, x + w / 2, fontTop + 14, 18, w, kText, {0, 0, 0, 0}, 0);
                cairo_set_source_rgb(cr, 0.55, 0.4, 0.3);
                cairo_rectangle(cr, x, fontTop + 30, w, h);
                cairo_fill(cr);
                cairo_set_source_surface(cr, img, x, fontTop + 30);
                cairo_paint(cr);
                cairo_surface_destroy(img);
                x += w + pad;
            }
    }
    // The context is released before the pixels are encoded, and the surface itself must live
    // until the encoding is done.
    cairo_destroy(cr);
    bool ok = writeIfChanged(outFile, encodePng(surf));
    cairo_surface_destroy(surf);
    return ok;
}

}  // namespace artgen
