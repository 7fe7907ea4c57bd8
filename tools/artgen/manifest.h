// The picture manifest: every picture and sheet frame named as the game asks for it, with its
// size and a drawing recipe (a family, a style, a glyph and colours from one palette).
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "paint.h"

namespace artgen {

struct Recipe {
    std::string name;        // frame name, or picture path without ".png"
    int width = 0, height = 0;
    std::string family;      // cookie, donut, cake, brownie, pastry, structure, upgrade, ...
    std::string style;       // a family's variant ("chips", "frosted", "epic" ...)
    std::string glyph;       // symbol of icon families
    std::string text;        // short label of badge families
    std::vector<Colour> colours;
    nlohmann::json extra;    // family-specific options kept as written

    Colour colour(std::size_t i, Colour fallback) const { return i < colours.size() ? colours[i] : fallback; }
};

struct SheetSpec {
    std::string name;
    int contentWidth = 0, contentHeight = 0;
    int margin = 8, gap = 8;
    int expectedFrames = 0;  // what the game's lists hold; a shortfall is warned about
    std::vector<Recipe> frames;
};

struct FontDensity {
    std::string suffix;  // "", "@2x", "@4x"
    int lineHeight = 0, base = 0;
    double pixelSize = 0;
    int atlasWidth = 256;
    // Glyph records that are fixed by the game's data, by character code.
    std::map<int, nlohmann::json> fixedGlyphs;
};

struct FontSpec {
    std::string name;
    std::string fontface;
    int firstCode = 32, lastCode = 126;
    std::vector<FontDensity> densities;
};

struct Manifest {
    std::vector<Recipe> pictures;
    std::vector<SheetSpec> sheets;
    std::vector<FontSpec> fonts;
    std::vector<std::string> warnings;  // problems worth a build warning, never a failure
};

// Reads the manifest; throws on a file that is not JSON or misses its top-level lists.
Manifest loadManifest(const std::string& path);
Colour parseColour(const std::string& text, const std::map<std::string, Colour>& palette, bool* ok);

}  // namespace artgen
