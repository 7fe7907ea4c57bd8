/*
 * Builds a panel of four figures and two buttons, then rewrites its labels whenever the boost or
 * the balance changes. Both buttons only ask: the change itself happens in restartConfirmed or
 * buyLevel, once the player has answered yes and the screen is still there. Each of these finishes
 * the change to the player's state first and redraws afterwards. The label pointers the refreshes
 * write through are set in build, so build has to run before either refresh.
 */
#include "prestige/prestigescreen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "catalogue/gamelist.h"
#include "core/confirmgamewipe.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/popupform.h"
#include "scene/setters.h"

namespace dd::prestigescreen {
namespace {

constexpr double kPanelW = 320 * 0.95, kPanelH = 376 * 0.95;
constexpr double kTileW = 142 * 0.97, kTileH = 53 * 0.97, kTileGap = 5;
constexpr double kButtonSize = 56, kButtonGap = 90;

gameList::UpgradeRecord& boostRecord(Runtime& rt) { return gameList::upgrade(rt, kBoostRecord); }

pf::Text* label(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                pf::Color colour, double width) {
    pf::Text* t = display::newText(rt, parent,
                                   display::TextOptions{.text = text, .x = x, .y = y, .font = rt.globals().FONT,
                                                        .fontSize = size, .align = pf::TextAlign::Center,
                                                        .color = colour});
    display::shrinkToFit(t, width);
    return t;
}

// The fit is done again after each new text, since a longer number could otherwise run past its
// tile or banner.
void setFitting(pf::Text* t, const std::string& text, double width) {
    t->setText(text);
    display::shrinkToFit(t, width);
}

}  // namespace

// With a total of 150 and a balance of 120 this gives "+30". Equal values subtract to a plain 0,
// so the "-0" case is there for a difference slightly below zero that the number format rounds
// away.
std::string afterRestarting(double total, double balance) {
    std::string s = "+" + numberformat::formatNumber(total - balance, "Long");
    return s == "+-0" ? "+0" : s;
}

std::string restartMessage(double total) {
    return "You will LOSE ALL Normal Structures, Normal Structure Upgrades, Normal Upgrades and Cookies (excluding "
           "Rainbow Cookies and Dark Cookies).\n\nYou will get to keep everything else.\n\nIf you choose to restart, "
           "you'll have a TOTAL of\n\n" +
           numberformat::formatNumber(total, "Long") + " Cupcakes";
}

std::string upgradeMessage(double boost, double price) {
    return "Increase your Boost per Cupcake to " + numberformat::numberText(boost) + "% for " +
           numberformat::formatNumber(price, "Long") + " Rainbow Cookies?";
}

void CupcakesScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* body = display::newGroup(rt, screen_->group());
    body->name = "cupcakesBody";
    body->x = g.WIDTH / 2;
    // The panel sits 12 below the middle unless that would push its top edge closer than 5 to the
    // top of the visible area. Half the panel is 178.6 high, so with a HEIGHT of 480 the middle
    // gives 252, and an offset of 80 gives 263.6, which wins.
    body->y = std::max(g.HEIGHT / 2 + 12, g.contentTopOfScreenOffset + 5 + kPanelH / 2);
    // Puts the panel behind whatever the screen's group already holds, so that it can't cover
    // those objects.
    body->toBack();

    display::newImageRect(rt, body, "Upgrade_background.png", kPanelW, kPanelH)->name = "cupcakesBackground";
    // Children are placed relative to the body's own origin, the centre of the panel, so its top
    // edge is at -178.6 and the ribbon comes to -152.6.
    const double top = -kPanelH / 2;
    pf::Image* ribbon = display::newImageRect(rt, body, "Ribbon_cupcakes.png", 246, 45);
    ribbon->name = "cupcakesRibbon";
    ribbon->y = top + 26;
    label(rt, body, "Cupcakes", 0, ribbon->y - 2, 28, g.priText, 200)->name = "cupcakesTitle";
    pf::Text* about = display::newText(
        rt, body,
        display::TextOptions{.text = "The more cookies you collect, the more Cupcakes you can earn!\n\nCupcakes give a "
                                     "boost to everything, but you'll need to start over to get them.",
                             .width = 240, .font = g.FONT, .fontSize = 16, .align = pf::TextAlign::Center,
                             .color = g.priText});
    about->name = "cupcakesAbout";
    // Anchored at its top edge, the text grows downwards only. Its y plus its height is then its
    // bottom edge, which the tile rows below build on.
    about->anchorY = 0;
    about->y = ribbon->y + 24;

