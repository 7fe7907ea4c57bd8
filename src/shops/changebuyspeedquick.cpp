/*
 * Draws the quantity picture with three stacked labels and steps a saved number through a
 * three-value cycle. The number lives only in the settings under the toggle's key: quantity()
 * loads it on each call, didTap() writes the next step, and relabel() shows the label that
 * matches. The three create() functions differ just in the key and cycle they hand to make(),
 * which builds the group and attaches the button to it.
 */
#include "shops/changebuyspeedquick.h"

#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"

namespace dd::buyquantity {

BuyQuantityButton::BuyQuantityButton(Runtime& rt, pf::Group* group, std::string key, Cycle cycle)
    : rt_(&rt), group_(group), key_(std::move(key)), cycle_(cycle) {
    const Globals& gl = rt.globals();
    picture_ = display::newImageRect(rt, group_, "GameButtons_quantity.png", gl.menuCloseButtonSize,
                                     gl.menuCloseButtonSize);
    picture_->name = "quantityPicture";
    // All three labels are made at the same spot, and relabel() later leaves at most one visible.
    // The loop relies on the cycle and labels_ having the same length.
    for (std::size_t i = 0; i < cycle_.size(); ++i) {
        labels_[i] = display::newText(rt, group_,
                                      display::TextOptions{.text = "x" + numberformat::numberText(cycle_[i]),
                                                           .font = gl.FONT, .fontSize = 20,
                                                           .align = pf::TextAlign::Center, .color = gl.secText});
        labels_[i]->name = "quantityLabel";
        display::shrinkToFit(labels_[i], gl.menuCloseButtonSize - 8);
    }
    info_ = display::newImageRect(rt, group_, "Info.png", 22, 22);
    // Puts the badge on the picture's top right corner, 4 units in from each edge.
    info_->x = gl.menuCloseButtonSize / 2 - 4;
    info_->y = -gl.menuCloseButtonSize / 2 + 4;
    info_->alpha = 0;
    info_->name = "quantityInfo";
    info_->addTouchListener([&rt](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began) return true;
        soundmanager::playSound(rt, "click");
        customalert::show(rt, "Quick Buy", "Changes how many you buy each time you tap the BUY button.");
        return true;
    });
    // Needed before first display, since no label has been hidden yet.
    relabel();
}

double BuyQuantityButton::quantity() const { return settings::loadNumber(*rt_, key_, 1); }

pf::Text* BuyQuantityButton::shownLabel() const {
    for (pf::Text* t : labels_)
        if (t->isVisible) return t;
    return nullptr;
}

void BuyQuantityButton::relabel() {
    const double q = quantity();
    // Exact comparison works because the steps are small whole numbers; a stored 7 matches none
    // and hides all three labels.
    for (std::size_t i = 0; i < cycle_.size(); ++i) labels_[i]->isVisible = cycle_[i] == q;
}

void BuyQuantityButton::didTap() {
    double q = quantity();
    for (std::size_t i = 0; i < cycle_.size(); ++i)
        if (cycle_[i] == q) {
            // The remainder wraps the last step to the first: in 1, 10, 100 a stored 100 is at
            // index 2, and (2 + 1) % 3 gives index 0, so 1 is next.
            q = cycle_[(i + 1) % cycle_.size()];
            // Without this break the changed q would match the following entry too: 1 would become
            // 10, then 100, then 1 again in a single tap.
            break;
        }
    // Saved before relabel(), which loads the value again.
    settings::saveVar(*rt_, key_, q);
    relabel();
}

namespace {

BuyQuantityButton& make(Runtime& rt, pf::Group* parent, const std::string& key, Cycle cycle) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "buyQuantityButton";
    // The group owns the button from here on, so the returned reference is good only as long as
    // the group keeps it.
    return g->attach(std::make_unique<BuyQuantityButton>(rt, g, key, cycle));
}

}  // namespace
}  // namespace dd::buyquantity

namespace dd::changebuyspeedgameupgrade {
buyquantity::BuyQuantityButton& create(Runtime& rt, pf::Group* parent) {
    return buyquantity::make(rt, parent, kKey, buyquantity::kQuickCycle);
}
}  // namespace dd::changebuyspeedgameupgrade

namespace dd::changebuyspeedquick {
buyquantity::BuyQuantityButton& create(Runtime& rt, pf::Group* parent, const std::string& key) {
    return buyquantity::make(rt, parent, key, buyquantity::kQuickCycle);
}
}  // namespace dd::changebuyspeedquick

namespace dd::changebuyspeedquicksmallincrements {
buyquantity::BuyQuantityButton& create(Runtime& rt, pf::Group* parent, const std::string& key) {
    return buyquantity::make(rt, parent, key, buyquantity::kSmallCycle);
}
}  // namespace dd::changebuyspeedquicksmallincrements
