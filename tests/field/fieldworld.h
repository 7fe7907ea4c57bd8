// A started game whose field a test fills by hand: the spawn timers stopped, desserts made where
// the test wants them, and a finger (or a collector's record) to collect them, with the real
// fonts and pictures so a test can also keep a picture of the field.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/cookielist.h"
#include "construction/onscreen.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/random.h"
#include "scene/field.h"
#include "scene/resets.h"
#include "support/shots.h"

namespace dd::fieldtest {

// Every draw of the generator is the same fraction of its range, so each roll lands where the
// fraction puts it: 0.99 makes every chance of N succeed at N, 0.3 puts a 1..4 roll on 2.
class SteadyRandom : public pf::Random {
public:
    explicit SteadyRandom(double d) : d_(d) {}
    double next() override { return d_; }

private:
    double d_;
};

class FieldWorld : public onscreen::Field {
public:
    explicit FieldWorld(const onscreen::SaveKeys& save = {}) : onscreen::Field(save) {
        // What a collect is worth here: the dessert's value times the scene's multipliers.
        game::Income& in = state().income;
        in.cookieValueBoost = in.epicCookieValueBoost = in.dedicatedPlayerBoost = in.prestigeBoost = 1;
        in.milkBoost = in.goldenBoost = in.collectibleBoost = in.bakeryBoost = in.shadowBoost = 1;
        in.unstableEnergyBoost = in.discoBoost = in.cookiePercentBoost = 1;
        rt().globals().showcaseBoost = 1;
    }

    game::Field& field() { return state().field; }
    // Stops the spawn timers and empties the field.
    void quiet() { game::emptyField(rt()); }

    // A new dessert (past the cap if need be) at (x, y), popped in and upright.
    game::FieldDessert& spawnAt(double x, double y) {
        game::makeCookie(rt(), true);
        const pf::ObjectId id = field().fieldDesserts.back();
        pf::DisplayObject* o = image(id);
        o->x = x;
        o->y = y;
        o->rotation = 0;
        o->xScale = o->yScale = 1;
        engine().cancelTransitions(o);
        return field().desserts.at(id);
    }
    pf::DisplayObject* image(pf::ObjectId id) {
        pf::DisplayObject* o = engine().findById(id);
        return o && !o->removed() ? o : nullptr;
    }
    // Collected: marked so, or already gone from the field's records.
    bool collected(pf::ObjectId id) {
        auto it = field().desserts.find(id);
        return it == field().desserts.end() || !it->second.shouldBeAlive;
    }
    bool onField(pf::ObjectId id) { return field().desserts.count(id) != 0 && image(id) != nullptr; }

    double balance() { return currencymanager::getCurrencyAvailable(rt()); }
    // The cookies in the save file on disk.
    double balanceOnDisk() {
        std::ifstream in(game().documents() / settings::kSaveFileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto table = settings::decodeSaveText(text.str());
        return table.is_object() && table.contains("PlayerCurrency") ? table["PlayerCurrency"].get<double>() : -1;
    }

    // A collector's record for one dessert.
    void send(const game::FieldDessert& d, std::string_view collector, int showSpatula = 0) {
        game::sendFakeTouch(rt(), {.target = d.id, .customName = collector, .shouldShowSpatula = showSpatula});
    }

    // A picture of the field, kept under build/screenshots/field/.
    void shootField(const std::string& name) {
        const auto dir = test::shotDir() / "field";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png"))) << name;
    }
};

}  // namespace dd::fieldtest
