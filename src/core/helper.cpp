/*
 * Builds shared interface pieces: picture buttons, currency and two-tone texts, turning pictures,
 * star sparkles, a loading panel, a piggy-bank banner and a premium button, with a few effects and
 * time formatting. A piece with behaviour is a group plus a controller attached to it; the make
 * function creates both, then calls build or start before handing the controller out. The
 * controller's raw pointers refer to children of its own group, so it is useful only while that
 * group lives. Timers and frame listeners are cancelled in destructors, and delayed callbacks find
 * their pictures by id.
 */
#include "core/helper.h"

#include <cmath>
#include <cstdio>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/haptics.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/random.h"
#include "platform/widgets/image_button.h"

namespace dd::helper {
namespace {

constexpr pf::Color kCardTop = pf::Color::rgb255(255, 235, 220);
constexpr pf::Color kCardBottom = pf::Color::rgb255(255, 225, 193);
constexpr pf::Color kCardBorder = pf::Color::rgb255(187, 149, 114);
constexpr pf::Color kTitleBar = pf::Color::rgb255(226, 188, 156);

pf::Group* newKitGroup(Runtime& rt, pf::Group* parent) {
    pf::Group* g = display::newGroup(rt, parent);
    // The group's position is the centre of what it holds.
    g->anchorChildren = true;
    g->anchorX = g->anchorY = 0.5;
    return g;
}

// A one-line text whose (x, y) is the point given by its alignment: the left edge for Left,
// the right edge for Right, the centre for Center; vertically centred.
pf::Text* lineText(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                   pf::Color color, pf::TextAlign align) {
    pf::Text* t = display::newText(rt, parent, display::TextOptions{.text = text, .x = x, .y = y,
                                                                    .font = rt.globals().FONT, .fontSize = size,
                                                                    .align = align, .color = color});
    // The anchor follows the alignment, so the given point stays fixed when the text changes
    // length: a Right text at x = -12 keeps its right edge there and grows to the left.
    t->anchorX = align == pf::TextAlign::Left ? 0 : align == pf::TextAlign::Right ? 1 : 0.5;
    return t;
}

// Without a random service the lower bound comes back, so such a run is repeatable: a range of 1
// to 360 gives 1.
int randomRange(Runtime& rt, int m, int n) {
    pf::Random* r = rt.services().random;
    if (!r) return m;
    return r->range(m, n);
}

// The card is centred on the group's origin, so callers place the other pieces by half its size.
pf::Shape* newCard(Runtime& rt, pf::Group* parent, double w, double h, pf::Color top, pf::Color bottom,
                   pf::Color border) {
    pf::Shape* card = rt.engine().newRoundedRect(parent, 0, 0, w, h, 10);
    card->name = "card";
    card->setGradient(pf::Gradient{.from = top, .to = bottom, .vertical = true});
    card->strokeWidth = 3;
    card->setStrokeColor(border);
    return card;
}

// Lua's modulo: the remainder takes the divisor's sign.
double floorMod(double a, double b) { return a - std::floor(a / b) * b; }

// The cast drops fractions, and the width is only a minimum: 7.9 gives "07" and 123 gives "123".
std::string twoDigits(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(v));
    return buf;
}

}  // namespace

std::string formatNumber(double n, std::string_view style) { return numberformat::formatNumber(n, style); }

// ---- image button ------------------------------------------------------------------------------

pf::Group* makeBasicButton(Runtime& rt, pf::Group* parent, const std::string& base, double width, double height,
                           ButtonHandler handler) {
    // The pressed picture is found by name: base "GenericButton" needs both GenericButton.png and
    // GenericButtondown.png.
    pf::ImageButtonDef def{.width = width, .height = height, .defaultFile = base + ".png",
                           .overFile = base + "down.png", .id = "button"};
    // The widget's event is passed on as a plain touch event, so a handler can trust that Ended
    // means a release on the button and need not test the position itself.
    def.onEvent = [handler = std::move(handler)](const pf::ButtonEvent& be) {
        if (!handler) return;
        pf::TouchEvent e;
        // A release off the button is no press.
        e.phase = be.phase == pf::Phase::Ended && !be.inside ? pf::Phase::Cancelled : be.phase;
        e.x = be.x;
        e.y = be.y;
        e.target = be.target;
        handler(e);
    };
    pf::ImageButton* b = pf::ImageButton::create(rt.engine(), parent, std::move(def));
    // The widget makes its pictures itself; they take the default fill effect as ours do.
    if (!display::defaultFillEffect(rt).empty()) display::setFilterToAll(*b, display::defaultFillEffect(rt));
    return b;
}

