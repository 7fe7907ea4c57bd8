#include "tiered/upgradesscreen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "collections/themeupgradesscreen.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/scenedisplay.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/gameupgradesscreen.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/structupgradesscreen.h"
#include "tiered/subrowpage.h"

namespace dd::upgradesscreen {
namespace {

constexpr double kButtonPictureSize = 57;
constexpr double kIconSize = 45;
constexpr double kCloseSize = 38;
// Under the tab row (its buttons reach 120.5 points down), scaled no further than 10-point words
// may go and still stand at 9 points.
constexpr double kContentBelowTop = 116.5, kContentScale = 0.9;
const pf::Color kGreyIcon{0.47f, 0.47f, 0.47f, 1};
const pf::Color kWhite{1, 1, 1, 1};

// The row order of the tab buttons and the order the contents are built in.
constexpr std::array<const char*, 6> kRowOrder{"building", "struct", "cookies", "game", "theme", "candy"};
constexpr std::array<const char*, 6> kBuildOrder{"building", "game", "cookies", "struct", "theme", "candy"};

// The shop panels, the Themes screen and the Super Structures screen are laid out for the area under the HUD; in the panel
// they stand under the tab row, scaled down about the screen's centre line (their own boxes end just
// above the bottom edge; a whole screen's lowest few points pass below it, where it keeps no words).
void fitUnderTabs(Runtime& rt, pf::DisplayObject* o) {
    const Globals& gl = rt.globals();
    const double from = gl.contentTopOfScreenOffset, to = gl.minVisibleY + kContentBelowTop;
    const double s = kContentScale;
    o->xScale = o->yScale = s;
    o->x = gl.WIDTH / 2 * (1 - s);
    o->y = to - from * s;
}

// A full screen that is a page of the panel stands on the panel's dim, not on its own backdrop.
void withoutBackdrop(pf::Group* screen) {
    for (int i = 0; i < screen->numChildren(); ++i)
        if (screen->child(i)->name == screens::kBackdropName) screen->child(i)->isVisible = false;
}

Content fromKeptPanel(Runtime& rt, const std::string& kind, const game::KeptPanel& p) {
    fitUnderTabs(rt, p.group);
    return Content{.kind = kind, .group = p.group, .reloadData = p.reloadData, .reloadBackgroundImageData = [] {}};
}

// The icon of a tab: a sheet frame where the sheet has it, else a file drawn for it.
pf::Image* tabIcon(Runtime& rt, pf::Group* g, std::string_view kind) {
    if (kind == "struct")
        return spritemanager::newFrameImage(rt, g, spritemanager::getStructureUpgradeSheets(rt, 0),
                                            spritemanager::getStructureUpgradeSheetsImage(rt, "Structs_bakerwhite", 0),
                                            kIconSize, kIconSize);
    if (kind == "game")
        return spritemanager::newFrameImage(rt, g, spritemanager::getGameUpgradesSheet(rt),
                                            spritemanager::getGameUpgradesSheetImage(rt, "GameUpgrades_max"), kIconSize,
                                            kIconSize);
    const char* file = kind == "building" ? "Buildings_cloner.png"
                       : kind == "cookies" ? "Cookie_caramel.png"
                       : kind == "theme"   ? "Themes_christmas1.png"
                                           : "Cookie_candy.png";
    return display::newImageRect(rt, g, file, kIconSize, kIconSize);
}

// The Themes screen through its module's `new`: the content's two operations are the screen's.
Content buildThemes(Runtime& rt) {
    auto* screen = &themeupgradesscreen::create(rt);
    Content c{.kind = "theme",
              .reloadData = [screen] { screen->reloadData(); },
              .reloadBackgroundImageData = [screen] { screen->reloadBackgroundImageData(); }};
    return c;
}

}  // namespace

void TabButton::setState(std::string_view state) {
    const bool on = state == "on";
    off_->isVisible = !on;
    on_->isVisible = on;
    icon_->setFillColor(on ? kWhite : kGreyIcon);
}

const Content* Panel::content(std::string_view kind) const {
    for (const Content& c : contents_)
        if (c.kind == kind) return &c;
    return nullptr;
}

TabButton* Panel::button(std::string_view kind) const {
    for (TabButton* b : buttons_)
        if (b->name() == kind) return b;
    return nullptr;
}

void Panel::forceReloadEverything() {
    for (const Content& c : contents_) c.reloadData();
}

void Panel::forceReloadStructures() { content("building")->reloadData(); }

void Panel::forceReloadPriceBackgrounds() {
    if (group_->alpha == 0) return;
    for (const char* kind : {"building", "struct", "cookies", "game", "theme"})
        content(kind)->reloadBackgroundImageData();
}

double Panel::checkBuildingAlpha() const {
    if (group_->alpha == 0) return 0;
    return content("building")->group->alpha;
}

void Panel::pressTab(TabButton& b) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    for (TabButton* other : buttons_) other->setState("off");
    for (const Content& c : contents_) c.group->alpha = 0;
    b.canPress_ = false;
    TabButton* bp = &b;
    showPop(rt, b.group(), {.onComplete = [bp] { bp->canPress_ = true; }});
    b.setState("on");
    const Content& c = *content(b.name());
    if (b.name() == "cookies" || b.name() == "game") {
        c.reloadData();
        c.group->alpha = 1;
    } else {
        c.group->alpha = 1;
        if (b.name() != "theme") c.reloadData();
        if (b.name() == "struct") c.reloadBackgroundImageData();
    }
}

