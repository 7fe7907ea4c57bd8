/*
 * Creates display objects through the engine and gives them the game's defaults on the way out.
 * One State per Runtime holds the installed switch and the current fill effect, which the image
 * and text makers read as each object is made; changing the effect later does not touch existing
 * objects, for which setFilterToAll is the way. The last functions work on finished objects: they
 * tint buttons and fit labels to a width.
 */
#include "core/displayoverrides.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/utf8.h"
#include "platform/widgets/image_button.h"

namespace dd::display {
namespace {

struct State {
    bool installed = false;
    std::string effect;
};

State& st(Runtime& rt) { return rt.get<State>(); }

// Returns the object it was given, so a maker can end with this call. Without the overrides, or
// with an empty effect, the object's own fill settings are left as they are.
template <class T>
T* withEffect(Runtime& rt, T* o) {
    State& s = st(rt);
    if (s.installed && !s.effect.empty()) {
        o->fillEffect = s.effect;
        o->fillEffectIntensity = 0.9;
    }
    return o;
}

}  // namespace

void installOverrides(Runtime& rt) {
    State& s = st(rt);
    s.installed = true;
    // An effect set before the overrides are installed is dropped here, so set it afterwards.
    s.effect.clear();
}

bool overridesInstalled(Runtime& rt) { return st(rt).installed; }
const std::string& defaultFillEffect(Runtime& rt) { return st(rt).effect; }
void setDefaultFillEffect(Runtime& rt, std::string_view effect) { st(rt).effect = std::string(effect); }

void setFilterToAll(pf::Group& group, std::string_view effect) {
    for (int i = group.numChildren() - 1; i >= 0; --i) {
        pf::DisplayObject* c = group.child(i);
        if (c->hasFill()) {
            c->fillEffect = std::string(effect);
            c->fillEffectIntensity = 0.9;
        } else if (c->kind() == pf::Kind::Group) {
            setFilterToAll(*static_cast<pf::Group*>(c), effect);
        }
    }
}

pf::Group* newGroup(Runtime& rt, pf::Group* parent) { return rt.engine().newGroup(parent); }

pf::Image* newImageRect(Runtime& rt, pf::Group* parent, const std::string& file, double w, double h) {
    return withEffect(rt, rt.engine().newImage(parent, file, w, h));
}

pf::Image* newImage(Runtime& rt, pf::Group* parent, const std::string& file) {
    return withEffect(rt, rt.engine().newImage(parent, file));
}

pf::Image* newSheetImage(Runtime& rt, pf::Group* parent, int sheet, int frame, double w, double h) {
    return withEffect(rt, rt.engine().newSheetImage(parent, sheet, frame, w, h));
}

pf::Text* newText(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                  const std::string& font) {
    pf::Text* t = rt.engine().newText(parent, text, pf::TextStyle{.font = font, .fontSize = size});
    t->x = x;
    t->y = y;
    if (st(rt).installed) t->y -= 2;
    return withEffect(rt, t);
}

pf::Text* newText(Runtime& rt, pf::Group* parent, const TextOptions& o) {
    pf::Text* t = rt.engine().newText(
        parent, o.text,
        pf::TextStyle{.font = o.font, .fontSize = o.fontSize, .wrapWidth = o.width, .boxHeight = o.height, .align = o.align});
    t->x = o.x;
    t->y = o.y;
    t->setFillColor(o.color);
    return withEffect(rt, t);
}

pf::DisplayObject* forWhiteWords(pf::DisplayObject* button) {
    // The cast gives null both for a null button and for a plain picture; the second branch tells
    // the two apart, and null is handed back untouched.
    if (auto* b = dynamic_cast<pf::ImageButton*>(button)) {
        if (b->defaultImage()) b->defaultImage()->setFillColor(kWhiteWordsTint);
        if (b->overImage()) b->overImage()->setFillColor(kWhiteWordsTint);
    } else if (button) {
        button->setFillColor(kWhiteWordsTint);
    }
    return button;
}

pf::Text* shrinkToFit(pf::Text* label, double width) {
    if (!label || width <= 0) return label;
    // A label shrunk before still has its first size on record, so the lower limit is worked out
    // from that and not from the reduced size. The loop only shrinks: a wider width later does not
    // enlarge the label.
    const double asked = label->hasValue(kAskedSize) ? label->value(kAskedSize) : label->style().fontSize;
    const double smallest = std::min(kSmallestFit, asked);
    // Widths grow about in step with the size, so one step lands close; the loop settles it.
    for (int i = 0; i < 8 && label->width() > width && label->style().fontSize > smallest; ++i) {
        const double size = label->style().fontSize;
        // Scales by the overshoot and rounds down to a quarter point: size 14, 130 wide, for a
        // width of 100 gives 10.77, set as 10.75. If the label reports no smaller size after that,
        // the next line takes off a quarter point.
        label->setFontSize(std::max(smallest, std::floor(size * width / label->width() * 4) / 4));
        if (label->style().fontSize >= size) label->setFontSize(std::max(smallest, size - 0.25));
    }
    if (label->style().fontSize < asked) label->setValue(kAskedSize, asked);
    return label;
}

pf::Text* fitOrCut(pf::Text* label, double width) {
    if (!shrinkToFit(label, width) || label->width() <= width) return label;
    const std::string whole = label->text();
    // The longest prefix of whole characters that fits with the ellipsis.
    std::size_t fits = 0, tooMany = pf::utf8::length(whole);
    // Halves the range between a length known to fit and one known to be too long. With 10
    // characters of which 6 fit, it tries 5, 7 and 6, then stops at 6 and 7.
    while (tooMany - fits > 1) {
        const std::size_t mid = (fits + tooMany) / 2;
        label->setText(std::string(pf::utf8::prefix(whole, mid)) + "...");
        (label->width() <= width ? fits : tooMany) = mid;
    }
    // The last try may have been one that was too wide, so the text is set again from the best
    // length. If no character fits, only the dots remain.
    label->setText(std::string(pf::utf8::prefix(whole, fits)) + "...");
    return label;
}

}  // namespace dd::display
