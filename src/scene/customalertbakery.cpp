/*
 * Shows a popup card that pages through the bakeries of the rotation and lets the player move on
 * to a later one once there are enough customers. create makes the popup, builds the card and pops
 * it in; presses count only after that motion has ended. Two indices steer it: the bakery in use,
 * read once, and the page shown, which the arrows change. Paging throws the page's objects away
 * and makes new ones, while a timer calls refresh every half second to bring the customer count
 * and the page's look up to date. Closing shrinks the card, destroys the popup and gives control
 * back to the field.
 */
#include "scene/customalertbakery.h"

#include <cstdlib>
#include <memory>

#include "catalogue/bakerylist.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/income.h"

namespace dd::customalertbakery {
namespace {

// The card and its parts, around the popup's centre.
constexpr double kCardW = 300, kCardH = 380;
// All places are offsets from the centre of the card, which spans -190 to 190 in height; the
// 31-high title bar at -165 thus covers -180.5 to -149.5.
constexpr double kTitleY = -165;
constexpr double kCustomersY = -122;
constexpr double kNameY = -78, kNameWidth = 180, kArrowX = 122;
// The box covers -60 to 80. The 115 picture, centred on the same height, fills -47.5 to 67.5 and
// ends at x -17.5, so the info text starting at -10 clears it.
constexpr double kPageBoxY = 10, kPageBoxW = 280, kPageBoxH = 140;
constexpr double kPictureX = -75, kPictureSize = 115;
constexpr double kInfoLeft = -10, kInfoTop = -32, kInfoWidth = 130;
constexpr double kValueX = 55, kValueY = -45;
// Drawn at 1.3 times its 41 height, the button covers about 95 to 149, so the caption at 112 and
// the number at 131 both lie on it and the cookie row at 166 falls below.
constexpr double kButtonY = 122, kCaptionY = 112, kNeededY = 131;
constexpr double kRowY = 166, kRowStep = 11;

// These also serve as tints on pictures: white shows a picture as it is, the greys darken it.
const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kLightGrey{0.8f, 0.8f, 0.8f, 1};
const pf::Color kGreyed{0.5f, 0.5f, 0.5f, 1};

// "Value: " and the bakery's value as a number in the long style (a value that is not a number
// is shown as written).
std::string valueText(const bakeryList::BakeryRecord& b) {
    // A record without a value gives an empty string, which is returned as it is.
    const std::string raw = b.displayValue.value_or("");
    char* end = nullptr;
    const double v = std::strtod(raw.c_str(), &end);
    // The whole string must be read as a number: "1e6" is formatted, while "12 a day" stops at the
    // space and stays text. The test for empty is needed because strtod leaves end on the
    // terminator there too, which would pass for a 0.
    if (raw.empty() || *end != '\0') return raw;
    return helper::formatNumber(v, "Long");
}

// Tints every picture of a button (its up and down faces).
void tintAll(pf::Group* button, const pf::Color& c) {
    button->forEach([&](pf::DisplayObject& d) {
        // Children without a fill are passed over. Tinting both faces keeps a locked button grey
        // while it is held down.
        if (d.hasFill()) d.setFillColor(c);
    });
}

}  // namespace

BakeryPopup::BakeryPopup(Runtime& rt, pf::Group* group) : screens::Screen(rt, group) {}

// Turns a member function into a touch handler. The flags are read at each event, so presses
// during the pop-in are dropped. The handler holds this, so it must not be called once the popup
// is gone.
std::function<void(const pf::TouchEvent&)> BakeryPopup::onRelease(void (BakeryPopup::*act)()) {
    return [this, act](const pf::TouchEvent& e) {
        if (!input_ || !alive_) return;
        if (e.phase == pf::Phase::Began) {
            helper::buttonHaptics(*rt_);
        } else if (e.phase == pf::Phase::Ended) {
            helper::buttonHaptics(*rt_);
            (this->*act)();
        }
    };
}

// The order matters: the parts are stacked back to front, the close button must exist before
// buildPage lifts it to the front, and the row must be filled before recolourRow lights one of its
// cookies.
void BakeryPopup::build() {
    Runtime& rt = *rt_;
    Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    // Read once: the popup compares every page with the bakery it was opened in.
    currentIndex_ = shownIndex_ = game::activeBakeryIndex(rt);

    // Everything hangs in this one centred group, so open and close move the whole popup by
    // scaling it about its middle.
    content_ = display::newGroup(rt, group_);
    content_->name = "bakeryPopupContent";
    content_->x = g.WIDTH / 2;
    content_->y = g.HEIGHT / 2;

    pf::Shape* card = e.newRoundedRect(content_, 0, 0, kCardW, kCardH, 10);
    card->name = "card";
    card->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    card->strokeWidth = 3;
    card->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    // The card itself keeps its touches from the field beneath; around it the field plays on.
    card->addTouchListener([](const pf::TouchEvent&) { return true; });

    pf::Shape* bar = e.newRoundedRect(content_, 0, kTitleY, kCardW - 20, 31, 8);
    bar->name = "titleBar";
    bar->setFillColor(pf::Color::rgb255(226, 188, 156));
    pf::Text* title = display::newText(rt, content_, {.text = kTitle, .y = kTitleY + g.fontOffset, .font = g.FONT,
                                                      .fontSize = g.chunkTitleSize + 2,
                                                      .align = pf::TextAlign::Center, .color = g.priText});
    title->name = "popupTitle";

    pf::Shape* box = e.newRoundedRect(content_, 0, kCustomersY, 250, 42, 8);
    box->name = "customersBox";
    box->setFillColor(pf::Color::rgb255(255, 248, 238));
    box->strokeWidth = 2;
    box->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    display::newText(rt, content_, {.text = "Current Customers:", .y = kCustomersY - 9, .font = g.FONT,
                                    .fontSize = 13, .align = pf::TextAlign::Center, .color = g.secText})
        ->name = "customersLabel";
    customers_ = display::newText(rt, content_, {.text = "0", .y = kCustomersY + 9, .font = g.FONT, .fontSize = 16,
                                                 .align = pf::TextAlign::Center, .color = g.priText});
    customers_->name = "customersValue";

    pf::Shape* pageBox = e.newRoundedRect(content_, 0, kPageBoxY, kPageBoxW, kPageBoxH, 8);
    pageBox->name = "pageBox";
    pageBox->setFillColor(pf::Color::rgb255(140, 96, 62));

    // The arrows belong to the card, not to the page: a press on one rebuilds the page, and an
    // arrow inside it would be removed in the middle of its own press.
    leftArrow_ = helper::makeBasicButton(rt, content_, "GameButtons_arrowleft", 36, 36,
                                         onRelease(&BakeryPopup::pageLeft));
    leftArrow_->name = "arrowLeft";
    leftArrow_->x = -kArrowX;
    leftArrow_->y = kNameY;
    rightArrow_ = helper::makeBasicButton(rt, content_, "GameButtons_arrowright", 36, 36,
                                          onRelease(&BakeryPopup::pageRight));
    rightArrow_->name = "arrowRight";
    rightArrow_->x = kArrowX;
    rightArrow_->y = kNameY;

    for (int i = 0; i < bakeryList::kRotationSize; ++i) {
        pf::Image* c = display::newImageRect(rt, content_, "Cookie_chocolatechip.png", 9, 9);
        c->name = "rowCookie";
        // Centres the row for any count; five cookies would stand at -22, -11, 0, 11 and 22.
        // Dividing by 2.0 keeps the half step an even count needs.
        c->x = (i - (bakeryList::kRotationSize - 1) / 2.0) * kRowStep;
        c->y = kRowY;
        row_.push_back(c);
    }

    pf::Group* close = helper::makeBasicButton(rt, content_, "GameButtons_back", g.menuCloseButtonSize,
                                               g.menuCloseButtonSize, onRelease(&BakeryPopup::pressClose));
    close->name = "closeButton";
    // The corner is given in screen coordinates, so the card's own position is taken off: with an
    // edge at 320, an offset of 25 and the card at 160, x becomes 135.
    close->x = g.maxVisibleX - g.menuCloseButtonOffset - content_->x;
    close->y = g.maxVisibleY - g.menuCloseButtonOffset - content_->y;
    close->isVisible = !g.screenshotMode2;
    closeButton_ = close;

    buildPage();
    recolourRow();
}

// Replaces every object that depends on the shown bakery and points the members at the new ones.
// The old objects go with the old page, so no pointer to them may be kept across a call.
void BakeryPopup::buildPage() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    if (page_) page_->removeSelf();
    page_ = display::newGroup(rt, content_);
    page_->name = "bakeryPage";
    // Below the close button, which stays on top.
    if (closeButton_) closeButton_->toFront();
    const bakeryList::BakeryRecord* b = bakeryList::rotationBakery(rt, shownIndex_);

