/*
 * Builds a three-tab overlay in one display group and drives it from touch-downs. create attaches
 * the Shop to its group, which then owns it, and runs build before fadeIn. After that a tab press
 * hides all panes, stops the cookie sink and shows one pane again. Closing goes one way: closing_
 * is set, the group fades to nothing and removes itself. A per-Runtime State points at the newest
 * Shop, which is how current finds it.
 */
#include "prestige/shopscreen.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/engine.h"
#include "prestige/disposecookiesscreen.h"
#include "scene/game.h"
#include "shops/buygoldencookiesscreen.h"
#include "shops/changebuyspeedquick.h"
#include "tiered/goldbuildingupgradesscreen.h"

namespace dd::shopscreen {
namespace {

// The dim rectangle keeps the full visible height but its centre moves down by 66. With a visible
// range of 0 to 480 it covers 66 to 546, so the top 66 units stay clear and the rest runs past the
// bottom edge.
constexpr double kDimBelowTop = 66, kDimAlpha = 0.45;
constexpr double kTabsBelowTop = 95, kTabSpacing = 60, kTabFrame = 57, kTabScale = 0.9, kTabPicture = 45;
constexpr double kPanesBelowTop = 120, kSinkScale = 0.86;
constexpr double kStripHeight = 68, kCloseSize = 38;
// These index tabs_, panes_ and kTabNames alike, so their order must match the order of the names.
constexpr int kGold = 0, kDispose = 1, kGoldStructures = 2;

// Borrowed pointer, one per Runtime; the display group owns the Shop.
struct State {
    Shop* shop = nullptr;
};

}  // namespace

// Only registers the Shop. The tab and pane pointers stay null until build has run.
Shop::Shop(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) { rt.get<State>().shop = this; }

Shop::~Shop() {
    State& s = rt_->get<State>();
    // A newer Shop may have taken the slot while this one was fading out; its pointer must survive
    // this destructor.
    if (s.shop == this) s.shop = nullptr;
}

// Dereferences every pane until it meets a visible one, so it needs build to have run.
int Shop::shownPane() const {
    for (int i = 0; i < kTabCount; ++i)
        if (panes_[static_cast<std::size_t>(i)]->isVisible) return i;
    return -1;
}

void Shop::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    const double cx = (g.minVisibleX + g.maxVisibleX) / 2, w = g.maxVisibleX - g.minVisibleX,
                 h = g.maxVisibleY - g.minVisibleY;

    // The top of the screen (the HUD's figures) stays uncovered.
    pf::Shape* dim = e.newRect(group_, cx, (g.minVisibleY + g.maxVisibleY) / 2 + kDimBelowTop, w, h);
    dim->name = "shopDim";
    dim->setFillColor(pf::Color::rgb255(50, 50, 50));
    dim->alpha = kDimAlpha;
    // Answers true for every phase, so a touch on the dimmed area counts as handled here.
    dim->addTouchListener([](const pf::TouchEvent&) { return true; });

    // i - 1 gives offsets of -60, 0 and 60, which centres the row: with a WIDTH of 320 the tabs
    // stand at 100, 160 and 220.
    for (int i = 0; i < kTabCount; ++i) buildTab(i, g.WIDTH / 2 + kTabSpacing * (i - 1), g.minVisibleY + kTabsBelowTop);

    for (int i = 0; i < kTabCount; ++i) {
        pf::Group* pane = display::newGroup(rt, group_);
        pane->name = std::string("pane_") + kTabNames[static_cast<std::size_t>(i)];
        panes_[static_cast<std::size_t>(i)] = pane;
    }
    gold_ = &buygoldencookiesscreen::create(rt, panes_[kGold]);

