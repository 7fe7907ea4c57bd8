/*
 * Builds the tabs of a tab strip and sorts each touch on one into a tap, a drag or nothing.
 * tabToScreen turns a table row into a TabDef, makeTabButton puts a TabButton on a new group, and
 * the constructor draws it and settles whether it is locked. That decision is not taken again, so
 * a strip has to be built anew for a tab to unlock. onTouch follows the finger from press to lift,
 * handing a drag to the host's list and running the tab's function only for a tap.
 */
#include "core/listkit.h"
#include "scene/tabbutton.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"

namespace dd::structuretabbar {
namespace {

constexpr double kBannerHeight = 18;
constexpr double kLabelSize = 13;
// A finger that moves more than this from where it went down, in x or y, is dragging.
constexpr double kDragSlop = 10;
const pf::Color kDimGrey{0.5f, 0.5f, 0.5f, 1};

// Both branches draw at imgW by imgH, so the constructor can place banner and badge from those two
// numbers for either kind.
pf::Image* newPicture(Runtime& rt, pf::Group* parent, const TabPicture& p) {
    if (p.isSprite) return display::newSheetImage(rt, parent, p.sheet, p.img, p.imgW, p.imgH);
    return display::newImageRect(rt, parent, p.imgName, p.imgW, p.imgH);
}

}  // namespace

// ---- one tab --------------------------------------------------------------------------------------

TabButton::TabButton(Runtime& rt, pf::Group* group, TabDef def, TabHost host)
    : rt_(&rt), group_(group), def_(std::move(def)), host_(std::move(host)) {
    Globals& gl = rt.globals();
    // The test is strict: a rate exactly equal to the threshold opens the tab, and a threshold of
    // 0 locks nothing at a rate of 0 or more.
    locked_ = game::getCookieCps(rt) < def_.cpsNeeded;
    const TabPicture& p = def_.imgTable;
    if (locked_) {
        picture_ = display::newImageRect(rt, group_, "GameButtons_locked.png", p.imgW, p.imgH);
        picture_->setFillColor(pf::Color::rgb255(90, 90, 90));
    } else {
        picture_ = newPicture(rt, group_, p);
    }
    picture_->name = "tabPicture";

    pf::Image* banner = display::newImageRect(rt, group_, "ButtonBlackBanner.png", host_.bannerWidth, kBannerHeight);
    // Positions count from the picture's centre. A picture 54 high puts the banner at y 27, so its
    // 18 points run from 18 to 36, across the bottom edge.
    banner->y = p.imgH / 2;
    banner->name = "tabBanner";
    const std::string text =
        locked_ ? numberformat::formatNumber(def_.cpsNeeded, "Long") + " CpS" : def_.mainTitle;
    label_ = display::newText(rt, group_, display::TextOptions{.text = text, .y = banner->y, .font = gl.FONT,
                                                                 .fontSize = kLabelSize,
                                                                 .align = pf::TextAlign::Center,
                                                                 .color = gl.bannerText});
    label_->name = "tabLabel";
    display::shrinkToFit(label_, host_.bannerWidth - 8);
    // A threshold too long for its banner even at the smallest size (2,000,000,000) is written in
    // the game's short form ("2 b CpS"), so that it reads wherever the bar stands.
    if (locked_ && label_->width() > host_.bannerWidth - 8) {
        // The first shrinkToFit may have left a tiny font, so the size is reset before the shorter
        // text is measured and fitted.
        label_->setFontSize(kLabelSize);
        label_->setText(numberformat::formatNumber(def_.cpsNeeded, "Short") + " CpS");
        display::shrinkToFit(label_, host_.bannerWidth - 8);
    }

    if (host_.buildBadge) {
        badge_ = listkit::newBadgeAt(rt, group_, -p.imgW / 2 + listkit::kNewBadgeW / 2 - 6,
                                     -p.imgH / 2 + listkit::kNewBadgeH / 2 - 2);
        badge_->isVisible = def_.isNew && gl.showNewBadges;
    }

    // Without a function there is no listener, so a locked tab lacking one shows no "Still Locked"
    // alert either, and onTouch never meets an empty function.
    if (def_.buttonFunction) group_->addTouchListener([this](const pf::TouchEvent& e) { return onTouch(e); });
}

void TabButton::dimButton(bool dim) {
    picture_->setFillColor(dim ? kDimGrey : pf::Color{1, 1, 1, 1});
    label_->setFillColor(dim ? kDimGrey : rt_->globals().bannerText);
}

// After a drag the focus may belong to something else, such as the list; clearing it unchecked
// would cut that drag off.
void TabButton::release(int finger) {
    pressed_ = false;
    if (rt_->engine().focus(finger) == group_) rt_->engine().setFocus(nullptr, finger);
}

bool TabButton::onTouch(const pf::TouchEvent& e) {
    pf::Engine& engine = rt_->engine();
    switch (e.phase) {
        case pf::Phase::Began:
            pressed_ = true;
            draggedAway_ = false;
            startX_ = e.x;
            startY_ = e.y;
            engine.setFocus(group_, e.id);
            return true;
        case pf::Phase::Moved:
            // Once the drag is handed over, later moves that still arrive here are swallowed and
            // change nothing.
            if (!pressed_ || draggedAway_) return true;
            if (std::fabs(e.x - startX_) > kDragSlop || std::fabs(e.y - startY_) > kDragSlop) {
                // A drag: the list takes the finger over and this tab does nothing.
                draggedAway_ = true;
                // The focus is given up before takeOver, so that clearing it cannot undo a focus
                // the list claims there.
                engine.setFocus(nullptr, e.id);
                pressed_ = false;
                if (host_.list) {
                    pf::TouchEvent handed = e;
                    handed.xStart = startX_;
                    handed.yStart = startY_;
                    host_.list->takeOver(handed);
                }
            }
            return true;
        case pf::Phase::Ended: {
            // Worked out before release(), which clears pressed_. The distance here is the
            // straight line, stricter than the drag test: a finger moved by 9 and 9 is no drag,
            // yet at about 12.7 points it is no tap either. A host without takesInput lets the tap
            // through.
            const bool act = pressed_ && !draggedAway_ && std::hypot(e.x - startX_, e.y - startY_) < kDragSlop &&
                             (!host_.takesInput || host_.takesInput());
            release(e.id);
            if (!act) return true;
            if (locked_) {
                customalert::show(*rt_, "Still Locked",
                                  "Your Cookies per Second (CpS) needs to be at least " +
                                      numberformat::formatNumber(def_.cpsNeeded, "Long") + " to unlock this.");
                soundmanager::playSound(*rt_, "notenough");
                shake::create(*rt_, {.duration = 0.2, .amount = 3, .group = group_});
            } else {
                // The action may remove this tab with its screen: it runs last.
                auto action = def_.buttonFunction;
                // Called through a local copy, because def_ goes away with the tab if the action
                // removes it; nothing after this line may use a member.
                action();
            }
            return true;
        }
        case pf::Phase::Cancelled:
            release(e.id);
            return true;
    }
    return true;
}

// The new group owns the button, so the returned reference lasts only as long as that group keeps
// it.
TabButton& makeTabButton(Runtime& rt, pf::Group* parent, const TabDef& def, const TabHost& host) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "tab" + def.mainTitle;
    return g->attach(std::make_unique<TabButton>(rt, g, def, host));
}

TabDef tabToScreen(Runtime& rt, const TabLiteral& lit, double pictureSize, std::string target,
                   std::function<void()> leave) {
    TabDef s;
    s.imgTable = {.isSprite = false, .imgName = lit.picture, .imgW = pictureSize, .imgH = pictureSize};
    s.mainTitle = lit.title;
    s.cpsNeeded = lit.cpsNeeded;
    s.isNew = lit.isNew;
    if (!target.empty())
        s.buttonFunction = [&rt, target = std::move(target), leave = std::move(leave)] {
            if (leave) leave();
            soundmanager::playSound(rt, "click");
            (void)screens::open(rt, target);
        };
    return s;
}

}  // namespace dd::structuretabbar
