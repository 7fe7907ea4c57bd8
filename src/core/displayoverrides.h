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

// A one-line label keeps its size when it fits `width`; a longer one is set smaller until it
// does. Returns the label.
pf::Text* shrinkToFit(pf::Text* label, double width);

}  // namespace dd::display
