/*
 * Builds the medals card from the save and runs its slide, its touches and its end. create makes a
 * group, attaches the object that keeps the screen's state, adds the parts from back to front and
 * starts the slide last. Whether a medal is lit is decided once, while building. The close picture
 * and the back key both lead to closePressed, which acts only while the input and alive flags are
 * set; animateOff clears them, so a second press does nothing while the screen slides away to its
 * destruction.
 */
#include "collections/medalsscreen.h"

#include <memory>
#include <string>

#include "catalogue/medallist.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::medalsscreen {
namespace {

constexpr double kCardW = 320 * 0.9, kCardH = 376;
// Steps between the centres of neighbouring medals. The card is 288 wide, so the outer columns, 85
// from its middle, have their centres 59 points inside its edges.
constexpr double kColumnStep = 85, kRowStep = 100;
constexpr double kCloseSize = 57;
constexpr const char* kInfoMessage =
    "Medals give you ultimate bragging rights among friends!\n\nTap a medal to see how to get it.";

// A missing setting counts as 0, so a medal is unearned until a non-zero number is saved under
// "Medal" and its name.
bool earned(Runtime& rt, const medalList::MedalRecord& m) { return settings::loadNumber(rt, "Medal" + m.name, 0) != 0; }

// The medal's picture: the milk picture file its record names.
pf::Image* medalPicture(Runtime& rt, pf::Group* parent, const medalList::MedalRecord& m, double w, double h, bool lit) {
    pf::Image* img = display::newImageRect(rt, parent, m.imgName + ".png", w, h);
    // The same picture serves both states: an unearned medal is only tinted down to 0.15 in each
    // colour channel.
    if (!lit) img->setFillColor(kDarkened, kDarkened, kDarkened);
    return img;
}

}  // namespace

// Covers a screen destroyed without animateOff, which leaves the id at 0 once it has removed the
// listener. The listener holds a plain pointer to this object, so it must not outlive it.
Medals::~Medals() {
    if (keyListener) rt_->engine().removeKeyListener(keyListener);
}

void Medals::animateOn() {
    const Globals& g = rt_->globals();
    // Kept before the next line moves the group, as the slide needs the place it was built at as
    // its target.
    restingY_ = group_->y;
    // One visible height down: with the visible area from 0 to 480, the slide starts at 480.
    group_->y = g.maxVisibleY - g.minVisibleY;
    input_ = true;  // the close button answers while it slides
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleIn,
                                                    .to = {{pf::Prop::Y, restingY_}}});
    group_->alpha = g.menuAlpha;
    maybeFindHardCurrency(*rt_);
}

// Ends the screen in two stages: the flags and the key listener go at once, the group only when
// its slide is over. A second call returns early, so there is one slide and one destroy.
void Medals::animateOff() {
    if (!alive_) return;
    const Globals& g = rt_->globals();
    alive_ = false;
    input_ = false;
    if (keyListener) {
        rt_->engine().removeKeyListener(keyListener);
        keyListener = 0;
    }
    // A press during the slide in finds that transition still running; left alone, it would pull
    // the group up against the slide down.
    rt_->engine().cancelTransitions(group_);
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleOut,
                                                    .to = {{pf::Prop::Y, g.maxVisibleY - g.minVisibleY}},
                                                    .onComplete = [this] { destroy(); }});
}

void Medals::closePressed() {
    // The close listener stays on its picture during the slide out, so this check is what stops
    // late touches.
    if (!input_ || !alive_) return;
    soundmanager::playSound(*rt_, "click");
    animateOff();
    (void)screens::open(*rt_, "extrasscreen");
}

