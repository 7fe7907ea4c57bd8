/*
 * Builds a two-line banner above the visible top edge and takes it through one drop, rest and
 * rise. create lays it out, then calls show at once or polls until currentlyShowingBanner is
 * false. show raises that flag and starts the drop, the dismiss timer and the touch listener;
 * dismiss, reached from the timer or a tap, sends the banner back up. The flag has to be lowered
 * when a shown banner ends, because waiting banners stay hidden while it is set.
 */
#include "core/alertbanner.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::alertbanner {

namespace {

constexpr double kTabW = 204, kTabH = 44;
constexpr double kTextMargin = 8;  // keeps the words off the tab's rounded ends

// One banner's life. Timers, transitions and the tab's listener share it, so whichever runs
// last lets it go; objects are reached by id, so a removed banner is simply not found.
struct Banner {
    Runtime* rt = nullptr;
    pf::ObjectId groupId = 0, tabId = 0;
    pf::TimerHandle waitTimer, dismissTimer;
    int touchToken = 0;
    bool dismissing = false;
};
using BannerPtr = std::shared_ptr<Banner>;

pf::Text* lineOfText(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size,
                     pf::Color colour) {
    pf::Text* t = display::newText(rt, parent, text, 0, y, size, rt.globals().FONT);
    t->setFillColor(colour);
    return t;
}

void dismiss(const BannerPtr& b) {
    // The timer and a tap can both get here; the flag lets only the first start the rise.
    if (b->dismissing) return;
    b->dismissing = true;
    Runtime& rt = *b->rt;
    pf::Engine& engine = rt.engine();
    engine.cancelTimer(b->dismissTimer);
    b->dismissTimer = {};
    if (pf::DisplayObject* tab = engine.findById(b->tabId)) tab->removeTouchListener(b->touchToken);
    pf::DisplayObject* group = engine.findById(b->groupId);
    // With the group already removed there is no transition to finish, so the flag is lowered
    // here; otherwise waiting banners would poll for ever.
    if (!group) {
        rt.globals().currentlyShowingBanner = false;
        return;
    }
    engine.transitionTo(group, pf::TweenDef{.time = kMoveMs,
                                            .easing = pf::Easing::InBack,
                                            .to = {{pf::Prop::Y, hiddenY(rt)}},
                                            .onComplete = [b] {
                                                if (auto* g = b->rt->engine().findById(b->groupId)) g->removeSelf();
                                                b->rt->globals().currentlyShowingBanner = false;
                                            }});
}

void show(const BannerPtr& b) {
    Runtime& rt = *b->rt;
    pf::Engine& engine = rt.engine();
    pf::DisplayObject* group = engine.findById(b->groupId);
    pf::DisplayObject* tab = engine.findById(b->tabId);
    // Returning before the flag is raised keeps a banner that is gone from holding up the next.
    if (!group || !tab) return;
    rt.globals().currentlyShowingBanner = true;
    engine.transitionTo(group, pf::TweenDef{.time = kMoveMs, .easing = pf::Easing::OutBack, .to = {{pf::Prop::Y, shownY(rt)}}});
    // Counted from the start of the 500 ms drop, so without a tap the banner rests for 1000 ms and
    // the flag falls about 2000 ms after it was raised.
    b->dismissTimer = engine.performWithDelay(kDismissAfterMs, [b] {
        b->dismissTimer = {};
        dismiss(b);
    });
    b->touchToken = tab->addTouchListener([b](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && !b->dismissing) {
            soundmanager::playSound(*b->rt, "click");
            dismiss(b);
        }
        return true;
    });
}

}  // namespace

// The tab is 44 high: at -80 its lower edge lies 58 above the visible top, and at +24 its upper
// edge lies 2 below it.
double hiddenY(Runtime& rt) { return rt.globals().minVisibleY - 80; }
double shownY(Runtime& rt) { return rt.globals().minVisibleY + 24; }

pf::Group* create(Runtime& rt, const std::string& title, const std::string& subtitle) {
    const Globals& g = rt.globals();
    pf::Engine& engine = rt.engine();

    // Laid out around the tab's centre, so the group's position is that of its content.
    pf::Group* group = display::newGroup(rt);
    group->name = "alertbanner";
    group->x = g.WIDTH / 2;
    group->y = hiddenY(rt);
    pf::Image* tab = display::newImageRect(rt, group, "Upgrade_itemtabsmall.png", kTabW, kTabH);
    // Long names are set smaller rather than run past the tab's rounded ends.
    display::shrinkToFit(lineOfText(rt, group, title, -6, 16, g.priText), kTabW - 2 * kTextMargin);
    display::shrinkToFit(lineOfText(rt, group, subtitle, 10, 13, g.secText), kTabW - 2 * kTextMargin);
    pf::Image* close = display::newImageRect(rt, group, "Close.png", 25, 25);
    close->x = kTabW / 2 - 20;
    close->y = -kTabH / 2 + 15;
    close->alpha = 0;

    auto b = std::make_shared<Banner>();
    b->rt = &rt;
    b->groupId = group->id();
    b->tabId = tab->id();

    if (!g.currentlyShowingBanner) {
        show(b);
    } else {
        // The closing 0 makes the timer repeat, so each way out of the wait has to cancel it.
        b->waitTimer = engine.performWithDelay(
            kWaitTickMs,
            [b] {
                Runtime& r = *b->rt;
                if (!r.engine().findById(b->groupId)) {  // removed while it waited
                    r.engine().cancelTimer(b->waitTimer);
                    return;
                }
                // show raises the flag before it returns, so of several waiting banners the first
                // to tick claims it and the others keep waiting.
                if (r.globals().currentlyShowingBanner) return;
                r.engine().cancelTimer(b->waitTimer);
                b->waitTimer = {};
                show(b);
            },
            0);
    }
    return group;
}

}  // namespace dd::alertbanner