    // The cookie sink stands in its pane where its own screen would: no back button of its
    // own (the shop's strip closes), and it runs only while its tab is on.
    screens::FullScreen& sinkScreen = screens::FullScreen::create(
        rt, {.moduleName = disposecookiesscreen::kModuleName,
             .backButton = false,
             .reportsToHiddenWord = false,
             .backdrop = false});
    // The sink screen's group owns the sink; sink_ only borrows it.
    sink_ = &sinkScreen.group()->attach(std::make_unique<disposecookiesscreen::CookieSink>(rt, sinkScreen));
    sink_->build();
    sinkScreen.showInPlace();
    pf::Group* sinkGroup = sinkScreen.group();
    sinkGroup->alpha = 1;
    // Its card would reach up behind the tabs: the pane sets it a little smaller, under them.
    const double sinkTop = sink_->surface()->contentBounds().yMin;
    // sinkTop was read before this line, at full size. Read afterwards, it would already be shrunk
    // and the y below would scale it twice.
    sinkGroup->xScale = sinkGroup->yScale = kSinkScale;
    // Scaling works from the group's origin, so this shift keeps the middle in place: for a WIDTH
    // of 320, x is 22.4 and 160 lands at 22.4 + 0.86 * 160 = 160.
    sinkGroup->x = g.WIDTH / 2 * (1 - kSinkScale);
    // Solves for the y that puts the card's top 124 below the visible top. With minVisibleY 0 and
    // sinkTop 100, y is 38, and 38 + 86 = 124.
    sinkGroup->y = g.minVisibleY + kPanesBelowTop + 4 - kSinkScale * sinkTop;
    // Its quantity toggle stays in the screen's corner.
    pf::Group* toggle = sink_->toggle().group();
    // Undoes the group's shift and scale, so it must follow them: an x of 300 becomes (300 - 22.4)
    // / 0.86, which the group draws at 300 again. The inverse scale restores the size.
    toggle->x = (toggle->x - sinkGroup->x) / kSinkScale;
    toggle->y = (toggle->y - sinkGroup->y) / kSinkScale;
    toggle->xScale = toggle->yScale = 1 / kSinkScale;
    panes_[kDispose]->adopt(sinkGroup);

    goldStructures_ = &goldbuildingupgradesscreen::createPage(
        rt, panes_[kGoldStructures], {.top = g.minVisibleY + kPanesBelowTop, .bottom = g.maxVisibleY});

    // Only a picture; the strip below takes the press.
    pf::Image* closePicture = display::newImageRect(rt, group_, "Close.png", kCloseSize, kCloseSize);
    closePicture->name = "closeButton";
    closePicture->x = g.maxVisibleX - 25;
    closePicture->y = g.minVisibleY + 25;

    pf::Shape* strip = e.newRect(group_, cx, g.minVisibleY + kStripHeight / 2, w, kStripHeight);
    strip->name = "closeStrip";
    strip->isVisible = false;
    // A hidden object takes no touches unless it is marked hit-testable.
    strip->isHitTestable = true;
    // The token is kept so that pressClose can take this listener off.
    closeToken_ = strip->addTouchListener([this](const pf::TouchEvent& t) {
        if (t.phase == pf::Phase::Began) pressClose();
        return true;
    });
    closeStrip_ = strip;

    // Sets the first state directly rather than through pressTab, so there is no click sound and
    // no pop.
    for (int i = 0; i < kTabCount; ++i) {
        setTab(i, i == kGold);
        showPane(i, i == kGold);
    }
}

void Shop::buildTab(int i, double x, double y) {
    Runtime& rt = *rt_;
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    t.group = display::newGroup(rt, group_);
    t.group->name = std::string("tab_") + kTabNames[static_cast<std::size_t>(i)];
    t.group->x = x;
    t.group->y = y;
    t.group->xScale = t.group->yScale = kTabScale;
    // Both frames lie on the same spot; setTab shows one and hides the other.
    t.off = display::newImageRect(rt, t.group, "GameButtons_blankoff.png", kTabFrame, kTabFrame);
    t.on_ = display::newImageRect(rt, t.group, "GameButtons_blankon.png", kTabFrame, kTabFrame);
    switch (i) {
        case kGold: t.picture = buygoldencookiesscreen::newGoldenCookie(rt, t.group, kTabPicture); break;
        case kDispose: t.picture = display::newImageRect(rt, t.group, "VortexDarkSmall.png", kTabPicture, kTabPicture); break;
        default:
            // The structure sheet holds no gold storm: its picture is a file of that name.
            t.picture = display::newImageRect(rt, t.group, "Buildings_stormgold.png", kTabPicture, kTabPicture);
            break;
    }
    t.picture->name = "tabPicture";
    t.group->addTouchListener([this, i](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) pressTab(i);
        return true;
    });
}

