#include "platform/sdl/fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pf::sdl {

TtfLibrary::TtfLibrary() { ok_ = TTF_Init() == 0; }

TtfLibrary::~TtfLibrary() {
    if (ok_) TTF_Quit();
}

FontCache::FontCache(std::string fontFile) : fontFile_(std::move(fontFile)) {}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::open(int pixelSize, bool hinted) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    auto key = std::make_pair(pixelSize, hinted);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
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
    if (!failed_ && fonts_.empty()) open(16, false);
    return !failed_ && library_.ok();
}

TtfTextMeasurer::TtfTextMeasurer(std::string fontFile) : fonts_(std::move(fontFile)) {}

TTF_Font* TtfTextMeasurer::fontFor(const TextStyle& style) {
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
    int w = 0, h = 0;
    std::string s(run);  // SDL_ttf wants a terminated string
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<double>(w) / kMeasureScale;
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
    wrapLinesInto(text, style.wrapWidth, width, l.lines);
    l.lineHeight = lineHeight(style);
    l.width = 0;
    for (const auto& line : l.lines) l.width = std::max(l.width, width(line));
    l.height = l.lineHeight * static_cast<double>(l.lines.size());
}

}  // namespace pf::sdl
