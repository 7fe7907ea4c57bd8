// The six boost cookies: collectable items that each start a short production boost and can
// be fused into Cupcakes. Static data.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::boostList {

struct BoostRecord {
    std::string name;         // the key, also the kind in `Boost<kind>`
    std::string displayName;
    double cost = 0;          // Rainbow Cookies for one item
    double boostAmount = 1;   // production multiplier while the boost runs
    double boostDuration = 0; // seconds
    std::string imgName = "FakeTouchHand.png";
    double imgW = 50, imgH = 50;
    double fusionValue = 1;   // factor in a fusion's Cupcake yield
    double fusionCost = 1;    // factor in a fusion's Rainbow Cookie price
    std::string infoText;
};

using BoostTable = std::map<std::string, BoostRecord, std::less<>>;

// The order in which screens list them.
inline constexpr std::array<std::string_view, 6> kBoostOrder = {
    "BronzeCookie", "SilverCookie", "GoldCookie", "DiamondCookie", "PlatinumCookie", "CrystalCookie",
};

struct State {
    State();
    BoostTable table;
};

const BoostTable& getTable(Runtime& rt);
// The record of a kind, or null for a name that is not a boost cookie.
const BoostRecord* find(Runtime& rt, std::string_view kind);

}  // namespace dd::boostList