Medals& create(Runtime& rt) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* group = display::newGroup(rt);
    group->name = "medalsscreen";
    // The group owns the object, so the reference and the pointer taken from it below hold for as
    // long as the group does.
    Medals& m = group->attach(std::make_unique<Medals>(rt, group));

    const double width = g.maxVisibleX - g.minVisibleX;
    pf::Shape* dim = e.newRect(group, (g.minVisibleX + g.maxVisibleX) / 2, (g.contentTopOfScreenOffset + g.maxVisibleY) / 2,
                               width, g.maxVisibleY - g.contentTopOfScreenOffset);
    dim->name = "dimLayer";
    dim->setFillColor(pf::Color::rgb255(50, 50, 50));
    dim->alpha = 0.45;
    // Takes the touches that the parts above it leave, so they do not reach what lies under the
    // layer.
    dim->addTouchListener([](const pf::TouchEvent&) { return true; });

    const double cx = g.WIDTH / 2, cy = g.minVisibleY + 260;
    pf::Image* card = display::newImageRect(rt, group, "Upgrade_background.png", kCardW, kCardH);
    card->name = "medalsCard";
    card->x = cx;
    card->y = cy;
    const double top = cy - kCardH / 2;
    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = "Medals", .x = cx, .y = top + 30, .font = g.FONT,
                                                            .fontSize = 22, .align = pf::TextAlign::Center,
                                                            .color = pf::Color::rgb255(35, 71, 83)});
    title->name = "medalsTitle";
    const medalList::FoundAndTotal counts = medalList::getFoundAndTotal(rt);
    display::newText(rt, group,
                     display::TextOptions{.text = "Unlocked (" + std::to_string(counts.found) + "/" +
                                                  std::to_string(counts.total) + ")",
                                          .x = cx, .y = top + 54, .font = g.FONT, .fontSize = 15,
                                          .align = pf::TextAlign::Center, .color = g.secText})
        ->name = "medalsCount";
    pf::Image* info = display::newImageRect(rt, group, "Info.png", 24, 24);
    info->name = "medalsInfo";
    // Set from the title's measured width: the icon's centre is 24 left of the title's edge, and
    // its own half width of 12 leaves a gap of 12.
    info->x = cx - title->width() / 2 - 24;
    info->y = title->y;
    Medals* screen = &m;
    info->addTouchListener([screen](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began && screen->alive()) {
            soundmanager::playSound(screen->rt(), "click");
            customalert::show(screen->rt(), "Medals", kInfoMessage);
        }
        return true;
    });

    const medalList::MedalTable& medals = medalList::medalList(rt);
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        auto it = medals.find(kPlaces[i]);
        // A name the table lacks leaves its place empty. The other medals do not move up, since
        // each position comes from the index.
        if (it == medals.end()) continue;
        const medalList::MedalRecord& medal = it->second;
        const bool lit = earned(rt, medal);
        pf::Image* place = medalPicture(rt, group, medal, medal.imgW, medal.imgH, lit);
        place->name = "medal" + std::to_string(i + 1);
        // Column and row are counted from the middle one, so both run from -1 to 1. Index 5 is
        // column 2, row 1: x is cx + 85 and y is cy + 25. Index 0 gives cx - 85 and cy - 75.
        place->x = cx + (static_cast<double>(i % 3) - 1) * kColumnStep;
        place->y = cy + 25 + (static_cast<double>(i / 3) - 1) * kRowStep;
        // A touch-down opens the medal's popup; the screen does not scroll, so there is no drag.
        place->addTouchListener([screen, &medal, lit](const pf::TouchEvent& ev) {
            if (ev.phase != pf::Phase::Began || !screen->alive()) return true;
            Runtime& r = screen->rt();
            soundmanager::playSound(r, "click");
            // A second picture, made without a parent for the popup, at 90 by 90 whatever size the
            // grid uses. It takes the lit state captured while building, so it matches the medal
            // touched.
            pf::Image* picture = medalPicture(r, nullptr, medal, 90, 90, lit);
            picture->name = "popupPicture";
            (void)customalertimage::create(r, lit ? medal.displayName : "Locked", medal.info, picture);
            return true;
        });
    }

    pf::Image* close = display::newImageRect(rt, group, "GameButtons_no.png", kCloseSize, kCloseSize);
    close->name = "closeButton";
    close->x = g.maxVisibleX - g.menuCloseButtonOffset;
    close->y = g.maxVisibleY - g.menuCloseButtonOffset;
    m.closeButton = close;
    close->addTouchListener([screen](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began) screen->closePressed();
        return true;
    });
    m.keyListener = e.addKeyListener([screen](const pf::KeyEvent& k) {
        const std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        // One press of the key has a down and an up phase; answering only the one the globals name
        // makes it close once. Other keys and phases are reported as not handled.
        if (k.keyName != "back" || phase != screen->rt().globals().androidBackRespond) return false;
        // The key is turned into a touch at the centre of the close picture, so it runs through
        // the same listener, and the same checks, as a finger.
        pf::TouchEvent t;
        t.phase = pf::Phase::Began;
        const pf::Bounds b = screen->closeButton->contentBounds();
        t.x = t.xStart = (b.xMin + b.xMax) / 2;
        t.y = t.yStart = (b.yMin + b.yMax) / 2;
        t.synthetic = true;
        screen->closeButton->dispatchTouch(t);
        return true;
    });
    m.animateOn();
    return m;
}

}  // namespace dd::medalsscreen