    // Two rows of two tiles: a label over its value.
    const double half = (kTileW + kTileGap) / 2;
    // The rows start from the measured height of the wrapped text, so a font that wraps
    // differently moves the tiles and buttons along with it. The second row is 56.41 below the
    // first: a tile of 51.41 and a gap of 5.
    const double row1 = about->y + about->height() + kTileGap + kTileH / 2, row2 = row1 + kTileH + kTileGap;
    auto tile = [&](const char* name, const char* title, double x, double y) {
        pf::Image* b = display::newImageRect(rt, body, "Upgrade_itemtaboverlay.png", kTileW, kTileH);
        b->name = name;
        b->x = x;
        b->y = y;
        label(rt, body, title, x, y - 12, 15, g.priText, kTileW - 10)->name = std::string(name) + "Label";
        // The "0" is only there until the refreshes at the end of build write the real figure. The
        // returned pointer is what they write through.
        pf::Text* value = label(rt, body, "0", x, y + 10, 22, g.secText, kTileW - 10);
        value->name = std::string(name) + "Value";
        return value;
    };
    current_ = tile("currentCupcakes", "Current Cupcakes", -half, row1);
    after_ = tile("afterRestarting", "After Restarting", half, row1);
    perCupcake_ = tile("boostPerCupcake", "Boost per Cupcake", -half, row2);
    total_ = tile("totalBoost", "Total Boost", half, row2);

    // The two buttons: a picture over its black name banner.
    const double buttonsY = row2 + kTileH / 2 + 4 + kButtonSize / 2;
    auto button = [&](const char* name, const char* picture, double x, const std::string& text) {
        pf::Group* b = display::newGroup(rt, body);
        b->name = name;
        b->x = x;
        b->y = buttonsY;
        display::newImageRect(rt, b, picture, kButtonSize, kButtonSize)->name = std::string(name) + "Picture";
        display::newImageRect(rt, b, "ButtonBlackBanner.png", 65, 18)->y = kButtonSize / 2;
        pf::Text* t = label(rt, b, text, 0, kButtonSize / 2, 14, g.bannerText, 61);
        t->name = std::string(name) + "Label";
        return std::pair{b, t};
    };
    // The level text is replaced by refreshBoost before the screen is shown.
    auto [upgrade, level] = button("upgradeButton", "GameButtons_upgrades.png", -kButtonGap / 2, "1/1");
    levelLabel_ = level;
    screen_->onPress(upgrade, [this] { pressUpgrade(); });
    auto restart = button("restartButton", "GameButtons_sellbakery.png", kButtonGap / 2, "RESTART").first;
    screen_->onPress(restart, [this] { pressRestart(); });

    refreshBoost();
    refreshFigures();
}

void CupcakesScreen::refreshBoost() {
    const gameList::UpgradeRecord& r = boostRecord(*rt_);
    setFitting(levelLabel_, std::to_string(r.level) + "/" + std::to_string(gameList::maxLevel(r)), 61);
    setFitting(perCupcake_, numberformat::numberText(gameList::effectNow(r)) + "%", kTileW - 10);
}

// The balance b is what the player holds now, and t is the total after a restart. Total Boost
// multiplies the balance by the effect of the current level: 40 Cupcakes at 2% each read "80%". It
// therefore has to be redrawn after a boost purchase as well, though the balance stays the same.
void CupcakesScreen::refreshFigures() {
    Runtime& rt = *rt_;
    const double b = currencymanager::getCurrencyAvailablePrestige(rt);
    const double t = currencymanager::calculateTotalPossibleChips(rt);
    setFitting(current_, numberformat::formatNumber(b, "Long"), kTileW - 10);
    setFitting(after_, afterRestarting(t, b), kTileW - 10);
    setFitting(total_, numberformat::formatNumber(b * gameList::effectNow(boostRecord(rt)), "Long") + "%",
               kTileW - 10);
}

