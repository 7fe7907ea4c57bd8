/*
 * Builds the update-notes popup and fills it while it is on show. create lays out the panel, a
 * clipped scroll view with five text blocks, a fade and a close button, then opens the popup and
 * starts the fetch chain. Each reply sets one block, restacks them all and asks for the next part.
 * Replies reach the popup through a shared handle that its destructor sets to null, so a late one
 * finds nothing to write to.
 */
#include "daily/customalertnews.h"

#include <algorithm>
#include <memory>

#include "catalogue/bakeryserver.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "daily/newsalert.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/utf8.h"
#include "platform/widgets/scroll_view.h"

namespace dd::customalertnews {
namespace {

constexpr double kDimOpacity = 0.7;
constexpr double kViewWidth = 320, kViewHeight = 326;
constexpr double kAreaWidth = 280;
constexpr double kBlockWidth = 240;
constexpr double kTopMargin = 20, kBottomMargin = 20;
// The panel: "Upgrade_background.png" (320 x 376) at 0.9.
constexpr double kPanelScale = 0.9;
constexpr double kPanelHalfHeight = 376 * kPanelScale / 2;
// What shows of the scroll view: the inside of the panel's dashed frame, with a fade along its
// lower edge while more notes wait below.
constexpr double kFrameHalfWidth = 121, kFrameHalfHeight = 146, kFadeHeight = 28;
constexpr pf::Color kPanelFace = pf::Color::rgb255(255, 250, 245);

// The fade shows while the notes run past the frame's lower edge.
void showScrollCue(NewsPopup& p) {
    // The scroll listener is in place before the fade is made, so a call may come while there is
    // none.
    if (!p.fade) return;
    // The distance from the view's top to the frame's lower edge: 146 - (-169.2 + 6) = 309.2. The
    // view itself is 326 high, so its last 16.8 lie outside the frame.
    const double shown = kFrameHalfHeight - (-kPanelHalfHeight + 6);
    double bottom = kTopMargin;
    for (pf::Text* b : p.blocks) bottom += b->text().empty() ? 0 : b->height();
    // The content's y goes negative as the notes move up. Notes 400 high end at 420, so the fade
    // shows at the start and goes once 110.8 has been scrolled.
    const double scrolled = -p.scroll->content().y;
    p.fade->isVisible = bottom - scrolled > shown;
}

// Stacks every block under the one before and lets the scroll area grow past its minimum.
void stack(NewsPopup& p) {
    double y = kTopMargin;
    for (pf::Text* b : p.blocks) {
        b->y = y;
        // An empty block takes no height, so a part without notes leaves no gap.
        y += b->text().empty() ? 0 : b->height();
    }
    p.scroll->setScrollHeight(std::max(kMinScrollHeight, y + kBottomMargin));
    showScrollCue(p);
}

// Fetches part k and, whatever it brings, part k + 1 after it; the popup may have closed
// meanwhile, in which case nothing is shown but the chain still runs to part 5.
void fetchPart(Runtime& rt, std::shared_ptr<NewsPopup*> popup, int k) {
    newsalert::checkSpecificFile(rt, partUrl(rt, k), [&rt, popup, k](const std::optional<std::string>& text) {
        if (NewsPopup* p = *popup) {
            std::string shown = text ? pf::utf8::plainText(*text, kMaxPartBytes) : std::string();
            // Only a missing part 1 brings the "no notes" text; any other missing part just leaves
            // its block empty.
            if (k == 1 && !text) shown = kNoNotes;
            p->block(k)->setText(shown);
            stack(*p);
        }
        if (k < kParts) fetchPart(rt, popup, k + 1);
    });
}

}  // namespace

std::string partUrl(Runtime& rt, int k) {
    return bakeryserver::stampedUrl(rt, bakeryserver::serverDomain(rt),
                                    "UpdateNotes/" + rt.globals().gameVersion + "/p" + std::to_string(k) + ".txt");
}

void NewsPopup::open() {
    popup_->open();
    if (dim) {
        dim->alpha = 0;
        popup_->rt().engine().transitionTo(dim, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, kDimOpacity}}});
    }
}

