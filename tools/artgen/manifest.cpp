// Manifest reading: palette names and hex colours, pictures, sheets and fonts.
#include "manifest.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace artgen {

namespace {

// Returns -1 for a character that is not a hex digit, which parseColour checks for.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Fills one recipe for a picture or a sheet frame. Missing optional keys take defaults and
// doubtful values become warnings, but a value of the wrong JSON type throws and ends the load.
Recipe readRecipe(const nlohmann::json& j, const std::map<std::string, Colour>& palette,
                  std::vector<std::string>& warnings) {
    Recipe r;
    r.name = j.value("name", "");
    // Anything but a two-element array leaves 0 x 0, which the check below turns into 50 x 50. A
    // size of [0, 80] also ends as 50 x 50, since both sides are replaced together.
    if (j.contains("size") && j["size"].is_array() && j["size"].size() == 2) {
        r.width = j["size"][0].get<int>();
        r.height = j["size"][1].get<int>();
    }
    r.family = j.value("family", "");
    r.style = j.value("style", "");
    r.glyph = j.value("glyph", "");
    r.text = j.value("text", "");
    if (j.contains("colours")) {
        for (const auto& c : j["colours"]) {
            bool ok = false;
            // An unknown colour still takes its place in the list, as magenta, so the colours
            // after it keep their indices for Recipe::colour.
            r.colours.push_back(parseColour(c.get<std::string>(), palette, &ok));
            if (!ok) warnings.push_back(r.name + ": unknown colour '" + c.get<std::string>() + "'");
        }
    }
    r.extra = j;
    // Only the warning is given here; the callers do the skipping by testing for the empty name.
    if (r.name.empty()) warnings.push_back("a picture without a name was skipped");
    if (r.width <= 0 || r.height <= 0) {
        warnings.push_back(r.name + ": no size given, drawn at 50 x 50");
        r.width = r.height = 50;
    }
    return r;
}

}  // namespace

// Tries hex first, then the palette. "#ff8000" gives 255, 128 and 0, stored as 1, about 0.502 and
// 0, with alpha 1. ok must not be null, as it is written unconditionally.
Colour parseColour(const std::string& text, const std::map<std::string, Colour>& palette, bool* ok) {
    *ok = true;
    if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
        int v[4] = {0, 0, 0, 255};
        bool good = true;
        // Each step reads one digit pair after the '#'. Seven characters give i = 0, 2, 4 and
        // leave alpha at 255; nine add i = 6, which fills alpha.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) good = false;
            v[i / 2] = hi * 16 + lo;
        }
        if (good) return {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
    }
    auto it = palette.find(text);
    if (it != palette.end()) return it->second;
    *ok = false;
    // Opaque magenta makes an unresolved colour stand out in the picture.
    return {1, 0, 1, 1};
}

// The palette is read before the recipes because they resolve colour names through it. Absent
// pictures, sheets or fonts lists count as empty, while a missing key read with at() throws.
Manifest loadManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open manifest " + path);
    nlohmann::json j = nlohmann::json::parse(in);
    Manifest m;

    std::map<std::string, Colour> palette;
    if (j.contains("palette")) {
        for (auto& [key, value] : j["palette"].items()) {
            bool ok = false;
            // The empty palette passed here means an entry cannot refer to another entry. A bad
            // value is stored as magenta, so recipes using that name find it and add no warning of
            // their own.
            palette[key] = parseColour(value.get<std::string>(), {}, &ok);
            if (!ok) m.warnings.push_back("palette colour " + key + " is not a hex colour");
        }
    }

    // Picture names become output file names, so a second entry would write over the first.
    std::set<std::string> seen;
    for (const auto& p : j.value("pictures", nlohmann::json::array())) {
        Recipe r = readRecipe(p, palette, m.warnings);
        if (r.name.empty()) continue;
        if (!seen.insert(r.name).second) {
            m.warnings.push_back(r.name + ": listed twice among the pictures, the first one is kept");
            continue;
        }
        m.pictures.push_back(std::move(r));
    }

    for (const auto& s : j.value("sheets", nlohmann::json::array())) {
        SheetSpec sheet;
        sheet.name = s.at("name").get<std::string>();
        sheet.contentWidth = s.at("content").at(0).get<int>();
        sheet.contentHeight = s.at("content").at(1).get<int>();
        sheet.margin = s.value("margin", 8);
        sheet.gap = s.value("gap", 8);
        sheet.expectedFrames = s.value("count", 0);
        // This set is new for each sheet, so two sheets may use the same frame name.
        std::set<std::string> names;
        for (const auto& f : s.value("frames", nlohmann::json::array())) {
            Recipe r = readRecipe(f, palette, m.warnings);
            if (r.name.empty()) continue;
            if (!names.insert(r.name).second) {
                m.warnings.push_back(sheet.name + ": frame " + r.name + " listed twice, the first one is kept");
                continue;
            }
            sheet.frames.push_back(std::move(r));
        }
        // A count of 0 or none turns the check off. Unnamed and repeated frames are already
        // dropped: 12 entries with one repeat are reported as 11 listed when 12 are expected.
        if (sheet.expectedFrames && static_cast<int>(sheet.frames.size()) != sheet.expectedFrames) {
            m.warnings.push_back(sheet.name + ": " + std::to_string(sheet.frames.size()) + " frames listed, " +
                                 std::to_string(sheet.expectedFrames) + " expected");
        }
        m.sheets.push_back(std::move(sheet));
    }

    for (const auto& f : j.value("fonts", nlohmann::json::array())) {
        FontSpec font;
        font.name = f.at("name").get<std::string>();
        font.fontface = f.value("fontface", "");
        font.firstCode = f.value("firstCode", 32);
        font.lastCode = f.value("lastCode", 126);
        for (const auto& d : f.at("densities")) {
            FontDensity fd;
            fd.suffix = d.value("suffix", "");
            fd.lineHeight = d.at("lineHeight").get<int>();
            fd.base = d.at("base").get<int>();
            fd.pixelSize = d.at("pixelSize").get<double>();
            fd.atlasWidth = d.value("atlasWidth", 256);
            // The named copy keeps the object alive while items() walks it.
            const nlohmann::json fixed = d.value("fixed", nlohmann::json::object());
            // JSON keys are text, so "65" becomes code 65; a key that does not start with a number
            // makes stoi throw and ends the load.
            for (const auto& [code, rec] : fixed.items()) fd.fixedGlyphs[std::stoi(code)] = rec;
            font.densities.push_back(std::move(fd));
        }
        m.fonts.push_back(std::move(font));
    }
    return m;
}

}  // namespace artgen
