/*
 * Builds a shop's overlay panel once and then moves it between shown and hidden. create makes the
 * card, the tab strip and the back button under a group at alpha 0, setLists adds the two tab
 * lists, and animateOn and animateOff pop the body in and out. The input flag, raised when the
 * pop-in ends, gates the back button, the buying in lists placed by listPlaceUnderTabs and, if the
 * definition asks for it, the tabs. Choosing a tab changes only alphas and captions, and each
 * ShopList reads its own alpha to know whether it is the shown one.
 */
#include "shops/shoppanel.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "daily/dailywordmanager.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::shops {
namespace {

// Both arrays follow the order of Tab, because create casts the loop index to it.
constexpr const char* kTabPictures[] = {"CategoryButtonCommon", "CategoryButtonEpic"};
constexpr const char* kTabCaptions[] = {"COMMON", "EPIC"};

// Every panel built, by its group: panels are hidden between uses and never destroyed.
struct PanelIndex {
    std::map<const pf::DisplayObject*, ShopPanel*> panels;
};

}  // namespace

ShopPanel* ShopPanel::of(Runtime& rt, const pf::DisplayObject* group) {
    const auto& panels = rt.get<PanelIndex>().panels;
    const auto it = panels.find(group);
    return it == panels.end() ? nullptr : it->second;
}

ShopPanel::ShopPanel(Runtime& rt, pf::Group* group, ShopPanelDef def) : Screen(rt, group), def_(std::move(def)) {}

// The card is centred on the body's origin, so its top lies half its height above 0: a height of
// 400 gives -200.
double ShopPanel::cardTop() const { return -rt_->globals().menuScrollviewBgHeight / 2; }

double ShopPanel::cardTopOnScreen() const { return body_->y + cardTop(); }

ListPlace ShopPanel::listPlaceUnderTabs() {
    constexpr double kGap = 3;
    const Globals& gl = rt_->globals();
    const double top = cardTop() + kEpicListBelowTop;
    // The back button is placed in the panel's group but the list in the body, so body_->y is
    // taken off to get the button's top edge in body coordinates.
    const double backTop = back_->y - gl.menuCloseButtonSize / 2 - body_->y;
    // The smaller height wins. With a top of -150, a button edge at 170 and a menuScrollviewHeight
    // of 380, the choice is between 336 and 170 - 3 + 150 = 317, so the list is 317 high.
    return ListPlace{.body = body_,
                     .left = listLeft(),
                     .top = top,
                     .height = std::min(gl.menuScrollviewHeight - 44, backTop - kGap - top),
                     .takesInput = [this] { return input(); }};
}

