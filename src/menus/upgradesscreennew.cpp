/*
 * Builds the hub, a three-column grid of tiles that open other screens, or shake and tell the rate
 * they need while the cookie rate is too low. One class draws two layouts, chosen by `older_`.
 * `create` and `createOlder` hand the hub to a full screen that owns it, then `build` makes the
 * labels, extras and tiles before `layOut` places them. Once the screen is ready, a frame listener
 * starts the news ticker. Paths that leave for another screen run `leaving` first to stop the
 * ticker, and dialog callbacks look the hub's group up by id before touching the hub.
 */
#include "core/listkit.h"
#include "menus/upgradesscreennew.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "catalogue/bakerynameunlocks.h"
#include "catalogue/buildinglist.h"
#include "catalogue/cookielist.h"
#include "core/analytics.h"
#include "core/blockers.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/openscreen.h"
#include "core/progressbar.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "core/utilities.h"
#include "daily/newsticker.h"
#include "menus/changebakeryname.h"
#include "online/changeteamname.h"
#include "online/multiplayermanager.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/secrets.h"
#include "shops/tipjarbanner.h"

namespace dd::upgradesscreennew {
namespace {

// Icon and band stack to 60 + 16 = 76 units, centred on the tile's origin: the icon spans -38 to
// 22 and the band 22 to 38. Changing either size moves both, because the offsets in `buildTiles`
// and `layOut` are derived from them.
constexpr double kIconSize = 60;
constexpr double kBandWidth = 78, kBandHeight = 16;
constexpr double kLabelSize = 13;
constexpr double kBannerAboveBottom = 82;
// Scale limits of the premium icon's pulse. They must enclose the icon's resting scale of 1, since
// `onFrame` turns the step round at either limit.
constexpr double kPulseTop = 1.1, kPulseBottom = 0.92;
// The older layout: labels in their own case under the icons, and the Friend Points line.
constexpr double kOlderLabelSize = 18, kOlderLabelWidth = 90;
// Scale change per frame: from 0.92 to 1.1 takes about 45 frames.
constexpr double kOlderPulseStep = 0.004;
constexpr double kFriendLineBelowBakery = 26, kFriendBarBelowLine = 20;
constexpr double kFriendBarW = 180, kFriendBarH = 10, kFriendInfoSize = 22;
// The three named structures the test name fills, and how many of each.
constexpr const char* kTestStructures[] = {"CookiePress", "Baker", "Dispenser"};
// Assigned as the owned quantity, not added to it, so repeating the test name does not pile up
// structures.
constexpr double kTestStructureCount = 10;

// The character goes through `unsigned char` because `std::toupper` is undefined for negative
// values, which bytes above 127 can be in a plain `char`.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A configured value wins over the default even when it is empty. `renamed` treats an empty result
// as no test name at all, so an empty entry switches the trial off.
std::string testName(Runtime& rt) {
    const pf::Config* config = rt.services().config;
    return config && config->has("bakeryTestName") ? config->get("bakeryTestName") : std::string(kDefaultTestName);
}

// What each tile opens. Full screens come in from the right; the three shop panels are the
// scene's kept ones, as their screen-table lines bring them into view.
void openTarget(Runtime& rt, std::string_view name) {
    // A name that matches no branch opens nothing, so a new tile needs its own branch here.
    // "Profile" and "Extras" lead to the same screen.
    if (name == "Profile" || name == "Extras") (void)screens::open(rt, "extrasscreen");
    else if (name == "Settings") (void)screens::open(rt, "settingsscreen");
    else if (name == "Showcase") (void)screens::open(rt, "secondaryprestigescreen");
    else if (name == "Community") (void)screens::open(rt, "communityscreen");
    else if (name == "Special") (void)screens::open(rt, "secondarystructscreen");
    else if (name == "Premium") (void)screens::open(rt, "storescreen");
    else if (name == "Upgrades") (void)screens::open(rt, "gameupgradesscreen");
    else if (name == "Events") (void)screens::open(rt, "eventsscreen");
    else if (name == "Cookies") (void)screens::open(rt, "cookieupgradescreen");
    else if (name == "Structures") (void)screens::open(rt, "buildingupgradesscreen");
    else if (name == kTeleporterControl) (void)screens::open(rt, "teleportscreen");
}

}  // namespace

// Only a count of exactly 1 takes the singular; 0 and fractions read "Friend Points".
std::string friendPointsLine(double count) {
    return "You have " + numberformat::numberText(count) + (count == 1 ? " Friend Point" : " Friend Points");
}

Hub::Hub(Runtime& rt, screens::FullScreen& screen, bool older) : rt_(&rt), screen_(&screen), older_(older) {
    if (older_) pulseStep_ = kOlderPulseStep;
}

// Linear search by exact, case-sensitive name. The index also serves `tiles_` and `locked_`, which
// run parallel to `tiles()`; -1 means no such tile.
int Hub::slotOf(std::string_view name) const {
    for (std::size_t i = 0; i < tiles().size(); ++i)
        if (name == tiles()[i].name) return static_cast<int>(i);
    return -1;
}

// The pulse listener is registered on the engine and captures `this`, so it has to go before the
// hub does or the next frame would call into a destroyed object. Zero means it was never
// registered.
Hub::~Hub() {
    if (premiumStep_) rt_->engine().removeFrameListener(premiumStep_);
}

pf::Group* Hub::tile(std::string_view name) const {
    const int i = slotOf(name);
    return i < 0 ? nullptr : tiles_[i];
}

// An unknown name counts as unlocked, so false does not prove that the tile exists.
bool Hub::locked(std::string_view name) const {
    const int i = slotOf(name);
    return i >= 0 && locked_[i];
}

// `layOut` comes last because it reads the labels, the tiles, the older layout's friend line and
// whether a banner was made.
void Hub::build() {
    pf::Group* g = group();
    g->name = older_ ? "upgradesscreennewalt" : "upgradesscreennew";

    buildLabels();
    if (older_) buildFriendPoints();
    else buildBanner();
    buildTiles();
    layOut();
    if (screen_->backButton()) screen_->backButton()->name = "closeButton";

    // Once the slide-in has ended: the ticker.
    waitForRest_ = screen_->addFrameListener([this](const pf::FrameEvent&) {
        // The listener removes itself before calling `whenReady`, so the ticker is started once
        // and is not started again after `leaving` has cleared `ticker_`.
        if (!ready() || ticker_) return;
        rt_->engine().removeFrameListener(waitForRest_);
        waitForRest_ = 0;
        whenReady();
    });
}

void Hub::buildLabels() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    // Leaves 10 units free at each side of the visible area.
    const double width = gl.maxVisibleX - gl.minVisibleX - 20;
    const std::optional<std::string> saved = settings::loadString(rt, "BakeryName");
    // With "Sugar" saved, the older layout shows "Sugar's Bakery" and the newer one "Sugar". The
    // unnamed text stands alone in both, without the possessive.
    const std::string name = !saved ? kUnnamedBakery : older_ ? *saved + "'s Bakery" : *saved;
    bakeryLabel_ = display::newText(rt, group(), display::TextOptions{.text = name, .x = gl.WIDTH / 2, .font = gl.FONT,
                                                                      .fontSize = 22, .align = pf::TextAlign::Center,
                                                                      .color = gl.priText});
    bakeryLabel_->name = "bakeryLabel";
    display::shrinkToFit(bakeryLabel_, width);
    bakeryLabel_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || !ready()) return true;
        soundmanager::playSound(*rt_, "click");
        (void)nameBakery();
        return true;
    });

    teamLabel_ = display::newText(rt, group(), display::TextOptions{.text = changeteamname::teamLineText(rt, older_),
                                                                    .x = gl.WIDTH / 2, .font = gl.FONT, .fontSize = 16,
                                                                    .align = pf::TextAlign::Center,
                                                                    .color = gl.priText});
    teamLabel_->name = "teamLabel";
    display::shrinkToFit(teamLabel_, width);
    // The older layout shows it unless leagues are off, and nothing turns them off.
    teamLabel_->isVisible = older_ || gl.multiplayerEnabled;
    teamLabel_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || !screen_->alive()) return true;
        soundmanager::playSound(*rt_, "click");
        // Once the dialog is done the line is written again.
        Runtime* rt = rt_;
        (void)screens::open(*rt, "changeteamname", {.onClose = [rt, id = teamLabel_->id()] {
            // The dialog may close after the label is gone, so the label is found again by id; a
            // missing object or one that is not text leaves the cast null and nothing is written.
            if (auto* line = dynamic_cast<pf::Text*>(rt->engine().findById(id)))
                line->setText(changeteamname::teamLineText(*rt, true));
        }});
        return true;
    });
}

