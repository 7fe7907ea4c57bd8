// A started game for the gift calendar, the loot bags and their popups: the clock on a chosen
// local day, a save prepared before start-up, and a player who taps what is on screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/settings.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "support/startedworld.h"

namespace dd::gifttest {

// Noon UTC (the tests' zone) of day `yday` of `year`.
inline double noonOf(int year, int yday) {
    const std::map<int, double> firstNoon = {
        {2026, 1767268800}, {2027, 1798804800}, {2028, 1830340800}, {2029, 1861963200}};
    return firstNoon.at(year) + (yday - 1) * 86400.0;
}

class GiftWorld : public test::StartedWorld {
public:
    explicit GiftWorld(double epoch = noonOf(2026, 100), const nlohmann::json& save = nlohmann::json::object(),
                       std::filesystem::path documents = {})
        : StartedWorld(save, test::TestGameOptions{.epochSeconds = epoch, .documents = std::move(documents)}) {}

    // The one-button popup on top closed by its button.
    void closeAlert() {
        advance(320);
        pf::Text* close = driver().findByText("Close").empty() ? nullptr : driver().findByText("Close").back();
        ASSERT_NE(close, nullptr) << "no popup with Close";
        tap(close);
        advance(300);
    }
    void answer(const std::string& label) {
        advance(320);
        auto found = driver().findByText(label);
        ASSERT_FALSE(found.empty()) << "no button " << label;
        tap(found.back());
        advance(300);
    }
    bool shows(const std::string& text) { return !driver().findByText(text).empty(); }

    double number(const std::string& key, double fallback = -1) { return settings::loadNumber(rt(), key, fallback); }
    std::string lastAlertTitle() { return alerts().empty() ? "" : alerts().back().title; }
    std::string lastAlertMessage() { return alerts().empty() ? "" : alerts().back().message; }
};

}  // namespace dd::gifttest