// The strength is read at each call, so a change of tapticStrength counts from the next press.
void buttonHaptics(Runtime& rt) { haptics::buttonVibrate(rt, rt.globals().tapticStrength); }

// ---- currency texts -------------------------------------------------------------------------------

std::string currencyIconFile(Runtime& rt, std::string_view iconKind) {
    if (iconKind == "rainbow") return "Cookie_goldchip.png";
    if (iconKind == "dark") return "Cookie_darkchip.png";
    if (iconKind == "cupcake") return "Cookie_cupcakesmall.png";
    // Other kinds, "none" among them, get the main cookie picture; build then hides it for "none".
    return rt.globals().mainCookieImage;
}

CurrencyText::CurrencyText(Runtime& rt, pf::Group* group, CurrencyForm form) : rt_(&rt), group_(group), form_(form) {}

// build and placeBesideIcon both work out their offsets from this size, so the texts keep their
// gap of 2 points: 16 puts them at -10 and 10, and 20 puts them at -12 and 12.
double CurrencyText::iconSize() const { return form_ == CurrencyForm::Small ? 16 : 20; }

double CurrencyText::fontSize() const {
    switch (form_) {
        case CurrencyForm::Small: return 11;
        case CurrencyForm::Large: return 20;
        default: return 18;
    }
}

// The Master form draws a single text, which arrives in prefix but is kept in value_, and leaves
// prefix_ null. The other forms set all three pointers. The methods below rely on this difference.
void CurrencyText::build(const std::string& iconKind, const std::string& prefix, const std::string& value) {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    const double s = iconSize();
    const pf::Color colour = form_ == CurrencyForm::Large ? pf::Color{1, 1, 1, 1} : gl.secText;
    const bool none = iconKind == "none";

    if (form_ == CurrencyForm::Master) {
        icon_ = display::newImageRect(rt, group_, currencyIconFile(rt, iconKind), s, s);
        icon_->name = "currencyIcon";
        value_ = lineText(rt, group_, prefix, s / 2 + 2, 0, fontSize(), colour, pf::TextAlign::Left);
        value_->name = "currencyValue";
        return;
    }
    const double y = gl.fontOffset;
    prefix_ = lineText(rt, group_, prefix, -s / 2 - 2, y, fontSize(), colour, pf::TextAlign::Right);
    prefix_->name = "currencyPrefix";
    icon_ = display::newImageRect(rt, group_, currencyIconFile(rt, iconKind), s, s);
    icon_->name = "currencyIcon";
    value_ = lineText(rt, group_, value, s / 2 + 2, y, fontSize(), colour, pf::TextAlign::Left);
    value_->name = "currencyValue";
    if (none) {
        // The icon is made transparent rather than left out, so icon_ is set for this kind as
        // well.
        icon_->alpha = 0;
        // The small form starts both texts from the hidden icon's centre.
        if (form_ == CurrencyForm::Small) prefix_->x = value_->x = 0;
    }
}

void CurrencyText::placeBesideIcon() {
    const double s = iconSize();
    if (prefix_) prefix_->x = -s / 2 - 2;
    if (value_) value_->x = s / 2 + 2;
}

// Master has one text only, so there the prefix is dropped and the value replaces the whole text.
void CurrencyText::setText(const std::string& prefix, const std::string& value) {
    if (form_ == CurrencyForm::Master) {
        setText(value);
        return;
    }
    prefix_->setText(prefix);
    value_->setText(value);
    placeBesideIcon();
}

