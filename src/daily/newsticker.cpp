/*
 * Draws a strip with one line of text and moves that line by a per-frame listener. create makes
 * the group, attaches a Ticker to it and calls build, which chooses the line from the globals and
 * lays out strip and text; nothing moves until startScroll. From then on onFrame shifts the text
 * and pulses the strip, and touched answers taps. stopScroll stores the text's position in the
 * runtime's State, where the next build finds it.
 */
#include "daily/newsticker.h"

#include <cmath>
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "daily/newsalert.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::newsticker {
namespace {

constexpr double kStripW = 260, kStripH = 34;
constexpr double kStripBelowBottom = 10;  // the strip's bottom edge lies below the visible area
constexpr double kTextAboveBottom = 12;
constexpr double kFontSize = 14;
constexpr double kStartFromRight = 40, kWrapFromRight = 28;
constexpr double kRestingOpacity = 0.45;
constexpr double kPulseTop = 1, kPulseBottom = 0.4, kPulseFloor = 0.41;
constexpr pf::Color kGrey{0.196f, 0.196f, 0.196f, 1};
constexpr pf::Color kRed{0.706f, 0, 0, 1};

struct State {
    std::optional<double> lastX;
};

}  // namespace

Ticker::Ticker(Runtime& rt, pf::Group* group, Action action) : rt_(&rt), group_(group), action_(std::move(action)) {}

// Leaves lastX alone: a ticker destroyed without stopScroll does not pass on its position.
Ticker::~Ticker() {
    // The per-frame listener never outlives the strip, even when nobody stopped the ticker.
    if (frameListener_) rt_->engine().removeFrameListener(frameListener_);
}

void Ticker::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();

    // Choosing the line.
    line_ = kPlainLine;
    if (gl.weekendPromoBoost == 2) {
        line_ = kWeekendLine;
        pulse_ = true;
        speed_ = 0.8;
    }
    // Tested after the weekend deal, so waiting news replaces the weekend line, while the deal's
    // speed of 0.8 stays.
    if (gl.hasNews && gl.playCount >= 2) {
        line_ = kNewsLine;
        pulse_ = true;
    }

    // With maxVisibleY at 320 the strip spans 296 to 330, of which 24 points show; the text at 308
    // sits in the middle of those.
    const double bottom = gl.maxVisibleY + kStripBelowBottom;
    strip_ = rt.engine().newRect(group_, gl.WIDTH / 2, bottom - kStripH / 2, kStripW, kStripH);
    strip_->name = "tickerStrip";
    strip_->alpha = kRestingOpacity;
    paintStrip();
    strip_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) touched();
        return true;
    });

    // The line runs through the strip and shows only inside it.
    pf::Group* window = display::newGroup(rt, group_);
    window->name = "tickerWindow";
    // The same rectangle as the strip, written as edges instead of centre and size, so the two
    // must change together.
    window->clipBox = pf::Bounds{gl.WIDTH / 2 - kStripW / 2, bottom - kStripH, gl.WIDTH / 2 + kStripW / 2, bottom};
    text_ = display::newText(rt, window, display::TextOptions{.text = line_, .font = gl.FONT, .fontSize = kFontSize,
                                                              .align = pf::TextAlign::Left});
    text_->name = "tickerText";
    // Makes x the line's left edge, which the wrap test in onFrame and the stored position both
    // rely on.
    text_->anchorX = 0;
    const std::optional<double> last = lastNewsTickerX(rt);
    text_->x = last ? *last : gl.maxVisibleX - kStartFromRight;
    text_->y = gl.maxVisibleY - kTextAboveBottom;
}

void Ticker::paintStrip() { strip_->setFillColor(pulse_ ? kRed : kGrey); }

void Ticker::startScroll() {
    // A second listener would overwrite the first one's id, and the first could then no longer be
    // removed.
    if (frameListener_) return;
    frameListener_ = rt_->engine().addFrameListener([this](const pf::FrameEvent&) { onFrame(); });
}

void Ticker::stopScroll() {
    rt_->get<State>().lastX = text_->x;
    if (frameListener_) rt_->engine().removeFrameListener(frameListener_);
    // Zero makes scrolling() false, which turns touches off and lets startScroll work again.
    frameListener_ = 0;
}

void Ticker::onFrame() {
    const Globals& gl = rt_->globals();
    text_->x -= speed_;
    // Wraps once the line's right end reaches the left edge: with a visible range of 0 to 480 and
    // a width of 300, x jumps from -300 to 452.
    if (text_->x <= gl.minVisibleX - text_->width()) text_->x = gl.maxVisibleX - kWrapFromRight;
    if (!pulse_) return;
    // In hundredths, so the ends are met exactly however many frames have passed.
    double a = std::round((strip_->alpha + pulseStep_) * 100) / 100;
    if (a >= kPulseTop) {
        a = kPulseTop;
        pulseStep_ = -pulseStep_;
    } else if (a <= kPulseBottom) {
        a = kPulseFloor;
        pulseStep_ = -pulseStep_;
    }
    strip_->alpha = a;
}

void Ticker::touched() {
    Runtime& rt = *rt_;
    // A stopped ticker belongs to a hub that is leaving.
    if (!scrolling()) return;
    // The deal takes the touch whichever line is showing, and returns before the pulse is stopped.
    if (rt.globals().weekendPromoBoost == 2) {
        soundmanager::playSound(rt, "click");
        (void)screens::open(rt, "customalertweekendboost");
        return;
    }
    pulse_ = false;
    paintStrip();
    strip_->alpha = kRestingOpacity;
    soundmanager::playSound(rt, "click");
    // The callback holds a copy of the action and not the ticker, which may be gone by the time
    // the popup is answered.
    Action action = action_;
    newsalert::showActualNews(rt, [action](const std::string& what) {
        if (action) action(what);
    });
    customalert::show(rt, "Looks Interesting", line_);
}

Ticker& create(Runtime& rt, Action action, pf::Group* parent) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "newsticker";
    g->alpha = rt.globals().menuAlpha;
    // The group owns the ticker from here, so the returned reference is good only as long as the
    // group lives.
    Ticker& t = g->attach(std::make_unique<Ticker>(rt, g, std::move(action)));
    t.build();
    return t;
}

std::optional<double> lastNewsTickerX(Runtime& rt) { return rt.get<State>().lastX; }

}  // namespace dd::newsticker
