/*
 * Puts together the shared look of menu boxes and buttons from shapes, pictures and texts, and
 * wires two behaviours onto screens that already exist: the answer of a back button and the hiding
 * of a box's texts during a half-slide. The builders work in the parent's own coordinates, centred
 * on its origin, and return the parts a caller goes on with. Nothing is stored here between calls;
 * what a handler needs later is captured in it.
 */
#include "menus/menustyle.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "platform/engine.h"

namespace dd::menustyle {

Box makeBox(Runtime& rt, pf::Group* parent, double width, double height, const std::string& title) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Shape* card = e.newRoundedRect(parent, 0, 0, width, height, 10);
    card->name = "card";
    card->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    card->strokeWidth = 3;
    card->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    // Returning true ends the touch at the card, so a tap between the buttons does not reach what
    // lies behind it.
    card->addTouchListener([](const pf::TouchEvent&) { return true; });
    // The bar sits 10 below the top edge and 15.5 is half its height. For a height of 260 its
    // middle is at -130 + 10 + 15.5 = -104.5, it spans -120 to -89, and belowTitle comes out as
    // -89.
    pf::Shape* bar = e.newRoundedRect(parent, 0, -height / 2 + 10 + 15.5, width - 20, 31, 8);
    bar->name = "titleBar";
    bar->setFillColor(pf::Color::rgb255(226, 188, 156));
    pf::Text* text = display::newText(rt, parent,
                                      display::TextOptions{.text = title,
                                                           .y = bar->y,
                                                           .font = g.FONT,
                                                           .fontSize = g.chunkTitleSize + 2,
                                                           .align = pf::TextAlign::Center,
                                                           .color = g.priText});
    text->name = "panelTitle";
    return {.title = text, .belowTitle = bar->y + 15.5};
}

pf::Shape* makeInnerPanel(Runtime& rt, pf::Group* parent, double x, double y, double width, double height) {
    pf::Shape* box = rt.engine().newRoundedRect(parent, x, y, width, height, 8);
    box->name = "innerPanel";
    box->setFillColor(pf::Color::rgb255(255, 246, 236));
    return box;
}

pf::Group* makeEntryButton(Runtime& rt, pf::Group* parent, const std::string& picture, const std::string& label,
                           double x, double y, std::function<void(const pf::TouchEvent&)> handler) {
    const Globals& g = rt.globals();
    pf::Group* button = helper::makeBasicButton(rt, parent, picture, 64, 64, std::move(handler));
    button->x = x;
    button->y = y;
    pf::Image* banner = display::newImageRect(rt, button, "ButtonBlackBanner.png", 72, 18);
    banner->name = "nameBanner";
    // Half of the button's 64, so the 18-high banner straddles the bottom edge, from 23 to 41.
    banner->y = 32;
    pf::Text* text = display::newText(rt, button,
                                      display::TextOptions{.text = label,
                                                           .y = 32,
                                                           .font = g.FONT,
                                                           .fontSize = 13,
                                                           .align = pf::TextAlign::Center,
                                                           .color = g.bannerText});
    // A long label is narrowed to 68, which leaves 2 points free at each end of the 72-wide
    // banner.
    display::shrinkToFit(text, 68);
    text->name = "nameLabel";
    return button;
}

void answerBackButton(screens::MenuPanel& panel, std::function<void()> vibrate, std::function<bool()> canAct) {
    pf::DisplayObject* back = panel.backButton();
    // The listeners already on the button are dropped first, or one press would be answered twice.
    back->clearTouchListeners();
    // A caller's own canAct replaces this test entirely; it is not added to it.
    if (!canAct) canAct = [&panel] { return panel.input() && panel.alive(); };
    // The two functions move into the listener and live as long as it does. The panel is held by
    // reference, so it must outlive its back button.
    back->addTouchListener([&panel, back, vibrate = std::move(vibrate), canAct = std::move(canAct)](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began) {
            // Focus ties the rest of this finger's touch to the button, so the release arrives
            // here even if the finger has slid off.
            panel.rt().engine().setFocus(back, ev.id);
            vibrate();
        } else if (ev.phase == pf::Phase::Ended && canAct()) {
            vibrate();
            soundmanager::playSound(panel.rt(), "click");
            panel.animateOff();
        }
        // Every phase is swallowed, also a release that canAct turned down.
        return true;
    });
}

void hideWordsWhileAside(screens::HalfSlider& slider, pf::Group* box) {
    // The hook keeps the box's id instead of a pointer: if the box is gone when the slider calls,
    // the lookup yields null and nothing happens. Setting onAside replaces a hook set earlier on
    // the same slider.
    const pf::ObjectId id = box->id();
    pf::Engine* engine = &box->engine();
    slider.onAside = [engine, id](bool aside) {
        auto* group = dynamic_cast<pf::Group*>(engine->findById(id));
        if (!group) return;
        group->forEach([aside](pf::DisplayObject& o) {
            if (o.kind() == pf::Kind::Text) o.isVisible = !aside;
        });
    };
}

}  // namespace dd::menustyle
