/*
 * Opens the single font file at whatever pixel sizes are asked for and turns SDL_ttf's whole-pixel
 * metrics into text widths, line heights and wrapped lines in content units. A layout picks the
 * measuring font for its style, lets the line wrapper ask for run widths through two callbacks,
 * then measures the finished lines. Widths and glyph advances are remembered between calls, so the
 * measurer changes its own state even when it is only asked a question. When no font can be had,
 * the approximate measurer answers instead.
 */
#include "platform/sdl/fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pf::sdl {

namespace {
// Measured widths kept before the memory is given back and they are measured afresh.
constexpr std::size_t kMostWidthsKept = 16384;
}  // namespace

TtfLibrary::TtfLibrary() { ok_ = TTF_Init() == 0; }

TtfLibrary::~TtfLibrary() {
    // Quits only after a successful init, so the library's call count stays balanced.
    if (ok_) TTF_Quit();
}

FontCache::FontCache(std::string fontFile) : fontFile_(std::move(fontFile)) {}

FontCache::~FontCache() {
    // Runs before library_ is destroyed, so the fonts are closed while SDL_ttf is still up.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::open(int pixelSize, bool hinted) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    auto key = std::make_pair(pixelSize, hinted);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    // One failure stops every later open, which keeps the message to a single line; sizes opened
    // earlier are still served by the lookup above.
    if (library_.ok() && !failed_) {
        font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
        if (!font) {
            failed_ = true;
            std::fprintf(stderr, "Font %s could not be opened: %s\n", fontFile_.c_str(), TTF_GetError());
        } else {
            TTF_SetFontHinting(font, hinted ? TTF_HINTING_LIGHT : TTF_HINTING_NONE);
        }
    }
    if (font) fonts_.emplace(key, font);
    return font;
}

TTF_Font* FontCache::measuring(std::string_view, int pixelSize) { return open(pixelSize, false); }
TTF_Font* FontCache::drawing(std::string_view, int pixelSize) { return open(pixelSize, true); }

bool FontCache::usable() {
    // Nothing has been opened yet, so a small font is opened as a probe; it stays in the cache.
    if (!failed_ && fonts_.empty()) open(16, false);
    return !failed_ && library_.ok();
}

TtfTextMeasurer::TtfTextMeasurer(std::string fontFile) : fonts_(std::move(fontFile)) {}

TTF_Font* TtfTextMeasurer::fontFor(const TextStyle& style) {
    // Content size times 8, rounded: 12.5 becomes 100 pixels. Negative sizes count as 0 and end up
    // at 1 pixel.
    int px = static_cast<int>(std::lround(std::max(0.0, style.fontSize) * kMeasureScale));
    return fonts_.measuring(style.font, std::max(1, px));
}

double TtfTextMeasurer::measure(std::string_view run, const TextStyle& style) {
    if (run.empty()) return 0;
    TTF_Font* font = fontFor(style);
    if (!font) {
        TextStyle one = style;
        one.wrapWidth = 0;
        return fallback_.layout(run, one).width;
    }
    // The measuring size and the font's name, then the text (which also gives SDL_ttf its
    // terminated string).
    const int px = std::max(1, static_cast<int>(std::lround(std::max(0.0, style.fontSize) * kMeasureScale)));
    // The size goes in as raw bytes of fixed length and the name ends with a zero byte, so the
    // parts cannot run together. key_ is a member so that its storage is reused from call to call.
    key_.assign(reinterpret_cast<const char*>(&px), sizeof px);
    key_.append(style.font);
    key_.push_back('\0');
    const std::size_t textAt = key_.size();
    key_.append(run);
    if (auto it = widths_.find(key_); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    // A failed measurement answers 0 and is not remembered, so the next call tries again.
    if (TTF_SizeUTF8(font, key_.c_str() + textAt, &w, &h) != 0) return 0;
    const double width = static_cast<double>(w) / kMeasureScale;
    if (widths_.size() >= kMostWidthsKept) widths_.clear();
    widths_.emplace(key_, width);
    return width;
}

bool TtfTextMeasurer::clearlyWider(std::string_view run, const TextStyle& style, double width) {
    TTF_Font* font = fontFor(style);
    if (!font || run.empty()) return false;
    const int px = std::max(1, static_cast<int>(std::lround(std::max(0.0, style.fontSize) * kMeasureScale)));
    // The table is filled once per measuring size, on the first question about it.
    auto [at, fresh] = advances_.try_emplace(px);
    std::array<int, 128>& advance = at->second;
    if (fresh)
        for (int c = 0; c < 128; ++c) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, a = 0;
            // A character without metrics counts as 0, which can only make the sum smaller and so
            // never causes a false "wider".
            advance[static_cast<size_t>(c)] =
                c >= 0x20 && c < 0x7F && TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &a) == 0 ? a : 0;
        }
    long sum = 0;
    for (char c : run) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) return false;  // shaped in ways advances do not tell
        sum += advance[u];
    }
    // Kerning and ligatures take back far less than a fifth, and the first glyph's bearing
    // less than half the size.
    return (0.8 * static_cast<double>(sum) - 0.5 * px) / kMeasureScale > width;
}

double TtfTextMeasurer::lineHeight(const TextStyle& style) {
    TTF_Font* font = fontFor(style);
    if (!font) return 1.2 * style.fontSize;
    return static_cast<double>(TTF_FontLineSkip(font)) / kMeasureScale;
}

TextLayout TtfTextMeasurer::layout(std::string_view text, const TextStyle& style) {
    TextLayout l;
    layoutInto(text, style, l);
    return l;
}

void TtfTextMeasurer::layoutInto(std::string_view text, const TextStyle& style, TextLayout& l) {
    if (!fontFor(style)) {
        fallback_.layoutInto(text, style, l);
        return;
    }
    auto width = [&](std::string_view s) { return measure(s, style); };
    auto wider = [&](std::string_view s) { return clearlyWider(s, style, style.wrapWidth); };
    // The cheap test lets the wrapper turn down long runs without shaping them; a false from it
    // proves nothing, and the exact width decides.
    wrapLinesInto(text, style.wrapWidth, width, l.lines, wider);
    l.lineHeight = lineHeight(style);
    l.width = 0;
    for (const auto& line : l.lines) l.width = std::max(l.width, width(line));
    l.height = l.lineHeight * static_cast<double>(l.lines.size());
}

}  // namespace pf::sdl
