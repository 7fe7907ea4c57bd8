#include "shops/storescreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/analytics.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "menus/upgradesscreennew.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"
#include "shops/storepremium.h"
#include "shops/tipjarscreen.h"

namespace dd::storescreen {
namespace {

constexpr double kViewWidth = 316, kMiddle = kViewWidth / 2;
constexpr double kSpaceBelow = 50;
constexpr double kHeadingY = 28, kHeadingSize = 20;
constexpr double kFirstRowY = 100, kRowStep = 85;
constexpr double kTabW = 310, kTabH = 68;
constexpr double kPictureSize = 66, kPictureX = kMiddle - kTabW / 2 + 4 + kPictureSize / 2;
constexpr double kTextX = kPictureX + kPictureSize / 2 + 8, kTextRight = kMiddle + kTabW / 2 - 8;
constexpr double kTitleY = -20, kSubtitleY = -5.5;
constexpr double kViewW = 90, kViewH = 35, kViewY = 17, kViewSize = 17;
constexpr double kViewX = kMiddle + kTabW / 2 - 8 - kViewW / 2;
const pf::Color kBackground = pf::Color::rgb255(253, 240, 222);

// The VIEW label: the word with seven blanks on each side, so the touch area is wide.
const std::string kViewText = "       VIEW       ";

struct State {
    Hub* hub = nullptr;
};

pf::Text* leftLine(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size, pf::Color colour,
                   const char* name) {
    pf::Text* t = display::newText(rt, parent, display::TextOptions{.text = text, .x = kTextX, .y = y,
                                                                   .font = rt.globals().FONT, .fontSize = size,
                                                                   .align = pf::TextAlign::Left, .color = colour});
    t->anchorX = 0;
    t->name = name;
    display::shrinkToFit(t, kTextRight - kTextX);
    return t;
}

}  // namespace

Hub::Hub(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) { rt.get<State>().hub = this; }

Hub::~Hub() {
    State& s = rt_->get<State>();
    if (s.hub == this) s.hub = nullptr;
}

void Hub::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* root = screen_->group();

    pf::Shape* bg = e.newRect(root, gl.WIDTH / 2, gl.HEIGHT / 2, gl.maxVisibleX - gl.minVisibleX,
                              gl.maxVisibleY - gl.minVisibleY);
    bg->name = "menuBackground";
    bg->setFillColor(kBackground);
    bg->toBack();

    const double top = gl.minVisibleY + gl.scrollViewTopOfScreenOffset;
    const double bottom = gl.maxVisibleY - gl.menuCloseButtonOffset - gl.menuCloseButtonSize / 2 - 4;
    view_ = pf::ScrollView::create(e, root,
                                   {.left = gl.WIDTH / 2 - kViewWidth / 2, .top = top, .width = kViewWidth,
                                    .height = std::max(0.0, bottom - top), .vertical = true, .horizontal = false,
                                    .hideBackground = true, .name = "storeList"});
    pf::Group* list = &view_->content();

    display::newText(rt, list, display::TextOptions{.text = "Ultimate Upgrades", .x = kMiddle, .y = kHeadingY,
                                                    .font = gl.FONT, .fontSize = kHeadingSize,
                                                    .align = pf::TextAlign::Center, .color = gl.priText})
        ->name = "heading";

    double y = kFirstRowY;
    if (!gl.KINDLE) {
        piggyView_ = addRow(y, "GameButtonsRound_tipjar.png", "Magical Tip Jar", "Break it open for a huge bonus!",
                            "piggyBankRow");
        screen_->onTap(piggyView_, [this] { openPiggyBank(); });
        y += kRowStep;
    }
    const storepremium::PremiumAmount amount = storepremium::getPremiumAmount(rt);
    premiumView_ = addRow(y, "GameButtonsRound_premium.png",
                          "Premium Upgrades (" + std::to_string(amount.owned) + "/" + std::to_string(amount.total) + ")",
                          "Bigger and better!", "premiumRow");
    screen_->onTap(premiumView_, [this] { openPremium(); });
    view_->setScrollHeight(y + kTabH / 2 + kSpaceBelow);
    screen_->backButton()->toFront();

    // The opening scroll: the rows start high and drop into place.
    pf::Group* content = &view_->content();
    content->y = -kOpeningDrop;
    screen_->startTimer(kOpeningDelayMs, [&rt, content] {
        rt.engine().transitionTo(content, pf::TweenDef{.time = kOpeningScrollMs, .to = {{pf::Prop::Y, 0}}});
    });
}

pf::Text* Hub::addRow(double y, const char* picture, const std::string& title, const char* subtitle,
                      const std::string& name) {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    pf::Group* row = display::newGroup(rt, &view_->content());
    row->name = name;
    row->y = y;

    pf::Image* tab = display::newImageRect(rt, row, "Upgrade_itemtab1.png", kTabW, kTabH);
    tab->name = "rowBackground";
    tab->x = kMiddle;
    pf::Image* icon = display::newImageRect(rt, row, picture, kPictureSize, kPictureSize);
    icon->name = "rowPicture";
    icon->x = kPictureX;
    pf::Text* t = leftLine(rt, row, title, kTitleY, gl.chunkTitleSize, gl.priText, "rowTitle");
    if (name == "premiumRow") premiumTitle_ = t;
    leftLine(rt, row, subtitle, kSubtitleY, gl.chunkCostSize, gl.secText, "rowSubtitle");

    pf::Image* button = display::newImageRect(rt, row, "GenericButton.png", kViewW, kViewH);
    button->name = "viewButton";
    button->x = kViewX;
    button->y = kViewY;
    pf::Text* label = display::newText(rt, row, display::TextOptions{.text = kViewText, .x = kViewX, .y = kViewY,
                                                                     .font = gl.FONT, .fontSize = kViewSize,
                                                                     .align = pf::TextAlign::Center});
    label->name = "viewLabel";
    return label;
}

void Hub::openPiggyBank() {
    Runtime& rt = *rt_;
    // The Piggy Bank screen rises over the hub; as it closes, this hub leaves to the right and a
    // fresh one comes in, with its counts read again.
    Runtime* r = &rt;
    screens::FullScreen* screen = screen_;
    pf::ObjectId groupId = screen_->group()->id();
    (void)tipjarscreen::open(rt, [r, screen, groupId] {
        if (r->engine().findById(groupId) && screen->alive()) screen->animateOff(screens::Side::Right);
        create(*r);
    });
}

void Hub::openPremium() {
    Runtime& rt = *rt_;
    animateOff(screens::Side::Left);
    soundmanager::playSound(rt, "click");
    (void)storepremium::create(rt);
    analytics::logEvent(rt, "Show_Screen", {{"name", "Store Premium"}});
}

void Hub::animateOff(screens::Side side) { screen_->animateOff(side); }

void create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "storescreen", .side = side, .onBack = [&rt] {
                 upgradesscreennew::create(rt, screens::Side::Left);
             }});
    Hub& hub = s.group()->attach(std::make_unique<Hub>(rt, s));
    hub.build();
    s.show();
}

Hub* current(Runtime& rt) { return rt.get<State>().hub; }

}  // namespace dd::storescreen