void Panel::close() {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    soundmanager::playSound(rt, "click");
    game::showAds(rt);
    pf::Engine& e = rt.engine();
    e.transitionTo(group_, pf::TweenDef{.time = gl.fadeAnimationTime, .to = {{pf::Prop::Alpha, 0}}});
    for (pf::Group* g : {game::getCookiesGroup(rt), game::getFallingGroup(rt)})
        if (g) e.transitionTo(g, pf::TweenDef{.time = gl.fadeAnimationTime, .to = {{pf::Prop::Alpha, 1}}});
}

Panel& create(Runtime& rt) {
    const Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* g = display::newGroup(rt);
    g->name = kModule;
    Panel& p = g->attach(std::make_unique<Panel>(rt, g));

    // The six contents, in build order; each is taken into the panel and held at alpha 0.
    std::vector<pf::DisplayObject*> built;
    for (std::size_t index = 0; index < kBuildOrder.size(); ++index) {
        const std::string k = kBuildOrder[index];
        Content c;
        if (k == "building") {
            c = fromKeptPanel(rt, k, buildingupgradesscreen::create(rt));
        } else if (k == "game") {
            c = fromKeptPanel(rt, k, gameupgradesscreen::create(rt));
        } else if (k == "cookies") {
            // The Desserts panel's build ends the start-up load screen only while it is still up.
            c = fromKeptPanel(rt, k, cookieupgradescreen::create(rt));
        } else if (k == "struct") {
            // The structure-upgrade page: every named structure's upgrade row in one list.
            tieredpage::Page& page = structupgradesscreen::createPage(rt, g);
            tieredpage::Page* pp = &page;
            c = Content{.kind = k,
                        .group = page.group(),
                        .reloadData = [pp] { pp->reloadData(); },
                        .reloadBackgroundImageData = [pp] { pp->reloadBackgroundImageData(); }};
        } else if (k == "theme") {
            // The Themes screen is built by its own module, under the stage; what that call adds
            // there is the content.
            pf::Group& stage = e.stage();
            std::vector<pf::ObjectId> before;
            for (int i = 0; i < stage.numChildren(); ++i) before.push_back(stage.child(i)->id());
            Content theme = buildThemes(rt);
            pf::Group* holder = display::newGroup(rt, g);
            holder->name = "themeContent";
            std::vector<pf::DisplayObject*> added;
            for (int i = 0; i < stage.numChildren(); ++i) {
                pf::DisplayObject* o = stage.child(i);
                // The touch blocker of its slide stays where the blockers live.
                if (std::find(before.begin(), before.end(), o->id()) == before.end() && o->name != "globalDispose")
                    added.push_back(o);
            }
            for (pf::DisplayObject* o : added) {
                holder->adopt(o);
                if (o->kind() == pf::Kind::Group) withoutBackdrop(static_cast<pf::Group*>(o));
            }
            fitUnderTabs(rt, holder);
            theme.group = holder;
            c = std::move(theme);
        } else {
            candyupgradesscreen::Screen& s = candyupgradesscreen::create(rt);
            candyupgradesscreen::Screen* sp = &s;
            withoutBackdrop(s.group());
            fitUnderTabs(rt, s.group());
            c = Content{.kind = k,
                        .group = s.group(),
                        .reloadData = [sp] { sp->reloadData(); },
                        .reloadBackgroundImageData = [sp] { sp->reloadBackgroundImageData(); }};
        }
        built.push_back(c.group);
        p.contents_[index] = std::move(c);
    }

    // The dim layer (it swallows every touch), the close picture and the close strip.
    const double top = gl.minVisibleY;
    pf::Shape* dim = e.newRect(g, (gl.minVisibleX + gl.maxVisibleX) / 2, (top + kDimBelowTop + gl.maxVisibleY) / 2,
                               gl.maxVisibleX - gl.minVisibleX, gl.maxVisibleY - top - kDimBelowTop);
    dim->setFillColor(pf::Color{0.196f, 0.196f, 0.196f, 1});
    dim->alpha = 0.45;
    dim->name = "dimLayer";
    dim->addTouchListener([](const pf::TouchEvent&) { return true; });
    p.dim_ = dim;
    g->adopt(dim, 0);

    // The six tab buttons in one row, the building one on.
    for (std::size_t i = 0; i < kRowOrder.size(); ++i) {
        pf::Group* bg = display::newGroup(rt, g);
        bg->name = std::string("tab_") + kRowOrder[i];
        bg->x = gl.WIDTH / 2 - kFirstTabLeftOfCentre + static_cast<double>(i) * kTabSpacing;
        bg->y = top + kTabsBelowTop;
        pf::Image* off = display::newImageRect(rt, bg, "GameButtons_blankoff.png", kButtonPictureSize, kButtonPictureSize);
        pf::Image* on = display::newImageRect(rt, bg, "GameButtons_blankon.png", kButtonPictureSize, kButtonPictureSize);
        pf::Image* icon = tabIcon(rt, bg, kRowOrder[i]);
        bg->xScale = bg->yScale = kTabScale;
        TabButton& b = bg->attach(std::make_unique<TabButton>(bg, kRowOrder[i], off, on, icon));
        b.setState("off");
        Panel* pp = &p;
        TabButton* bp = &b;
        bg->addTouchListener([pp, bp](const pf::TouchEvent& t) {
            if (t.phase == pf::Phase::Began && bp->canPress()) pp->pressTab(*bp);
            return true;
        });
        p.buttons_[i] = &b;
    }
    p.buttons_[0]->setState("on");

    // The contents over the dim layer; the tab row in front of them (a content that reaches
    // up to the row would otherwise cover its buttons); the close picture and strip in front of all.
    for (std::size_t i = 0; i < built.size(); ++i) {
        g->adopt(built[i], 1 + static_cast<int>(i));
        built[i]->alpha = 0;
    }
    pf::Image* closePicture = display::newImageRect(rt, g, "Close.png", kCloseSize, kCloseSize);
    closePicture->x = gl.maxVisibleX - kCloseSize / 2;
    closePicture->y = top + kCloseSize / 2;
    closePicture->name = "closePicture";
    pf::Shape* strip = e.newRect(g, (gl.minVisibleX + gl.maxVisibleX) / 2, top + kCloseStripHeight / 2,
                                 gl.maxVisibleX - gl.minVisibleX, kCloseStripHeight);
    strip->name = "closeStrip";
    strip->isVisible = false;
    strip->isHitTestable = true;
    Panel* pp = &p;
    strip->addTouchListener([pp](const pf::TouchEvent& t) {
        if (t.phase == pf::Phase::Began) pp->close();
        return true;
    });
    p.strip_ = strip;

    // Contents built as tabs take no back key: a back press while the panel stands (shown, hidden
    // or closed) goes no further than here. Screens opened later hear it first.
    e.addKeyListener([](const pf::KeyEvent& k) { return k.keyName == "back"; });

    p.content("building")->group->alpha = 1;
    g->alpha = 1;
    return p;
}

}  // namespace dd::upgradesscreen
