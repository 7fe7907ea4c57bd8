/*
 * Builds a scrolling list of rows whose taps spend or grant stock held by the currency and boost
 * managers. The rows keep no figures of their own, so reloadRows() reads them anew after the
 * build, a purchase and an awaited video. create() attaches the object to its full screen, builds
 * it and then shows it; acting() holds presses back until the screen rests and no video is
 * awaited. Closing or using a boost restores the field before sliding away, while Fusion hands
 * over to another screen. The video path also serves old shop panes, so the screen's own late
 * callbacks check aliveToken_ before touching it.
 */
#include "scene/boostscreenold.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/boostlist.h"
#include "catalogue/boostmanager.h"
#include "catalogue/gamelist.h"
#include "catalogue/themelist.h"
#include "core/admanager.h"
#include "core/analytics.h"
#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/widgets/scroll_view.h"
#include "scene/boostpicture.h"
#include "scene/game.h"
#include "scene/popupform.h"

namespace dd::boostscreenold {
namespace {

// Room kept free above the list for the title and below it for the close button; build() takes
// both off the visible height.
constexpr double kListTop = 56, kListBottomRoom = 56;
// Offsets from the row's centre, so they run from -160 to 160 in a 320 wide row. A 56 wide picture
// at -128 ends at -100, just before the text at -96, and a title 128 wide ends at 32.
constexpr double kPictureX = -128, kTextLeft = -96, kTitleWidth = 128;
constexpr double kButtonX = 118;
// The count spans 36 to 80, between the title's end at 32 and the left edge of a 64 wide button at
// 86. Widening any of these columns means moving the others.
constexpr double kCountX = 58, kCountWidth = 44;

const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kGrey{0.5f, 0.5f, 0.5f, 1};

constexpr const char* kNoVideosMessage = "There are currently no videos to watch. Try coming back later today!";

// Overwrites the fill rather than mixing with it, so tinting with kWhite undoes an earlier kGrey.
// In a group, children without a fill are passed over; a null object does nothing.
void tint(pf::DisplayObject* o, const pf::Color& c) {
    if (auto* g = dynamic_cast<pf::Group*>(o)) {
        g->forEach([&](pf::DisplayObject& d) {
            if (d.hasFill()) d.setFillColor(c);
        });
    } else if (o) {
        o->setFillColor(c);
    }
}

// A number as the rows write it: whole numbers without decimals ("2", "10", "2.5").
std::string plain(double v) {
    // The bound keeps the cast within the range of long long; larger, infinite or NaN values fall
    // through to the decimal path.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    // std::to_string writes six decimals, so 2.5 comes as "2.500000" and is cut back to "2.5".
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    // A value that rounds to whole at six decimals is left with a bare point: 0.0000001 gives
    // "0.000000", then "0.", then "0". Zeros before the point survive because the trimming stops
    // at it.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A game-upgrade picture from its sheet, or from a picture file of the same name when the
// sheet has no such frame.
pf::Image* upgradePicture(Runtime& rt, pf::Group* parent, const std::string& name, double w, double h) {
    namespace sm = spritemanager;
    // The frame is tested for presence, not for its number, so frame 0 would count as found.
    if (const std::optional<int> frame = sm::getGameUpgradesSheetImage(rt, name))
        return sm::newFrameImage(rt, parent, sm::getGameUpgradesSheet(rt), frame, w, h);
    return display::newImageRect(rt, parent, name + ".png", w, h);
}

pf::Text* leftText(Runtime& rt, pf::Group* parent, const std::string& words, double y, double size, double width = 0) {
    const Globals& g = rt.globals();
    pf::Text* t = display::newText(rt, parent, {.text = words, .width = width, .font = g.FONT, .fontSize = size,
                                                .align = pf::TextAlign::Left, .color = g.secText});
    // Anchored at its left edge, so titles and lines of different lengths all start at kTextLeft.
    t->anchorX = 0;
    t->x = kTextLeft;
    t->y = y + g.fontOffset;
    return t;
}

}  // namespace

// An unknown kind gives an empty title. buildBoostRow() sets the title once and reloadRows()
// leaves it alone, so a change of promotion or event shows only on a newly built screen.
std::string boostTitle(Runtime& rt, std::string_view kind) {
    const boostList::BoostRecord* b = boostList::find(rt, kind);
    if (!b) return {};
    const Globals& g = rt.globals();
    // Without "Cookie" in the name, find gives npos and substr keeps the whole name. "Bronze
    // Cookie" is cut to "Bronze ", and the loop then drops the space.
    std::string name = b->displayName.substr(0, b->displayName.find("Cookie"));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // The promotion scales the strength and the event scales the length: an amount of 2 under a
    // promotion factor of 1.25 reads "2.5x".
    return name + ": " + plain(b->boostAmount * g.weekendPromoBoost) + "x boost for " +
           plain(b->boostDuration * g.eventCookieBoostDuration) + " sec.";
}

OlderBoostScreen::OlderBoostScreen(Runtime& rt, screens::FullScreen& screen, UsedBoost onUse)
    : rt_(&rt), screen_(&screen), onUse_(std::move(onUse)) {}

// The key listener captures this, so it must not outlive the object. An id of 0 means that
// pressView() or leave() has already removed it.
OlderBoostScreen::~OlderBoostScreen() {
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
}

// Returns null for a kind without a row. The pointer leads into rows_, so it holds only until the
// vector grows, which happens while building.
const OlderBoostScreen::BoostRow* OlderBoostScreen::boostRow(std::string_view kind) const {
    for (const BoostRow& r : rows_)
        if (r.kind == kind) return &r;
    return nullptr;
}

// Rows are placed by their centres: index 0 sits at 43 and covers 1 to 85, index 1 sits at 128 and
// covers 86 to 170, leaving one point between them. The background is handed out only when the
// caller asks, for later recolouring.
pf::Group* OlderBoostScreen::newRow(int index, const char* name, bool greyed, pf::Image** background) {
    Runtime& rt = *rt_;
    pf::Group* row = display::newGroup(rt, &list_->content());
    row->name = name;
    row->x = kRowW / 2;
    row->y = kRowH / 2 + 1 + index * kRowStep;
    pf::Image* bg = listkit::newRowTab(rt, row, {.x = 0, .width = kRowW, .height = kRowH, .red = greyed});
    if (background) *background = bg;
    return row;
}

pf::Group* OlderBoostScreen::rowButton(pf::Group* row, const char* base, const char* label, double x, double y, double w,
                                       double h, std::function<void()> act) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    // A tap: released less than 10 points from where it went down (a longer move scrolls).
    auto down = std::make_shared<pf::Point>();
    // The press point is held through a shared pointer, so copies of this handler see the same
    // point between the press and the release.
    pf::Group* b = helper::makeBasicButton(rt, row, base, w, h, [this, down, act = std::move(act)](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) {
            *down = {e.x, e.y};
            if (acting()) helper::buttonHaptics(*rt_);
        }
        // Asked again at the release, since the screen may have begun to leave or to await a video
        // after the finger went down.
        if (e.phase != pf::Phase::Ended || !acting()) return;
        if (std::hypot(e.x - down->x, e.y - down->y) >= 10) return;
        act();
    });
    // Compares the text through string_view; comparing the bare pointers would test addresses. The
    // blue base does not get this treatment.
    if (std::string_view(base) == "GenericButton") display::forWhiteWords(b);
    b->x = x;
    b->y = y;
    pf::Text* t = display::newText(rt, b, {.text = label, .font = g.FONT, .fontSize = 14,
                                           .align = pf::TextAlign::Center, .color = kWhite});
    t->name = "buttonLabel";
    // Leaves 4 points free on either side of the label.
    display::shrinkToFit(t, w - 8);
    return b;
}

void OlderBoostScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* root = screen_->group();

    // The extra 20 lets the centred background reach 10 points past each visible edge.
    const double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    pf::Shape* bg = e.newRect(root, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
    bg->name = "background";
    bg->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    // The screen takes every touch that lands on it.
    bg->addTouchListener([](const pf::TouchEvent&) { return true; });
    display::newText(rt, root, {.text = "Boosts", .x = g.WIDTH / 2, .y = g.minVisibleY + 28 + g.fontOffset,
                                .font = g.FONT, .fontSize = 26, .align = pf::TextAlign::Center, .color = g.priText})
        ->name = "screenTitle";

    list_ = listkit::newList(rt, {.parent = root,
                                  .top = g.minVisibleY + kListTop,
                                  .height = g.maxVisibleY - g.minVisibleY - kListTop - kListBottomRoom,
                                  .name = "boostList",
                                  .width = kRowW});
    buildFusionRow();
    buildFreeBoostRow();
    // Indexes 0 and 1 belong to the fusion and free boost rows, so the boosts start at 2.
    for (std::size_t i = 0; i < boostList::kBoostOrder.size(); ++i)
        buildBoostRow(static_cast<int>(i) + 2, boostList::kBoostOrder[i]);
    // With six kinds this is 2 + 8 * 85 = 682, just past the last row, which ends at 680. A
    // further fixed row must be counted here and in the index offset above.
    list_->setScrollHeight(2 + (2 + boostList::kBoostOrder.size()) * kRowStep);
    // Must follow the building of the rows: until now the counts read "0" and nothing is greyed.
    reloadRows();

    pf::Image* close = display::newImageRect(rt, root, "GameButtons_no.png", g.menuCloseButtonSize, g.menuCloseButtonSize);
    close->name = "closeButton";
    close->x = g.maxVisibleX - g.menuCloseButtonOffset;
    close->y = g.maxVisibleY - g.menuCloseButtonOffset;
    // Acts on the press itself, unlike the row buttons, because it lies outside the scrolling list
    // and need not tell a tap from a drag.
    close->addTouchListener([this](const pf::TouchEvent& t) {
        if (t.phase == pf::Phase::Began) pressClose();
        return true;
    });
    close_ = close;
    // androidBackRespond says whether back acts on "up" or "down"; the other phase and other keys
    // are reported as unhandled. A matching press is reported as handled even when pressClose()
    // declines to act.
    keyListener_ = e.addKeyListener([this](const pf::KeyEvent& k) {
        const std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        if (k.keyName != "back" || phase != rt_->globals().androidBackRespond) return false;
        pressClose();
        return true;
    });
}

