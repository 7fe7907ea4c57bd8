/*
 * Builds a popup of four picture buttons over the field and runs it from pop-in to close. open
 * assembles the display tree, gives the box and the banner to the half-slider and then starts the
 * pop-in; when that ends, input comes on and an entry asked for by name is pressed. A press opens
 * a panel with the popup's slider as its neighbour and slides the box half aside, and the slider
 * switches the popup's input through its setInput hook. Closing shrinks the box and the banner,
 * destroys the popup and hands control back to the field.
 */
#include "menus/mainmenuscreen.h"

#include <memory>
#include <string>
#include <utility>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "menus/menustyle.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/game.h"

namespace dd::mainmenuscreen {
namespace {

constexpr double kBoxWidth = 280, kBoxHeight = 260;

struct EntryLook {
    std::string_view name;
    const char* label;
    const char* picture;
    int column, row;
};
constexpr EntryLook kEntries[] = {
    {"Profile", "PROFILE", "GameButtons_settings", 1, 1},
    {"More", "MORE", "GameButtons_moregames", 2, 1},
    {"Showcase", "SHOWCASE", "GameButtons_showcase", 1, 2},
    {"Prestige", "PRESTIGE", "GameButtons_prestige", 3, 2},
};

// The popup: a group holding the box (which slides aside), the banner (which slides with it)
// and the close button (which never moves).
class MenuPopup : public screens::Screen {
public:
    MenuPopup(Runtime& rt, pf::Group* group) : Screen(rt, group), slider(rt, *this) {
        slider.setInput = [this](bool on) {
            input_ = on;
            // Set aside while it still pops in: the panel beside it takes touches once it is in.
            if (!on) endMove();
        };
    }

    // The box grows from a hundredth of its size in 300 ms. The banner joins in only while the jar
    // is full; otherwise open has left it at alpha 0 and it needs no tween.
    void animateOn() {
        beginMove();
        pf::Engine& e = rt_->engine();
        box->xScale = box->yScale = 0.01;
        if (full) {
            pf::Group* b = banner->group();
            b->xScale = b->yScale = 0.01;
            e.transitionTo(b, pf::TweenDef{.time = 300, .easing = pf::Easing::OutBack,
                                           .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}}});
        }
        // Only the box's tween reports its end, so poppedIn runs once whether or not the banner
        // pops with it.
        e.transitionTo(box, pf::TweenDef{.time = 300,
                                         .easing = pf::Easing::OutBack,
                                         .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}},
                                         .onComplete = [this] { poppedIn(); }});
    }

    void animateOff() {
        // Input goes first, so a second release during the 250 ms shrink finds the popup deaf and
        // cannot start another close or open a panel.
        input_ = false;
        closing = true;
        beginMove();
        banner->stopAnimations();
        pf::Engine& e = rt_->engine();
        const pf::TweenDef shrink{.time = 250, .easing = pf::Easing::InBack,
                                  .to = {{pf::Prop::XScale, 0.8}, {pf::Prop::YScale, 0.8}, {pf::Prop::Alpha, 0}}};
        // A pop-in that is still running is cancelled, or two tweens would pull at the same scale.
        e.cancelTransitions(banner->group());
        e.transitionTo(banner->group(), shrink);
        pf::TweenDef boxShrink = shrink;
        // Only the box's copy of the tween carries the ending. The runtime reference is taken
        // before destroy(), so nothing of the popup is read after it.
        boxShrink.onComplete = [this] {
            Runtime& rt = *rt_;
            destroy();
            game::returnToGameplayScreen(rt);
        };
        e.cancelTransitions(box);
        e.transitionTo(box, boxShrink);
    }

    // Release of an entry: the panel comes in beside the box, which slides half aside.
    void press(const EntryLook& entry) {
        // Runs for a finger's release and for the entry waiting in pending, so both give the same
        // haptics and click. The panel is opened first, with the slider it is to work with, and
        // then the box moves.
        Runtime& rt = *rt_;
        helper::buttonHaptics(rt);
        soundmanager::playSound(rt, "click");
        if (entry.name == "Profile") (void)screens::open(rt, "customalertsettings", {.beside = &slider});
        else if (entry.name == "More") (void)screens::open(rt, "customalertmoregames", {.beside = &slider});
        else if (entry.name == "Showcase") (void)screens::open(rt, "showcasescreen", {.beside = &slider});
        else if (entry.name == "Prestige") (void)screens::open(rt, "customalertprestige", {.beside = &slider});
        slider.animateHalfOff();
    }

    screens::HalfSlider slider;
    // The display tree under the popup's group owns the box and the banner; open sets both
    // pointers before animateOn uses them.
    pf::Group* box = nullptr;
    helper::TipJarBanner* banner = nullptr;
    bool full = false;
    // Set by animateOff and read by poppedIn, so that a late end of the pop-in cannot turn input
    // back on.
    bool closing = false;
    const EntryLook* pending = nullptr;  // pressed once the pop-in ends

