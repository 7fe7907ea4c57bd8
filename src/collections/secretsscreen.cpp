/*
 * Lists the secrets from a fixed table, in its order, one row each. addRow reads the found flag
 * once while building and makes either a dark bar with a hint or a full row with an icon, a state
 * line and an info button. The switch functions read the saved state at each press, flip it,
 * repaint the row through showState and call on the scene to set its secrets again. Handlers that
 * touch a row's objects later hold ids and look them up.
 */
#include "collections/secretsscreen.h"

#include <memory>
#include <vector>

#include "collections/recordrows.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/outerglow.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "menus/viewrows.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"
#include "scene/secrets_look.h"

namespace dd::secretsscreen {
namespace {

// Centre of the first row, distance between row centres, and the space left under the last row.
constexpr double kFirstRowY = 48, kRowStep = 75, kSpaceBelow = 40;
using namespace recordrows;
constexpr double kTitleSize = 22, kTitleY = -10, kStateSize = 14, kStateY = 14;
constexpr double kNotFoundPicture = 70;
constexpr const char* kIcon = "GameButtonsRound_secrets.png";

const pf::Color kGrey = pf::Color::rgb255(90, 90, 90);
const pf::Color kFullColour{1, 1, 1, 1};

// One found row's switch: its icon and state text, kept by id so a late touch finds them.
struct Shown {
    pf::ObjectId icon = 0, state = 0;
};

// Each lookup stands alone: an object that is gone, or is not of the expected type, gives null and
// is skipped, while the other is still updated.
void showState(Runtime& rt, const Shown& shown, bool on) {
    if (auto* icon = dynamic_cast<pf::Image*>(rt.engine().findById(shown.icon)))
        icon->setFillColor(on ? kFullColour : kGrey);
    if (auto* state = dynamic_cast<pf::Text*>(rt.engine().findById(shown.state)))
        state->setText(on ? "Enabled" : "Disabled");
}

// Old School: sepia on this screen, on everything made from now on and on the scene, under the
// edge glow; or all of it off again. The scene puts it back by itself at its next start.
void switchOldSchool(Runtime& rt, pf::Group* screen, const Shown& shown) {
    soundmanager::playSound(rt, "click");
    // The save decides which way the switch turns, not what the row shows. Only 1 counts as on, so
    // a flag never saved turns on at the first press.
    const bool wasOn = settings::loadNumber(rt, "SepiaActive", 0) == 1;
    const std::string effect = wasOn ? "" : game::kSepiaEffect;
    // This reaches the objects the screen already has; the default set next reaches only those
    // made later, so both are needed.
    display::setFilterToAll(*screen, effect);
    display::setDefaultFillEffect(rt, effect);
    if (wasOn) outerglow::hideOuterGlow(rt);
    else outerglow::showOuterGlow(rt);
    game::setAllSecrets(rt);
    showState(rt, shown, !wasOn);
    settings::saveVar(rt, "SepiaActive", wasOn ? 0 : 1);
}

// Unstable Cookies: the flag is saved before the scene reads it again.
void switchUnstable(Runtime& rt, const Shown& shown) {
    soundmanager::playSound(rt, "click");
    // The new state, not the current one: 1 becomes 0, and anything else, a missing flag included,
    // becomes 1.
    const double now = settings::loadNumber(rt, "SecretUnstableActive", 0) == 1 ? 0 : 1;
    showState(rt, shown, now == 1);
    settings::saveVar(rt, "SecretUnstableActive", now);
    game::setAllSecrets(rt);
}

void showNotFound(Runtime& rt, pf::DisplayObject* bar) {
    recordrows::refuse(rt, bar);
    // Made without a parent, since it is handed to the alert and does not belong to the row; the
    // tint dims it to half brightness.
    pf::Image* picture = display::newImageRect(rt, nullptr, kIcon, kNotFoundPicture, kNotFoundPicture);
    picture->setFillColor(pf::Color{0.5f, 0.5f, 0.5f, 1});
    (void)customalertimage::create(rt, "Not Found!", "You haven't discovered this secret yet.", picture);
}

void addRow(Runtime& rt, screens::FullScreen& s, pf::ScrollView* view, const Secret& secret, double y) {
    const Globals& g = rt.globals();
    pf::Group* row = display::newGroup(rt, &view->content());
    row->name = "secret" + secret.name;
    row->y = y;
    // Added before the row's other parts, so they are drawn over it.
    pf::Image* tab = listkit::newRowTab(rt, row);
    // Any non-zero number means found, while the on/off state further down must be exactly 1.
    const bool found = settings::loadNumber(rt, secret.foundKey, 0) != 0;
    if (!found) {
        recordrows::setDark(tab, true);
        (void)recordrows::newHint(rt, row, secret.hint);
        // The id is captured in place of the pointer, so a tap that arrives after the row is gone
        // finds no bar and does nothing.
        s.onTap(tab, [&rt, id = tab->id()] {
            if (pf::DisplayObject* bar = rt.engine().findById(id)) showNotFound(rt, bar);
        });
        // A secret not yet found gets no icon, and so nothing that could switch it on.
        return;
    }

    pf::Image* icon = display::newImageRect(rt, row, kIcon, kIconSize, kIconSize);
    icon->name = "secretIcon";
    icon->x = kIconX;
    (void)listkit::newRowLine(rt, row, {.text = secret.title, .left = kTextLeft, .right = kTitleRight, .y = kTitleY,
                                       .fontSize = kTitleSize, .color = g.priText, .name = "secretTitle"});
    // Created empty because showState below writes the first text, the same way it does after each
    // switch.
    pf::Text* state = listkit::newRowLine(rt, row, {.text = "", .left = kTextLeft, .right = kTitleRight, .y = kStateY,
                                                   .fontSize = kStateSize, .color = g.secText, .name = "secretState"});
    const Shown shown{icon->id(), state->id()};
    // A secret without a state key has nothing to turn off, so it counts as on and the settings
    // are not read.
    const bool on = secret.stateKey.empty() || settings::loadNumber(rt, secret.stateKey, 0) == 1;
    showState(rt, shown, on);

    pf::Image* info = display::newImageRect(rt, row, "Info.png", kInfoSize, kInfoSize);
    info->name = "infoIcon";
    info->x = kInfoX;
    // Level with the title line, 10 points above the row's middle, and not centred on the row.
    info->y = kTitleY;
    s.onTap(info, [&rt, title = secret.infoTitle, message = secret.infoMessage] {
        soundmanager::playSound(rt, "click");
        customalert::show(rt, title, message);
    });

    switch (secret.icon) {
        case Switch::OldSchool:
            // The whole screen's group is passed because the sepia look covers every row, while
            // the ids in shown pick out the one row whose state changes.
            s.onPress(icon, [&rt, &s, shown] { switchOldSchool(rt, s.group(), shown); });
            break;
        case Switch::Unstable: s.onPress(icon, [&rt, shown] { switchUnstable(rt, shown); }); break;
        case Switch::ClickOnly: s.onPress(icon, [&rt] { soundmanager::playSound(rt, "click"); }); break;
        case Switch::None: break;
    }
}

}  // namespace

// Built at the first call and shared afterwards. The found keys do not follow the row numbers: the
// sixth row uses "SecretFound7", so a key cannot be worked out from a position.
const std::vector<Secret>& secrets() {
    static const std::vector<Secret> table = {
        {"OldSchool", "Old School", "SecretFound1", "SepiaActive", "5, 4, 3, 2, 1 Cookie Press.", "Old School",
         "When enabled, everything has an old school sepia look to it.", Switch::OldSchool},
        {"Unstable", "Unstable Cookies", "SecretFound2", "SecretUnstableActive", "Alternating cookies.",
         "Unstable Cookies", "Cookie will appear unstable.", Switch::Unstable},
        {"Silly", "Silly Theme", "SecretFound3", "", "It's fun to shake things up when it pours.", "Silly Theme",
         "Check out the Themes screen and you'll find the exclusive Silly theme!", Switch::ClickOnly},
        {"BananaMilk", "Banana Milk", "SecretFound4", "", "Look at all those Banana Cookies.",
         "Banana Milk", "Unlock the Banana Milk and get a +50% Milk Boost!"},
        {"SpecialCat", "Special Cat", "SecretFound5", "", "Tap here to name.", "Special Cat",
         "Check out the Themes screen and you'll find the exclusive Special Cat theme!"},
        {"BottleOfAir", "Bottle of Air", "SecretFound7", "", "Stepping up a pile of loot bags.",
         "Bottle of Air", "Check out the Upgrades screen and you'll find the Bottle of Air upgrade!"},
    };
    return table;
}

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "secretsscreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "extrasscreen", screens::Side::Left); }});
    pf::ScrollView* view = viewrows::List::create(rt, s, "secretsList").view();
    double y = kFirstRowY;
    for (const Secret& secret : secrets()) {
        addRow(rt, s, view, secret, y);
        y += kRowStep;
    }
    // After the loop y is one step past the last row, so a step is taken back. Six rows leave it
    // at 48 + 6 * 75 = 498, which puts the last centre at 423; half a tab and 40 points follow.
    view->setScrollHeight(y - kRowStep + kTabH / 2 + kSpaceBelow);
    // Comes after the rows and the scroll height are set, so the list is complete when it appears.
    s.show();
    return s;
}

}  // namespace dd::secretsscreen