// ---- Boost Fusion ----------------------------------------------------------------------------

void OlderBoostScreen::buildFusionRow() {
    Runtime& rt = *rt_;
    // Decided once per screen: the picture, the line and pressView() all follow this flag, so
    // income that passes the threshold later unlocks the row only on a new screen.
    fusionLocked_ = game::getCookieCps(rt) < kFusionCps;
    fusionRow_ = newRow(0, "fusionRow", fusionLocked_);
    pf::Image* picture = display::newImageRect(rt, fusionRow_, fusionLocked_ ? "GameButtons_locked.png" : "GameButtons_fusion.png",
                                               56, 56);
    picture->name = "rowPicture";
    picture->x = kPictureX;
    leftText(rt, fusionRow_, "Boost Fusion", -14, 16)->name = "rowTitle";
    const std::string line = fusionLocked_ ? "Reach " + helper::formatNumber(kFusionCps, "Long") + " CpS"
                                           : "Transform boosts into cupcakes!";
    leftText(rt, fusionRow_, line, 14, 12)->name = "rowLine";
    view_ = rowButton(fusionRow_, "GenericButton", "VIEW", kButtonX, 0, 64, 34, [this] { pressView(); });
    view_->name = "viewButton";
}

void OlderBoostScreen::pressView() {
    Runtime& rt = *rt_;
    if (fusionLocked_) {
        customalert::show(rt, "Still Locked",
                          "Your Cookies per Second (CpS) needs to be at least " + helper::formatNumber(kFusionCps, "Long") +
                              " to unlock this.");
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = fusionRow_});
        return;
    }
    // The fusion screen's back comes here again.
    rt.globals().goingToFusionFrom = "boostscreenold";
    game::showCookieSheet(rt);
    // Dropped before the slide so that back cannot call pressClose() in the middle of it; the zero
    // below keeps the destructor from removing it twice.
    if (keyListener_) rt.engine().removeKeyListener(keyListener_);
    keyListener_ = 0;
    // The callback captures only the runtime, so it does not depend on this object when it opens
    // the next screen. restoreScene() is not called on this path.
    screen_->goTo("Fusion_From_Boosts", [&rt] { (void)screens::open(rt, "fusionscreen"); });
}

// ---- the free random boost -------------------------------------------------------------------------

