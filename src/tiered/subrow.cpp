/*
 * Supplies the parts shared by the rows that open under a structure: frame, title, price, BUY
 * button, and a timer that ends with its row. Derived rows call the build steps from their
 * constructors, buildFrame first, and then reposition or recolour the objects through the stored
 * pointers. Repeating checks the row's group on each tick and stops itself once the group has left
 * the display.
 */
#include "tiered/subrow.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "scene/rowparts.h"

namespace dd::tieredsubrow {

// Only stores its arguments; nothing is drawn until the derived constructor calls the build steps.
SubRow::SubRow(Runtime& rt, pf::Group* group, std::string structureName, OnChange onChange, pf::ScrollView* list)
    : rt_(&rt), group_(group), structureName_(std::move(structureName)), onChange_(std::move(onChange)), list_(list) {}

bool SubRow::onDisplay() const { return !group_->removed(); }

// The background goes in first so that later parts draw over it. It is shifted by half its size,
// which puts the row's origin at its middle; the k...X and k...Y positions count from there.
void SubRow::buildFrame(const std::string& title) {
    const Globals& gl = rt_->globals();
    background_ = tieredrows::newRowBackground(*rt_, group_, kWidth, kHeight);
    background_->x = -kWidth / 2;
    background_->y = -kHeight / 2;
    title_ = display::newText(*rt_, group_,
                              display::TextOptions{.text = title, .font = gl.FONT, .fontSize = gl.chunkTitleSize,
                                                   .color = gl.priText});
    title_->name = "title";
    setTitle(title, gl.chunkTitleSize, false);
    info_ = display::newImageRect(*rt_, group_, "Info.png", 24, 24);
    info_->x = kInfoX;
    info_->y = kInfoY;
    info_->name = "info" + structureName_;
}

void SubRow::setTitle(const std::string& text, double size, bool centred) {
    // Refits only when text or size differs, as shrinking needs fresh measuring. The full size is
    // set again before the fit, so a short title after a long one does not keep the smaller font.
    if (title_->text() != text || title_->style().fontSize != size) {
        title_->setText(text);
        title_->setFontSize(size);
        display::shrinkToFit(title_, centred ? kDoneTitleWidth : kTitleWidth);
    }
    title_->anchorX = centred ? 0.5 : 0;
    title_->x = centred ? kDoneTitleX : kTitleX;
    title_->y = centred ? 0 : kTitleY;
}

void SubRow::buildPrice(const std::string& iconFile, double y) {
    const Globals& gl = rt_->globals();
    priceIcon_ = display::newImageRect(*rt_, group_, iconFile, 17, 17);
    priceIcon_->x = kPriceIconX;
    priceIcon_->y = y;
    priceIcon_->name = "priceIcon";
    priceText_ = display::newText(*rt_, group_,
                                  display::TextOptions{.text = "", .x = kPriceX, .y = y, .font = gl.FONT,
                                                       .fontSize = gl.chunkCostSize, .color = gl.secText});
    // Anchored at its left edge, so a longer price grows to the right and away from the icon.
    priceText_->anchorX = 0;
    priceText_->name = "priceText";
}

void SubRow::buildWideBuy(const std::string& name) {
    const tieredrows::WideBuy buy = tieredrows::makeWideBuy(*rt_, group_, name);
    buy_ = buy.group;
    buyLabel_ = buy.label;
    // The cast is unchecked: makeWideBuy has to put the button's image first in its group.
    buyButton_ = static_cast<pf::Image*>(buy_->child(0));
    buy_->x = kBuyX;
    buy_->y = kBuyY;
}

void SubRow::tintWideBuy(bool dim) {
    const pf::Color c = dim ? pf::Color::rgb255(150, 150, 150) : pf::Color{1, 1, 1, 1};
    buyLabel_->setFillColor(c);
    // The three channels of the dim grey are equal, so c.r alone gives its brightness.
    buyButton_->setFillColor(dim ? display::whiteWordsTintGreyed(c.r) : display::kWhiteWordsTint);
}

void SubRow::onTap(pf::DisplayObject* control, std::function<void()> act) {
    tieredrows::onTapOrDrag(control, nullptr, std::move(act));
}

void SubRow::changed() const {
    // A row may have no host; calling an empty std::function would throw.
    if (onChange_) onChange_();
}

pf::Group* newRowGroup(Runtime& rt, const std::string& name) {
    pf::Group* g = display::newGroup(rt, nullptr);
    g->name = name;
    // The group has no parent yet; its x is 2 left of the screen's middle, 158 on a width of 320.
    g->x = rt.globals().WIDTH / 2 - 2;
    return g;
}

// The callback keeps the addresses of this object and of the row, so neither may move or die while
// the timer runs. The count must outlive both. The final 0 makes the timer repeat without end.
Repeating::Repeating(Runtime& rt, const SubRow& row, double everyMs, std::function<void()> fn, int& count)
    : rt_(&rt), count_(&count) {
    ++*count_;
    timer_ = rt.engine().performWithDelay(
        everyMs,
        [this, &row, fn = std::move(fn)] {
            // Checked before fn, so fn never works on a removed row.
            if (!row.onDisplay()) {
                stop();
                return;
            }
            fn();
        },
        0);
}

Repeating::~Repeating() { stop(); }

// Clearing timer_ makes further calls do nothing. A row stopped by its own tick and destroyed
// later therefore lowers the count once, not twice.
void Repeating::stop() {
    if (!timer_) return;
    rt_->engine().cancelTimer(timer_);
    timer_ = {};
    --*count_;
}

}  // namespace dd::tieredsubrow