// Keeps the present prefix on the forms that have one. Each overload passes on only the forms it
// does not handle itself, so the two cannot call each other in a circle.
void CurrencyText::setText(const std::string& text) {
    if (form_ != CurrencyForm::Master) {
        setText(prefix_ ? prefix_->text() : std::string{}, text);
        return;
    }
    // The text object is replaced, not changed. Its position is carried over, but the colour goes
    // back to secText, so a colour set with setTextColor has to be set again, and a pointer to the
    // old text must not be kept.
    const double x = value_->x, y = value_->y;
    value_->removeSelf();
    value_ = lineText(*rt_, group_, text, x, y, fontSize(), rt_->globals().secText, pf::TextAlign::Left);
    value_->name = "currencyValue";
}

void CurrencyText::setTextColor(float r, float g, float b) {
    if (prefix_) prefix_->setFillColor(r, g, b);
    if (value_) value_->setFillColor(r, g, b);
}

// The way to change the icon, which setText leaves alone. The form stays the same, while colours
// and positions return to what build gives them.
void CurrencyText::redo(const std::string& iconKind, const std::string& prefix, const std::string& value) {
    // The casts give all three pointers one type, which a braced list in a range loop needs.
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(prefix_), static_cast<pf::DisplayObject*>(icon_),
                                 static_cast<pf::DisplayObject*>(value_)})
        if (o) o->removeSelf();
    prefix_ = value_ = nullptr;
    icon_ = nullptr;
    build(iconKind, prefix, value);
}

namespace {

CurrencyText& makeCurrency(Runtime& rt, pf::Group* parent, CurrencyForm form, const std::string& iconKind,
                           const std::string& prefix, const std::string& value) {
    pf::Group* g = newKitGroup(rt, parent);
    g->name = "currencyText";
    // The group takes over the controller through the unique_ptr, so the reference returned below
    // must not be used after the group is gone.
    auto& t = g->attach(std::make_unique<CurrencyText>(rt, g, form));
    t.build(iconKind, prefix, value);
    return t;
}

}  // namespace

CurrencyText& makeCurrencyTextSmall(Runtime& rt, pf::Group* parent, const std::string& iconKind,
                                    const std::string& prefix, const std::string& value) {
    return makeCurrency(rt, parent, CurrencyForm::Small, iconKind, prefix, value);
}

CurrencyText& makeCurrencyText(Runtime& rt, pf::Group* parent, const std::string& iconKind, const std::string& prefix,
                               const std::string& value) {
    return makeCurrency(rt, parent, CurrencyForm::Normal, iconKind, prefix, value);
}

CurrencyText& makeCurrencyTextLarge(Runtime& rt, pf::Group* parent, const std::string& iconKind,
                                    const std::string& prefix, const std::string& value) {
    return makeCurrency(rt, parent, CurrencyForm::Large, iconKind, prefix, value);
}

CurrencyText& makeMasterCurrencyText(Runtime& rt, pf::Group* parent, const std::string& iconKind,
                                     const std::string& text) {
    // The master form keeps its icon whatever the kind.
    return makeCurrency(rt, parent, CurrencyForm::Master, iconKind == "none" ? "normal" : iconKind, text, {});
}

// The texts meet at a fixed seam: the left one ends at 0 and the right one begins at 2, so longer
// texts grow outwards and never run into each other.
void TwoToneText::build(const std::string& left, const std::string& right, double size) {
    Globals& gl = rt_->globals();
    left_ = lineText(*rt_, group_, left, 0, 0, size, gl.secText, pf::TextAlign::Right);
    left_->name = "twoToneLeft";
    right_ = lineText(*rt_, group_, right, 2, 0, size, gl.secTextCurrency, pf::TextAlign::Left);
    right_->name = "twoToneRight";
}

void TwoToneText::setText(const std::string& left, const std::string& right) {
    left_->setText(left);
    right_->setText(right);
    // The left text's right edge stays at 0; the right one begins 2 points after it.
    right_->x = left_->x + 2;
}

TwoToneText& make2ToneCurrencyText(Runtime& rt, pf::Group* parent, const std::string& left, const std::string& right,
                                   double size) {
    pf::Group* g = newKitGroup(rt, parent);
    g->name = "twoToneText";
    auto& t = g->attach(std::make_unique<TwoToneText>(rt, g));
    t.build(left, right, size);
    return t;
}

// ---- Turner ---------------------------------------------------------------------------------------

Turner::~Turner() { stop(); }

