// What the engine needs from a drawing backend: laying out text with a real font and knowing
// a picture's natural size. The SDL backend serves both; the approximate measurer serves pure
// engine tests that load no font.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"
#include "platform/text_style.h"

namespace pf {

struct TextLayout {
    std::vector<std::string> lines;
    double width = 0;       // widest line (or the wrap width when the text wraps)
    double height = 0;      // all lines
    double lineHeight = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextLayout layout(std::string_view text, const TextStyle& style) = 0;
    // The same into `out`, reusing the storage it holds, so a text laid out again and again (a
    // counter, a score) allocates nothing once its lines fit. The default lays out afresh.
    virtual void layoutInto(std::string_view text, const TextStyle& style, TextLayout& out) {
        out = layout(text, style);
    }
};

// Breaks text into lines at line feeds and, with a wrap width, between words, using a
// width function for a run of text. Shared by every measurer so wrapping is the same.
// `wider`, when given, tells cheaply of a run that it is certainly wider than the line, which
// spares measuring it; it never changes where lines break.
using WiderThanLine = std::function<bool(std::string_view)>;
std::vector<std::string> wrapLines(std::string_view text, double wrapWidth,
                                   const std::function<double(std::string_view)>& measure,
                                   const WiderThanLine& wider = {});
// The same into `out`; a text of one line reuses out's storage.
void wrapLinesInto(std::string_view text, double wrapWidth, const std::function<double(std::string_view)>& measure,
                   std::vector<std::string>& out, const WiderThanLine& wider = {});

// Fixed-advance metrics: 0.55 x size per code point, lines 1.2 x size apart.
class ApproxTextMeasurer : public TextMeasurer {
public:
    TextLayout layout(std::string_view text, const TextStyle& style) override;
    void layoutInto(std::string_view text, const TextStyle& style, TextLayout& out) override;
};

class ImageInfo {
public:
    virtual ~ImageInfo() = default;
    // Natural size in content units at content scale 1, or false when the file is missing.
    virtual bool naturalSize(const std::string& file, double& w, double& h) = 0;
};

}  // namespace pf