// Creates the line, the bar and the info button without heights; `layOut` sets those once the
// grid's top is known. With no saved count the line starts at 1 Friend Point.
void Hub::buildFriendPoints() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    friendPoints_ = display::newText(rt, group(), display::TextOptions{
                                                      .text = friendPointsLine(settings::loadNumber(rt, "FCCount", 1)),
                                                      .x = gl.WIDTH / 2, .font = gl.FONT, .fontSize = 14,
                                                      .align = pf::TextAlign::Center, .color = gl.secText});
    friendPoints_->name = "friendPointsLine";
    progressbar::ProgressBar& bar = progressbar::create(
        rt, {.barW = kFriendBarW, .barH = kFriendBarH, .barCurrentProgress = kFriendBarPercent, .colorR = 76,
             .colorG = 184, .colorB = 74},
        group());
    // `layOut` finds the bar by this name, since no member keeps it; both places must change
    // together.
    bar.group()->name = "friendPointsBar";
    bar.group()->x = gl.WIDTH / 2;
    pf::Image* info = display::newImageRect(rt, group(), "Info.png", kFriendInfoSize, kFriendInfoSize);
    info->name = "friendPointsInfo";
    // Puts the button left of the bar with a gap of 4: 90 + 11 + 4 = 105 units left of the centre.
    info->x = gl.WIDTH / 2 - kFriendBarW / 2 - kFriendInfoSize / 2 - 4;
    friendInfo_ = info;
    info->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && ready()) openFriendPoints();
        return true;
    });
}

