/*
 * Lays out a full-screen panel once, then moves it in and out by sliding its whole group along y.
 * create() attaches the panel to a new group, builds it and starts the slide in, in that order.
 * The close button answers once input_ is on, which the end of the slide in sets, and it leads
 * through animateOff() to destroy(). The flag leaving_ joins the two slides: once it is set, a
 * late end of the slide in changes nothing and a second animateOff() returns at once.
 */
#include "scene/customalertovenspanel.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::customalertovenspanel {
namespace {

// Text heights are absolute, while kGridY is the centre of the middle oven row, so the rows sit at
// 191, 266 and 341, between the baked line and the missed line.
constexpr double kWootY = 88, kLineY = 116, kBakedY = 142, kMissedY = 396;
constexpr double kOvenSize = 65, kOvenStep = 85, kRowStep = 75, kGridY = 266;
constexpr double kCloseSize = 57;

}  // namespace

OvensPanel::OvensPanel(Runtime& rt, pf::Group* group) : screens::Screen(rt, group) {}

// Call it once per panel: each call adds another set of objects and adds `baked` to the saved
// statistic again.
void OvensPanel::build(double baked, double missed) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    group_->name = "customalertovenspanel";
    const double cx = g.WIDTH / 2;

    // The extra 20 units leave a margin past the visible edges, so no uncovered strip shows at the
    // sides.
    pf::Shape* shade = e.newRect(group_, e.contentWidth() / 2, e.contentHeight() / 2,
                                 e.maxVisibleX() - e.minVisibleX() + 20, e.maxVisibleY() - e.minVisibleY() + 20);
    shade->name = "ovensPanelShade";
    shade->setFillColor(pf::Color::rgb255(50, 50, 50));
    shade->alpha = 0.45;
    // Claims each touch that gets as far as the shade, so it does not go on to what lies behind
    // the panel.
    shade->addTouchListener([](const pf::TouchEvent&) { return true; });
    pf::Image* bg = display::newImageRect(rt, group_, "Upgrade_background.png", 320, 376);
    bg->name = "ovensPanelBackground";
    bg->x = cx;
    bg->y = g.HEIGHT / 2;

    auto line = [&](const std::string& text, double x, double y, double size, const pf::Color& colour,
                    pf::TextAlign align = pf::TextAlign::Center) {
        pf::Text* t = display::newText(rt, group_, {.text = text, .x = x, .y = y, .font = g.FONT, .fontSize = size,
                                                    .align = align, .color = colour});
        t->name = "ovensPanelText";
        return t;
    };
    line("Woot!", cx, kWootY, 30, g.priText);
    line("While away, your ovens baked", cx, kLineY, 16, g.secText);
    line(helper::formatNumber(baked, "Short") + " cookies!", cx, kBakedY, 24, g.priText);
    pf::Text* missedLead = line("You missed out on ", cx, kMissedY, 16, g.secText);
    pf::Text* missedAmount = line(helper::formatNumber(missed, "Short") + " cookies!", cx, kMissedY, 16,
                                  pf::Color::rgb255(238, 64, 54));
    // The widths are known only once both texts exist, so they are placed again here as one
    // centred line. With widths 120 and 80 the pair is 200 wide, and the centres go to cx - 40 and
    // cx + 60.
    const double pair = missedLead->width() + missedAmount->width();
    missedLead->x = cx - pair / 2 + missedLead->width() / 2;
    missedAmount->x = cx + pair / 2 - missedAmount->width() / 2;

    // Nine ovens, every one counted as owned.
    for (int i = 0; i < kOvens; ++i) {
        pf::Image* oven = display::newImageRect(rt, group_, "Buildings_smalloven.png", kOvenSize, kOvenSize);
        oven->name = "panelOven";
        // Column and row both run from -1 to 1 around the middle oven: i = 5 is column 1, row 0,
        // so it lands at cx + 85 and y 266.
        oven->x = cx + (i % 3 - 1) * kOvenStep;
        oven->y = kGridY + (i / 3 - 1) * kRowStep;
        ovens_.push_back(oven);
    }

    // A way back: it acts as the finger goes down.
    close_ = helper::makeBasicButton(rt, group_, "GameButtons_fullreset", kCloseSize, kCloseSize,
                                     [this](const pf::TouchEvent& ev) {
                                         if (ev.phase != pf::Phase::Began || !input_ || !alive_) return;
                                         soundmanager::playSound(*rt_, "click");
                                         animateOff();
                                     });
    close_->name = "ovensPanelClose";
    // Positions are centres, so half the size comes off as well as the gap of 5: a right edge at
    // 320 gives x 286.5.
    close_->x = g.maxVisibleX - kCloseSize / 2 - 5;
    close_->y = g.maxVisibleY - kCloseSize / 2 - 5;

    // Added on building, whether or not the player ever closes the panel: a saved 500 and 120
    // baked become 620. A missing entry counts as 0, and `missed` is only shown.
    settings::saveVar(rt, "StatTotalEarnedOven", settings::loadNumber(rt, "StatTotalEarnedOven", 0) + baked);
}

void OvensPanel::animateOn() {
    Globals& g = rt_->globals();
    beginMove();
    group_->alpha = g.menuAlpha;
    // The children hold their final positions, so the group rests at y 0 and starts one visible
    // height plus 20 lower. Visible from -40 to 520, that is 580.
    group_->y = g.maxVisibleY - g.minVisibleY + 20;
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleIn,
                                                    .to = {{pf::Prop::Y, 0}},
                                                    .onComplete = [this] {
                                                        // If the panel is already leaving, input must not
                                                        // come back on.
                                                        if (leaving_) return;
                                                        input_ = true;
                                                        endMove();
                                                    }});
}

void OvensPanel::animateOff() {
    if (leaving_ || !alive_) return;
    leaving_ = true;
    Globals& g = rt_->globals();
    beginMove();
    // The slide in may still be running, and two transitions must not both drive the group's y.
    rt_->engine().cancelTransitions(group_);
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleOut,
                                                    .to = {{pf::Prop::Y, g.maxVisibleY - g.minVisibleY + 20}},
                                                    .onComplete = [this] { destroy(); }});
}

// The group owns the panel through attach(), so the returned reference holds only until the panel
// is destroyed.
OvensPanel& create(Runtime& rt, double baked, double missed) {
    pf::Group* g = display::newGroup(rt);
    OvensPanel& p = g->attach(std::make_unique<OvensPanel>(rt, g));
    p.build(baked, missed);
    p.animateOn();
    return p;
}

}  // namespace dd::customalertovenspanel
