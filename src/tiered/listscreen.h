// The list screen every tiered structure screen is: a full screen with the structure tab bar
// fixed across the top, a header line under it, the kit's scroll list of rows with free space
// under its last row, the back button at the bottom right (the Android back key presses it), a
// repeating 500 ms refresh, and the list's scroll position kept for the next visit.
//
// Below the HUD nothing of the field under it takes a touch. It slides in as `new` asks ("none" in place at once, "left" from the left, anything else
// from the right), blocks every touch through `globalDispose` while it moves, takes input
// (`isActive`) only while it rests, and fades to `menuAlpha` once built. `animateOff` stores the
// scroll position in the screen's global, cancels the refresh and the back key, and removes the
// screen at once ("none") or after its slide.
//
// A screen builds one with create(), adds its header and rows, then calls startRefresh() and
// show(). Rows stand in content(); addItem() hands out the next place in the list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "core/listkit.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/widgets/scroll_view.h"
#include "shops/changebuyspeedquick.h"
#include "tiered/structuretabbar.h"

namespace dd::tieredlist {

using listkit::kListWidth;
inline constexpr double kRowWidth = 310;  // rows stand centred in the list
inline constexpr double kItemGap = 4;
inline constexpr double kBottomSpace = 160;

// The list positions of the tiered screens, held for the run of the app and never saved: each
// is unset until its screen is first left.
struct ScrollMemory {
    std::optional<double> lastBuildingScrollY;      // the building screens
    std::optional<double> lastSuperStructScrollY;   // the Super Structures screen
    std::optional<double> lastGoldStructScrollY;    // both Gold Structures screens
    std::optional<double> lastSpecialStructScrollY;  // the bakery structures screen
};
[[nodiscard]] ScrollMemory& scrollMemory(Runtime& rt);

struct ListScreenDef {
    std::string moduleName;      // names the screen's group
    std::string hiddenWordName;  // what the hidden-word hunt hears as it comes in ("" : moduleName)
    bool reportsToHiddenWord = true;  // false: the hunt never hears of the screen
    screens::Side side = screens::Side::None;
    std::optional<double> ScrollMemory::*scrollMemory = nullptr;
    // true: any side but "none" slides the screen off to the right; false: "left" to the left.
    bool offAlwaysToTheRight = false;
    // true: the refresh skips while the screen's alpha is not exactly 1 (translucent menus).
    bool refreshOnlyWhenOpaque = false;
    std::function<void()> refresh;  // the 500 ms refresh
    std::function<void()> onBack;   // the back button: after "click", before the screen leaves
    bool leavesAtOnceOnBack = false;  // true: Back takes the screen away at once, after onBack
    double bottomSpace = kBottomSpace;
    // false: no header line under the tab bar; the list starts right under the bar's line.
    bool headerLine = true;
    // Where the list's top edge stands, when not under the header line or the tab bar's line.
    std::optional<double> listTop{};
    // Where its bottom edge stands, when not just above the back button.
    std::optional<double> listBottom{};
    // false: the slides leave the rest of the game's touches alone (no globalDispose).
    bool blocksWhileMoving = true;
};

// The way back of the tiered screens: the menu hub, entering from the left.
void backToMenuHub(Runtime& rt);

// The form of the screens a tab opens in place (Gold and bakery structures): shown in place,
// slid off to the right by any side but "none", and back to the menu hub with the HUD's
// currency banner at its first spot.
[[nodiscard]] ListScreenDef tabTargetDef(Runtime& rt, std::string moduleName,
                                         std::optional<double> ScrollMemory::*memory);

class ListScreen : public pf::Attachment {
public:
    static ListScreen& create(Runtime& rt, ListScreenDef def);
    ListScreen(Runtime& rt, screens::FullScreen& screen, ListScreenDef def);

    // Keeps the module's own object for this screen with its group and hands it to the 500 ms
    // refresh (`refresh` of the def is left for screens with nothing of their own).
    template <class X>
    X& own(std::unique_ptr<X> object, std::type_identity_t<std::function<void(X&)>> refresh) {
        X& ref = screen_->own(std::move(object));
        def_.refresh = [&ref, f = std::move(refresh)] { f(ref); };
        return ref;
    }

    Runtime& rt() { return *rt_; }
    screens::FullScreen& screen() { return *screen_; }
    pf::Group* group() { return screen_->group(); }
    pf::ScrollView* list() { return list_; }
    pf::Group& content() { return list_->content(); }
    // The controls act only while this is true: from the end of the slide in until animateOff.
    bool isActive() const { return screen_->input(); }
    // The y of the header line under the tab bar.
    double headerY() const;

    // The structure tab bar of the screen `carrier` across the top, fixed above the list; its
    // tabs leave through animateOff("none").
    structuretabbar::Bar buildTabBar(std::string_view carrier);
    // The dark banner the header line stands on, centred at headerY().
    pf::Image* addHeaderBanner(double width);
    // The next item of the list: a group whose origin is the item's top-left corner.
    pf::Group* addItem(double height);
    // An item of `height` whose centre stands at `centreY`, for rows set at a fixed pitch.
    pf::Group* addItemAt(double centreY, double height);
    // The building screens' quick toggle of `StructureBuySpeed` at the bottom left, hidden below
    // 15 bakery points (and with `screenshotMode2`, which hides the back button too). On a
    // touch-down while the screen takes input: the toggle moves on, "click", then `changed`.
    buyquantity::BuyQuantityButton& addQuantityToggle(std::function<void()> changed);
    // Once every item is in: the scrolled area ends `bottomSpace` under the last item.
    void finishList();

    // The refresh, every 500 ms for as long as the screen lives (the alpha gate aside).
    void startRefresh();
    // Runs the refresh once, as the timer does.
    void refreshOnce();
    // The hidden-word hunt hears of the screen, it slides in (or stands at once), the list jumps
    // to its stored position, the screen fades to menuAlpha and maybeFindHardCurrency runs.
    void show();
    // How a tab's screen opens: the refresh starts, the HUD's currency banner goes to its second
    // spot, and the screen shows.
    void openTabTarget();
    void animateOff(screens::Side side);

private:
    void storeScroll();
    void restoreScroll();

    Runtime* rt_;
    screens::FullScreen* screen_;
    ListScreenDef def_;
    pf::ScrollView* list_ = nullptr;
    double nextItemY_ = 0;
};

}  // namespace dd::tieredlist
