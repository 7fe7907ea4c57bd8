#include "online/placeholderscreen.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"

namespace dd::online {

screens::FullScreen& newPlaceholderScreen(Runtime& rt, screens::FullScreenDef def) {
    // Copied before `def` is moved into create(): afterwards its string may be empty, and the
    // title still needs the text.
    const std::string name = def.moduleName;
    screens::FullScreen& s = screens::FullScreen::create(rt, std::move(def));
    const Globals& g = rt.globals();
    pf::Text* title = display::newText(rt, s.group(),
                                       display::TextOptions{.text = name,
                                                            .x = g.WIDTH / 2,
                                                            .y = g.contentTopOfScreenOffset,
                                                            .font = g.FONT,
                                                            .fontSize = 20,
                                                            .align = pf::TextAlign::Center,
                                                            .color = g.priText});
    title->name = "placeholderTitle";
    return s;
}

}  // namespace dd::online
