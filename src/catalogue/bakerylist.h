// The bakery catalogue (`bakeryList`): the twelve rotation bakeries the player moves through,
// each multiplying income while active, and nine limited-time bakeries sold for Rainbow
// Cookies. Beside the records: the rotation order, the boosts that bakery levels earn, the
// bought count, and the on-sale file of the content server.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/bakeryserver.h"
#include "core/runtime.h"

namespace dd::bakeryList {

struct BakeryRecord {
    std::string name;         // key in bakeryTable; the <bakery> of Bakery<bakery>Date, BakeryCollect<bakery>
    std::string displayName;
    std::optional<std::string> displayInfo;   // Normal and Pirate only
    std::optional<std::string> displayValue;  // rotation bakeries: ten times totalBoost, as digits
    std::string imgName;
    double imgW = 0, imgH = 0;
    std::string buyType;      // "normal" (cookies) or "rainbow" (Rainbow Cookies)
    double cost = 0;
    std::optional<double> customersNeeded;  // rotation bakeries only
    std::optional<double> totalBoost;       // rotation bakeries only
    std::string boughtDate = "N/A";         // "N/A": not bought
    double manualFinger = 0;                // manual collects made here; drives the bakery level
    double levelUpSpeed = 1.2;
    double levelStartAmount = 100;
    bool limitedTime = false;  // level milestones count double
    bool isHidden = false;     // skipped by carousels while not bought
    bool isNew = false;
    std::optional<double> yOffset;
    bool onSale = false;       // set from the content server's on-sale file
};

inline constexpr int kRotationSize = 12;

struct State {
    explicit State(Runtime& rt);

    std::map<std::string, BakeryRecord, std::less<>> bakeryTable;
    std::vector<std::string> rotationCycle;                      // index 0 holds rotation bakery 1
    std::map<std::string, int, std::less<>> rotationCycleOpposite;  // name -> 1..12
    std::optional<nlohmann::json> bakerySaleTable;               // last good on-sale file
    bakeryserver::Requests requests;
};

// Records live for the whole game; references to them stay valid and see later changes.
std::map<std::string, BakeryRecord, std::less<>>& bakeryTable(Runtime& rt);
BakeryRecord* find(Runtime& rt, std::string_view name);
// The 12 rotation names in order: Normal, Pirate, ... Abandoned.
const std::vector<std::string>& rotationCycle(Runtime& rt);
// The rotation index 1..12 of a bakery; 0 for a name outside the rotation.
int rotationCycleOpposite(Runtime& rt, std::string_view name);
// The record at rotation index 1..12 (CurrentActiveBakery's meaning); nullptr outside it.
BakeryRecord* rotationBakery(Runtime& rt, int index);
// One carousel step (+1 or -1) from a rotation index, wrapping round and skipping hidden
// bakeries that are not bought.
int stepRotation(Runtime& rt, int index, int direction);

// Milestone boost of one bakery from its level: 1 to 4.1 (limited-time: to 7.2).
double getSingleBakeryBoost(Runtime& rt, std::string_view name);
// Milestone boost of the whole rotation, bought or not.
double getTotalBoost(Runtime& rt);
// The milestone additions for a level, f = 2 for limited-time bakeries.
double milestoneBoost(int level, bool limitedTime);

struct BoughtCount {
    int bought = 0;
    int total = kRotationSize;
};
BoughtCount getTotalBakeriesBought(Runtime& rt);

// Fetches "BakeryInfo5000.json"; the callback (optional) hears once whether it succeeded.
void downloadBakeryJSON(Runtime& rt, std::function<void(bool)> callback = {});
// Copies the held sale table into the rotation records' onSale.
void setBakeryVisibility(Runtime& rt);
// The last on-sale file that arrived whole; nullptr before one.
const nlohmann::json* bakerySaleTable(Runtime& rt);

}  // namespace dd::bakeryList
