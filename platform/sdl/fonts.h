// Fonts through SDL_ttf: one font file stands in for every font name the game uses, opened
// once per size. Layout is measured at a fixed fine resolution with hinting off, so a text
// wraps and measures the same at every content scale and on every machine with that file.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/backend.h"

typedef struct _TTF_Font TTF_Font;

namespace pf::sdl {

// Holds SDL_ttf open while any font user lives (TTF_Init and TTF_Quit count their calls).
class TtfLibrary {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Open fonts by pixel size. Measuring fonts are unhinted; drawing fonts use light hinting,
// which reads better at the small sizes the game's labels use.
class FontCache {
public:
    explicit FontCache(std::string fontFile);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const std::string& fontFile() const { return fontFile_; }
    // Every font name maps to the one file (the name is kept for a future second face).
    TTF_Font* measuring(std::string_view fontName, int pixelSize);
    TTF_Font* drawing(std::string_view fontName, int pixelSize);
    // False when the font file could not be opened (reported once).
    bool usable();

private:
    TTF_Font* open(int pixelSize, bool hinted);
    TtfLibrary library_;
    std::string fontFile_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool failed_ = false;
};

// Real font metrics for the engine's layout. Sizes are content units; the measurement runs
// at kMeasureScale times that size and is divided back, which keeps rounding small.
class TtfTextMeasurer : public pf::TextMeasurer {
public:
    static constexpr int kMeasureScale = 8;

    explicit TtfTextMeasurer(std::string fontFile);
    TextLayout layout(std::string_view text, const TextStyle& style) override;
    void layoutInto(std::string_view text, const TextStyle& style, TextLayout& out) override;
    // Width of one run of text in content units.
    double measure(std::string_view run, const TextStyle& style);
    // True only when the run is certainly wider than `width` (printable ASCII, judged from the
    // glyphs' advances with room for kerning and ligatures), without laying it out.
    bool clearlyWider(std::string_view run, const TextStyle& style, double width);
    double lineHeight(const TextStyle& style);
    FontCache& fonts() { return fonts_; }

private:
    TTF_Font* fontFor(const TextStyle& style);
    FontCache fonts_;
    ApproxTextMeasurer fallback_;  // when the font file cannot be opened, text still lays out
    // Widths measured before, by measuring size and text: a layout measures its lines again,
    // and texts are laid out again and again (a counter, a row filled anew).
    std::unordered_map<std::string, double> widths_;
    std::string key_;
    // The advances of the printable ASCII characters, by measuring size.
    std::unordered_map<int, std::array<int, 128>> advances_;
};

}  // namespace pf::sdl