void Hub::openFriendPoints() {
    Runtime& rt = *rt_;
    // Asked before anything is torn down: if the screen cannot be opened, the hub stays whole with
    // its ticker running.
    if (!screens::opens(rt, "friendbonusscreen")) return;
    soundmanager::playSound(rt, "click");
    leaving();
    screen_->animateOff(screens::Side::Left);
    (void)screens::open(rt, "friendbonusscreen");
}

void Hub::buildBanner() {
    Runtime& rt = *rt_;
    // `banner_` stays null unless the jar is full, and `layOut` uses that to choose between the
    // two grid positions.
    if (!tipjarmanager::isTipJarFull(rt)) return;
    Globals& gl = rt.globals();
    banner_ = &tipjarbanner::create(rt, group());
    pf::Group* b = banner_->group();
    b->x = gl.WIDTH / 2;
    b->y = gl.maxVisibleY - kBannerAboveBottom;
    b->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || !screen_->alive()) return true;
        Runtime& rt = *rt_;
        // The close callback tests this id before it touches `this`. The order of those tests
        // matters, because `screen_` may only be read once the hub is known to exist.
        const pf::ObjectId hub = group()->id();
        (void)screens::open(rt, "tipjarscreen", {.onClose = [&rt, hub, this] {
            // Opened and emptied: a new hub without the banner takes this one's place.
            if (!rt.engine().findById(hub) || !screen_->alive() || tipjarmanager::isTipJarFull(rt)) return;
            animateOff();
            create(rt, screens::Side::Right);
        }});
        return true;
    });
}

