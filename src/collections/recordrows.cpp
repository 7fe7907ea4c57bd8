#include "collections/recordrows.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/shake.h"
#include "core/soundmanager.h"

namespace dd::recordrows {
namespace {

constexpr double kDarkAlpha = 0.35;
constexpr double kHintMargin = 12;

}  // namespace

pf::Image* newTab(Runtime& rt, pf::Group* row, double w, double h) {
    pf::Image* tab = display::newImageRect(rt, row, "Upgrade_itemtab1.png", w, h);
    tab->name = "rowBackground";
    tab->x = kMiddle;
    return tab;
}

void setDark(pf::Image* tab, bool dark) {
    if (!tab) return;
    tab->setFillColor(dark ? pf::Color{0, 0, 0, 1} : pf::Color{1, 1, 1, 1});
    tab->alpha = dark ? kDarkAlpha : 1;
}

pf::Text* newHint(Runtime& rt, pf::Group* row, const std::string& text) {
    const Globals& g = rt.globals();
    pf::Text* hint = display::newText(rt, row, display::TextOptions{.text = text, .x = kMiddle, .font = g.FONT,
                                                                     .fontSize = kHintSize,
                                                                     .align = pf::TextAlign::Center,
                                                                     .color = g.bannerText});
    hint->name = "rowHint";
    return display::shrinkToFit(hint, kTabW - 2 * kHintMargin);
}

void refuse(Runtime& rt, pf::DisplayObject* bar) {
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = bar});
}

}  // namespace dd::recordrows
