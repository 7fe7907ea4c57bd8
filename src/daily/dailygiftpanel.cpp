/*
 * Lays out a card, its title and an info button in one pass, each placed from the one before, and
 * returns them with their coordinates so that a screen can position its own content against them.
 */
#include "daily/dailygiftpanel.h"

#include <algorithm>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "platform/display.h"

namespace dd::dailygiftpanel {
namespace {

constexpr double kWidth = 320, kHeight = 376, kXScale = 0.95;
constexpr double kTitleBelowTop = 30;

}  // namespace

Panel addPanel(Runtime& rt, pf::Group* screen, const std::string& title) {
    Globals& gl = rt.globals();
    Panel p;
    p.centreX = gl.WIDTH / 2;
    // With a height of 480 and an offset of 0, the choice is between 252 and 188, so the centre is
    // 252 and the top 64. With a height of 320, 172 loses to 188 and the top sits exactly at 0.
    p.centreY = std::max(gl.HEIGHT / 2 + 12, gl.contentTopOfScreenOffset + kHeight / 2);
    p.top = p.centreY - kHeight / 2;
    p.background = display::newImageRect(rt, screen, "Upgrade_background.png", kWidth, kHeight);
    p.background->name = "panel";
    p.background->x = p.centreX;
    p.background->y = p.centreY;
    p.background->xScale = kXScale;
    p.titleY = p.top + kTitleBelowTop;
    p.title = display::newText(rt, screen, display::TextOptions{.text = title, .x = p.centreX, .y = p.titleY,
                                                                 .font = gl.FONT, .fontSize = 22,
                                                                 .align = pf::TextAlign::Center, .color = gl.priText});
    p.title->name = "title";
    pf::Image* info = display::newImageRect(rt, screen, "Info.png", 24, 24);
    info->name = "infoButton";
    // Uses the measured title width, so the title has to exist first; a longer title pushes the
    // button further left.
    info->x = p.centreX - p.title->width() / 2 - 20;
    info->y = p.titleY;
    p.info = info;
    return p;
}

}  // namespace dd::dailygiftpanel
