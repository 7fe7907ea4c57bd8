// The menu hub `upgradesscreennew`: a full screen with a 3 x 3 grid of feature tiles, each
// unlocked from a figure of cookies per second decided when the hub is built. Above the grid
// stand the bakery name and, with online play on, the team name (a tap on either renames it);
// below it run the news ticker and, while the piggy bank is full, its banner. The close button
// returns to the field. Screens whose back buttons lead to the hub build it with Side::Left.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"

namespace dd::newsticker {
class Ticker;
}
namespace dd::tipjarbanner {
class Banner;
}
namespace dd::teamdialog {
class Dialog;
}

namespace dd::upgradesscreennew {

// One tile of the grid, slot by slot from the top left.
struct Tile {
    const char* name;  // also what a tap logs as the screen shown
    double cpsNeeded;
    bool badge;  // a NEW badge while unlocked and badges are shown
};
inline constexpr std::array<Tile, 9> kTiles = {{
    {"Profile", 5, true},
    {"Showcase", 999999, false},
    {"Community", 2000, false},
    {"Special", 10000, true},
    {"Premium", 600, false},
    {"Upgrades", 200, true},
    {"Events", 500, false},
    {"Cookies", 60, false},
    {"Structures", 0, true},
}};
inline constexpr std::string_view kTeleporterControl = "9023";
inline constexpr double kCommunityCpsNeeded = kTiles[2].cpsNeeded;

// The older hub's grid (`upgradesscreennewalt`), which nothing opens: its own tiles and
// thresholds, badges on locked tiles too, labels in their own case.
inline constexpr std::array<Tile, 9> kFriendTiles = {{
    {"Settings", 0, false},
    {"Extras", 150, true},
    {"Community", 75, false},
    {"Special", 400, true},
    {"Premium", 0, false},
    {"Upgrades", 10, false},
    {"Events", 100, false},
    {"Cookies", 5, true},
    {"Structures", 0, false},
}};
// Its Friend Points line: "You have <n> Friend Points" ("Friend Point" for 1), over a bar that
// always stands at this share.
std::string friendPointsLine(double count);
inline constexpr double kFriendBarPercent = 20;

inline constexpr const char* kUnnamedBakery = "Tap here to name your bakery";
// A bakery given this name (a setting, `bakeryTestName`) is handed ten each of the first three
// named structures while the run lasts, for trying the tiered screens out.
inline constexpr const char* kDefaultTestName = "QUILTMARBLEX";

class Hub : public pf::Attachment {
public:
    // `older`: the older layout (upgradesscreennewalt).
    Hub(Runtime& rt, screens::FullScreen& screen, bool older = false);
    ~Hub() override;

    screens::FullScreen& screen() { return *screen_; }
    pf::Group* group() { return screen_->group(); }
    // True once the slide-in has ended, until the hub starts to leave.
    bool ready() const { return screen_->input() && screen_->alive(); }
    pf::Group* tile(std::string_view name) const;
    bool locked(std::string_view name) const;
    pf::Text* bakeryLabel() const { return bakeryLabel_; }
    pf::Text* teamLabel() const { return teamLabel_; }
    // The older layout's Friend Points line and its info icon (null in the hub).
    pf::Text* friendPointsLabel() const { return friendPoints_; }
    pf::DisplayObject* friendPointsInfo() const { return friendInfo_; }
    bool older() const { return older_; }
    newsticker::Ticker* ticker() const { return ticker_; }
    tipjarbanner::Banner* banner() const { return banner_; }

    // What the news ticker's popup tells the hub: "screen" slides it away; anything else keeps it.
    void tickerAction(const std::string& kind);
    // What a tap on the bakery label opens: the bakery-name dialog, whose closes the hub hears
    // (the new name on its label, the secret name's secret).
    teamdialog::Dialog& nameBakery();
    // The control named "9023", which no tile bears, opens the Teleporter; other names do nothing.
    void pressControl(std::string_view name);
    // Slides the hub out (to the left with Side::Left, else to the right) and removes it.
    void animateOff(screens::Side side = screens::Side::Right);

    // Kept for callers of the six-tab panel's operations; the hub has nothing to reload.
    void forceReloadEverything() {}
    void forceReloadStructures() {}
    void forceReloadPriceBackgrounds() {}
    double checkBuildingAlpha() const { return 0; }

    void build();
    // What every way out does first: the banner's sparkles stop, the ticker stops and goes.
    void leaving();

private:
    void buildLabels();
    void buildFriendPoints();
    void buildBanner();
    const std::array<Tile, 9>& tiles() const { return older_ ? kFriendTiles : kTiles; }
    int slotOf(std::string_view name) const;
    void openFriendPoints();
    void buildTiles();
    void layOut();
    void whenReady();
    void tapTile(const Tile& t);
    void tapLocked(const Tile& t);
    void renamed();
    void onFrame();

    Runtime* rt_;
    screens::FullScreen* screen_;
    bool older_ = false;
    pf::Text* friendPoints_ = nullptr;
    pf::DisplayObject* friendInfo_ = nullptr;
    std::array<pf::Group*, 9> tiles_{};
    std::array<bool, 9> locked_{};
    pf::Text* bakeryLabel_ = nullptr;
    pf::Text* teamLabel_ = nullptr;
    newsticker::Ticker* ticker_ = nullptr;
    tipjarbanner::Banner* banner_ = nullptr;
    // The Premium tile's moving parts, while it is unlocked.
    pf::ObjectId premiumIcon_ = 0, burstIn_ = 0, burstOut_ = 0;
    double pulseStep_ = 0.002;
    pf::ListenerId premiumStep_ = 0;
    pf::ListenerId waitForRest_ = 0;
};

// `new` (module name, side): builds the hub and slides it in, from the left with Side::Left.
// With a module name the hub opens that screen at once (as its screen-table line does) and
// slides away without ever taking a touch; a name the table does not know shows the hub.
Hub& create(Runtime& rt, screens::Side side = screens::Side::Right, std::string_view moduleName = {});
// The older layout's `new` (module name): enters from the left and leaves to the left; no
// banner, no hidden-word report; its close gives the field back with the adverts, the field's
// buttons and its dessert layers faded in.
Hub& createOlder(Runtime& rt, std::string_view moduleName = {});

}  // namespace dd::upgradesscreennew
