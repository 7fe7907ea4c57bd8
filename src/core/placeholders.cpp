/*
 * Builds three simple screens on top of the shared screen classes: a panel, a full screen and a
 * popup. Each leaves its closing to the class beneath: the panel's button calls animateOff, the
 * full screen hands onBack over at creation, and the popup wraps onClose in the alert's callback.
 * The full screen is already shown when it is returned, while the panel is left for its caller to
 * show.
 */
#include "core/placeholders.h"

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::placeholders {

screens::OverlayPanel& overlayPanel(Runtime& rt, const std::string& moduleName) {
    screens::OverlayPanel& panel = screens::OverlayPanel::create(rt);
    pf::Group* g = panel.group();
    g->name = moduleName;
    const Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();

    // Positions are relative to the group's origin: the card reaches from -170 to 170 in y, so the
    // title bar at -145 and the button at 130 both lie inside it.
    pf::Shape* card = e.newRoundedRect(g, 0, 0, 290, 340, 10);
    card->name = "card";
    card->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    card->strokeWidth = 3;
    card->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    // The panel takes every touch that lands on it.
    card->addTouchListener([](const pf::TouchEvent&) { return true; });
    pf::Shape* bar = e.newRoundedRect(g, 0, -145, 270, 31, 8);
    bar->name = "titleBar";
    bar->setFillColor(pf::Color::rgb255(226, 188, 156));
    pf::Text* title = display::newText(rt, g, display::TextOptions{.text = moduleName, .y = -145, .font = gl.FONT,
                                                                   .fontSize = 18, .align = pf::TextAlign::Center,
                                                                   .color = gl.priText});
    title->name = "placeholderTitle";

    screens::OverlayPanel* p = &panel;
    pf::Group* close = helper::makeBasicButton(rt, g, "GameButtons_no", 50, 50, [&rt, p](const pf::TouchEvent& ev) {
        // input() is asked at each phase: a press that began while it was true does not close the
        // panel if it is false at release.
        if (ev.phase == pf::Phase::Began && p->input()) helper::buttonHaptics(rt);
        if (ev.phase != pf::Phase::Ended || !p->input()) return;
        soundmanager::playSound(rt, "click");
        p->animateOff();
    });
    close->name = "close";
    close->y = 130;
    return panel;
}

screens::FullScreen& fullScreen(Runtime& rt, const std::string& moduleName, screens::Side side,
                                std::function<void()> onBack) {
    screens::FullScreen& s =
        screens::FullScreen::create(rt, {.moduleName = moduleName, .side = side, .onBack = std::move(onBack)});
    const Globals& gl = rt.globals();
    pf::Text* title = display::newText(rt, s.group(), display::TextOptions{.text = moduleName, .x = gl.WIDTH / 2,
                                                                           .y = gl.contentTopOfScreenOffset,
                                                                           .font = gl.FONT, .fontSize = 20,
                                                                           .align = pf::TextAlign::Center,
                                                                           .color = gl.priText});
    title->name = "placeholderTitle";
    // Shown last, so the title is already in the group when the screen starts to move.
    s.show();
    return s;
}

void popup(Runtime& rt, const std::string& moduleName, std::function<void()> onClose) {
    auto closed = [onClose = std::move(onClose)](const std::string&) {
        // An empty onClose is allowed, and calling one would throw; the alert's string argument is
        // not used.
        if (onClose) onClose();
    };
    customalert::AlertPopup& a = customalert::create(rt, moduleName, "", std::move(closed));
    a.group()->name = moduleName;
}

}  // namespace dd::placeholders
