// Seam until the Menu popup is built: records the call and shows a plain card titled with the
// module name, with the half-slide protocol of the real popup and a close button that takes the
// player back to the field.
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/seams.h"
#include "core/soundmanager.h"
#include "menus/mainmenuscreen.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::mainmenuscreen {
namespace {

class Placeholder : public screens::Screen {
public:
    Placeholder(Runtime& rt, pf::Group* group) : Screen(rt, group), slider(rt, *this) {
        // Aside, the card is all but off the screen: its title shows only while it is in place.
        slider.setInput = [this](bool on) {
            input_ = on;
            if (title) title->isVisible = on;
        };
        input_ = true;
    }
    void close() {
        if (!input_) return;
        Runtime& rt = *rt_;
        soundmanager::playSound(rt, "click");
        destroy();
        game::returnToGameplayScreen(rt);
    }
    screens::HalfSlider slider;
    pf::Text* title = nullptr;
};

}  // namespace

screens::HalfSlider& open(Runtime& rt) {
    seams::record(rt, "mainmenuscreen.new");
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* group = display::newGroup(rt);
    group->name = "mainmenuscreen";
    group->x = g.WIDTH / 2;
    group->y = g.HEIGHT / 2;
    Placeholder& p = group->attach(std::make_unique<Placeholder>(rt, group));

    pf::Shape* card = e.newRoundedRect(group, 0, 0, 280, 300, 10);
    card->name = "card";
    card->setFillColor(pf::Color::rgb255(255, 232, 210));
    card->strokeWidth = 3;
    card->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    card->addTouchListener([](const pf::TouchEvent&) { return true; });
    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = "mainmenuscreen",
                                                            .y = -120,
                                                            .font = g.FONT,
                                                            .fontSize = g.chunkTitleSize + 2,
                                                            .align = pf::TextAlign::Center,
                                                            .color = g.priText});
    title->name = "placeholderTitle";
    p.title = title;
    pf::Group* close = helper::makeBasicButton(rt, group, "GameButtons_no", 50, 50, [&p](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Ended) p.close();
    });
    close->name = "close";
    close->y = 110;
    return p.slider;
}

}  // namespace dd::mainmenuscreen