void Hub::buildTiles() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    // Read once, so the locks are a snapshot from the moment of building. A tile whose rate is
    // reached later opens only in a newly built hub.
    const double cps = game::getCookieCps(rt);
    for (std::size_t i = 0; i < tiles().size(); ++i) {
        const Tile& t = tiles()[i];
        // Reaching the needed rate exactly unlocks the tile.
        const bool isLocked = cps < t.cpsNeeded;
        locked_[i] = isLocked;
        pf::Group* tile = display::newGroup(rt, group());
        tile->name = t.name;
        tiles_[i] = tile;

        const bool premium = !isLocked && std::string_view(t.name) == "Premium";
        if (premium && !older_) {
            // The bursts are made before the icon so that they lie beneath it. Their ids are kept
            // instead of pointers, so `onFrame` can tell when they are gone.
            for (pf::ObjectId* id : {&burstIn_, &burstOut_}) {
                pf::Image* burst = display::newImageRect(rt, tile, "StarburstSmall.png", kIconSize * 1.6, kIconSize * 1.6);
                burst->name = "premiumStarburst";
                burst->y = -kBandHeight / 2;
                *id = burst->id();
            }
        }
        // The picture's name comes from the tile's name in lower case, so "Premium" needs
        // `MenuHub_premium.png`. Locked tiles share one picture.
        pf::Image* icon = display::newImageRect(
            rt, tile, isLocked ? std::string("GameButtons_locked.png") : "MenuHub_" + lower(t.name) + ".png", kIconSize,
            kIconSize);
        icon->name = "icon";
        // Raised by half the band's height, 8 units, so that icon and band together are centred on
        // the tile.
        icon->y = -kBandHeight / 2;
        if (isLocked) icon->setFillColor(pf::Color{0.7, 0.7, 0.7, 1});
        if (premium) premiumIcon_ = icon->id();
        if (premium && !older_) {
            helper::SparkleGroup& sparkle = helper::showStarSparkle(rt, tile, 57, 57, 2, 1);
            sparkle.group()->y = icon->y;
            sparkle.group()->blend = pf::Blend::Add;  // light over the tile, whatever lies beneath
        }

        if (!older_) {
            pf::Shape* band = rt.engine().newRect(tile, 0, kIconSize / 2, kBandWidth, kBandHeight);
            band->name = "band";
            band->setFillColor(pf::Color{0, 0, 0, 1});
        }
        // A locked tile shows the rate it needs in place of its name. The newer layout then
        // capitalises the whole label, so "CpS" appears there as "CPS".
        const std::string shown = isLocked ? numberformat::formatNumber(t.cpsNeeded, "Long") + " CpS" : t.name;
        const std::string label = older_ ? shown : upper(shown);
        pf::Text* text = display::newText(
            rt, tile,
            display::TextOptions{.text = label, .y = kIconSize / 2 + (older_ ? 4 : 0), .font = gl.FONT,
                                 .fontSize = older_ ? kOlderLabelSize : kLabelSize, .align = pf::TextAlign::Center,
                                 .color = older_ ? gl.priText : gl.bannerText});
        text->name = "label";
        // The newer label has to fit the band with 2 units to spare at each side, so 74 units.
        display::shrinkToFit(text, older_ ? kOlderLabelWidth : kBandWidth - 4);

        // The older layout puts badges on locked tiles too; the newer one waits until the tile is
        // unlocked. The badge sits at the icon's top left corner, at -22, -34 from the tile's
        // origin.
        if (t.badge && gl.showNewBadges && (older_ || !isLocked)) {
            pf::Image* badge = listkit::newBadgeAt(rt, tile, -kIconSize / 2 + 8, icon->y - kIconSize / 2 + 4);
            showPop(rt, badge, {.time = 250});
        }

        // `t` is held by reference, so the table behind `tiles()` must outlive the tiles.
        // `isLocked` is copied and stays as it was when the tile was built.
        tile->addTouchListener([this, &t, isLocked](const pf::TouchEvent& e) {
            if (e.phase != pf::Phase::Began) return true;
            if (isLocked) tapLocked(t);
            else tapTile(t);
            return true;
        });
    }
    // Registered only when the premium tile is unlocked; otherwise there is nothing to animate.
    if (premiumIcon_) premiumStep_ = rt.engine().addFrameListener([this](const pf::FrameEvent&) { onFrame(); });
}

