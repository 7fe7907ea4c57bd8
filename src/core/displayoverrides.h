// Every module creates its images, texts and groups through these, so one switch (the default
// fill effect, e.g. the sepia secret) reaches everything made afterwards, and positional texts
// sit where the game's layouts expect them.
#pragma once

#include <string>
#include <string_view>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/types.h"

namespace dd::display {

// Start-up installs the overrides once; objects made before that get none of them.
void installOverrides(Runtime& rt);
bool overridesInstalled(Runtime& rt);

const std::string& defaultFillEffect(Runtime& rt);
void setDefaultFillEffect(Runtime& rt, std::string_view effect);

// Gives every child with a fill (images, texts, shapes) the effect at 0.9, or none for the
// empty text, walking nested groups from the last child to the first.
void setFilterToAll(pf::Group& group, std::string_view effect);

pf::Group* newGroup(Runtime& rt, pf::Group* parent = nullptr);
pf::Image* newImageRect(Runtime& rt, pf::Group* parent, const std::string& file, double w, double h);
pf::Image* newImage(Runtime& rt, pf::Group* parent, const std::string& file);
pf::Image* newSheetImage(Runtime& rt, pf::Group* parent, int sheet, int frame, double w, double h);

// The positional form: centred at (x, y) in `font` at `size`; moved 2 units up once the
// overrides are installed.
pf::Text* newText(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                  const std::string& font = {});

// The options form, never moved.
struct TextOptions {
    std::string text;
    double x = 0, y = 0;
    double width = 0, height = 0;  // width > 0 wraps; height > 0 fixes the box
    std::string font;
    double fontSize = 14;
    pf::TextAlign align = pf::TextAlign::Left;
    pf::Color color{1, 1, 1, 1};
};
pf::Text* newText(Runtime& rt, pf::Group* parent, const TextOptions& options);

// "GenericButton" has a light face, on which the coloured prices read. A button that carries
// white words instead wears this tint, which turns its face dark green under them.
inline constexpr pf::Color kWhiteWordsTint{0.19f, 0.5f, 0.21f, 1};
// Gives a "GenericButton" picture, or both pictures of a button made by makeBasicButton, the
// tint; returns the button.
pf::DisplayObject* forWhiteWords(pf::DisplayObject* button);
// The tint of such a button greyed to `level` (a locked row's 150/255): its own look, dimmed.
constexpr pf::Color whiteWordsTintGreyed(float level) {
    return pf::Color{kWhiteWordsTint.r * level, kWhiteWordsTint.g * level, kWhiteWordsTint.b * level, 1};
}

// A one-line label keeps its size when it fits `width`; a longer one is set smaller until it
// does, but never below kSmallestFit points (a label asked smaller is never shrunk): one that
// does not fit even then needs a wider box or shorter words. A shrunk label keeps the size it
// was asked for as its value kAskedSize. Returns the label.
inline constexpr double kSmallestFit = 9;
inline constexpr const char* kAskedSize = "askedFontSize";
pf::Text* shrinkToFit(pf::Text* label, double width);
// A one-line text from outside the game (a server's), which may be of any length: set smaller
// as by shrinkToFit, and what still runs past `width` at the smallest size is cut at a whole
// character and ended with "...".
pf::Text* fitOrCut(pf::Text* label, double width);

}  // namespace dd::display
