/*
 * Builds an achievement card over a dim layer and runs its opening and closing. create() assembles
 * the display objects, wires the touch handlers and calls open(), which lets touches act only
 * after the pop animation. A touch-down on the button or the dim layer then leads to close(),
 * which fades the whole group and destroys it at the end. The input_ and closing_ flags keep these
 * stages from overlapping.
 */
#include "collections/achievementinfo.h"

#include <memory>

#include "catalogue/achievementlist.h"
#include "collections/achievementart.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::achievementinfo {
namespace {

constexpr double kDimAlpha = 0.7, kCardScale = 0.7;
constexpr const char* kGreyscale = "filter.grayscale";

}  // namespace

void Card::open() {
    input_ = false;
    // The layer was created at its final alpha, so it is cleared first to give the fade a start.
    dim->alpha = 0;
    rt_->engine().transitionTo(dim, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, kDimAlpha}}});
    showPop(*rt_, card, {.onComplete = [this] {
                             // close() may be called while the card is still popping; without this
                             // check the end of the pop would turn touches back on during the
                             // fade-out.
                             if (!closing_) input_ = true;
                         }});
}

void Card::close() {
    // A second call would start another fade and destroy the screen twice.
    if (closing_ || !alive_) return;
    closing_ = true;
    input_ = false;
    // Fading the group takes the dim layer and the card together. Removal waits for the end of the
    // fade, so the objects exist while they are animated.
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, 0}},
                                                    .onComplete = [this] { destroy(); }});
}

Card* create(Runtime& rt, Options options) {
    const auto& list = achievementList::list(rt);
    // Positions count from 1, so entry 1 reads index 0. Callers must be ready for a null result.
    if (options.entryNum < 1 || options.entryNum > static_cast<int>(list.size())) return nullptr;
    const achievementList::AchievementRecord& r = list[static_cast<std::size_t>(options.entryNum - 1)];
    const Globals& g = rt.globals();

    pf::Group* group = display::newGroup(rt);
    group->name = "achievementinfo";
    // The group owns the Card from here on; the pointer returned at the end is only borrowed and
    // is no use once the card is destroyed.
    Card& c = group->attach(std::make_unique<Card>(rt, group));
    c.dim = screens::newDimLayer(rt, group, kDimAlpha);
    c.dim->isHitTestable = true;  // it swallows touches from the first frame, while still clear
    c.card = display::newGroup(rt, group);
    c.card->name = "achievementCard";
    c.card->x = g.WIDTH / 2;
    c.card->y = g.HEIGHT / 2;
    pf::Image* back = display::newImageRect(rt, c.card, "Upgrade_background.png", 320 * kCardScale, 376 * kCardScale);
    back->name = "cardBackground";
    // Without this, a touch on the card's face would fall through to the dim layer and close it.
    back->addTouchListener([](const pf::TouchEvent&) { return true; });

    pf::Text* name = display::newText(rt, c.card,
                                      display::TextOptions{.text = r.displayName, .y = -100, .width = 200,
                                                           .font = g.FONT, .fontSize = 20,
                                                           .align = pf::TextAlign::Center, .color = g.priText});
    name->name = "achievementName";
    // Passing true gets the record's own picture even when it is not found; the grey filter below
    // then marks it, in place of the locked picture.
    pf::Image* picture = achievementart::newPicture(rt, c.card, r, true, 60);
    picture->name = "achievementPicture";
    picture->y = -40;
    if (options.found == 0) picture->fillEffect = kGreyscale;
    pf::Text* info = display::newText(rt, c.card,
                                      display::TextOptions{.text = r.displayInfo, .y = picture->y + 50, .width = 200,
                                                           .font = g.FONT, .fontSize = 14,
                                                           .align = pf::TextAlign::Center, .color = g.secText});
    // Anchored at its top edge, y = 10, so longer text grows down, away from the picture.
    info->anchorY = 0;
    info->name = "achievementInfo";
    pf::Image* closeButton = display::newImageRect(rt, c.card, "GameButtons_fullreset.png", 50, 50);
    closeButton->name = "closeButton";
    closeButton->y = 130;

    Card* card = &c;
    auto closeOnDown = [card](const pf::TouchEvent& e) {
        // input() is off during the pop and after close(), so a quick second tap neither clicks
        // nor closes again. Touches are still swallowed then.
        if (e.phase == pf::Phase::Began && card->input()) {
            soundmanager::playSound(card->rt(), "click");
            card->close();
        }
        return true;
    };
    closeButton->addTouchListener(closeOnDown);
    c.dim->clearTouchListeners();  // it still takes every touch, and a touch-down closes
    c.dim->addTouchListener(closeOnDown);
    c.open();
    return card;
}

}  // namespace dd::achievementinfo