// Places everything from the grid outwards: the steps and centre first, then the tiles, then the
// names in the space left above. Smaller y is higher on the screen.
void Hub::layOut() {
    Globals& gl = rt_->globals();
    pf::Engine& e = rt_->engine();
    const double visibleW = e.maxVisibleX() - e.minVisibleX();
    // 140 units of the visible height are kept back for what surrounds the grid. The short layout
    // therefore applies up to a visible height of 480.
    const double room = e.maxVisibleY() - e.minVisibleY() - 140;
    const bool shortScreen = room <= 340;
    double colDivisor = shortScreen ? 3 : 3.2;
    double rowDivisor = shortScreen ? 3 : 3.5;
    double centreY = gl.HEIGHT / 2 + 30;
    if (banner_) {
        // The banner needs space at the bottom, so rows move closer and the centre rises by 36
        // units. At a visible height of 568, the room is 428 and the row step falls from about 122
        // to 107.
        rowDivisor = shortScreen ? 3.8 : 4;
        centreY = gl.HEIGHT / 2 - 6;
    }
    // A visible width of 320 gives a step of about 97 on a short screen and 91 on a taller one.
    const double colStep = (visibleW - 30) / colDivisor;
    const double rowStep = room / rowDivisor;
    const double scale = gl.multiplayerEnabled && !shortScreen ? 1.12 : 1;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        pf::Group* tile = tiles_[i];
        // Column and row run from -1 to 1 around the centre: tile 5 has column 2 and row 1, so it
        // stands one step right in the middle row. The casts matter, because subtracting 1 from an
        // unsigned 0 would wrap to a huge number.
        tile->x = gl.WIDTH / 2 + (static_cast<int>(i % 3) - 1) * colStep;
        tile->y = centreY + (static_cast<int>(i / 3) - 1) * rowStep;
        tile->xScale = tile->yScale = scale;
    }

    // The names stand above the grid: the team at the top, the bakery just below it.
    const double gridTop = centreY - rowStep - (kIconSize / 2 + kBandHeight / 2) * scale;
    teamLabel_->y = e.minVisibleY() + 24;
    const bool teamShown = teamLabel_->isVisible;
    if (!older_) {
        // The name normally stands 52 units below the top, or 40 when no team line is shown. `min`
        // lifts it when the grid is closer, keeping it at least 16 above the tiles.
        bakeryLabel_->y = std::min(e.minVisibleY() + (teamShown ? 52 : 40), gridTop - 16);
        return;
    }
    // The Friend Points line and its bar stand between the bakery name and the grid.
    const double barY = gridTop - 14;
    // Measured up from the grid's top, the bar is at 14, the line at 34 and the bakery name at 60
    // or more, so the three keep their distances on short screens.
    const double lineY = barY - kFriendBarBelowLine;
    bakeryLabel_->y = std::min(e.minVisibleY() + (teamShown ? 52 : 40), lineY - kFriendLineBelowBakery);
    friendPoints_->y = lineY;
    for (int i = 0; i < group()->numChildren(); ++i)
        if (group()->child(i)->name == "friendPointsBar") group()->child(i)->y = barY;
    friendInfo_->y = barY;
}

void Hub::whenReady() {
    Runtime& rt = *rt_;
    const pf::ObjectId hub = group()->id();
    ticker_ = &newsticker::create(
        rt,
        [&rt, hub, this](const std::string& kind) {
            // The news popup may answer long after this hub has gone.
            if (rt.engine().findById(hub)) tickerAction(kind);
        },
        group());
    ticker_->startScroll();
    if (pf::DisplayObject* close = screen_->backButton()) {
        // The ticker joined the group after the button, so it would otherwise cover it.
        close->toFront();
        // The close button stands over the strip's right end; the line shows only up to it.
        pf::Group* window = ticker_->text() ? ticker_->text()->parent() : nullptr;
        const pf::Bounds b = close->contentBounds();
        // The window is only ever narrowed, to 2 units left of the button; one that already ends
        // sooner keeps its edge.
        if (window && window->clipBox && window->clipBox->xMax > b.xMin - 2) window->clipBox->xMax = b.xMin - 2;
    }
}

// Only an item that opens a screen makes the hub leave; other kinds leave it standing.
void Hub::tickerAction(const std::string& kind) {
    if (kind != "screen" || !screen_->alive()) return;
    animateOff();
}