// Keeps the id, not the pointer, so a picture may be removed while the turner runs. The speed is
// per frame, not per second: 2 degrees make a full turn in 180 frames.
void Turner::add(pf::DisplayObject* o, double degreesPerFrame) { turned_.emplace_back(o->id(), degreesPerFrame); }

void Turner::start() {
    // A second start is ignored; otherwise the first listener's id would be overwritten and that
    // listener could no longer be removed.
    if (listener_) return;
    pf::Engine& e = rt_->engine();
    const long startFrame = e.frameCount();
    // The listener holds this, so the stop in the destructor is what keeps it from running on a
    // destroyed Turner.
    listener_ = e.addFrameListener([this, &e, startFrame](const pf::FrameEvent& f) {
        if (f.frame <= startFrame) return;  // from the next frame on
        for (auto& [id, step] : turned_) {
            pf::DisplayObject* o = e.findById(id);
            if (o && !o->removed()) o->rotation += step;
        }
    });
}

void Turner::stop() {
    if (!listener_) return;
    rt_->engine().removeFrameListener(listener_);
    // Zero marks the turner as stopped, which lets start add a listener again.
    listener_ = 0;
}

// ---- star sparkles -------------------------------------------------------------------------------

SparkleGroup::SparkleGroup(Runtime& rt, pf::Group* group, double width, double height, double rate, double speed)
    : rt_(&rt), group_(group), width_(width), height_(height), rate_(rate), speed_(speed) {}

// The timer's callback holds this, so the timer has to be cancelled before the object goes.
SparkleGroup::~SparkleGroup() { stopSparkles(); }

void SparkleGroup::start() {
    // A rate of 0 or less means no sparkles and also keeps the division below valid. The rate is
    // in stars per second: 3 gives a star about every 333 ms.
    if (rate_ <= 0) return;
    pf::ObjectId id = group_->id();
    pf::Engine& e = rt_->engine();
    timer_ = e.performWithDelay(1000.0 / rate_, [this, &e, id] {
        pf::DisplayObject* g = e.findById(id);
        if (!g || g->removed()) return;  // the group went: add nothing
        addStar();
    }, 0);
}

// Ends only the supply of new stars; those already showing finish their tweens and remove
// themselves.
void SparkleGroup::stopSparkles() {
    if (timer_) rt_->engine().cancelTimer(timer_);
    timer_ = {};
}

// One star's life at speed 1: it fades in over 1000 ms, then from 1200 ms fades and shrinks for
// 901 ms, and is removed at 2101 ms. Speed divides all of these times, so at 1.5 a star lasts
// about 1401 ms, and a rate of 3 then keeps about four on show.
void SparkleGroup::addStar() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    pf::Image* star = display::newImageRect(rt, group_, "shot-wand-star2.png", 40, 40);
    star->name = "sparkleStar";
    star->rotation = randomRange(rt, 1, 360);
    // Rounding inwards keeps the star's centre within the area: a width of 75 allows -37 to 37.
    // The picture itself may reach past the edge.
    star->x = randomRange(rt, static_cast<int>(std::ceil(-width_ / 2)), static_cast<int>(std::floor(width_ / 2)));
    star->y = randomRange(rt, static_cast<int>(std::ceil(-height_ / 2)), static_cast<int>(std::floor(height_ / 2)));
    star->alpha = 0;
    // The range is drawn in whole hundredths: 50 to 70 gives a scale of 0.5 to 0.7, so a star
    // starts 20 to 28 points wide.
    star->xScale = star->yScale = randomRange(rt, 50, 70) / 100.0;
    const double turn = randomRange(rt, -70, 70);
    // A speed of 0 or less counts as 1, since the times below are divided by it.
    const double sp = speed_ > 0 ? speed_ : 1;
    e.transitionTo(star, pf::TweenDef{.time = 1000 / sp, .to = {{pf::Prop::Alpha, 1}}});
    // Growth is planned for 1900 ms, but the shrink takes the scale over at 1200, so only the turn
    // runs its full length.
    e.transitionTo(star, pf::TweenDef{.time = 1900 / sp,
                                      .to = {{pf::Prop::Rotation, star->rotation + turn},
                                             {pf::Prop::XScale, 1},
                                             {pf::Prop::YScale, 1}}});
    // The star may go with its group before the last tween ends, so the removal looks it up by id
    // instead of holding the pointer.
    pf::ObjectId sid = star->id();
    // Created last, so once it starts the shrink governs the scale.
    e.transitionTo(star, pf::TweenDef{.time = 901 / sp,
                                      .delay = 1200 / sp,
                                      .to = {{pf::Prop::Alpha, 0}, {pf::Prop::XScale, 0.2}, {pf::Prop::YScale, 0.2}},
                                      .onComplete = [&e, sid] {
                                          if (pf::DisplayObject* s = e.findById(sid)) s->removeSelf();
                                      }});
}

