// The kinds of screen every menu of the game is, as reusable pieces: a screen module builds
// its content into the kind's group and lets the kind do the moves, the input flag, the
// blocker during moves, the back key and the clean-up.
//
// Conventions. A full screen's and a bottom sheet's group rests at (0, 0), so content is laid
// out in content coordinates. Menu panels, popups and fade cards are centred:
// their group rests at their centre and content is laid out around (0, 0).
//
// Each kind object is attached to its group and dies with it; the module keeps a plain
// reference while the screen lives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/blockers.h"
#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/timers.h"
#include "platform/types.h"

namespace dd::screens {

// ---- tap or drag ------------------------------------------------------------------------
// The one rule for a control that stands in a scrolling list (and for every tap control): it
// takes the touch focus on touch-down; once the finger is more than kTapSlop points from there
// along x or y, the control lets go and hands the touch to the scroll view it stands in as a new
// touch-down there, so the gesture scrolls and the control does nothing more; a release less
// than kTapSlop points (straight line) from the touch-down acts, while the screen takes input.
// Exactly kTapSlop neither hands over nor acts.
inline constexpr double kTapSlop = 10;

struct TapOrDragDef {
    std::function<bool()> takesInput;                   // none: always
    std::function<void(const pf::TouchEvent&)> onDown;  // the touch-down
    std::function<void()> onTap;                        // the release that acts
    std::function<void()> onEnd;                        // the touch is over (handed over, released, cancelled)
};
// One control's press under the rule, for a control whose touches come through a widget of its
// own (a buy button): feed it every touch phase of the control.
class TapOrDrag {
public:
    explicit TapOrDrag(TapOrDragDef def) : def_(std::move(def)) {}
    void handle(pf::DisplayObject* control, const pf::TouchEvent& e);

private:
    void end();
    TapOrDragDef def_;
    int finger_ = 0;
    double x_ = 0, y_ = 0;
    bool down_ = false;
};
// Gives `control` the rule; the scroll view is the nearest one among its parents.
void tapOrDrag(pf::DisplayObject* control, TapOrDragDef def);

enum class Side { Right, Left, None };
// "left" is Left, "none" is None, anything else (or nothing) is Right.
Side parseSide(std::string_view side);

// What every kind shares: the input flag, timers and frame listeners the screen started
// (stopped when it leaves), and the blocker held while it moves.
class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, pf::Group* group);
    ~Screen() override;

    Runtime& rt() { return *rt_; }
    pf::Group* group() { return group_; }
    // True only while the screen rests; controls act only then.
    bool input() const { return input_; }
    bool alive() const { return alive_; }

    pf::TimerHandle startTimer(double ms, std::function<void()> fn, int iterations = 1);
    pf::ListenerId addFrameListener(std::function<void(const pf::FrameEvent&)> fn);
    void stopTimersAndListeners();

    // A control of this screen that acts by the tap-or-drag rule above, only while the input
    // flag is true.
    void onTap(pf::DisplayObject* control, std::function<void()> fn);
    // A control that acts as soon as it is pressed (back buttons of full screens).
    void onPress(pf::DisplayObject* control, std::function<void()> fn);

protected:
    void beginMove();
    void endMove();
    void destroy();  // removes the group (and with it this object)

    Runtime* rt_;
    pf::Group* group_;
    bool input_ = false;
    bool alive_ = true;
    std::optional<blockers::MoveBlock> moving_;
    std::vector<pf::TimerHandle> timers_;
    std::vector<pf::ListenerId> frameListeners_;
};

// ---- full screen ------------------------------------------------------------------------
// Every full screen stands on one backdrop of the menu hub's colour over the whole visible
// area, under all its content: drawn at the screen's opacity (menuAlpha), it hides the field at
// 1 and lets it show faintly with see-through menus. It takes every touch no control takes.
inline constexpr pf::Color kBackdropColour = pf::Color::rgb255(253, 240, 222);
inline constexpr const char* kBackdropName = "screenBackdrop";