void OlderBoostScreen::buildFreeBoostRow() {
    Runtime& rt = *rt_;
    const gameList::PremiumRecord* record = gameList::findPremium(rt, "GoldenCookiesSpotreel");
    const std::string title = record ? record->displayName : "Free Random Boost!";
    pf::Group* row = newRow(1, "freeBoostRow", false);
    pf::Image* picture = upgradePicture(rt, row, "GameUpgrades_gcspotreel", 56, 56);
    picture->name = "rowPicture";
    picture->x = kPictureX;
    pf::Text* heading = leftText(rt, row, title, -14, 16);
    heading->name = "rowTitle";
    leftText(rt, row, "FREE!", 14, 12)->name = "rowLine";

    // Its x is capped at 118 - 32 - 18 = 68, so with a long title the 24 wide icon ends at 80, 6
    // points short of the button.
    pf::Image* info = display::newImageRect(rt, row, "Info.png", 24, 24);
    info->name = "infoButton";
    // Beside the title, clear of the button.
    info->x = std::min(heading->x + heading->width() + 16, kButtonX - 32 - 18);
    info->y = heading->y;
    const std::string infoText = record ? record->info : "";
    // The title and text are captured by value because the locals are gone by the time of a tap.
    info->addTouchListener([this, info, title, infoText](const pf::TouchEvent& t) {
        if (t.phase == pf::Phase::Began) rt_->engine().setFocus(info, t.id);
        if (t.phase == pf::Phase::Ended && acting() && std::hypot(t.x - t.xStart, t.y - t.yStart) < 10) {
            soundmanager::playSound(*rt_, "click");
            customalert::show(*rt_, title, infoText);
        }
        return true;
    });
    info_ = info;
    freeButton_ = rowButton(row, "GenericButton", "FREE!", kButtonX, 0, 64, 34, [this] { pressFreeBoost(); });
    freeButton_->name = "freeBoostButton";
}

void OlderBoostScreen::pressFreeBoost() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // The answer and the end of the video may come after the screen is gone. The weak pointer is
    // captured beside this, and each callback tests it before reading a member.
    const std::weak_ptr<int> alive = aliveToken_;
    (void)customalertyesno::create(
        rt, "Free Boost?",
        "Watch a short video and you'll be given 1 free boost (randomly chosen).\n\nWant a free boost?",
        [this, alive](const std::string& answer) {
            if (answer != "yes" || alive.expired()) return;
            Runtime& rt = *rt_;
            // Asked only after a yes, as watchForFreeBoost() itself does not check that a video is
            // ready.
            if (!admanager::isVideoAvailable(rt)) {
                customalert::show(rt, "No Videos", kNoVideosMessage);
                return;
            }
            // Makes acting() false, so the row buttons, the close button and back do nothing until
            // the video's callback clears it.
            waitingForVideo_ = true;
            // The granted flag is not needed: the stock has already been raised when this runs,
            // and reloadRows() reads the count afresh. The grant itself does not depend on the
            // screen being alive.
            watchForFreeBoost(rt, [this, alive](bool) {
                if (alive.expired()) return;
                waitingForVideo_ = false;
                reloadRows();
            });
        });
}

// ---- the six boosts ---------------------------------------------------------------------------------

void OlderBoostScreen::buildBoostRow(int index, std::string_view kind) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    // A kind without a record still gets a row, with an empty title and a cost of 0; reloadRows()
    // then greys it as unaffordable and buy() refuses it.
    const boostList::BoostRecord* b = boostList::find(rt, kind);
    BoostRow r{.kind = std::string(kind)};
    r.row = newRow(index, "boostRow", false, &r.background);
    r.row->name = std::string(kind) + "Row";
    const themeList::ThemeRecord* look = themeList::find(rt, kind);
    pf::Image* picture = boostpicture::create(rt, r.row, kind, look ? look->imgW : 50, look ? look->imgH : 50);
    picture->name = "rowPicture";
    picture->x = kPictureX;
    r.title = leftText(rt, r.row, boostTitle(rt, kind), -32, 14, kTitleWidth);
    // Anchored at its top, so a title that wraps within kTitleWidth grows downward towards the
    // cost line and not out of the row.
    r.title->anchorY = 0;
    r.title->name = "rowTitle";
    pf::Image* chip = display::newImageRect(rt, r.row, "Cookie_goldchip.png", 16, 16);
    chip->name = "costIcon";
    chip->x = kTextLeft + 8;
    chip->y = 24;
    pf::Text* cost = leftText(rt, r.row, helper::formatNumber(b ? b->cost : 0), 24, 12);
    cost->name = "rowCost";
    cost->x = kTextLeft + 20;
    r.count = display::newText(rt, r.row, {.text = "0", .x = kCountX, .y = g.fontOffset, .font = g.FONT, .fontSize = 60,
                                           .align = pf::TextAlign::Center, .color = g.secText});
    r.count->name = "ownedCount";
    r.count->alpha = 0.5;
    // The handlers outlive this call, so they capture an owned string instead of the string_view.
    const std::string k(kind);
    r.buy = rowButton(r.row, "GenericButton", "BUY", kButtonX, -19, 60, 32, [this, k] { buy(k); });
    r.buy->name = "buyButton";
    r.use = rowButton(r.row, "GenericButtonBlue", "USE", kButtonX, 19, 60, 32, [this, k] { use(k); });
    r.use->name = "useButton";
    // Stores a copy, so the fields of r must be filled in before this point.
    rows_.push_back(r);
}