// Sparkles start at once, with the first star after one interval of 1000 / rate ms. The controller
// is attached to the new group, so removing that group ends the supply too.
SparkleGroup& showStarSparkle(Runtime& rt, pf::Group* parent, double width, double height, double rate,
                              double speed) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "sparkles";
    pf::Shape* area = rt.engine().newRect(g, 0, 0, width, height);
    area->name = "sparkleArea";
    area->isVisible = false;
    // The area, not the stars that come and go, fixes where the group sits.
    g->anchorBox = pf::Bounds{-width / 2, -height / 2, width / 2, height / 2};
    g->anchorX = g->anchorY = 0.5;
    auto& s = g->attach(std::make_unique<SparkleGroup>(rt, g, width, height, rate, speed));
    s.start();
    return s;
}

// ---- loading panel -----------------------------------------------------------------------------

LoadingPanel::LoadingPanel(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}

void LoadingPanel::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    // 30 points larger than the visible screen each way, so the centred background reaches 15
    // points past every edge.
    pf::Shape* bg = e.newRect(group_, 0, 0, e.maxVisibleX() - e.minVisibleX() + 30,
                              e.maxVisibleY() - e.minVisibleY() + 30);
    bg->name = "loadingBackground";
    bg->setFillColor(pf::Color::rgb255(50, 50, 50));
    // Returning true claims the touch, so controls beneath the panel are not pressed while it is
    // up.
    bg->addTouchListener([](const pf::TouchEvent&) { return true; });
    newCard(rt, group_, 280, 180, kCardTop, kCardBottom, kCardBorder);
    // The card is 180 high, so its top edge lies at -90 and the bar's centre 25 below it, at -65.
    pf::Shape* bar = e.newRoundedRect(group_, 0, -90 + 25, 260, 31, 8);
    bar->name = "titleBar";
    bar->setFillColor(kTitleBar);
    lineText(rt, group_, "Please Wait", 0, bar->y + gl.fontOffset, gl.chunkTitleSize + 2, gl.priText,
             pf::TextAlign::Center)
        ->name = "loadingTitle";
    // The cookie frame of the regular cookie sheet.
    const int sheet = gl.regularCookieSheet;
    pf::Image* cookie = spritemanager::newFrameImage(rt, group_, spritemanager::getCookieSheet(rt, sheet),
                                                     spritemanager::getCookieSheetImage(rt, "Cookie_chocolatechip", sheet),
                                                     70, 70);
    cookie->name = "loadingCookie";
    cookie->y = -2;
    cookie_ = cookie;
    lineText(rt, group_, "LOADING", 0, cookie->y + 55, 28, gl.secText, pf::TextAlign::Center)->name = "loadingLabel";
    turner_ = &group_->attach(std::make_unique<Turner>(rt));
    // This only registers the cookie; it stands still until startLoading is called.
    turner_->add(cookie, 2);
}

// turner_ is set in build, so both of these calls need build to have run, which makeLoadingGroup
// sees to.
void LoadingPanel::startLoading() { turner_->start(); }
void LoadingPanel::stopLoading() { turner_->stop(); }

LoadingPanel& makeLoadingGroup(Runtime& rt, pf::Group* parent) {
    pf::Group* g = newKitGroup(rt, parent);
    g->name = "loadingPanel";
    auto& p = g->attach(std::make_unique<LoadingPanel>(rt, g));
    p.build();
    // The pieces are laid out around 0 and the group is then moved as a whole: on a 320 by 480
    // screen its centre goes to (160, 240).
    g->x = rt.globals().WIDTH / 2;
    g->y = rt.globals().HEIGHT / 2;
    return p;
}