void CupcakesScreen::pressRestart() {
    Runtime* rt = rt_;
    // The answer can come after this screen has gone. The id and the runtime pointer are copied
    // into the callbacks so that the check can be made without touching this object, which lives
    // only as long as the group.
    const pf::ObjectId id = screen_->group()->id();
    (void)customalertyesno::create(
        *rt, "Get Cupcakes", restartMessage(currencymanager::calculateTotalPossibleChips(*rt)),
        [this, rt, id](const std::string& answer) {
            // Any answer but "yes" ends here with nothing changed. A yes only leads to the second
            // question, and the prestige waits for a yes to that one too.
            if (answer != "yes") return;
            (void)confirmgamewipe::create(*rt, {.displayName = "Start Over?",
                                                .callback =
                                                    [this, rt, id](const std::string& a) {
                                                        if (a == "yes" && rt->engine().findById(id))
                                                            restartConfirmed();
                                                    },
                                                .currencyType = "cupcake"});
        });
    soundmanager::playSound(*rt, "click");
}

void CupcakesScreen::restartConfirmed() {
    // The prestige adds what the run earned to the balance itself: setting the balance to T
    // first would count those Cupcakes twice.
    game::doPrestige(*rt_);
    pf::Engine& e = rt_->engine();
    // The prestige is complete by now. The two redraws are guarded separately so that trouble in
    // one doesn't hold up the other.
    e.guard("Cupcakes restart: HUD", [this] { game::reloadDarkBannerPrestigeCurrency(*rt_); });
    e.guard("Cupcakes restart: figures", [this] { refreshFigures(); });
}

void CupcakesScreen::pressUpgrade() {
    Runtime& rt = *rt_;
    const gameList::UpgradeRecord& r = boostRecord(rt);
    const std::optional<double> price = gameList::nextPrice(r);
    const std::optional<double> boost = gameList::effectNext(r);
    soundmanager::playSound(rt, "click");
    // An empty price or effect means there is no further level, so the player gets a notice
    // instead of a question.
    if (!price || !boost) {
        customalert::show(rt, "Max Level", "You've already upgraded your Cupcake Boost to the max amount.");
        return;
    }
    // Created without a parent because it is handed to the question, which shows it.
    pf::Image* picture = display::newImageRect(rt, nullptr, "GameButtons_upgrades.png", 72, 72);
    Runtime* rtp = rt_;
    // Same check as in pressRestart: buyLevel runs only if the group can still be found when the
    // answer arrives.
    const pf::ObjectId id = screen_->group()->id();
    (void)customalertimageyesno::create(rt, "Upgrade Cupcake Boost", upgradeMessage(*boost, *price), picture,
                                        [this, rtp, id](const std::string& answer) {
                                            if (answer == "yes" && rtp->engine().findById(id)) buyLevel();
                                        });
}

void CupcakesScreen::buyLevel() {
    Runtime& rt = *rt_;
    gameList::UpgradeRecord& r = boostRecord(rt);
    // The price is read afresh instead of being carried over from the question, so the charge
    // matches the record's level at this moment.
    const std::optional<double> price = gameList::nextPrice(r);
    if (!price) return;
    // A balance equal to the price is enough: 50 held against a price of 50 buys the level and
    // leaves 0. A shortage returns before anything has been taken.
    if (currencymanager::getCurrencyAvailableHard(rt) < *price) {
        popupform::showShortage(rt, nullptr);
        return;
    }
    // All of the purchase first; the refreshes after it, each on its own.
    currencymanager::modifyCurrencyAvailableHard(rt, -*price);
    (void)gameList::buyLevels(rt, r, 1);
    tipjarmanager::increaseTipJarValue(rt, kPiggyBankPerLevel);
    pf::Engine& e = rt.engine();
    e.guard("Cupcake Boost: HUD", [&rt] { game::reloadDarkBannerHardCurrency(rt); });
    soundmanager::playSound(rt, "buy");
    e.guard("Cupcake Boost: labels", [this] {
        refreshBoost();
        refreshFigures();
    });
    // The boosts are set before the income is recalculated, so that the new rate is worked out
    // with the level just bought.
    e.guard("Cupcake Boost: income", [&rt] {
        game::setCupcakeBoost(rt);
        game::setPrestigeBoost(rt);
        game::recalculateCps(rt);
    });
}

CupcakesScreen& create(Runtime& rt, screens::Side side) {
    game::saveCurrentCookies(rt);
    game::reloadDarkBannerPrestigeCurrency(rt);
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = kModuleName,
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "secondarystructscreen", screens::Side::Left); }});
    // The group takes ownership, so this object goes when the group does. That is why looking up
    // the group's id tells the callbacks whether they may still use it. The labels are built and
    // filled before the screen is shown.
    CupcakesScreen& c = s.group()->attach(std::make_unique<CupcakesScreen>(rt, s));
    c.build();
    s.show();
    return c;
}

}  // namespace dd::prestigescreen