ShopPanel& ShopPanel::create(Runtime& rt, ShopPanelDef def) {
    const Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* g = display::newGroup(rt);
    g->name = def.moduleName;
    g->alpha = 0;
    // def is moved away here, so the module name is read from it above; later code must go through
    // def_.
    auto& p = g->attach(std::make_unique<ShopPanel>(rt, g, std::move(def)));
    rt.get<PanelIndex>().panels[g] = &p;

    p.body_ = display::newGroup(rt, g);
    p.body_->name = "panelBody";
    p.body_->x = gl.WIDTH / 2;
    p.body_->y = gl.HEIGHT / 2 + kBodyBelowCentre;

    p.background_ = e.newRoundedRect(p.body_, 0, 0, kBodyWidth, gl.menuScrollviewBgHeight, 10);
    p.background_->name = "panelBackground";
    p.background_->setGradient(
        pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    p.background_->strokeWidth = 3;
    p.background_->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    // The card takes what lands on it between the rows.
    p.background_->addTouchListener([](const pf::TouchEvent&) { return true; });

    // The button handlers keep this pointer after create returns, which holds because the panel is
    // attached to its group and is never destroyed.
    ShopPanel* self = &p;
    for (int i = 0; i < 2; ++i) {
        const Tab tab = static_cast<Tab>(i);
        pf::Group* button = helper::makeBasicButton(rt, p.body_, kTabPictures[i], kTabW, kTabH,
                                                    [self, tab](const pf::TouchEvent& ev) {
                                                        Runtime& r = self->rt();
                                                        // Without tabsNeedInput the handler does not ask for
                                                        // the flag at all.
                                                        if (self->def_.tabsNeedInput && !self->input()) return;
                                                        if (ev.phase == pf::Phase::Began) {
                                                            helper::buttonHaptics(r);
                                                        } else if (ev.phase == pf::Phase::Ended) {
                                                            helper::buttonHaptics(r);
                                                            self->chooseTab(tab);
                                                            showPop(r, self->tabButton(tab), {.amount = 0.03});
                                                            soundmanager::playSound(r, "click");
                                                        }
                                                    });
        button->name = i == 0 ? "commonTab" : "epicTab";
        // The offset is half a tab's width, so the two tabs meet at the centre and reach from -146
        // to 146, 4 points inside each side of the 300-wide card.
        button->x = i == 0 ? -kTabOffsetX : kTabOffsetX;
        button->y = p.cardTop() + kTabBelowTop;
        pf::Text* caption = display::newText(rt, button,
                                             display::TextOptions{.text = kTabCaptions[i], .font = gl.FONT,
                                                                  .fontSize = 20, .align = pf::TextAlign::Center,
                                                                  .color = pf::Color{1, 1, 1, 1}});
        caption->name = "tabCaption";
        p.tabs_[i] = button;
        p.captions_[i] = caption;
    }

    // The back button stands outside the body, at the bottom-right corner of the visible area.
    p.back_ = helper::makeBasicButton(rt, g, "GameButtons_back", gl.menuCloseButtonSize, gl.menuCloseButtonSize,
                                      [self](const pf::TouchEvent& ev) {
                                          Runtime& r = self->rt();
                                          if (!self->input()) return;
                                          if (ev.phase == pf::Phase::Began) {
                                              helper::buttonHaptics(r);
                                          } else if (ev.phase == pf::Phase::Ended) {
                                              helper::buttonHaptics(r);
                                              soundmanager::playSound(r, "click");
                                              self->animateOff();
                                          }
                                      });
    p.back_->name = "close";
    p.back_->x = gl.maxVisibleX - gl.menuCloseButtonOffset;
    p.back_->y = gl.maxVisibleY - gl.menuCloseButtonOffset;

    // The captions are set directly, since chooseTab would also call onTabChosen.
    p.setTextState(Tab::Common, 1);
    p.setTextState(Tab::Epic, 0);
    return p;
}

void ShopPanel::setLists(ShopList* common, ShopList* epic) {
    // Either list may be null, and the loops over lists_ check for it. The shown list must get
    // exactly 1, the alpha that ShopList::shownTab compares with.
    lists_ = {common, epic};
    for (int i = 0; i < 2; ++i)
        if (lists_[i]) lists_[i]->view()->alpha = static_cast<int>(shown_) == i ? 1 : 0;
    // What stands outside the body stays in front of it.
    back_->toFront();
}

void ShopPanel::setTextState(Tab tab, int state) { tabCaption(tab)->alpha = state == 1 ? 1 : 0.5; }

// Both lists keep their rows and their refresh. Nothing here recolours the list just shown, so
// that waits for its next refresh unless onTabChosen does it sooner.
void ShopPanel::chooseTab(Tab tab) {
    shown_ = tab;
    for (int i = 0; i < 2; ++i) {
        const bool chosen = static_cast<int>(tab) == i;
        if (lists_[i]) lists_[i]->view()->alpha = chosen ? 1 : 0;
        setTextState(static_cast<Tab>(i), chosen ? 1 : 0);
    }
    if (def_.onTabChosen) def_.onTabChosen(tab);
}

void ShopPanel::animateOn() {
    group_->toFront();
    // A letter hidden on the panel shows above it; the blocker goes over both while it pops.
    if (!def_.moduleName.empty()) dailywordmanager::goingToScreen(*rt_, def_.moduleName);
    beginMove();
    rt_->engine().cancelTransitions(body_);
    group_->alpha = 1;
    // The pop-out fades the body, so its alpha is put back before it pops in again.
    body_->alpha = 1;
    if (def_.onOpening) def_.onOpening(shown_);
    // Input comes on only when the pop has ended, so a list that asks this flag cannot buy while
    // the body still grows.
    screens::popIn(*rt_, body_, [this] {
        input_ = true;
        endMove();
    });
    // This does not wait for the pop to end, so the shown list has its colours while the body
    // grows. The hidden list is started too, because choosing its tab later does not start it.
    for (ShopList* l : lists_)
        if (l) l->prepareToShow();
}

void ShopPanel::animateOff() {
    if (!def_.moduleName.empty()) dailywordmanager::goingToScreen(*rt_, "");
    beginMove();
    if (def_.onClosing) def_.onClosing();
    // The lists go on refreshing until the pop-out ends.
    screens::popOut(*rt_, body_, [this] {
        // With returnBeforeUnload the order is field, lists, endMove; without it, lists, endMove,
        // field. The group is hidden last either way.
        if (def_.returnBeforeUnload) game::returnToGameplayScreen(*rt_);
        for (ShopList* l : lists_)
            if (l) l->prepareToUnload();
        endMove();
        if (!def_.returnBeforeUnload) game::returnToGameplayScreen(*rt_);
        group_->alpha = 0;
    });
}

}  // namespace dd::shops
