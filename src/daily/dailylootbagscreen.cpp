/*
 * Shows the day's 25 loot bags as a grid under a progress bar and answers touches on them. The
 * count is read from the save once, in build, and decides which bags are in full colour, how far
 * the bar is filled and how a touch is answered. A touch goes through touchBag, which pops or
 * shakes the bag, and then on to followPath, which tracks the staircase of secret 7. create hands
 * the LootBags to the screen before building it, so leave can stop the bar animation when the
 * screen goes.
 */
#include "daily/dailylootbagscreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "daily/dailygiftpanel.h"

namespace dd::dailylootbagscreen {
namespace {

// Bags are 56 wide on a 55 step, so neighbours in a row overlap by one point, while rows 56 apart
// just touch.
constexpr double kBagSize = 56;
constexpr double kAcross = 55, kDown = 56;
constexpr double kBarBelowTitle = 30;
constexpr double kFirstRowBelowBar = 52;
constexpr pf::Color kHalf{0.5f, 0.5f, 0.5f, 1};

// Bags 1 to 20 get the normal picture, 21 to 25 the large one.
const char* pictureOf(int n) { return n <= kNormalBags ? "Rainbow_bag.png" : "LootBag_large.png"; }

// Today's count as a whole number of bags, 0 to 25.
int readCount(Runtime& rt) {
    // The stored number is rounded down and then held in range: 12.7 gives 12, 30 gives 25 and -1
    // gives 0. Without the limits the bar could pass 100 percent.
    const double v = settings::loadNumber(rt, "FoundHardToday", 0);
    return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(kBags)));
}

}  // namespace

// The 25 is written out here and in the bar's percentage in build, so a change to kBags has to
// reach both.
std::string countLine(int count) { return std::to_string(count) + "/25 Found Today"; }

LootBags::LootBags(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

// Meant to run once per screen. The count taken here is not read again, so bags found later show
// on the next visit.
void LootBags::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* g = screen_->group();
    count_ = readCount(rt);

    const dailygiftpanel::Panel panel = dailygiftpanel::addPanel(rt, g, "Loot Bags");
    screen_->onTap(panel.info, [&rt] {
        soundmanager::playSound(rt, "click");
        customalert::show(rt, "Loot Bags",
                          "While playing Dough Dynasty, you'll come across Loot Bags!\n\nNormal Loot Bags will contain "
                          "Rainbow Cookies and Speical Loot Bags will have Cupcakes!");
    });

    const double barY = panel.titleY + kBarBelowTitle;
    pf::Image* frame = display::newImageRect(rt, g, "GenericProgressBar.png", 248, 27);
    frame->name = "barFrame";
    frame->x = panel.centreX;
    frame->y = barY;
    // Progress is a percentage: 10 bags give 10 / 25.0 * 100 = 40. The 25.0 keeps the division
    // from dropping its fraction.
    bar_ = &progressbar::create(rt,
                                progressbar::ProgressBarDef{.barW = 239,
                                                            .barH = 20,
                                                            .barCurrentProgress = count_ / 25.0 * 100,
                                                            .backGradient = {pf::Color::rgb255(255, 237, 213),
                                                                             pf::Color::rgb255(255, 237, 213)},
                                                            .colorR = 245, .colorG = 200, .colorB = 147},
                                g);
    bar_->group()->x = panel.centreX;
    bar_->group()->y = barY;
    countText_ = display::newText(rt, g, display::TextOptions{.text = countLine(count_), .x = panel.centreX, .y = barY,
                                                              .font = gl.FONT, .fontSize = 16,
                                                              .align = pf::TextAlign::Center, .color = gl.secText});
    countText_->name = "countLine";

    for (int n = 1; n <= kBags; ++n) {
        // Bags fill rows of five from the top left. Bag 21 gives row 4 and column 0, so it sits
        // 110 left of the centre and 276 below the bar. kStaircase depends on this order.
        const int row = (n - 1) / 5, col = (n - 1) % 5;
        pf::Image* bag = display::newImageRect(rt, g, pictureOf(n), kBagSize, kBagSize);
        bag->name = "bag" + std::to_string(n);
        bag->x = panel.centreX + (col - 2) * kAcross;
        bag->y = barY + kFirstRowBelowBar + row * kDown;
        if (!found(n)) bag->setFillColor(kHalf);
        bags_[static_cast<std::size_t>(n - 1)] = bag;
        // While a found bag pops, touches are dropped entirely, so they neither advance nor reset
        // the staircase.
        screen_->onPress(bag, [this, n] {
            if (!busy_) touchBag(n);
        });
    }
}