// May run more than once, as on a tap and again when the screen lets the hub go. Clearing
// `ticker_` makes the second pass skip the ticker, while `banner_` is kept, so `willRemove` has to
// bear repeated calls.
void Hub::leaving() {
    if (banner_) banner_->willRemove();
    if (ticker_) {
        ticker_->stopScroll();
        ticker_->group()->removeSelf();
        ticker_ = nullptr;
    }
}

// The older layout leaves to the left whatever side is asked for. A screen that is no longer alive
// is left alone.
void Hub::animateOff(screens::Side side) {
    if (!screen_->alive()) return;
    leaving();
    screen_->animateOff(older_ ? screens::Side::Left : side);
}

// Ignored until the hub is ready, so a tap during the slide-in does nothing. The callback holds a
// copy of the name and not `this`, so it can open the target without needing the hub.
void Hub::tapTile(const Tile& t) {
    if (!ready()) return;
    leaving();
    Runtime& rt = *rt_;
    const std::string name = t.name;
    screen_->goTo(name, [&rt, name] { openTarget(rt, name); });
}

// Takes the teleporter control alone, which has no lock test here. The name is copied to a string
// because the caller's view may not last until the callback runs.
void Hub::pressControl(std::string_view name) {
    if (!ready() || name != kTeleporterControl) return;
    leaving();
    Runtime& rt = *rt_;
    const std::string control(name);
    screen_->goTo(control, [&rt, control] { openTarget(rt, control); });
}

// The hub stays open and its ticker keeps running. The message formats the same threshold as the
// tile's label, so the two agree.
void Hub::tapLocked(const Tile& t) {
    Runtime& rt = *rt_;
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = tile(t.name)});
    soundmanager::playSound(rt, "notenough");
    customalert::show(rt, "Keep Playing!",
                      "You'll unlock new features as you keep playing!\n\nYou need at least " +
                          numberformat::formatNumber(t.cpsNeeded, "Long") +
                          " Cookies per Second (CpS) to unlock this feature!");
}

// The name handed to the callback is ignored; `renamed` reads the saved setting instead, so the
// setting is what decides the label.
teamdialog::Dialog& Hub::nameBakery() {
    Runtime& rt = *rt_;
    const pf::ObjectId hub = group()->id();
    return changebakeryname::create(rt, {.onClose = [&rt, hub, this](const std::optional<std::string>&) {
                                        // The dialog outlives nothing but the hub it was opened from.
                                        if (rt.engine().findById(hub)) renamed();
                                    }});
}

// Brings the label in line with the saved name. In the newer layout it also passes the name on to
// multiplayer, the secrets, the test name and the name unlocks; the older one returns before
// these.
void Hub::renamed() {
    Runtime& rt = *rt_;
    const std::optional<std::string> name = settings::loadString(rt, "BakeryName");
    if (older_) {
        // The older layout only shows the new name.
        bakeryLabel_->setText(name ? *name + "'s Bakery" : std::string(kUnnamedBakery));
        display::shrinkToFit(bakeryLabel_, rt.engine().maxVisibleX() - rt.engine().minVisibleX() - 20);
        return;
    }
    if (!name) bakeryLabel_->setText(kUnnamedBakery);
    // Compares the whole name, case included, with or without the full stop.
    if (name && (*name == "Tap here to name" || *name == "Tap here to name.")) (void)secrets::findSecret(rt, 5);
    // Called even when no name is saved, ahead of the early return below.
    multiplayerManager::updatePlayerName(rt);
    if (name) bakeryLabel_->setText(*name);
    display::shrinkToFit(bakeryLabel_, rt.engine().maxVisibleX() - rt.engine().minVisibleX() - 20);
    if (!name) return;
    const std::string trial = testName(rt);
    // The empty test comes first so that a switched-off test name cannot match an empty bakery
    // name.
    if (!trial.empty() && *name == trial) {
        // Only the structures the catalogue holds; the count lives in memory alone.
        for (const char* key : kTestStructures)
            if (buildingList::StructureRecord* r = buildingList::find(rt, key)) r->quantityOwned = kTestStructureCount;
        // Must come before the new hub is created, because `buildTiles` reads the rate to decide
        // which tiles are locked.
        game::recalculateCps(rt);
        animateOff();
        create(rt, screens::Side::Right);
    }
    (void)bakerynameunlocks::checkName(rt, *name);
}