// Changes the tab's looks and its flag only; showPane is a separate step that callers pair with
// it.
void Shop::setTab(int i, bool on) {
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    t.on = on;
    t.on_->isVisible = on;
    t.off->isVisible = !on;
    const float grey = on ? 1.0f : static_cast<float>(kGreyOff);
    t.picture->setFillColor(pf::Color{grey, grey, grey, 1});
}

void Shop::showPane(int i, bool shown) {
    pf::Group* p = panes_[static_cast<std::size_t>(i)];
    p->isVisible = shown;
    p->alpha = shown ? 1 : 0;
}

// Runs on every tab press and on close, also when the sink's tab was not the one shown.
void Shop::stopSink() {
    rt_->engine().guard("shop: the sink stops", [this] { sink_->stopStuff(); });
}

// Pressing the tab that is already on runs the full sequence too; on the sink's tab that stops and
// restarts the sink.
void Shop::pressTab(int i) {
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    if (!t.pressable || closing_) return;
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    for (int k = 0; k < kTabCount; ++k) {
        setTab(k, false);
        showPane(k, false);
    }
    stopSink();
    // Blocks only this tab until its pop ends; the others can still be pressed meanwhile.
    t.pressable = false;
    Tab* tab = &t;
    showPop(rt, t.group, {.onComplete = [tab] { tab->pressable = true; }});
    setTab(i, true);
    showPane(i, true);
    if (i == kDispose) sink_->startStuff();
}

void Shop::pressClose() {
    Runtime& rt = *rt_;
    // While a rewarded video is on screen the shop stays.
    if (closing_ || rt.globals().showingSpotreelPopup) return;
    // Set before anything else, so a further press on a tab or the strip during the fade returns
    // early.
    closing_ = true;
    gold_->setTakesInput(false);
    soundmanager::playSound(rt, "click");
    stopSink();
    pf::Engine& e = rt.engine();
    e.guard("shop: the cookie figure", [&rt] { game::modifyCookieCount(rt, 0); });
    e.guard("shop: ads", [&rt] { game::showAds(rt); });
    closeStrip_->removeTouchListener(closeToken_);
    const double fade = rt.globals().fadeAnimationTime;
    // Brings both fields back to full alpha while the shop fades; either may be null.
    for (pf::Group* field : {game::getCookiesGroup(rt), game::getFallingGroup(rt)})
        if (field) e.transitionTo(field, pf::TweenDef{.time = fade, .to = {{pf::Prop::Alpha, 1}}});
    // A close during the fade-in would otherwise leave two transitions driving the same alpha.
    e.cancelTransition(fade_);
    // The callback holds the group rather than the Shop, since removing the group is all it does.
    pf::Group* group = group_;
    fade_ = e.transitionTo(group, pf::TweenDef{.time = fade, .to = {{pf::Prop::Alpha, 0}},
                                               .onComplete = [group] { group->removeSelf(); }});
}

void Shop::fadeIn() {
    const Globals& g = rt_->globals();
    group_->alpha = 0;
    // Ends at menuAlpha rather than 1. The handle is kept for pressClose to cancel.
    fade_ = rt_->engine().transitionTo(group_,
                                       pf::TweenDef{.time = g.fadeAnimationTime, .to = {{pf::Prop::Alpha, g.menuAlpha}}});
}

Shop& create(Runtime& rt) {
    pf::Group* group = display::newGroup(rt);
    group->name = "shopscreen";
    Shop& shop = group->attach(std::make_unique<Shop>(rt, group));
    shop.build();
    shop.fadeIn();
    return shop;
}

// A shop that is fading out is still returned; closing() tells it apart.
Shop* current(Runtime& rt) { return rt.get<State>().shop; }

}  // namespace dd::shopscreen