// Greying only changes the look: a grey BUY or USE still takes taps, and buy() and use() answer
// with the shortage popup.
void OlderBoostScreen::reloadRows() {
    Runtime& rt = *rt_;
    const double balance = currencymanager::getCurrencyAvailableHard(rt);
    for (BoostRow& r : rows_) {
        const boostList::BoostRecord* b = boostList::find(rt, r.kind);
        const double owned = boostmanager::getBoostAvailable(rt, r.kind);
        // reloadData: the count; reloadItemBackground: the greys.
        r.count->setText(helper::formatNumber(owned));
        // Back to full size before fitting, so that a size shrunk for a longer count does not stay
        // when the count gets shorter, as from 100 to 99.
        r.count->setFontSize(60);
        display::shrinkToFit(r.count, kCountWidth);
        // A balance equal to the cost is enough: 50 against a cost of 50 is not short, 49 is.
        const bool short_ = !b || balance < b->cost;
        r.background->setFile(listkit::rowTabFile(short_));
        tint(r.buy, short_ ? kGrey : kWhite);
        r.count->setFillColor(short_ ? kGrey : rt.globals().secText);
        tint(r.use, owned < 1 ? kGrey : kWhite);
    }
}

// Checks the balance anew instead of trusting the row's colours, which date from the last reload.
// The price is taken and the stock raised before anything is redrawn.
void OlderBoostScreen::buy(const std::string& kind) {
    Runtime& rt = *rt_;
    const boostList::BoostRecord* b = boostList::find(rt, kind);
    const BoostRow* r = boostRow(kind);
    if (!b || currencymanager::getCurrencyAvailableHard(rt) < b->cost) {
        popupform::showShortage(rt, r ? r->row : nullptr);
        return;
    }
    currencymanager::modifyCurrencyAvailableHard(rt, -b->cost);
    boostmanager::modifyBoostAvailable(rt, kind, 1);
    rt.engine().guard("boostscreenold: the Rainbow Cookie figure", [&rt] { game::reloadDarkBannerHardCurrency(rt); });
    soundmanager::playSound(rt, "buy");
    analytics::logEvent(rt, "Buy_Boost", {{"name", kind}});
    // Reloads all the rows, not just the one bought, because the lower balance may put other
    // boosts out of reach.
    reloadRows();
}

void OlderBoostScreen::use(const std::string& kind) {
    Runtime& rt = *rt_;
    if (boostmanager::getBoostAvailable(rt, kind) < 1) {
        const BoostRow* r = boostRow(kind);
        popupform::showShortage(rt, r ? r->row : nullptr, "Buy some boosts!");
        return;
    }
    boostmanager::modifyBoostAvailable(rt, kind, -1);
    soundmanager::playSound(rt, "buy");
    // Copied to a local because it is called after leave() has started the screen's removal; the
    // call then reads no member.
    UsedBoost onUse = onUse_;
    restoreScene();
    // Slides off to the right after a use, whereas pressClose() slides back to the left, where the
    // screen came from.
    leave(screens::Side::Right);
    // create() defaults the callback to an empty function, and calling an empty std::function
    // would throw.
    if (onUse) onUse(kind);
    game::scrollDarkBannerToSpot(rt, 1);
}

// ---- leaving -------------------------------------------------------------------------------------

void OlderBoostScreen::pressClose() {
    // The close button and the back key call this without checking acting(), so the test here is
    // what stops a second close during the slide.
    if (!acting()) return;
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    restoreScene();
    leave(screens::Side::Left);
    game::scrollDarkBannerToSpot(rt, 1);
}

