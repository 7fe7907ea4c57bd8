// What every part of the harness's screen table shares: the shapes of its entries and the steps
// that lead the layout audit to a screen's states. Each folder's screens join the table in their own
// part (screentable_<folder>.cpp); screentable.cpp puts the parts together in one table.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/screens.h"
#include "platform/driver.h"
#include "app/screentable.h"
#include "core/openscreen.h"

namespace dd::screentable {

// An entry that opens the screen as the game does: with no argument, or with "left" from the left
// as a way back brings it. An argument that names one of its sample saves prepares the save first.
using Sample = std::pair<std::string, void (*)(Runtime&)>;
inline Entry asInGame(std::string name, std::vector<Sample> samples, std::vector<View> views) {
    return Entry{.name = name,
                 .open = [name, samples = std::move(samples)](Runtime& rt, const std::string& arg) {
                     for (const auto& [sample, seed] : samples)
                         if (arg == sample) {
                             seed(rt);
                             return screens::open(rt, name);
                         }
                     if (arg.empty()) return screens::open(rt, name);
                     return arg == "left" && screens::open(rt, name, screens::Side::Left);
                 },
                 .views = std::move(views)};
}
inline Entry asInGame(std::string name, std::vector<View> views = {View{}}) {
    return asInGame(std::move(name), std::vector<Sample>{}, std::move(views));
}

// An entry for a screen that takes no argument.
inline Entry plain(std::string name, void (*open)(Runtime&), std::vector<View> views = {View{}}) {
    return Entry{.name = std::move(name),
                 .open = [open](Runtime& rt, const std::string& arg) {
                     if (!arg.empty()) return false;
                     open(rt);
                     return true;
                 },
                 .views = std::move(views)};
}

// An entry whose argument is a text the screen shows; `fallback` stands in for no argument.
inline Entry withText(std::string name, std::string fallback, void (*open)(Runtime&, const std::string&),
               std::vector<View> views = {View{}}) {
    return Entry{.name = std::move(name),
                 .open = [open, fallback = std::move(fallback)](Runtime& rt, const std::string& arg) {
                     open(rt, arg.empty() ? fallback : arg);
                     return true;
                 },
                 .views = std::move(views)};
}

// Steps that tap, in turn, the topmost visible object of each name.
inline std::function<void(pf::Driver&)> tapNamed(std::vector<std::string> names) {
    return [names = std::move(names)](pf::Driver& d) {
        for (const std::string& n : names)
            if (pf::DisplayObject* o = d.firstByName(n)) {
                pf::Point c = pf::Driver::centre(*o);
                d.tap(c.x, c.y);
            }
    };
}

// Steps that tap each named object in turn, waiting after each tap.
inline std::function<void(pf::Driver&)> tapNamedWaiting(std::vector<std::string> names, double waitMs) {
    return [names = std::move(names), waitMs](pf::Driver& d) {
        for (const std::string& n : names) {
            if (pf::DisplayObject* o = d.firstByName(n)) {
                pf::Point c = pf::Driver::centre(*o);
                d.tap(c.x, c.y);
            }
            d.wait(waitMs);
        }
    };
}

// The largest whole amount an argument may give (a server's amounts stop there too).
inline constexpr double kLargestAmount = 1e15;

// What a loot bag held: a whole number from 0 to kLargestAmount (`fallback` for no argument).
inline std::optional<double> bagAmount(const std::string& arg, double fallback) {
    if (arg.empty()) return fallback;
    try {
        std::size_t used = 0;
        const double amount = std::stod(arg, &used);
        const bool whole = amount >= 0 && amount <= kLargestAmount && amount == std::floor(amount);
        if (used == arg.size() && whole) return amount;
    } catch (...) {
    }
    return std::nullopt;
}

// Each folder's screens, in the order the table lists them.

void addCoreScreens(std::vector<Entry>& t);
void addDailyScreens(std::vector<Entry>& t);
void addMenusScreens(std::vector<Entry>& t);
void addShopsScreens(std::vector<Entry>& t);
void addOnlineScreens(std::vector<Entry>& t);
void addPrestigeScreens(std::vector<Entry>& t);
void addSceneScreens(std::vector<Entry>& t);
void addTieredScreens(std::vector<Entry>& t);
void addCollectionsScreens(std::vector<Entry>& t);

}  // namespace dd::screentable
