/*
 * Builds the row that tells the player the tip jar is full: a background picture, sparkles, a jar
 * at each end, two lines of words and a button picture. create() makes the group, attaches a
 * Banner to it and runs build(), which lays everything out around the group's own (0, 0). No touch
 * listener is added here. willRemove() stops the sparkles, so it has to run while the banner still
 * exists.
 */
#include "shops/tipjarbanner.h"

#include <memory>
#include <string>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "platform/display.h"

namespace dd::tipjarbanner {
namespace {

constexpr double kW = 310, kH = 70;
constexpr double kJarSize = 55, kJarInset = 40;
constexpr double kButtonW = 90, kButtonH = 35;

}  // namespace

void Banner::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    group_->name = "tipjarbanner";
    display::newImageRect(rt, group_, "Upgrade_itemtabtipjar.png", kW, kH)->name = "bannerBackground";
    sparkles_ = &helper::showStarSparkle(rt, group_, kW - 10, kH, 2, 1.5);
    sparkles_->group()->blend = pf::Blend::Add;  // light over the words, never a box for them
    for (double side : {-1.0, 1.0}) {
        pf::Image* jar = display::newImageRect(rt, group_, "CookieJarSmall.png", kJarSize, kJarSize);
        jar->name = "bannerJar";
        jar->x = side * (kW / 2 - kJarInset);
    }
    // What is left between the jars: 310 - 80 - 55 = 175, the gap between their inner edges at
    // -87.5 and 87.5, so both lines stay off the pictures.
    const double textWidth = kW - 2 * kJarInset - kJarSize;
    auto line = [&](const std::string& text, double y, double size, pf::Color colour, const char* name) {
        pf::Text* t = display::newText(rt, group_, {.text = text, .y = y, .font = g.FONT, .fontSize = size,
                                                    .align = pf::TextAlign::Center, .color = colour});
        t->name = name;
        display::shrinkToFit(t, textWidth);
    };
    line("Your Magical Tip Jar is FULL!", -17, 18, g.priText, "bannerTitle");
    line("Claim your Rainbow Cookies!", 3, 16, g.secText, "bannerLine");
    pf::Image* button = display::newImageRect(rt, group_, "GenericButton.png", kButtonW, kButtonH);
    display::forWhiteWords(button);
    button->name = "bannerButton";
    // Centred on the row's lower edge, y = 35, so half of the button hangs below the background.
    button->y = kH / 2;
    display::newText(rt, group_, {.text = "OPEN IT!", .y = button->y + g.fontOffset, .font = g.FONT, .fontSize = 17,
                                  .align = pf::TextAlign::Center, .color = pf::Color{1, 1, 1, 1}})
        ->name = "bannerButtonLabel";
}

void Banner::willRemove() {
    if (sparkles_) sparkles_->stopSparkles();
}

Banner& create(Runtime& rt, pf::Group* parent) {
    pf::Group* g = display::newGroup(rt, parent);
    auto& banner = g->attach(std::make_unique<Banner>(rt, g));
    banner.build();
    return banner;
}

}  // namespace dd::tipjarbanner