// ---- piggy-bank-full banner ----------------------------------------------------------------------

TipJarBanner::TipJarBanner(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}

TipJarBanner::~TipJarBanner() {
    // Only the wiggle timer is the banner's own; the turner and the sparkles clean up in their own
    // destructors.
    if (wiggleTimer_) rt_->engine().cancelTimer(wiggleTimer_);
}

// The order of creation is the drawing order: card, starbursts, piggy banks, button, label and
// amount, with the sparkles on top. Moving a step changes what covers what.
void TipJarBanner::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    newCard(rt, group_, 280, 74, pf::Color::rgb255(143, 135, 244), pf::Color::rgb255(119, 99, 246),
            pf::Color::rgb255(78, 78, 173));
    lineText(rt, group_, "Your Piggy Bank is FULL!", 0, -27, 13, pf::Color::rgb255(249, 206, 57), pf::TextAlign::Center)
        ->name = "bannerTitle";
    turner_ = &group_->attach(std::make_unique<Turner>(rt));
    for (double side : {-1.0, 1.0}) {
        pf::Image* burst = display::newImageRect(rt, group_, "StarburstSmall.png", 120, 120);
        burst->name = "bannerStarburst";
        // Half the card's width of 280 is 140, so the centre lies 35 points inside the edge, at
        // -105 or 105. The piggy banks use the same positions and so sit on the bursts.
        burst->x = side * (140 - 35);
        burst->alpha = 0.5;
        turner_->add(burst, 1);
    }
    for (double side : {-1.0, 1.0}) {
        pf::Image* pig = display::newImageRect(rt, group_, "PiggyBank.png", 60, 60);
        pig->name = "bannerPiggyBank";
        pig->x = side * (140 - 35);
    }
    Runtime* rtp = &rt;
    button_ = makeBasicButton(rt, group_, "GenericButton", gl.btnChunkWidth, gl.btnChunkHeight - 6,
                              [rtp](const pf::TouchEvent& ev) {
                                  // Touching the button gives the light vibration, releasing on it
                                  // the medium one. Only the release opens the screen, and a
                                  // release beside the button arrives as Cancelled and does
                                  // nothing.
                                  if (ev.phase == pf::Phase::Began) {
                                      haptics::buttonVibrate(*rtp, "light");
                                  } else if (ev.phase == pf::Phase::Ended) {
                                      haptics::buttonVibrate(*rtp, "medium");
                                      (void)screens::open(*rtp, "tipjarscreen");
                                      soundmanager::playSound(*rtp, "click");
                                  }
                              });
    button_->name = "bannerButton";
    button_->y = 20;
    lineText(rt, group_, "OPEN IT!", 0, 20 + gl.fontOffset, 14, gl.secText, pf::TextAlign::Center)->name =
        "bannerButtonLabel";
    // The amount is read once, here, so the banner does not follow later changes of the piggy
    // bank.
    amount_ = &makeCurrencyTextLarge(rt, group_, "rainbow", "GET ",
                                     formatNumber(tipjarmanager::getTipJarValue(rt)));
    amount_->setTextColor(255 / 255.f, 229 / 255.f, 141 / 255.f);
    amount_->group()->y = -8;
    // The area is 260 by 64, a little smaller than the card, so the star centres stay inside its
    // border.
    sparkles_ = &showStarSparkle(rt, group_, 280 - 20, 74 - 10, 3, 1.5);
    // The scale at build time, to which the last step of wiggle returns.
    madeScale_ = group_->xScale;
    wiggleTimer_ = e.performWithDelay(250, [this] {
        // The timer has fired, so its handle is cleared first; the destructor and stopWiggle then
        // have nothing to cancel.
        wiggleTimer_ = {};
        wiggle();
    });
}