    name_ = display::newText(rt, page_, {.text = b->displayName, .y = kNameY + g.fontOffset, .font = g.FONT,
                                         .fontSize = g.chunkTitleSize + 6, .align = pf::TextAlign::Center,
                                         .color = g.priText});
    name_->name = "bakeryName";
    // Written here only; refresh leaves it alone, so a locked page hides its name and info but
    // still shows its value.
    value_ = &helper::makeCurrencyTextSmall(rt, page_, "normal", "Value: ", valueText(*b));
    value_->group()->name = "bakeryValue";
    value_->group()->x = kValueX;
    value_->group()->y = kValueY;
    value_->setTextColor(1, 1, 1);
    info_ = display::newText(rt, page_, {.text = b->displayInfo.value_or(kInfoPlaceholder), .width = kInfoWidth,
                                         .font = g.FONT, .fontSize = 13, .align = pf::TextAlign::Left,
                                         .color = kWhite});
    info_->name = "bakeryInfo";
    // Anchored at its top left corner, so a text of any length starts at the same spot and grows
    // downwards.
    info_->anchorX = info_->anchorY = 0;
    info_->x = kInfoLeft;
    info_->y = kInfoTop;
    picture_ = display::newImageRect(rt, page_, b->imgName, kPictureSize, kPictureSize);
    picture_->name = "bakeryPicture";
    picture_->x = kPictureX;
    picture_->y = kPageBoxY;

