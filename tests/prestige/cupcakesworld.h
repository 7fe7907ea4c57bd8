// A started game on the field where a player reaches the three prestige screens as they do in
// play: the Menu's PRESTIGE entry, the SPECIAL list's Cupcakes row and the menu hub's Showcase
// tile; answers the popups and the Start Over card, and writes pictures under
// build/screenshots/prestige/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "menus/popupworld.h"
#include "platform/standins/analytics.h"
#include "prestige/customalertprestige.h"
#include "prestige/prestigescreen.h"
#include "prestige/secondaryprestigescreen.h"
#include "scene/game.h"

namespace dd::cupcakestest {

// A run whose cookies give Cupcakes on a prestige: 3.2e13 cookies since the last one.
inline constexpr double kRichRun = 3.2e13;

class World : public popuptest::PopupWorld {
public:
    explicit World(const onscreen::SaveKeys& save = {}, test::TestGameOptions options = {})
        : PopupWorld(save, std::move(options)) {}

    // Menu > PRESTIGE, settled beside the Menu.
    void openPrestigePanel() {
        openMenu();
        tapNamed("entryPrestige");
        advance(200);
    }
    prestigescreen::CupcakesScreen& openCupcakes(screens::Side side = screens::Side::Right) {
        auto& s = prestigescreen::create(rt(), side);
        advance(200);
        return s;
    }
    secondaryprestigescreen::Hub& openHub(screens::Side side = screens::Side::Right) {
        auto& h = secondaryprestigescreen::create(rt(), side);
        advance(200);
        return h;
    }
    // A finger down on a named control, lifted off anything (controls that act on touch-down).
    void pressDown(const std::string& name) { pressNamed(name); }
    // The topmost popup's "yes" or "no", once it has popped in; then its close waited out.
    void answer(const std::string& button) {
        advance(320);
        tapNamed(button);
        advance(400);
    }
    // The three taps of the Start Over card, then its last one.
    void confirmCard() {
        for (int i = 1; i <= 3; ++i) tapNamed("toggle" + std::to_string(i));
        advance(300);
        tapText("TAP HERE TO CONFIRM");
        advance(400);
    }
    double cupcakes() { return currencymanager::getCurrencyAvailablePrestige(rt()); }
    double rainbow() { return currencymanager::getCurrencyAvailableHard(rt()); }
    double offer() { return currencymanager::calculateCurrentCupcakesCanEarn(rt()); }
    int played(const std::string& effect) { return game().timesPlayed(effect); }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    std::string lastAlertTitle() { return alerts().empty() ? std::string() : alerts().back().title; }
    const pf::AnalyticsEvent* lastEvent(const std::string& name) { return rt().services().analytics->last(name); }
    void shotOf(const std::string& name) {
        const auto dir = onscreen::shotDir().parent_path() / "prestige";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png")));
    }
};

}  // namespace dd::cupcakestest
