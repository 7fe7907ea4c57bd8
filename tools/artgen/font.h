// The bitmap font: one atlas picture and one metrics file per pixel density, drawn from the
// game's font file through cairo's FreeType support.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"

namespace artgen {

struct FontOutput {
    std::string png;   // encoded picture
    std::string json;  // metrics, the frame records and the mapping
};

FontOutput buildFontDensity(const FontSpec& font, const FontDensity& density, const std::string& fontFile,
                            std::vector<std::string>& warnings);

}  // namespace artgen
