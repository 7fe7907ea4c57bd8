// Bitmap-font atlas: every character of the font's range is measured with the real font,
// packed into rows, drawn white with a thin dark edge, and described glyph by glyph.
#include "font.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "draw.h"
#include "paint.h"

namespace artgen {

namespace {

// Cairo write callback that may run many times for one picture, so it appends; closure must point
// to a std::string.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Glyph {
    int code = 0;
    int width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    // Place in the atlas, set by the packing pass; it stays 0, 0 for a glyph without ink.
    int x = 0, y = 0;
    // Where the glyph's pen origin (on the baseline) falls inside its rectangle.
    double originX = 0, originY = 0;
};

}  // namespace

// Works in passes over one glyph list: measure, pack, draw, describe. The packing must finish
// before the surface is made, because it decides the atlas height. If the font cannot be opened,
// both strings come back empty and a warning is added.
FontOutput buildFontDensity(const FontSpec& font, const FontDensity& d, const std::string& fontFile,
                            std::vector<std::string>& warnings) {
    FontOutput out;
    setFontFile(fontFile);
    cairo_font_face_t* cface = gameFontFace();
    if (!cface) {
        warnings.push_back(font.name + d.suffix + ": cannot open the font " + fontFile);
        return out;
    }
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);

    // Measure.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* pc = cairo_create(probe);
    cairo_set_font_face(pc, cface);
    cairo_set_font_size(pc, d.pixelSize);
    cairo_set_font_options(pc, opts);
    const double edge = std::max(1.0, d.pixelSize / 16.0);  // outline width in pixels
    // Room for the outline plus one spare pixel for antialiasing: a pixelSize of 40 gives an edge
    // of 2.5 and a pad of 4.
    const int pad = static_cast<int>(std::ceil(edge)) + 1;
    std::vector<Glyph> glyphs;
    for (int code = font.firstCode; code <= font.lastCode; ++code) {
        // Cairo takes UTF-8, where one byte is a whole character only up to code 127.
        char text[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t e;
        cairo_text_extents(pc, text, &e);
        Glyph g;
        g.code = code;
        g.xadvance = static_cast<int>(std::lround(e.x_advance));
        // A blank such as the space has no ink, so it keeps a zero size but still gets its advance
        // and a record.
        if (e.width > 0 && e.height > 0) {
            // Rounded outwards so no ink is cut: with a bearing of 1.4, a width of 10.2 and a pad
            // of 3, x0 is -2, x1 is 15 and the pen origin sits 2 pixels inside a rectangle 17
            // wide.
            int x0 = static_cast<int>(std::floor(e.x_bearing)) - pad;
            int y0 = static_cast<int>(std::floor(e.y_bearing)) - pad;
            int x1 = static_cast<int>(std::ceil(e.x_bearing + e.width)) + pad;
            int y1 = static_cast<int>(std::ceil(e.y_bearing + e.height)) + pad;
            g.width = x1 - x0;
            g.height = y1 - y0;
            g.xoffset = x0;
            g.yoffset = d.base + y0;
            g.originX = -x0;
            g.originY = -y0;
        } else {
            g.yoffset = d.base;
        }
        auto fixed = d.fixedGlyphs.find(code);
        if (fixed != d.fixedGlyphs.end()) {
            // Records the game's data fixes: keep them exactly and centre the ink in them.
            const auto& f = fixed->second;
            int w = f.value("width", g.width), h = f.value("height", g.height);
            g.xadvance = f.value("xadvance", g.xadvance);
            g.xoffset = f.value("xoffset", g.xoffset);
            g.yoffset = f.value("yoffset", g.yoffset);
            // Equal margins on both sides: for w 20, ink 10 wide and a bearing of 1, the origin is
            // 4, so the ink runs from 5 to 15.
            g.originX = (w - e.width) / 2 - e.x_bearing;
            // Keeps yoffset plus originY equal to the base, so the baseline agrees with the
            // measured glyphs.
            g.originY = d.base - g.yoffset;
            g.width = w;
            g.height = h;
        }
        glyphs.push_back(g);
    }

    // Pack in code order.
    const int gap = 2;
    int x = gap, y = gap, rowH = 0;
    for (auto& g : glyphs) {
        if (g.width == 0 || g.height == 0) continue;
        if (x + g.width + gap > d.atlasWidth) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + gap;
        rowH = std::max(rowH, g.height);
    }
    // Smallest power of two that holds the last row and its gap; 150 needed pixels become 256.
    int height = 1;
    while (height < y + rowH + gap) height *= 2;

    // Draw.
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.atlasWidth, height);
    cairo_t* cr = cairo_create(surf);
    cairo_set_font_face(cr, cface);
    cairo_set_font_size(cr, d.pixelSize);
    cairo_set_font_options(cr, opts);
    for (const auto& g : glyphs) {
        if (g.width == 0 || g.height == 0) continue;
        char text[2] = {static_cast<char>(g.code), 0};
        cairo_save(cr);
        // Clipping keeps ink that outgrows a fixed rectangle out of the neighbouring glyphs.
        cairo_rectangle(cr, g.x, g.y, g.width, g.height);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, g.x + g.originX, g.y + g.originY);
        cairo_text_path(cr, text);
        cairo_set_source_rgba(cr, 0.22, 0.12, 0.06, 0.9);
        // Doubled because the stroke is centred on the contour and the white fill then covers its
        // inner half.
        cairo_set_line_width(cr, edge * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_surface_flush(surf);
    cairo_surface_write_to_png_stream(surf, appendToString, &out.png);

    nlohmann::ordered_json j;
    j["info"] = {{"lineHeight", d.lineHeight}, {"base", d.base}, {"fontface", font.fontface}};
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    nlohmann::ordered_json mapping = nlohmann::ordered_json::object();
    // The mapping gives positions in frames counted from 1.
    int index = 1;
    for (const auto& g : glyphs) {
        frames.push_back({{"id", g.code}, {"x", g.x}, {"y", g.y}, {"width", g.width}, {"height", g.height},
                          {"sourceX", 0}, {"sourceY", 0}, {"sourceWidth", g.width}, {"sourceHeight", g.height},
                          {"xoffset", g.xoffset}, {"yoffset", g.yoffset}, {"xadvance", g.xadvance}});
        mapping[std::to_string(g.code)] = index++;
    }
    j["frames"] = frames;
    j["mapping"] = mapping;
    out.json = j.dump(1) + "\n";

    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    cairo_destroy(pc);
    cairo_surface_destroy(probe);
    cairo_font_options_destroy(opts);
    return out;
}

}  // namespace artgen