void NewsPopup::close() {
    // Input is off while the popup is opening or closing, so a close asked for then is ignored and
    // a second tap cannot start another fade.
    if (!popup_->input()) return;
    if (dim) {
        // The fade-in may still be running and would pull the opacity back up.
        popup_->rt().engine().cancelTransitions(dim);
        popup_->rt().engine().transitionTo(dim, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

NewsPopup& create(Runtime& rt, const std::string& /*title*/, const std::optional<std::string>& initialText) {
    const Globals& g = rt.globals();
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "customalertnews";
    // The group takes ownership of the NewsPopup, and the listeners below hold plain references to
    // it, so they must not outlive the group.
    NewsPopup& p = popup.group()->attach(std::make_unique<NewsPopup>(popup));
    pf::Group* panel = popup.content();

    // A touch-down on the dim layer closes the popup, once it takes touches.
    pf::Group* group = popup.group();
    // Without a child of this name `dim` stays null, and opening and closing skip the fade.
    for (int i = 0; i < group->numChildren(); ++i)
        if (group->child(i)->name == "dimLayer") p.dim = static_cast<pf::Shape*>(group->child(i));
    if (p.dim) {
        p.dim->isHitTestable = true;
        // Listeners already on the layer are removed, so that a touch there is answered by this
        // popup's close alone.
        p.dim->clearTouchListeners();
        p.dim->addTouchListener([&p](const pf::TouchEvent& e) {
            if (e.phase == pf::Phase::Began) p.close();
            return true;
        });
    }

    pf::Image* background = display::newImageRect(rt, panel, "Upgrade_background.png", 320, 376);
    background->name = "notesBackground";
    background->xScale = background->yScale = kPanelScale;

    const double viewTop = -kPanelHalfHeight + 6;
    pf::Group* frame = display::newGroup(rt, panel);
    frame->name = "notesFrame";
    frame->clipBox = pf::Bounds{-kFrameHalfWidth, -kFrameHalfHeight, kFrameHalfWidth, kFrameHalfHeight};
    p.scroll = pf::ScrollView::create(rt.engine(), frame,
                                      pf::ScrollViewDef{.left = -kViewWidth / 2,
                                                        .top = viewTop,
                                                        .width = kViewWidth,
                                                        .height = kViewHeight,
                                                        .scrollWidth = kAreaWidth,
                                                        .scrollHeight = kMinScrollHeight,
                                                        .hideBackground = true,
                                                        .name = "notesScroll",
                                                        .listener = [&p](const pf::ScrollEvent&) { showScrollCue(p); }});
    for (int k = 1; k <= kParts; ++k) {
        pf::Text* b = display::newText(rt, &p.scroll->content(),
                                       display::TextOptions{.text = k == 1 ? initialText.value_or(kGetting) : "",
                                                            .x = (kViewWidth - kBlockWidth) / 2,
                                                            .width = kBlockWidth,
                                                            .font = g.FONT,
                                                            .fontSize = 12,
                                                            .align = pf::TextAlign::Left,
                                                            .color = g.secText});
        // Anchored at the top left, so that stack can use y as a block's upper edge. The x of (320
        // - 240) / 2 = 40 centres the column in the view.
        b->anchorX = b->anchorY = 0;
        b->name = "notesPart" + std::to_string(k);
        p.blocks[static_cast<std::size_t>(k - 1)] = b;
    }
    // Centred at 146 - 14 = 132, the fade covers 118 to 146 and ends on the frame's lower edge.
    p.fade = rt.engine().newRect(panel, 0, kFrameHalfHeight - kFadeHeight / 2, 2 * kFrameHalfWidth, kFadeHeight);
    p.fade->name = "moreNotes";
    // Both ends share the panel's colour and differ only in opacity, so the notes fade into the
    // panel without a tint.
    p.fade->setGradient(pf::Gradient{.from = pf::Color{kPanelFace.r, kPanelFace.g, kPanelFace.b, 0}, .to = kPanelFace});
    // Places the initial text and settles the fade before the popup is seen.
    stack(p);

    pf::Group* closeButton = helper::makeBasicButton(rt, panel, "GameButtons_no", 50, 50, [&rt, &p](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || !p.input()) return;
        soundmanager::playSound(rt, "click");
        p.close();
    });
    closeButton->name = "close";
    // This comes to -163.2 + 326 + 27 = 189.8, which puts the button's y 20.6 below the panel's
    // lower edge at 169.2.
    closeButton->y = viewTop + kViewHeight + 27;

    p.open();
    // The chain gets the handle and not `p`, since replies can come after the popup is gone.
    fetchPart(rt, p.handle(), 1);
    return p;
}

}  // namespace dd::customalertnews
