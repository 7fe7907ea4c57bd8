/*
 * Breaks text into lines that fit a width and estimates the size of a text from its font size
 * alone. The wrapping knows nothing about fonts: it asks a callback for the width of each run.
 * ApproxTextMeasurer supplies a callback with a fixed advance per code point, and then takes width
 * and height from the finished lines.
 */
#include "platform/backend.h"

#include "platform/utf8.h"

namespace pf {

// Each newline ends a paragraph, and each paragraph gives at least one line, so an empty text
// gives one empty line and "a\n" gives "a" and an empty one. A width of 0 or less turns wrapping
// off but still splits at newlines.
std::vector<std::string> wrapLines(std::string_view text, double wrapWidth,
                                   const std::function<double(std::string_view)>& measure, const WiderThanLine& wider) {
    // A yes from `wider` settles the matter without measuring; a no still leaves the decision to
    // measure().
    auto fits = [&](std::string_view run) { return !(wider && wider(run)) && measure(run) <= wrapWidth; };
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (wrapWidth <= 0 || fits(para)) {
            out.emplace_back(para);
        } else {
            // Greedy word wrap; a word wider than the line is broken by code points.
            std::string line;
            size_t i = 0;
            // The end position is included so that a trailing space yields a last empty word,
            // which keeps the space if it fits.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (fits(candidate)) {
                    line = std::move(candidate);
                } else if (!line.empty() && measure(word) <= wrapWidth) {
                    out.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    // Break the long word itself.
                    if (!line.empty()) { out.push_back(std::move(line)); line.clear(); }
                    std::string piece;
                    for (size_t pos = 0; pos < word.size();) {
                        size_t len = utf8::sequenceLength(static_cast<unsigned char>(word[pos]));
                        std::string next = piece + std::string(word.substr(pos, len));
                        // A piece takes at least one code point even if that alone is too wide, so
                        // no empty line is written. With room for 3 letters "abcdefgh" gives "abc"
                        // and "def", and "gh" stays open for the next word.
                        if (!piece.empty() && measure(next) > wrapWidth) {
                            out.push_back(std::move(piece));
                            piece = std::string(word.substr(pos, len));
                        } else {
                            piece = std::move(next);
                        }
                        pos += len;
                    }
                    line = std::move(piece);
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            out.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

// A text that fits on one line is written over the first string in `out`, whose storage can be
// reused; other texts go through wrapLines().
void wrapLinesInto(std::string_view text, double wrapWidth, const std::function<double(std::string_view)>& measure,
                   std::vector<std::string>& out, const WiderThanLine& wider) {
    if (text.find('\n') == std::string_view::npos &&
        (wrapWidth <= 0 || (!(wider && wider(text)) && measure(text) <= wrapWidth))) {
        out.resize(1);
        out[0].assign(text);
        return;
    }
    out = wrapLines(text, wrapWidth, measure, wider);
}

TextLayout ApproxTextMeasurer::layout(std::string_view text, const TextStyle& style) {
    TextLayout l;
    layoutInto(text, style, l);
    return l;
}

void ApproxTextMeasurer::layoutInto(std::string_view text, const TextStyle& style, TextLayout& l) {
    const double advance = 0.55 * style.fontSize;
    auto measure = [&](std::string_view s) { return advance * static_cast<double>(utf8::length(s)); };
    wrapLinesInto(text, style.wrapWidth, measure, l.lines);
    l.lineHeight = 1.2 * style.fontSize;
    // The caller may pass in a layout used before, and its old width would otherwise survive as
    // the maximum.
    l.width = 0;
    for (const auto& line : l.lines) l.width = std::max(l.width, measure(line));
    l.height = l.lineHeight * static_cast<double>(l.lines.size());
}

}  // namespace pf