void TipJarBanner::wiggle() {
    pf::Engine& e = rt_->engine();
    // The targets are worked out from the values at the start, so the swings do not add up: from
    // rotation 0 the group goes to 5, -5, 5, -5, 5 and back to 0.
    const double r = group_->rotation, s = group_->xScale;
    auto move = [&](double at, std::vector<pf::PropTarget> to) {
        e.transitionTo(group_, pf::TweenDef{.time = 100, .delay = at, .to = std::move(to)});
    };
    // All steps are queued at once. Each takes 100 ms and the starts are 120 ms apart, so a step
    // ends 20 ms before the next begins and two never pull at the same property; the whole wiggle
    // lasts 940 ms.
    move(0, {{pf::Prop::XScale, s + 0.03}, {pf::Prop::YScale, s + 0.03}});
    move(0, {{pf::Prop::Rotation, r + 5}});
    move(120, {{pf::Prop::Rotation, r + 5}});
    move(240, {{pf::Prop::Rotation, r - 5}});
    move(360, {{pf::Prop::Rotation, r + 5}});
    move(480, {{pf::Prop::Rotation, r - 5}});
    move(600, {{pf::Prop::Rotation, r + 5}});
    move(720, {{pf::Prop::Rotation, 0}});
    move(840, {{pf::Prop::XScale, madeScale_}, {pf::Prop::YScale, madeScale_}});
}

// Starts the starbursts only; the sparkles and the wait for the wiggle already began in build.
void TipJarBanner::startAnimations() { turner_->start(); }

// Leaves the wiggle alone, which has a stop of its own.
void TipJarBanner::stopAnimations() {
    turner_->stop();
    sparkles_->stopSparkles();
}

// Stops a wiggle that is still in its wait of 250 ms; one already under way runs to its end.
void TipJarBanner::stopWiggle() {
    if (wiggleTimer_) rt_->engine().cancelTimer(wiggleTimer_);
    wiggleTimer_ = {};
}

TipJarBanner& makeTipJarFullBanner(Runtime& rt, pf::Group* parent) {
    pf::Group* g = newKitGroup(rt, parent);
    g->name = "tipJarBanner";
    auto& b = g->attach(std::make_unique<TipJarBanner>(rt, g));
    b.build();
    return b;
}

// ---- premium button --------------------------------------------------------------------------------

PremiumButton::PremiumButton(Runtime& rt, pf::Group* group, int useBurst) : rt_(&rt), group_(group), useBurst_(useBurst) {}

void PremiumButton::build() {
    Runtime& rt = *rt_;
    turner_ = &group_->attach(std::make_unique<Turner>(rt));
    // With 1, two starbursts of different widths turn against each other at 0.2 degrees a frame, a
    // full turn in 1800 frames. Other values leave the turner empty.
    if (useBurst_ == 1) {
        pf::Image* a = display::newImageRect(rt, group_, "StarburstSmall.png", 90.8, 94.4);
        a->name = "premiumStarburst";
        pf::Image* b = display::newImageRect(rt, group_, "StarburstSmall.png", 79.45, 94.4);
        b->name = "premiumStarburst";
        turner_->add(a, 0.2);
        turner_->add(b, -0.2);
    }
    display::newImageRect(rt, group_, "GameButtons_premium.png", 40, 40)->name = "premiumPicture";
    sparkles_ = &showStarSparkle(rt, group_, 30, 30, 1);
    // Without the burst the sparkles are made and stopped at once, before their first star is due.
    // This keeps sparkles_ set, so stopAnimations can use it without a test.
    if (useBurst_ != 1) sparkles_->stopSparkles();
}

void PremiumButton::startAnimations() {
    if (useBurst_ == 1) turner_->start();
}

void PremiumButton::stopAnimations() {
    // Stopping a turner that was never started does nothing, so useBurst_ need not be tested here.
    turner_->stop();
    sparkles_->stopSparkles();
}

PremiumButton& makeGotoPremiumButton(Runtime& rt, pf::Group* parent, PremiumButtonOptions options) {
    pf::Group* g = newKitGroup(rt, parent);
    g->name = "premiumButton";
    auto& b = g->attach(std::make_unique<PremiumButton>(rt, g, options.useBurst));
    b.build();
    return b;
}

// ---- arrow circle ------------------------------------------------------------------------------------

pf::Group* makeArrowCircle(Runtime& rt, pf::Group* parent, const std::string& colour, const std::string& direction) {
    pf::Group* g = newKitGroup(rt, parent);
    g->name = "arrowCircle";
    // The colour becomes part of the file name, so it must be one for which a bubble picture
    // exists.
    display::newImageRect(rt, g, "bubble_" + colour + ".png", 79, 79)->name = "arrowBubble";
    pf::Image* arrow = display::newImageRect(rt, g, "bubble_arrow.png", 79, 79);
    arrow->name = "arrow";
    // The unturned picture serves as "up", and a direction not named here gets it too.
    if (direction == "right") arrow->rotation = 90;
    else if (direction == "down") arrow->rotation = 180;
    else if (direction == "left") arrow->rotation = -90;
    return g;
}