private:
    void poppedIn() {
        endMove();
        // A caller may already have slid the box aside for a panel of its own.
        if (closing || slider.isAside()) return;
        // Input comes on before the waiting entry is pressed, so that whatever the slide then does
        // to input has the last word.
        input_ = true;
        // The exchange empties pending before the press, so the entry is pressed once.
        if (pending) press(*std::exchange(pending, nullptr));
    }
};

void buildEntries(Runtime& rt, MenuPopup& popup) {
    for (const EntryLook& entry : kEntries) {
        // Columns are 90 apart around column 2 and rows 100 apart around y 15: PROFILE (1, 1)
        // lands at (-90, -35) and PRESTIGE (3, 2) at (90, 65).
        const double x = (entry.column - 2) * 90.0, y = 15 + (entry.row - 1.5) * 100.0;
        pf::Group* button = menustyle::makeEntryButton(
            rt, popup.box, entry.picture, entry.label, x, y, [&rt, &popup, &entry](const pf::TouchEvent& ev) {
                // The handler keeps a reference to the entry, which holds because kEntries lives
                // as long as the program.
                if (!popup.input()) return;
                if (ev.phase == pf::Phase::Began) helper::buttonHaptics(rt);
                else if (ev.phase == pf::Phase::Ended) popup.press(entry);
            });
        button->name = "entry" + std::string(entry.name);
    }
}

void buildCloseButton(Runtime& rt, MenuPopup& popup) {
    const Globals& g = rt.globals();
    // The parent is the popup's root and not the box, so the slide and the box's scaling leave
    // this button alone. Its place is measured from the visible edges, not from the box.
    pf::Group* close = helper::makeBasicButton(rt, popup.group(), "GameButtons_back", g.menuCloseButtonSize,
                                               g.menuCloseButtonSize, [&rt, &popup](const pf::TouchEvent& ev) {
                                                   if (!popup.input()) return;
                                                   if (ev.phase == pf::Phase::Began) {
                                                       helper::buttonHaptics(rt);
                                                   } else if (ev.phase == pf::Phase::Ended) {
                                                       helper::buttonHaptics(rt);
                                                       soundmanager::playSound(rt, "click");
                                                       popup.animateOff();
                                                   }
                                               });
    close->name = "menuClose";
    close->x = g.maxVisibleX - g.menuCloseButtonOffset;
    close->y = g.maxVisibleY - g.menuCloseButtonOffset;
}

}  // namespace

screens::HalfSlider& open(Runtime& rt, std::string_view entry) {
    const Globals& g = rt.globals();
    pf::Group* root = display::newGroup(rt);
    root->name = "mainmenupopup";
    MenuPopup& popup = root->attach(std::make_unique<MenuPopup>(rt, root));
    // Read before anything is placed: it decides the layout below and whether animateOn pops the
    // banner.
    popup.full = tipjarmanager::isTipJarFull(rt);

    popup.box = display::newGroup(rt, root);
    popup.box->name = "mainmenuscreen";
    menustyle::makeBox(rt, popup.box, kBoxWidth, kBoxHeight, "Menu");
    menustyle::makeInnerPanel(rt, popup.box, 0, 17, 260, 206);
    buildEntries(rt, popup);

    popup.banner = &helper::makeTipJarFullBanner(rt, root);
    popup.banner->group()->name = "tipJarFullBanner";
    popup.banner->startAnimations();
    buildCloseButton(rt, popup);

    // Where the box and the banner stand is decided now, once, for as long as the Menu is open.
    popup.box->x = g.WIDTH / 2;
    popup.banner->group()->x = g.WIDTH / 2;
    popup.banner->group()->y = g.HEIGHT / 2 + 140;
    // With a HEIGHT of 480 and a full jar, the box is centred at 205 and ends at 335, clear of the
    // banner's middle at 380. Otherwise it is centred at 250.
    if (popup.full) {
        popup.box->y = g.HEIGHT / 2 - 35;
    } else {
        popup.box->y = g.HEIGHT / 2 + 10;
        popup.banner->group()->alpha = 0;  // so it takes no touches either
    }
    // The slider must know what to move before animateOn, as a caller may use the returned slider
    // while the box still pops in.
    popup.slider.moveOnly(popup.box);
    popup.slider.alsoMove(popup.banner->group());
    menustyle::hideWordsWhileAside(popup.slider, popup.box);

    // An empty or unknown name matches nothing and leaves pending null. A match points into
    // kEntries, not at the caller's text.
    for (const EntryLook& e : kEntries)
        if (e.name == entry) popup.pending = &e;
    popup.animateOn();
    return popup.slider;
}

screens::HalfSlider& openFromField(Runtime& rt, std::string_view entry) {
    game::leaveFromGameplayScreen(rt);
    return open(rt, entry);
}

}  // namespace dd::mainmenuscreen
