/*
 * Shows the showcase level, the boost and the price of the next restart, and carries out that
 * restart. create attaches a Restart to a full screen; build lays out the fixed parts once, and
 * refresh fills in the figures from the saved level and the available Cupcakes. refresh also sets
 * price_ and max_, which pressRestart reads to choose between doing nothing, refusing, or asking
 * two questions in a row. When both are answered yes, confirmed raises the level, runs the reset
 * and calls refresh again on the same objects.
 */
#include "collections/showcaselevelscreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/showcaselist.h"
#include "core/confirmgamewipe.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::showcaselevelscreen {
namespace {

constexpr const char* kModuleName = "showcaselevelscreen";
// At 95% scale the panel measures 304 by 357.2.
constexpr double kPanelW = 320 * 0.95, kPanelH = 376 * 0.95;
constexpr double kBoxW = 128, kBoxH = 52, kWideBoxW = 270, kBoxGap = 6;

constexpr const char* kQuestion =
    "YOU WILL LOSE EVERYTHING except your Premium Upgrades, Tip Jar, Boost Tokens, Ovens, Bakery Themes (but they "
    "will still reset back to level 1) and Rainbow Cookies.\n\nYou will be given +1 Showcase Item if you choose to "
    "continue.";

// Turns the saved level into a whole number from 0 to 1,000,000. Non-finite, zero and negative
// values give 0, and fractions are dropped, so 2.7 gives 2. The cap comes before the cast because
// converting a double too large for an int is undefined.
int showcaseLevel(Runtime& rt) {
    const double v = settings::loadNumber(rt, "ShowcaseLevel", 0);
    return std::isfinite(v) && v > 0 ? static_cast<int>(std::min(std::floor(v), 1e6)) : 0;
}

pf::Text* label(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                pf::Color colour, double width) {
    pf::Text* t = display::newText(rt, parent, display::TextOptions{.text = text, .x = x, .y = y, .font = rt.globals().FONT,
                                                                    .fontSize = size, .align = pf::TextAlign::Center,
                                                                    .color = colour});
    display::shrinkToFit(t, width);
    return t;
}

}  // namespace

void Restart::build() {
    const Globals& g = rt_->globals();
    pf::Group* root = screen_->group();
    pf::Group* body = display::newGroup(*rt_, root);
    body->name = "showcaseLevelBody";
    body->x = g.WIDTH / 2;
    // The panel sits 12 below the screen's middle unless its top edge would then come closer than
    // 5 to the top offset. With HEIGHT 480 the first term is 252; an offset of 80 makes the second
    // 263.6, so the panel moves down to that.
    body->y = std::max(g.HEIGHT / 2 + 12, g.contentTopOfScreenOffset + 5 + kPanelH / 2);
    // The body is added to a group that the full screen has already set up, so it goes behind what
    // is there instead of covering it.
    body->toBack();

    display::newImageRect(*rt_, body, "Upgrade_backgroundshowcase.png", kPanelW, kPanelH)->name = "showcaseBackground";
    const double top = -kPanelH / 2;
    pf::Image* ribbon = display::newImageRect(*rt_, body, "Ribbon_showcase.png", 250, 46);
    ribbon->name = "showcaseRibbon";
    ribbon->y = top + 30;
    label(*rt_, body, "Showcase Items", 0, ribbon->y - 2, 25, g.priText, 220)->name = "showcaseTitle";
    pf::Text* about = display::newText(
        *rt_, body,
        display::TextOptions{.text = "Each Showcase Item will triple (x3) your earnings from everything!\n\nUnlocking a "
                                     "new Showcase Item will reset all progress you've made.",
                             .width = 240, .font = g.FONT, .fontSize = 16, .align = pf::TextAlign::Center,
                             .color = pf::Color{1, 1, 1, 1}});
    about->name = "showcaseAbout";
    // With the anchor at the top, y is the paragraph's upper edge and the wrapped text grows
    // downwards.
    about->anchorY = 0;
    about->y = ribbon->y + 26;

    // Everything below the paragraph is placed from its measured height, so longer text or a wider
    // font pushes the boxes and the button down together. Half a box height turns the top edge
    // into a centre.
    const double boxY = about->y + about->height() + kBoxGap + kBoxH / 2;
    auto box = [&](const char* name, const char* title, double x, double w, double y) {
        pf::Image* b = display::newImageRect(*rt_, body, "Upgrade_itemtaboverlayshowcase.png", w, kBoxH);
        b->name = name;
        b->x = x;
        b->y = y;
        label(*rt_, body, title, x, y - 13, 15, g.priText, w - 10)->name = std::string(name) + "Label";
    };
    // The centres lie at -67 and 67, so the two boxes span 262 and fit within the 270 of the wide
    // box below.
    const double half = (kBoxW + kBoxGap) / 2;
    box("currentItemsBox", "Current Items", -half, kBoxW, boxY);
    box("totalBoostBox", "Total Boost", half, kBoxW, boxY);
    const double wideY = boxY + kBoxH + kBoxGap;
    box("nextItemBox", "Next Item Unlocked At", 0, kWideBoxW, wideY);
    items_ = label(*rt_, body, "0", -half, boxY + 9, 22, g.secText, kBoxW - 10);
    items_->name = "currentItems";
    boost_ = label(*rt_, body, "1x", half, boxY + 9, 22, g.secText, kBoxW - 10);
    boost_->name = "totalBoost";
    // The price group and the max text share one spot: refresh leaves the group empty at the
    // highest level and hides the text below it.
    priceGroup_ = display::newGroup(*rt_, body);
    priceGroup_->name = "nextPrice";
    priceGroup_->y = wideY + 9;
    maxText_ = label(*rt_, body, "Max level!", 0, wideY + 9, 22, g.secText, kWideBoxW - 10);
    maxText_->name = "maxLevel";

    restart_ = display::newGroup(*rt_, body);
    restart_->name = "restartButton";
    restart_->y = wideY + kBoxH / 2 + kBoxGap + 28;
    pf::Image* picture = display::newImageRect(*rt_, restart_, "GameButtons_sellbakery.png", 56, 56);
    picture->name = "restartPicture";
    display::newImageRect(*rt_, restart_, "ButtonBlackBanner.png", 72, 18)->y = 28;
    label(*rt_, restart_, "RESTART", 0, 28, 14, g.bannerText, 68)->name = "restartLabel";
    screen_->onPress(restart_, [this] { pressRestart(); });
    refresh();
}