void OlderBoostScreen::restoreScene() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    game::showAds(rt);
    game::animateButtonsOn(rt);
    // Either group may be null and is then skipped.
    for (pf::Group* field : {game::getCookiesGroup(rt), game::getFallingGroup(rt)})
        if (field) e.transitionTo(field, pf::TweenDef{.time = g.fadeAnimationTime, .to = {{pf::Prop::Alpha, 1}}});
    // Only a dim that still shows is faded; a missing or fully clear one needs no transition.
    if (pf::Shape* dim = blockers::dimRect(rt); dim && dim->alpha > 0)
        e.transitionTo(dim, pf::TweenDef{.time = g.menuTransitionTime, .to = {{pf::Prop::Alpha, 0}}});
}

// Removes the listener before animating, so back cannot reach a screen on its way out. Callers run
// restoreScene() first.
void OlderBoostScreen::leave(screens::Side side) {
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
    keyListener_ = 0;
    game::showCookieSheet(*rt_);
    screen_->animateOff(side);
}

OlderBoostScreen& create(Runtime& rt, UsedBoost onUse) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "boostscreenold", .side = screens::Side::Left, .backButton = false});
    // The screen's group takes ownership, so the returned reference is good only as long as that
    // group keeps the attachment.
    OlderBoostScreen& b = s.group()->attach(std::make_unique<OlderBoostScreen>(rt, s, std::move(onUse)));
    // Builds the rows before show(), so the screen slides in already filled.
    b.build();
    s.show();
    analytics::logEvent(rt, "Show_Screen", {{"name", "Boost"}});
    // use() and pressClose() send the banner back to spot 1.
    game::scrollDarkBannerToSpot(rt, 2);
    return b;
}

// ---- the free random boost, shared with the scene's old shop panes ---------------------------------

std::string grantRandomBoost(Runtime& rt) {
    // Draws an index from 0 to 2, so kBoostOrder needs at least three entries, and changing its
    // order changes which kinds can be given away.
    const std::string kind(boostList::kBoostOrder[static_cast<std::size_t>(rt.services().random->range(0, 2))]);
    boostmanager::modifyBoostAvailable(rt, kind, 1);
    soundmanager::playSound(rt, "buy");
    // The stock is already raised here, so the popup only announces the grant. Without a record it
    // names the bare kind.
    rt.engine().guard("the free boost's popup", [&rt, &kind] {
        const boostList::BoostRecord* b = boostList::find(rt, kind);
        (void)customalertimage::create(rt, "Awww Yeah!", "You got a FREE " + (b ? b->displayName : kind) + "!",
                                       boostpicture::create(rt, nullptr, kind, 90, 90));
    });
    return kind;
}

void watchForFreeBoost(Runtime& rt, std::function<void(bool granted)> after) {
    // Set before the delay, so the flag covers the wait as well as the video; the end callback
    // clears it.
    rt.globals().showingSpotreelPopup = true;
    analytics::logEvent(rt, "Watch_Video_Boost");
    rt.engine().performWithDelay(kFreeBoostDelayMs, [&rt, after = std::move(after)] {
        // after is copied into this callback because the delayed function it sits in may be gone
        // when the video ends.
        admanager::showVideoAdUntilEnd(rt, [&rt, after](admanager::VideoEnd end) {
            rt.globals().showingSpotreelPopup = false;
            const bool granted = end == admanager::VideoEnd::Reward;
            // Granting comes before after, so a listener that reloads its counts already sees the
            // new boost.
            if (granted) grantRandomBoost(rt);
            if (after) after(granted);
        });
    });
}

}  // namespace dd::boostscreenold

namespace dd::game {

// The free video row of an old shop pane: a free random boost, then the pane's callback,
// whatever the video did (and at once when no video is ready).
void doPressSpotreelButton(Runtime& rt, std::function<void()> callback) {
    if (!admanager::isVideoAvailable(rt)) {
        customalert::show(rt, "No Videos", boostscreenold::kNoVideosMessage);
        if (callback) callback();
        return;
    }
    // Drops the granted flag: the pane's callback runs the same way with or without a reward, and
    // after a grant it finds the stock already raised.
    boostscreenold::watchForFreeBoost(rt, [callback = std::move(callback)](bool) {
        if (callback) callback();
    });
}

}  // namespace dd::game
