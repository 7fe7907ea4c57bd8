/*
 * Dresses a list row as a locked bar and answers a tap on it. The hint and its plate are
 * neighbours in the row, and that order is the only link between them: newHint adds the plate
 * directly before the hint, and showHint looks for it there by name. Nothing may be inserted
 * between the two.
 */
#include "collections/recordrows.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "platform/engine.h"

namespace dd::recordrows {
namespace {

constexpr double kDarkAlpha = 0.35;
constexpr double kHintMargin = 12;
constexpr double kPlatePadding = 8, kPlateHeight = 24, kPlateRadius = 8;
constexpr pf::Color kPlateColour = pf::Color::rgb255(48, 40, 34);
constexpr const char* kPlateName = "hintPlate";

}  // namespace

void setDark(pf::Image* tab, bool dark) {
    if (!tab) return;
    tab->setFillColor(dark ? pf::Color{0, 0, 0, 1} : pf::Color{1, 1, 1, 1});
    // Set on both paths, so a tab can be darkened and restored repeatedly.
    tab->alpha = dark ? kDarkAlpha : 1;
}

pf::Text* newHint(Runtime& rt, pf::Group* row, const std::string& text) {
    const Globals& g = rt.globals();
    // Made first to lie under the text, with width 0 until the hint has been measured.
    pf::Shape* plate = rt.engine().newRoundedRect(row, kMiddle, 0, 0, kPlateHeight, kPlateRadius);
    plate->name = kPlateName;
    plate->setFillColor(kPlateColour);
    pf::Text* hint = display::newText(rt, row, display::TextOptions{.text = text, .x = kMiddle, .font = g.FONT,
                                                                     .fontSize = kHintSize,
                                                                     .align = pf::TextAlign::Center,
                                                                     .color = g.bannerText});
    hint->name = "rowHint";
    // Must precede the measuring below. The limit is the tab's width less 40, so the padded plate
    // ends up at least 12 points inside each end.
    display::shrinkToFit(hint, kTabW - 2 * kHintMargin - 2 * kPlatePadding);
    plate->setSize(hint->width() + 2 * kPlatePadding, kPlateHeight);
    return hint;
}

void showHint(pf::Text* hint, bool shown) {
    hint->isVisible = shown;
    pf::Group* row = hint->parent();
    const int at = row ? row->indexOf(hint) : -1;
    // The position is -1 without a row and 0 with nothing before the hint; then only the hint
    // changes.
    if (at > 0 && row->child(at - 1)->name == kPlateName) row->child(at - 1)->isVisible = shown;
}

void refuse(Runtime& rt, pf::DisplayObject* bar) {
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = bar});
}

}  // namespace dd::recordrows
