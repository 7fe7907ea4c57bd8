// A started game for the cloud, video and import tests: the save and the cloud store are
// prepared before start-up, as on a phone that already holds them, and the player answers the
// popups by tapping them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/saveimport.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/fwd.h"
#include "platform/driver.h"
#include "platform/standins/cloud_store.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace dd::cloudtest {

inline std::string saveText(const nlohmann::json& table) { return settings::encodeSaveText(table); }

// A save table as another device would hold it.
inline nlohmann::json tableWith(double lifetime, std::optional<std::string> date = std::nullopt) {
    nlohmann::json t = {{"DummyEntry", "1"}, {"MasterLifetimeCurrency", lifetime}, {"Currency", 5}};
    if (date) t["DateString"] = *date;
    return t;
}

class CloudGame {
public:
    explicit CloudGame(std::string platform = "ios") : game_(test::TestGameOptions{.platform = std::move(platform)}) {}

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    pf::CloudStore& cloud() { return *game_.services().cloud; }

    // Before start: what the save file holds.
    void saveBeforeStart(const std::string& key, nlohmann::json value) {
        settings::saveVar(rt(), key, std::move(value));
        settings::forceSave(rt());
    }
    void start() { runMain(rt()); }
    void advance(double ms) { game_.advance(ms); }

    double lifetime() { return settings::loadNumber(rt(), "MasterLifetimeCurrency", 0); }
    void setLifetime(double v) { settings::saveVar(rt(), "MasterLifetimeCurrency", v); }

    // Taps the middle of an object (finger down, then up).
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.press(c.x, c.y);
        driver_.release(c.x, c.y);
    }
    // The open yes/no question, once it has popped in.
    customalert::AlertPopup* question() {
        advance(320);
        return saveimport::openQuestion(rt());
    }
    const saveimport::Question* lastAsked() {
        const auto& q = saveimport::questionsAsked(rt());
        return q.empty() ? nullptr : &q.back();
    }
    // Answers the open question "yes" or "no" by tapping its button.
    void answer(const std::string& yesOrNo) {
        customalert::AlertPopup* q = question();
        ASSERT_NE(q, nullptr) << "no question is open";
        tap(q->button(yesOrNo));
    }

    // The one-button popups shown so far.
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    const customalert::Shown* lastAlert() { return alerts().empty() ? nullptr : &alerts().back(); }

    // Closes the one-button popup on top, as the player would.
    void dismissAlert() {
        advance(320);
        ASSERT_TRUE(driver_.tapText("Close"));
        advance(300);
    }

    int seamCount(const std::string& what) { return seams::count(rt(), what); }

    // Whether the field's loop has stopped: the HUD's cookie figure no longer follows the balance.
    bool fieldStopped() {
        pf::Text* figure = game::state(rt()).display.masterTxtSoftCurrency;
        if (!figure) return false;
        const std::string before = figure->text();
        currencymanager::modifyCurrencyAvailable(rt(), 12345);
        advance(500);
        return figure->text() == before;
    }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::cloudtest
