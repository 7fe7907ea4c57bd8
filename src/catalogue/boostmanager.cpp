// Boost cookie stock and timed structure boosts.
#include "catalogue/boostmanager.h"

#include <charconv>
#include <cmath>

#include "catalogue/boostlist.h"
#include "catalogue/buildinglist.h"
#include "core/globals.h"
#include "core/scenehooks.h"
#include "core/settings.h"

namespace dd::boostmanager {
namespace {

// Keeps boost cookie stock purely in the save, and structure boosts both in memory and in the
// save. Starting a boost sets its time and factor, doStructBoost counts it down, and
// saveStructBoosts writes what is left. Shop boosts live in this State's map, while named
// structures carry theirs on their catalogue records, so the walks and the factor lookup handle
// the two groups one after the other.
std::string stockKey(std::string_view kind) { return "Boost" + std::string(kind); }
std::string structKey(std::string_view structure) { return "StructBoost" + std::string(structure); }

// The number of a structure key "s<N>", or 0 when the key is not of that form.
int structureNumber(std::string_view key) {
    // A lone "s" is too short to hold a number and gives 0.
    if (key.size() < 2 || key[0] != 's') return 0;
    int n = 0;
    auto [ptr, ec] = std::from_chars(key.data() + 1, key.data() + key.size(), n);
    // The parse must use up the whole key, so "s12x" gives 0 and not 12.
    if (ec != std::errc() || ptr != key.data() + key.size()) return 0;
    return n;
}

bool isStructure(std::string_view key) {
    int n = structureNumber(key);
    // Comparing with the rebuilt text rejects other spellings of a number: "s01" parses as 1 but
    // is not "s1".
    return n >= 1 && n <= 48 && key == "s" + std::to_string(n);
}

bool positiveFinite(double v) { return std::isfinite(v) && v > 0; }

buildingList::StructureRecord* namedRecord(Runtime& rt, std::string_view key) {
    buildingList::StructureRecord* r = buildingList::find(rt, key);
    return r && r->kind == buildingList::Kind::Named ? r : nullptr;
}

// One frame of a running boost; true when it ended.
template <class Boost>
bool advance(Runtime& rt, std::string_view key, Boost& b, double dt) {
    b.boostTime -= dt;
    // The factor is worked out again each frame, so a change of weekendPromoBoost reaches boosts
    // that are already running.
    b.boostFactor = b.boostMult * rt.globals().weekendPromoBoost;
    // Less than one frame unit counts as finished: 1.5 left and a dt of 1 gives 0.5, which ends
    // the boost.
    if (b.boostTime >= 1) return false;
    b.boostTime = 0;
    settings::saveVar(rt, structKey(key), 0);
    b.boostFactor = 1;
    return true;
}

}  // namespace

// The save step is registered when the State is built, which is why the named startStructBoost
// fetches the State without using it.
State::State(Runtime& rt) { settings::addBeforeSave(rt, [](Runtime& r) { saveStructBoosts(r); }); }

bool StructureOrder::operator()(std::string_view a, std::string_view b) const {
    // Comparing numbers puts "s2" before "s10". Keys of another form count as 0, come first and
    // are ordered by their text.
    int na = structureNumber(a), nb = structureNumber(b);
    if (na != nb) return na < nb;
    return a < b;
}

double getBoostAvailable(Runtime& rt, std::string_view kind) {
    if (!boostList::find(rt, kind)) return 0;
    return settings::loadNumber(rt, stockKey(kind), 0);
}

void modifyBoostAvailable(Runtime& rt, std::string_view kind, double n) {
    if (!boostList::find(rt, kind) || !std::isfinite(n)) return;
    settings::saveVar(rt, stockKey(kind), getBoostAvailable(rt, kind) + n);
}

bool trySpendBoosts(Runtime& rt, const std::map<std::string, int, std::less<>>& counts) {
    // The first pass changes nothing, so a failure on the last kind leaves the earlier ones
    // untouched. A negative count fails too, since subtracting it would add stock.
    for (const auto& [kind, count] : counts) {
        if (count < 0 || !boostList::find(rt, kind)) return false;
        if (getBoostAvailable(rt, kind) < count) return false;
    }
    for (const auto& [kind, count] : counts)
        if (count > 0) modifyBoostAvailable(rt, kind, -count);
    return true;
}

double isStructBoostActive(Runtime& rt, std::string_view structure) {
    return settings::loadNumber(rt, structKey(structure), 0);
}

void startStructBoost(Runtime& rt, std::string_view structure) {
    buildingList::StructureRecord* r = namedRecord(rt, structure);
    if (!r || !positiveFinite(r->boostTimeStart) || !positiveFinite(r->boostMult)) return;
    (void)rt.get<State>();
    // Seconds become frame units: 1800 seconds are stored as 108000.
    const double frames = r->boostTimeStart * 60;
    settings::saveVar(rt, structKey(structure), frames);
    r->boostTime = frames;
    r->boostFactor = r->boostMult * rt.globals().weekendPromoBoost;
}

void startStructBoost(Runtime& rt, std::string_view structure, StructBoostDef def) {
    if (!isStructure(structure) || !positiveFinite(def.boostTimeStart) || !positiveFinite(def.boostMult))
        return;
    const double frames = def.boostTimeStart * 60;
    settings::saveVar(rt, structKey(structure), frames);
    // Starting a boost that is already running overwrites its entry, so time and multiplier are
    // replaced and do not add up.
    auto& boost = rt.get<State>().structBoosts[std::string(structure)];
    boost.boostTime = frames;
    boost.boostMult = def.boostMult;
    boost.boostFactor = def.boostMult * rt.globals().weekendPromoBoost;
}

void doStructBoost(Runtime& rt, double dt) {
    if (!std::isfinite(dt)) return;
    auto& boosts = rt.get<State>().structBoosts;
    // Ended boosts stay in the map with time 0 and are skipped here, so nothing is erased during
    // the walk. Income is recomputed after advance has put the factor back to 1.
    for (auto it = boosts.rbegin(); it != boosts.rend(); ++it)
        if (it->second.boostTime >= 1 && advance(rt, it->first, it->second, dt)) scenehooks::recalculateCps(rt);
    const auto& named = buildingList::namedStructures(rt);
    for (auto it = named.rbegin(); it != named.rend(); ++it)
        if ((*it)->boostTime >= 1 && advance(rt, (*it)->name, **it, dt)) scenehooks::recalculateCps(rt);
}

void saveStructBoosts(Runtime& rt) {
    auto& boosts = rt.get<State>().structBoosts;
    // Ended boosts are passed over, as advance has already saved their 0.
    for (auto it = boosts.rbegin(); it != boosts.rend(); ++it)
        if (it->second.boostTime > 0) settings::saveVar(rt, structKey(it->first), it->second.boostTime);
    const auto& named = buildingList::namedStructures(rt);
    for (auto it = named.rbegin(); it != named.rend(); ++it)
        if ((*it)->boostTime > 0) settings::saveVar(rt, structKey((*it)->name), (*it)->boostTime);
}

double getStructBoostFactor(Runtime& rt, std::string_view structure) {
    // A named structure answers from its own record, and other keys fall through to the shop's
    // map.
    if (const buildingList::StructureRecord* r = namedRecord(rt, structure)) return r->boostFactor;
    auto& boosts = rt.get<State>().structBoosts;
    auto it = boosts.find(structure);
    return it == boosts.end() ? 1 : it->second.boostFactor;
}

}  // namespace dd::boostmanager