// ---- small effects and utilities ------------------------------------------------------------------

void showPopStretch(Runtime& rt, pf::DisplayObject* object, std::function<void()> onComplete, double amount) {
    // Without a live object nothing happens and onComplete is not called, so no step that must run
    // should hang on it.
    if (!object || object->removed()) return;
    pf::Engine& e = rt.engine();
    pf::ObjectId id = object->id();
    // First the object gets narrower and taller by amount, then the same amounts are given back,
    // 50 ms each way. From a scale of 1 with 0.1 it goes to 0.9 by 1.1 and returns to 1 by 1.
    e.transitionTo(object, pf::TweenDef{
        .time = 50,
        .to = {{pf::Prop::XScale, object->xScale - amount}, {pf::Prop::YScale, object->yScale + amount}},
        .onComplete = [&e, id, amount, done = std::move(onComplete)]() mutable {
            pf::DisplayObject* o = e.findById(id);
            // If the object went during the first half, the chain ends here and onComplete is
            // dropped.
            if (!o || o->removed()) return;
            // The second half starts from the scale found now, so it gives back amount rather than
            // a remembered scale.
            e.transitionTo(o, pf::TweenDef{
                .time = 50,
                .to = {{pf::Prop::XScale, o->xScale + amount}, {pf::Prop::YScale, o->yScale - amount}},
                .onComplete = [done = std::move(done)] {
                    if (done) done();
                }});
        }});
}

std::optional<std::string> formatTime(double ticks, std::string_view unit) {
    // Time comes in sixtieths of a second. These are running totals, and all three must be taken
    // before the remainders below, because each is worked out from the one before. 225030 ticks
    // give 3750 seconds, 62 minutes and 1 hour.
    double s = std::floor(ticks / 60), m = std::floor(s / 60), h = std::floor(m / 60);
    // floorMod keeps each part within 0 to 59, also for a negative time. The 225030 ticks leave 30
    // ticks, 30 seconds, 2 minutes and 1 hour, shown as "02:30" for "minute", "30:30" for "second"
    // and "01:02:30" for "hour".
    ticks = std::floor(floorMod(ticks, 60));
    s = floorMod(s, 60);
    m = floorMod(m, 60);
    h = floorMod(h, 60);
    if (unit == "minute") return twoDigits(m) + ":" + twoDigits(s);
    if (unit == "second") return twoDigits(s) + ":" + twoDigits(ticks);
    if (unit == "hour") return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
    return std::nullopt;
}

double getDistanceBetweenPoints(std::optional<double> x1, std::optional<double> y1, std::optional<double> x2,
                                std::optional<double> y2) {
    // A missing coordinate gives 0, the same answer as two equal points, so a caller that must
    // tell them apart has to check first.
    if (!x1 || !y1 || !x2 || !y2) return 0;
    return std::sqrt((*x2 - *x1) * (*x2 - *x1) + (*y2 - *y1) * (*y2 - *y1));
}

bool hitTestObjects(const pf::DisplayObject& a, const pf::DisplayObject& b) {
    pf::Bounds p = a.contentBounds(), q = b.contentBounds();
    // An empty box hits nothing; this is tested first because the inclusive comparisons below
    // could still match one.
    if (p.empty() || q.empty()) return false;
    // Two ranges overlap when either one starts inside the other. The ends count, so boxes that
    // only touch are a hit: 0 to 10 meets 10 to 20. The test uses upright bounds, so a turned
    // picture may hit with its empty corners.
    bool x = (p.xMin >= q.xMin && p.xMin <= q.xMax) || (q.xMin >= p.xMin && q.xMin <= p.xMax);
    bool y = (p.yMin >= q.yMin && p.yMin <= q.yMax) || (q.yMin >= p.yMin && q.yMin <= p.yMax);
    return x && y;
}

}  // namespace dd::helper