// Looks its objects up by id each frame, since they can vanish before the listener does. The two
// bursts turn in opposite directions at slightly different speeds.
void Hub::onFrame() {
    pf::Engine& e = rt_->engine();
    if (pf::DisplayObject* b = e.findById(burstIn_)) b->rotation += 0.25;
    if (pf::DisplayObject* b = e.findById(burstOut_)) b->rotation -= 0.2;
    pf::DisplayObject* icon = e.findById(premiumIcon_);
    if (!icon) return;
    icon->xScale += pulseStep_;
    icon->yScale = icon->xScale;
    // Turning round after the limit is reached brings the next step back inside, because it undoes
    // the last one exactly. A step made smaller in mid-pulse could stay outside and flip sign on
    // every frame.
    if (icon->xScale >= kPulseTop || icon->xScale <= kPulseBottom) pulseStep_ = -pulseStep_;
}

// Returns a hub owned by its full screen, so the reference is good only as long as that screen
// keeps it. With a start screen named, the hub may already be leaving when it is returned.
Hub& create(Runtime& rt, screens::Side side, std::string_view moduleName) {
    // The close button (and the back key, which presses it): back to the field, the dim clearing
    // as the hub slides away to the right.
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "",
             .side = side,
             .onBack =
                 [&rt] {
                     game::returnToGameplayScreen(rt);
                     pf::Shape* dim = blockers::dimRect(rt);
                     // A fade still running on the dim would fight the new one, so it is stopped
                     // before the alpha is set to 0.45 and faded to nothing.
                     rt.engine().cancelTransitions(dim);
                     dim->alpha = 0.45;
                     rt.engine().transitionTo(dim, pf::TweenDef{.time = rt.globals().menuTransitionTime,
                                                                .to = {{pf::Prop::Alpha, 0}}});
                     game::showCookieSheet(rt);
                 },
             .backPicture = "GameButtons_no.png"});
    // Ownership passes to the screen before `build`, whose listeners capture the hub's address.
    // The cleanup callback stops the ticker even when the hub goes by the back button.
    Hub& hub = s.own(std::make_unique<Hub>(rt, s), [](Hub& h) { h.leaving(); });
    hub.build();
    s.show();
    // A start screen is opened at once; the hub then leaves without ever taking a touch.
    if (!moduleName.empty() && screens::open(rt, moduleName)) hub.animateOff();
    // Runs for every hub made here, including one that gave way to a start screen at once.
    analytics::logEvent(rt, "Show_Screen_Main_Grid");
    cookieList::saveAllCollectedAmounts(rt);
    return hub;
}

// Same sequence as `create`, but it enters and leaves on the left, and neither logs the grid event
// nor saves the collected cookies.
Hub& createOlder(Runtime& rt, std::string_view moduleName) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "",
             .side = screens::Side::Left,
             .onBack =
                 [&rt] {
                     game::showAds(rt);
                     game::animateButtonsOn(rt);
                     const double ms = rt.globals().fadeAnimationTime;
                     // Either layer may be null, so each is tested before it is faded back to full
                     // view.
                     for (pf::Group* layer : {game::getCookiesGroup(rt), game::getFallingGroup(rt)})
                         if (layer) rt.engine().transitionTo(layer, pf::TweenDef{.time = ms, .to = {{pf::Prop::Alpha, 1}}});
                 },
             .backPicture = "GameButtons_no.png",
             .reportsToHiddenWord = false,
             .backLeavesTo = screens::Side::Left});
    Hub& hub = s.own(std::make_unique<Hub>(rt, s, true), [](Hub& h) { h.leaving(); });
    hub.build();
    s.show();
    // The hub gives way only if the named screen really opened; otherwise it stays as the visible
    // screen.
    if (!moduleName.empty() && screens::open(rt, moduleName)) hub.animateOff();
    return hub;
}

}  // namespace dd::upgradesscreennew
