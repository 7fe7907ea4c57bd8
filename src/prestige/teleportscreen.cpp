/*
 * Builds one card of texts and pictures, gives three of them a touch-down action and slides the
 * card up. No object keeps state behind it: the returned struct only holds pointers into the card,
 * and the actions capture the Runtime or the card, so they work without the struct. The chosen
 * theme lives in the settings.
 */
#include "prestige/teleportscreen.h"

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::teleportscreen {
namespace {

// The first two count down from the panel's top edge, the last from the machine's lower edge.
constexpr double kTitleY = 28, kPiecesY = 54, kMachineSize = 200, kTeleportBelow = 25;
// The machine needs no pieces and none are counted.
constexpr int kPiecesFound = 0, kPiecesNeeded = 0;

// Runs fn once per touch, on its first phase, and reports the later phases as handled too.
void onDown(pf::DisplayObject* o, std::function<void()> fn) {
    o->addTouchListener([fn = std::move(fn)](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) fn();
        return true;
    });
}

}  // namespace

Teleporter create(Runtime& rt) {
    const Globals& g = rt.globals();
    Teleporter t;
    upcard::UpCard& card = upcard::UpCard::create(rt, kModuleName);
    t.card = &card;
    pf::Group* group = card.group();
    pf::Image* panel = upcard::newPanel(rt, group);
    const double top = panel->y - upcard::kPanelH / 2;
    const double cx = panel->x;

    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = "Teleporter", .x = cx, .y = top + kTitleY,
                                                            .font = g.FONT, .fontSize = 22,
                                                            .align = pf::TextAlign::Center, .color = g.priText});
    title->name = "teleporterTitle";
    t.info = display::newImageRect(rt, group, "Info.png", 24, 24);
    t.info->name = "infoButton";
    // Placed from the title's measured width, so the title has to exist first.
    t.info->x = cx - title->width() / 2 - 20;
    t.info->y = title->y;
    t.pieces = display::newText(
        rt, group,
        display::TextOptions{.text = "Blueprint Pieces: " + std::to_string(kPiecesFound) + "/" +
                                     std::to_string(kPiecesNeeded),
                             .x = cx, .y = top + kPiecesY, .font = g.FONT, .fontSize = 15,
                             .align = pf::TextAlign::Center, .color = g.secText});
    t.pieces->name = "pieceLine";

    pf::Image* machine = display::newImageRect(rt, group, "Buildings_teleporter.png", kMachineSize, kMachineSize);
    machine->name = "teleporter";
    machine->x = cx;
    machine->y = panel->y;
    // Half the machine's height plus the gap: a machine centred at 240 puts this text at 240 + 100
    // + 25 = 365.
    t.teleport = display::newText(
        rt, group,
        display::TextOptions{.text = "Teleport", .x = cx, .y = machine->y + kMachineSize / 2 + kTeleportBelow,
                             .font = g.FONT, .fontSize = 30, .align = pf::TextAlign::Center, .color = g.priText});
    t.teleport->name = "teleportButton";

    t.close = display::newImageRect(rt, group, "GameButtons_fullreset.png", 57, 57);
    t.close->name = "closeButton";
    t.close->x = g.maxVisibleX - g.menuCloseButtonOffset;
    t.close->y = g.maxVisibleY - g.menuCloseButtonOffset;

    onDown(t.info, [&rt] {
        soundmanager::playSound(rt, "click");
        customalert::show(rt, "Teleporter",
                          "Use the Teleporter to access new areas! Each area has a unique effect that will impact "
                          "cookie production");
    });
    onDown(t.teleport, [&rt] {
        // Saved before the reload, so the setting already names the new theme when the reload
        // runs.
        settings::saveVar(rt, "CurrentTheme", kTheme);
        game::reloadTheme(rt);
    });
    // The action runs long after create has returned, so it keeps a pointer to the card itself.
    upcard::UpCard* c = &card;
    onDown(t.close, [&rt, c] {
        // A press that arrives once the card is no longer alive must not open the next screen
        // again.
        if (!c->alive()) return;
        soundmanager::playSound(rt, "click");
        c->animateOff();
        (void)screens::open(rt, "upgradesscreennew");
    });
    // Slides up only after every part is in place and has its action.
    card.animateOn();
    return t;
}

}  // namespace dd::teleportscreen