struct FullScreenDef {
    std::string moduleName;          // reported to the hidden-word hunt as it slides in
    Side side = Side::Right;         // where it comes in from
    std::function<void()> onBack;    // builds the screen it returns to (which enters from the left)
    bool backButton = true;          // "GameButtons_back.png" at the bottom-right corner
    std::string backPicture = "GameButtons_back.png";  // the menu hub's is its close button
    bool reportsToHiddenWord = true;  // false: the hidden-word hunt never hears of this screen
    // false: the slides do not block the rest of the game's touches (globalDispose); the
    // screen's own controls still wait for its input flag.
    bool blocksWhileMoving = true;
    Side backLeavesTo = Side::Right;  // where back() slides the screen out to
    bool fadesOut = false;            // the slide out also fades the screen to transparent
    // false: no backdrop, for an overlay whose own dim layer lets the field show beneath it.
    bool backdrop = true;
};

class FullScreen : public Screen {
public:
    // Builds the group (under the stage) and the back button; the caller adds content, then
    // calls show().
    static FullScreen& create(Runtime& rt, FullScreenDef def);

    // Keeps the module's own object for this screen with the group and hands it to `whenBack`
    // (when given), which runs as Back is pressed, before `onBack` builds the screen this one
    // returns to.
    template <class X>
    X& own(std::unique_ptr<X> object, std::type_identity_t<std::function<void(X&)>> whenBack = {}) {
        X& ref = *object;
        owner_ = object.get();
        keep(std::move(object));
        if (whenBack) whenBack_ = [&ref, f = std::move(whenBack)] { f(ref); };
        return ref;
    }
    // The object given to own(), for the handlers a kit made before it existed.
    template <class X>
    X& owner() {
        return static_cast<X&>(*owner_);
    }

    // Ends `new`: raises the back button over the content, slides in, sets the group's opacity
    // to menuAlpha, runs maybeFindHardCurrency.
    void show();
    // Ends `new` of a screen its opener shows where it stands: the back button raised, no move,
    // input at once, the opacity menuAlpha, and the hidden-word report. animateOn stays for a
    // later slide-in.
    void showInPlace();
    void animateOn();
    void animateOff(Side side = Side::Right);
    // Leaves for another screen: this one slides out to the left, the other is built by `open`
    // (it enters from the right); logs "Show_Screen" with its label.
    void goTo(const std::string& label, const std::function<void()>& open);
    // Back: sound "click", the previous screen enters from the left, this one leaves right.
    void back();
    pf::DisplayObject* backButton() { return backButton_; }
    // The backdrop (null for an overlay without one).
    pf::Shape* backdrop() { return backdrop_; }
    const std::string& moduleName() const { return def_.moduleName; }

    FullScreen(Runtime& rt, pf::Group* group, FullScreenDef def);
    ~FullScreen() override;

private:
    void keep(std::unique_ptr<pf::Attachment> object);

    FullScreenDef def_;
    std::function<void()> whenBack_;
    pf::Attachment* owner_ = nullptr;
    pf::DisplayObject* backButton_ = nullptr;
    pf::Shape* backdrop_ = nullptr;
    pf::ListenerId keyListener_ = 0;
    double restingX_ = 0;
};

// ---- bottom sheet -----------------------------------------------------------------------
struct BottomSheetDef {
    std::function<void()> onClose;  // called as the sheet starts to close
};

class BottomSheet : public Screen {
public:
    static BottomSheet& create(Runtime& rt, BottomSheetDef def = {});
    void show();        // slides up with "screenwoosh"
    void animateOn();
    void animateOff();
    BottomSheet(Runtime& rt, pf::Group* group, BottomSheetDef def);

private:
    BottomSheetDef def_;
    double restingY_ = 0;
};

