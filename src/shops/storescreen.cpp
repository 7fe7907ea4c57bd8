/*
 * Builds the store hub, a scroll list that leads to the tip jar and to the premium upgrades, in
 * one of three layouts. create attaches a Hub to a full screen's group, runs build and then shows
 * the screen. build makes the list, lets the chosen layout fill it and sets up the opening drop.
 * Taps either raise the tip jar screen over the hub or send the hub off to the left for the
 * premium list. State points at the newest Hub, which is what current returns.
 */
#include "shops/storescreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/analytics.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"
#include "shops/storepremium.h"

namespace dd::storescreen {
namespace {

using listkit::kMiddle;
constexpr double kSpaceBelow = 50;
constexpr double kHeadingY = 28, kHeadingSize = 20;
constexpr double kFirstRowY = 100, kRowStep = 85;
constexpr double kTabW = listkit::kRowTabW, kTabH = listkit::kRowTabH;
constexpr double kPictureSize = 66, kPictureX = kMiddle - kTabW / 2 + 4 + kPictureSize / 2;
constexpr double kTextX = kPictureX + kPictureSize / 2 + 8, kTextRight = listkit::kViewRowTextRight;
constexpr double kViewY = 17;
// The Buttons layout: two icons over black name banners, side by side.
constexpr double kButtonsY = 110, kButtonGap = 120, kButtonIcon = 63;
constexpr double kBannerW = 72, kBannerH = 18, kBannerGap = 4, kBannerTextSize = 13;
// The TallRows layout.
constexpr double kTallTabW = 320, kTallTabH = 74, kTallPicture = 50;
constexpr double kTallPictureX = kMiddle - kTallTabW / 2 + 10 + kTallPicture / 2;
// On the 320-wide tab the picture's centre is kMiddle - 160 + 10 + 25 = kMiddle - 125, so the text
// begins at kMiddle - 125 + 25 + 10 = kMiddle - 90.
constexpr double kTallTextX = kTallPictureX + kTallPicture / 2 + 10;
constexpr double kTallTitleY = -11, kTallSubtitleY = 12, kTallTitleSize = 18, kTallSubtitleSize = 14;
constexpr double kTallViewY = 0;

struct State {
    Hub* hub = nullptr;
};

pf::Text* leftLine(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size, pf::Color colour,
                   const char* name, double left = kTextX, double right = kTextRight) {
    return listkit::newRowLine(
        rt, parent, {.text = text, .left = left, .right = right, .y = y, .fontSize = size, .color = colour, .name = name});
}

void heading(Runtime& rt, pf::Group* list, const char* text) {
    const Globals& gl = rt.globals();
    display::newText(rt, list, display::TextOptions{.text = text, .x = kMiddle, .y = kHeadingY, .font = gl.FONT,
                                                    .fontSize = kHeadingSize, .align = pf::TextAlign::Center,
                                                    .color = gl.priText})
        ->name = "heading";
}

// The counts are written into the string once, as in "Premium Upgrades (14/14)", so a row built
// with it does not follow later changes by itself.
std::string premiumTitleText(Runtime& rt) {
    const storepremium::PremiumAmount amount = storepremium::getPremiumAmount(rt);
    return "Premium Upgrades (" + std::to_string(amount.owned) + "/" + std::to_string(amount.total) + ")";
}

}  // namespace

Hub::Hub(Runtime& rt, screens::FullScreen& screen, Layout layout) : rt_(&rt), screen_(&screen), layout_(layout) {
    rt.get<State>().hub = this;
}

Hub::~Hub() {
    State& s = rt_->get<State>();
    // openPiggyBank creates a new hub while the old one may still be leaving, so the old
    // destructor clears the pointer only if it is still its own.
    if (s.hub == this) s.hub = nullptr;
}

void Hub::build() {
    Runtime& rt = *rt_;
    // view_ has to exist before the layout builders run, since they add to its content and set its
    // scroll height.
    view_ = storepremium::newStoreList(rt, screen_->group(), "storeList");
    pf::Group* list = &view_->content();

    switch (layout_) {
        case Layout::Rows: buildRows(list); break;
        case Layout::Buttons: buildButtons(list); break;
        case Layout::TallRows: buildTallRows(list); break;
    }

    // The opening scroll: the rows start high and drop into place.
    pf::Group* content = &view_->content();
    // Set here and not in the timer, so the list is already raised when create shows the screen;
    // the tween then brings it to y 0, its resting place.
    content->y = -kOpeningDrop;
    screen_->startTimer(kOpeningDelayMs, [&rt, content] {
        rt.engine().transitionTo(content, pf::TweenDef{.time = kOpeningScrollMs, .to = {{pf::Prop::Y, 0}}});
    });
}

void Hub::buildRows(pf::Group* list) {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    heading(rt, list, "Ultimate Upgrades");
    double y = kFirstRowY;
    // y moves on only when the tip jar row is added, so the premium row sits at 100 when KINDLE is
    // set and at 100 + 85 = 185 otherwise, and the scroll height follows it.
    if (!gl.KINDLE) {
        piggyView_ = addRow(y, "GameButtonsRound_tipjar.png", "Magical Tip Jar", "Break it open for a huge bonus!",
                            "piggyBankRow");
        screen_->onTap(piggyView_, [this] { openPiggyBank(); });
        y += kRowStep;
    }
    premiumView_ = addRow(y, "GameButtonsRound_premium.png", premiumTitleText(rt), "Bigger and better!", "premiumRow");
    screen_->onTap(premiumView_, [this] { openPremium(); });
    view_->setScrollHeight(y + kTabH / 2 + kSpaceBelow);
}

void Hub::buildButtons(pf::Group* list) {
    Runtime& rt = *rt_;
    heading(rt, list, "Get ultimate upgrades");
    if (!rt.globals().KINDLE) {
        tipJarButton_ = addButton(kMiddle - kButtonGap / 2, kButtonsY, "GameButtons_tipjar.png", "TIP JAR", "tipJarButton");
        screen_->onTap(tipJarButton_, [this] { openPiggyBank(); });
    }
    // The two buttons stand 60 points either side of the middle; with KINDLE set the premium one
    // keeps this place and is not centred.
    premiumButton_ = addButton(kMiddle + kButtonGap / 2, kButtonsY, "GameButtons_iappremium2.png", "PREMIUM",
                               "premiumButton");
    screen_->onTap(premiumButton_, [this] { openPremium(); });
    // Sums from the button's centre to below its banner: 110 + 31.5 + 4 + 18 + 50 = 213.5.
    view_->setScrollHeight(kButtonsY + kButtonIcon / 2 + kBannerGap + kBannerH + kSpaceBelow);
}

void Hub::buildTallRows(pf::Group* list) {
    Runtime& rt = *rt_;
    heading(rt, list, "Ultimate Upgrades");
    double y = kFirstRowY;
    piggyView_ = addTallRow(y, "GameButtons_tipjar.png", "Magical Tip Jar", "Break it open!", "piggyBankRow");
    // The Piggy Bank screen rises over this hub, which stays as it was when that screen closes.
    screen_->onTap(piggyView_, [this] { (void)screens::open(*rt_, "tipjarscreen"); });
    y += kRowStep;
    premiumView_ = addTallRow(y, "GameButtons_iappremium.png", premiumTitleText(rt), "Get amazing upgrades!",
                              "premiumRow");
    screen_->onTap(premiumView_, [this] { openPremium(); });
    // Both rows are added whatever KINDLE says, so y is 185 here and the height is 185 + 37 + 50 =
    // 272.
    view_->setScrollHeight(y + kTallTabH / 2 + kSpaceBelow);
}

// Only y is set on the group, so whatever goes into the row takes an x built on kMiddle and a y
// relative to the row's middle.
pf::Group* Hub::newRow(double y, const char* picture, const std::string& name, double tabW, double tabH,
                       double pictureSize, double pictureX) {
    Runtime& rt = *rt_;
    pf::Group* row = display::newGroup(rt, &view_->content());
    row->name = name;
    row->y = y;
    listkit::newRowTab(rt, row, {.width = tabW, .height = tabH});
    pf::Image* icon = display::newImageRect(rt, row, picture, pictureSize, pictureSize);
    icon->name = "rowPicture";
    icon->x = pictureX;
    return row;
}

pf::Text* Hub::addTallRow(double y, const char* picture, const std::string& title, const char* subtitle,
                          const std::string& name) {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    pf::Group* row = newRow(y, picture, name, kTallTabW, kTallTabH, kTallPicture, kTallPictureX);
    // The VIEW word is made before the texts because its measured width decides how much room they
    // get. At a width of 40 its centre is kMiddle + 160 - 12 - 20 = kMiddle + 128, and the texts
    // must end at kMiddle + 128 - 20 - 8 = kMiddle + 100.
    pf::Text* view = display::newText(rt, row, display::TextOptions{.text = "VIEW", .y = kTallViewY, .font = gl.FONT,
                                                                    .fontSize = gl.buyButtonFontSize,
                                                                    .align = pf::TextAlign::Center,
                                                                    .color = gl.priText});
    view->name = "viewLabel";
    view->x = kMiddle + kTallTabW / 2 - 12 - view->width() / 2;
    const double right = view->x - view->width() / 2 - 8;
    pf::Text* t = leftLine(rt, row, title, kTallTitleY, kTallTitleSize, gl.priText, "rowTitle", kTallTextX, right);
    // The row's name works as a key here and in addRow: the premium title is remembered only under
    // this exact name, so a renamed row would leave premiumTitle_ unset.
    if (name == "premiumRow") premiumTitle_ = t;
    leftLine(rt, row, subtitle, kTallSubtitleY, kTallSubtitleSize, gl.secText, "rowSubtitle", kTallTextX, right);
    return view;
}

pf::Group* Hub::addButton(double x, double y, const char* picture, const char* label, const std::string& name) {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    pf::Group* b = display::newGroup(rt, &view_->content());
    b->name = name;
    b->x = x;
    b->y = y;
    display::newImageRect(rt, b, picture, kButtonIcon, kButtonIcon)->name = "buttonIcon";
    const double bannerY = kButtonIcon / 2 + kBannerGap + kBannerH / 2;
    pf::Image* banner = display::newImageRect(rt, b, "ButtonBlackBanner.png", kBannerW, kBannerH);
    banner->name = "buttonBanner";
    banner->y = bannerY;
    pf::Text* t = display::newText(rt, b, display::TextOptions{.text = label, .y = bannerY, .font = gl.FONT,
                                                               .fontSize = kBannerTextSize,
                                                               .align = pf::TextAlign::Center, .color = gl.bannerText});
    t->name = "buttonLabel";
    // Fits the label into 66 of the banner's 72 points, which leaves 3 free at each end.
    display::shrinkToFit(t, kBannerW - 6);
    return b;
}

// Returns the label of the VIEW button, not the row, and buildRows attaches the tap to that label.
pf::Text* Hub::addRow(double y, const char* picture, const std::string& title, const char* subtitle,
                      const std::string& name) {
    Runtime& rt = *rt_;
    pf::Group* row = newRow(y, picture, name, kTabW, kTabH, kPictureSize, kPictureX);
    pf::Text* t = listkit::newTitleLines(rt, row, {.title = title, .subtitle = subtitle, .left = kTextX}).title;
    if (name == "premiumRow") premiumTitle_ = t;
    return listkit::newWordButton(rt, row, {.x = listkit::kViewButtonX, .y = kViewY}).label;
}

void Hub::openPiggyBank() {
    Runtime& rt = *rt_;
    // The Piggy Bank screen rises over the hub; as it closes, this hub leaves to the right and a
    // fresh one comes in, with its counts read again.
    Runtime* r = &rt;
    // The closing handler may run after this hub has been destroyed, so it captures the screen,
    // the group's id and the layout by value and not this.
    screens::FullScreen* screen = screen_;
    pf::ObjectId groupId = screen_->group()->id();
    const Layout layout = layout_;
    (void)screens::open(rt, "tipjarscreen", {.onClose = [r, screen, groupId, layout] {
        // The order of the test matters: the id lookup tells whether the old group still exists,
        // and only then is the screen pointer followed. The new hub is created either way, in the
        // same layout.
        if (r->engine().findById(groupId) && screen->alive()) screen->animateOff(screens::Side::Right);
        create(*r, screens::Side::Right, layout);
    }});
}

void Hub::openPremium() {
    Runtime& rt = *rt_;
    // The hub leaves to the left because storepremium creates its screen with Side::Right, so both
    // move the same way.
    animateOff(screens::Side::Left);
    soundmanager::playSound(rt, "click");
    (void)screens::open(rt, "storepremium");
    analytics::logEvent(rt, "Show_Screen", {{"name", "Store Premium"}});
}

void Hub::animateOff(screens::Side side) { screen_->animateOff(side); }

void create(Runtime& rt, screens::Side side) { create(rt, side, Layout::Rows); }

void create(Runtime& rt, screens::Side side, Layout layout) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "storescreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "upgradesscreennew", screens::Side::Left); },
             .reportsToHiddenWord = layout != Layout::TallRows});
    // The group owns the Hub, so the two go together, and a surviving group id tells
    // openPiggyBank's handler that the old hub is still there.
    Hub& hub = s.group()->attach(std::make_unique<Hub>(rt, s, layout));
    hub.build();
    s.show();
}

Hub* current(Runtime& rt) { return rt.get<State>().hub; }

}  // namespace dd::storescreen