void Restart::refresh() {
    const Globals& g = rt_->globals();
    const int level = showcaseLevel(*rt_);
    items_->setText(std::to_string(level));
    boost_->setText(numberformat::formatNumber(g.showcaseBoost, "Long") + "x");
    // Entry [level] is the price of going from that level to the next, so the number of entries is
    // also the highest level. The max_ test must come before the lookup, since it keeps the index
    // in range.
    const auto& amounts = showcaseList::unlockAmounts();
    // The old price is removed first; otherwise each refresh would draw another one on top of it.
    priceGroup_->removeAll();
    max_ = level >= static_cast<int>(amounts.size());
    maxText_->isVisible = max_;
    restart_->isVisible = !max_;
    if (max_) {
        price_ = 0;
        return;
    }
    price_ = amounts[static_cast<std::size_t>(level)];
    auto& text = helper::makeCurrencyTextLarge(*rt_, priceGroup_, "cupcake", "", numberformat::formatNumber(price_, "Long"));
    // The same strict comparison as in pressRestart, so a red price and a refusal go together.
    // Having exactly the price is enough.
    const bool short_ = currencymanager::getCurrencyAvailablePrestige(*rt_) < price_;
    const pf::Color c = short_ ? pf::Color{static_cast<float>(g.cantAffordRedText), 0, 0, 1} : g.secText;
    text.setTextColor(c.r, c.g, c.b);
    // Centred in its box: the icon sits at the label's origin.
    const pf::Bounds b = text.group()->childrenBounds();
    // With bounds from -12 to 60 the group moves to x = -24 and reaches 36 to either side of the
    // middle.
    text.group()->x = -(b.xMin + b.xMax) / 2;
}

void Restart::pressRestart() {
    if (max_) return;
    // The balance is read again at the press because it may have changed since refresh coloured
    // the price.
    if (currencymanager::getCurrencyAvailablePrestige(*rt_) < price_) {
        soundmanager::playSound(*rt_, "notenough");
        customalert::show(*rt_, "Not Enough Cupcakes",
                          "You need more Cupcakes before you can unlock your next Showcase Item.");
        return;
    }
    Runtime* rt = rt_;
    // The questions can still be open after the screen has gone. The group's id and the runtime
    // are therefore captured separately, so the screen can be looked up without touching this.
    const pf::ObjectId id = screen_->group()->id();
    (void)customalertyesno::create(*rt_, "Start Over?", kQuestion, [this, rt, id](const std::string& answer) {
        // The second question opens only from a "yes" to the first; any other answer leaves
        // everything as it was.
        if (answer != "yes") return;
        (void)confirmgamewipe::create(*rt, {.displayName = "Start Over?",
                                      .callback =
                                          [this, rt, id](const std::string& a) {
                                              // The lookup must come before confirmed, because
                                              // this Restart belongs to the group and goes with
                                              // it.
                                              if (a == "yes" && rt->engine().findById(id)) confirmed();
                                          },
                                      .currencyType = "showcase"});
    });
    soundmanager::playSound(*rt_, "click");
}

// The level is saved before the reset, so the reset runs with the new level already in the
// settings. Both redraws come last, as they show the state the reset leaves behind.
void Restart::confirmed() {
    settings::saveVar(*rt_, "ShowcaseLevel", showcaseLevel(*rt_) + 1);
    game::doSecondaryPrestige(*rt_);
    pf::Engine& e = rt_->engine();
    e.guard("showcase restart: HUD", [this] { game::reloadDarkBannerPrestigeCurrency(*rt_); });
    e.guard("showcase restart: refresh", [this] { refresh(); });
}

Restart& create(Runtime& rt) {
    game::saveCurrentCookies(rt);
    game::reloadDarkBannerPrestigeCurrency(rt);
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = kModuleName, .onBack = [&rt] { (void)screens::open(rt, "secondaryprestigescreen",
                                                                              screens::Side::Left); }});
    // The group takes ownership of the Restart, so the returned reference is good only while the
    // screen's group exists. build must run before show, and before any call to refresh, which
    // uses the objects build creates.
    Restart& r = s.group()->attach(std::make_unique<Restart>(rt, s));
    r.build();
    s.show();
    return r;
}

}  // namespace dd::showcaselevelscreen