void LootBags::touchBag(int n) {
    Runtime& rt = *rt_;
    pf::DisplayObject* bag = this->bag(n);
    if (found(n)) {
        soundmanager::playSound(rt, "click");
        // Set before the pop starts and cleared when it completes, so two pops cannot overlap.
        busy_ = true;
        showPop(rt, bag, {.onComplete = [this] { busy_ = false; }, .amount = 0.1, .time = 50});
    } else {
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, shake::ShakeDef{.duration = 0.2, .amount = 3, .group = bag});
        // The picture is made without a parent because the popup receives it as its own.
        pf::Image* picture = display::newImageRect(rt, nullptr, pictureOf(n), 100, 100);
        picture->setFillColor(kHalf);
        if (n <= kNormalBags)
            customalertimage::create(rt, "Loot Bag", "Loot Bags have Rainbow Cookies inside them!", picture);
        else
            customalertimage::create(rt, "Special Loot Bag",
                                     "Special Loot Bags have Cupcakes inside them! You must get all normal Loot Bags "
                                     "before finding Special ones.",
                                     picture);
    }
    // Found and missing bags both count as steps, so the staircase can be climbed whatever the
    // day's count.
    followPath(n);
}

// position_ counts from 1. Touching 21, 16 and 17 moves it from 1 to 4, where bag 12 is due;
// another bag there sends it back to 1.
void LootBags::followPath(int n) {
    Runtime& rt = *rt_;
    // This check has to come before the lookup below, which would read past the nine steps once
    // position_ is 10.
    if (position_ > static_cast<int>(kStaircase.size())) return;  // climbed already
    if (n != kStaircase[static_cast<std::size_t>(position_ - 1)]) {
        position_ = 1;
        return;
    }
    position_ += 1;
    if (position_ <= static_cast<int>(kStaircase.size())) return;
    // The saved flag outlives the screen, while position_ starts at 1 on each visit, so a repeated
    // climb ends quietly here.
    if (settings::loadNumber(rt, "SecretFound7", 0) != 0) return;
    soundmanager::playSound(rt, "secretfound");
    settings::saveVar(rt, "SecretFound7", 1);
    customalertimage::show(rt, "Secret Found!",
                           "You've found a secret! Visit the SECRETS page in the PROFILE menu to see what it does!",
                           customalertimage::Picture{.frame = "GameButtonsRound_secrets", .width = 60, .height = 60});
}

// bar_ is null until build has made it, hence the test.
void LootBags::leave() {
    if (bar_) bar_->cancelAnimation();
}

LootBags& create(Runtime& rt, const std::string&) {
    // Back stops the bags, and the events screen comes in from the left.
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "dailylootbagscreen",
                                                              .side = screens::Side::Right,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "eventsscreen",
                                                                                      screens::Side::Left);
                                                              }});
    s.group()->name = "dailylootbagscreen";
    // The screen takes ownership, and the press handlers made in build capture the object's
    // address, so it has to live in its final place before build runs.
    LootBags& b = s.own(std::make_unique<LootBags>(rt, s), [](LootBags& bags) { bags.leave(); });
    b.build();
    s.show();
    return b;
}

}  // namespace dd::dailylootbagscreen
