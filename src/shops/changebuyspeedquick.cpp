#include "shops/changebuyspeedquick.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/numberformat.h"

namespace dd::changebuyspeedquick {

double storedQuantity(Runtime& rt, std::string_view key) { return settings::loadNumber(rt, key, 1); }

double nextQuantity(double value) {
    for (std::size_t i = 0; i < kCycle.size(); ++i)
        if (kCycle[i] == value) return kCycle[(i + 1) % kCycle.size()];
    return value;
}

QuantityToggle::QuantityToggle(Runtime& rt, pf::Group* group, std::string key)
    : rt_(&rt), group_(group), key_(std::move(key)) {}

void QuantityToggle::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Image* face = display::newImageRect(rt, group_, "GameButtons_quantity.png", g.menuCloseButtonSize,
                                            g.menuCloseButtonSize);
    face->name = "quantityFace";
    for (std::size_t i = 0; i < kCycle.size(); ++i) {
        const std::string text = "x" + numberformat::numberText(kCycle[i]);
        labels_[i] = display::newText(rt, group_,
                                      display::TextOptions{.text = text, .font = g.FONT, .fontSize = 20,
                                                           .align = pf::TextAlign::Center, .color = g.secText});
        labels_[i]->name = "quantity" + text;
        // "x100" keeps inside the button's face.
        display::shrinkToFit(labels_[i], g.menuCloseButtonSize - 14);
    }
    relabel();
}

void QuantityToggle::relabel() {
    const double value = storedQuantity(*rt_, key_);
    for (std::size_t i = 0; i < kCycle.size(); ++i) labels_[i]->isVisible = kCycle[i] == value;
}

void QuantityToggle::didTap() {
    settings::saveVar(*rt_, key_, nextQuantity(storedQuantity(*rt_, key_)));
    relabel();
}

std::string QuantityToggle::shownLabel() const {
    for (const pf::Text* label : labels_)
        if (label->isVisible) return label->text();
    return {};
}

QuantityToggle& create(Runtime& rt, pf::Group* parent, std::string key) {
    pf::Group* group = display::newGroup(rt, parent);
    group->name = "buyQuantityButton";
    auto& toggle = group->attach(std::make_unique<QuantityToggle>(rt, group, std::move(key)));
    toggle.build();
    return toggle;
}

}  // namespace dd::changebuyspeedquick