    // Made before the caption and the number, which therefore lie over it.
    upgradeButton_ = helper::makeBasicButton(rt, page_, "CategoryButtonCommon", 151, 41,
                                             onRelease(&BakeryPopup::pressUpgrade));
    upgradeButton_->name = "upgradeButton";
    upgradeButton_->xScale = upgradeButton_->yScale = 1.3;
    upgradeButton_->y = kButtonY;
    caption_ = display::newText(rt, page_, {.text = "Customers needed to upgrade bakery", .y = kCaptionY, .font = g.FONT,
                                            .fontSize = 11, .align = pf::TextAlign::Center, .color = kWhite});
    caption_->name = "upgradeCaption";
    needed_ = display::newText(rt, page_, {.text = "", .y = kNeededY, .font = g.FONT, .fontSize = 20,
                                           .align = pf::TextAlign::Center, .color = kWhite});
    needed_->name = "upgradeNeeded";
    // Comes last because it writes to nearly all the objects made above; until then the number is
    // empty and the look is still that of the page before.
    refresh();
}

// Runs for each new page and again on the timer, so it sets every state outright instead of
// assuming what the last call left.
void BakeryPopup::refresh() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    const double customers = currencymanager::calculateCurrentCustomers(rt);
    customers_->setText(helper::formatNumber(customers, "Long"));
    const bakeryList::BakeryRecord* b = bakeryList::rotationBakery(rt, shownIndex_);
    // A bakery without a stated need counts as needing 0.
    const double needed = b->customersNeeded.value_or(0);

    // With bakery 3 in use, page 2 is Previous and page 3 Current. Page 4, needing 1000, is Locked
    // at 999 customers and Open at exactly 1000.
    if (shownIndex_ <= currentIndex_) {
        look_ = shownIndex_ == currentIndex_ ? Look::Current : Look::Previous;
    } else {
        look_ = customers < needed ? Look::Locked : Look::Open;
    }
    const bool choosable = look_ == Look::Locked || look_ == Look::Open;
    upgradeButton_->isVisible = choosable;
    caption_->isVisible = choosable;

    std::string name = b->displayName;
    std::string info = b->displayInfo.value_or(kInfoPlaceholder);
    if (!choosable) {
        // The text that otherwise shows the number needed carries the status here, moved to the
        // middle of the place the hidden button leaves.
        needed_->setText(look_ == Look::Current ? "Current bakery" : "Previous bakery");
        needed_->setFillColor(g.secText);
        needed_->y = kButtonY;
        picture_->setFillColor(kWhite);
    } else {
        const bool locked = look_ == Look::Locked;
        needed_->setText(helper::formatNumber(needed, "Long"));
        needed_->y = kNeededY;
        tintAll(upgradeButton_, locked ? kGreyed : kWhite);
        caption_->setFillColor(locked ? kLightGrey : kWhite);
        needed_->setFillColor(locked ? kLightGrey : kWhite);
        // A tint of 0.06 brings every channel close to black, so a locked bakery shows only as a
        // silhouette.
        picture_->setFillColor(locked ? pf::Color{0.06f, 0.06f, 0.06f, 1} : kWhite);
        if (locked) name = info = "???";
        else info = b->displayInfo.value_or(kOpenInfoPlaceholder);
    }
    name_->setText(name);
    // The size is put back before each fit, because shrinkToFit may have made it smaller for an
    // earlier text. The text must be set first, since the fit depends on its width.
    name_->setFontSize(g.chunkTitleSize + 6);
    display::shrinkToFit(name_, kNameWidth);
    info_->setText(info);
}