// ---- parents of menu panels (the Menu popup and the Profile panel) ------------------------
// Slides its panel aside while a menu panel is open beside it, and back.
class HalfSlider {
public:
    HalfSlider(Runtime& rt, Screen& owner);
    void animateHalfOff();
    void animateHalfOn();
    bool isAside() const { return aside_; }
    // What else moves with the panel (the Menu popup's piggy-bank banner).
    void alsoMove(pf::DisplayObject* o);
    // Moves this part of the owner's group instead of the whole group (a parent whose close
    // button stays in its corner while its box stands aside). The part rests on the content
    // centre when its group rests.
    void moveOnly(pf::DisplayObject* o);
    // The input flag of the parent is its owner's; these set it.
    std::function<void(bool)> setInput;
    // Told true once the panel has come to rest aside and false as it starts back (a parent
    // hides what would stick out past the screen's edge meanwhile).
    std::function<void(bool)> onAside;

private:
    Runtime* rt_;
    Screen* owner_;
    bool aside_ = false;
    double restingX_ = 0;
    std::vector<std::pair<pf::ObjectId, double>> companionRest_;
    std::vector<pf::ObjectId> companions_;
    pf::ObjectId moved_ = 0;
    std::optional<blockers::MoveBlock> moving_;
    pf::DisplayObject* panel();
};

// ---- menu panel -------------------------------------------------------------------------
struct MenuPanelDef {
    HalfSlider* parent = nullptr;  // slid back when the panel closes
    bool mapBackKey = false;
};

class MenuPanel : public Screen {
public:
    static MenuPanel& create(Runtime& rt, MenuPanelDef def);
    void show();  // animateOn
    void animateOn();
    void animateOff();
    pf::DisplayObject* backButton() { return backButton_; }
    MenuPanel(Runtime& rt, pf::Group* group, MenuPanelDef def);
    ~MenuPanel() override;

private:
    MenuPanelDef def_;
    pf::DisplayObject* backButton_ = nullptr;
    pf::ListenerId keyListener_ = 0;
    double restingX_ = 0;
};

// ---- popup module -----------------------------------------------------------------------
// Pops in from scale 0.01 over 300 ms (out-back) above a grey dim layer that swallows touches,
// and out to scale 0.8 and opacity 0 over 250 ms (in-back), then is destroyed.
class Popup : public Screen {
public:
    static Popup& create(Runtime& rt);
    // The content group (centred on the content area); the dim layer sits behind it.
    pf::Group* content() { return content_; }
    void open();
    void close(std::function<void()> afterClosed = {});
    bool isOpen() const { return input_; }
    Popup(Runtime& rt, pf::Group* group);

private:
    pf::Group* content_ = nullptr;
    bool closing_ = false;
};

// ---- tab list ---------------------------------------------------------------------------
// Refreshes once when shown and then every 500 ms until unloaded.
class TabList {
public:
    TabList(Runtime& rt, std::function<void()> refresh);
    ~TabList();
    void prepareToShow();
    void prepareToUnload();
    bool showing() const { return static_cast<bool>(timer_); }
    // Where the list was scrolled when it was last unloaded.
    double savedScroll = 0;
    std::function<double()> readScroll;

private:
    Runtime* rt_;
    std::function<void()> refresh_;
    pf::TimerHandle timer_;
};

// ---- fade card --------------------------------------------------------------------------
class FadeCard : public Screen {
public:
    static FadeCard& create(Runtime& rt);
    pf::Group* content() { return content_; }
    void show();   // fades in to menuAlpha
    void close();  // fades out and is destroyed
    FadeCard(Runtime& rt, pf::Group* group);

private:
    pf::Group* content_ = nullptr;
    bool closing_ = false;
};

// The pop that popups and the bottom-bar panels share: in from scale 0.01 over 300 ms (out-back),
// out to scale 0.8 and opacity 0 over 250 ms (in-back, after cancelling the object's moves).
void popIn(Runtime& rt, pf::DisplayObject* o, std::function<void()> done);
void popOut(Runtime& rt, pf::DisplayObject* o, std::function<void()> done);

// A grey layer over the whole visible area that swallows every touch (popups, cards).
pf::Shape* newDimLayer(Runtime& rt, pf::Group* parent, double opacity = 0.7);

// White words that stand on the light backdrop itself (a list's headings, its footer) read on a
// plate: a dark rounded plate just beneath `text`, as large as its box and a margin. A text that
// changes later calls it again to fit its plate to the new words.
inline constexpr pf::Color kPlateColour = pf::Color::rgb255(140, 96, 62);
struct PlateDef {
    pf::Color colour = kPlateColour;
    double marginX = 10, marginY = 4;
};
pf::Shape* plateUnder(Runtime& rt, pf::DisplayObject* text, const PlateDef& def = {});

}  // namespace dd::screens