// Bakeries count from 1 and the row from 0, so page 3 lights the third cookie, row_[2], and greys
// the others.
void BakeryPopup::recolourRow() {
    for (std::size_t i = 0; i < row_.size(); ++i)
        row_[i]->setFillColor(static_cast<int>(i) + 1 == shownIndex_ ? kWhite : kGreyed);
}

void BakeryPopup::page(int direction) {
    soundmanager::playSound(*rt_, "click");
    // The index must change before the page and the row are redrawn, since both read it.
    shownIndex_ = bakeryList::stepRotation(*rt_, shownIndex_, direction);
    buildPage();
    recolourRow();
}

void BakeryPopup::pageLeft() { page(-1); }
void BakeryPopup::pageRight() { page(1); }

void BakeryPopup::pressUpgrade() {
    Runtime& rt = *rt_;
    const bakeryList::BakeryRecord* b = bakeryList::rotationBakery(rt, shownIndex_);
    // Counts the customers again instead of relying on look_, which can be up to half a second
    // old. The comparison is the one refresh uses: too few refuses, exactly enough passes.
    if (currencymanager::calculateCurrentCustomers(rt) < b->customersNeeded.value_or(0)) {
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = upgradeButton_});
        // A refusal leaves the popup open on the same page, with nothing saved.
        return;
    }
    soundmanager::playSound(rt, "click");
    // Fixed at the moment of the press, so a later change of page cannot alter which bakery the
    // answer starts.
    const int chosen = shownIndex_;
    // The answer can come after the popup is gone. The token tells whether it still exists, and
    // the runtime is captured by itself so that the upgrade needs nothing from the popup.
    std::weak_ptr<int> alive = aliveToken_;
    Runtime* runtime = &rt;
    (void)customalertyesno::create(rt, kConfirmTitle, kConfirmMessage,
                                   [this, runtime, chosen, alive](const std::string& answer) {
                                       if (answer != "yes") return;
                                       // The reset reads the index to choose the bakery it starts.
                                       settings::saveVar(*runtime, "CurrentActiveBakery", chosen);
                                       game::doBakeryUpgrade(*runtime);
                                       // Tested after the upgrade, not before, so that a popup
                                       // removed during the reset is not touched.
                                       if (!alive.expired()) close();
                                   });
}

void BakeryPopup::pressClose() {
    soundmanager::playSound(*rt_, "click");
    close();
}

// Called after build, as it scales the content made there. The timer repeats for as long as the
// popup lives, so a locked page opens by itself once enough customers have come.
void BakeryPopup::open() {
    Runtime& rt = *rt_;
    startTimer(500, [this] { refresh(); }, 0);
    beginMove();
    content_->xScale = content_->yScale = 0.01;
    rt.engine().transitionTo(content_, pf::TweenDef{.time = 300,
                                                    .easing = pf::Easing::OutBack,
                                                    .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}},
                                                    .onComplete = [this] {
                                                        // Presses are let in only at full size, and not at
                                                        // all if closing has already begun.
                                                        if (!closing_) input_ = true;
                                                        endMove();
                                                    }});
}

void BakeryPopup::close() {
    // A second call while the card is shrinking does nothing, so the popup is destroyed and the
    // field taken back only once.
    if (closing_ || !alive_) return;
    closing_ = true;
    beginMove();
    pf::Engine& e = rt_->engine();
    // A pop-in still running would pull the scale back towards 1 against the shrinking.
    e.cancelTransitions(content_);
    e.transitionTo(content_, pf::TweenDef{.time = 250,
                                          .easing = pf::Easing::InBack,
                                          .to = {{pf::Prop::XScale, 0.8}, {pf::Prop::YScale, 0.8}, {pf::Prop::Alpha, 0}},
                                          .onComplete = [this] {
                                              // The runtime is fetched before destroy, after which
                                              // no member may be read; the field's return then
                                              // needs only this local reference.
                                              Runtime& rt = *rt_;
                                              destroy();
                                              game::returnToGameplayScreen(rt);
                                          }});
}

// The group takes ownership of the popup, so the returned reference is good only until close has
// finished and destroyed it.
BakeryPopup& create(Runtime& rt) {
    pf::Group* g = display::newGroup(rt);
    g->name = "customalertbakery";
    auto& p = g->attach(std::make_unique<BakeryPopup>(rt, g));
    p.build();
    p.open();
    return p;
}

}  // namespace dd::customalertbakery
