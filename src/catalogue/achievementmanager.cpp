// Achievement flags, counts, look-ups, unlocks and the reset.
#include "catalogue/achievementmanager.h"

#include <string>

#include "core/alertbanner.h"
#include "core/settings.h"
#include "core/soundmanager.h"

namespace dd::achievementmanager {
namespace {

// A flag is found when it holds the number 1; any other value or type is not.
bool isOne(const settings::Value& v) { return v.is_number() && v.get<double>() == 1.0; }

}  // namespace

int getTotalAmount(Runtime& rt, std::optional<std::string_view> category) {
    const auto& records = achievementList::list(rt);
    if (!category) return static_cast<int>(records.size());
    int n = 0;
    for (const auto& r : records)
        if (r.category == *category) ++n;
    return n;
}

int getTotalFound(Runtime& rt, std::optional<std::string_view> category) {
    // Every call reads the flags from the save table. The flag keys are walked in the table's own
    // key order beside the table, which costs one pass over the ACH keys rather than a search per
    // record; a shared name counts once for each record that carries it.
    const settings::Value& table = settings::saveTable(rt);
    if (!table.is_object()) return 0;
    const auto& entries = table.get_ref<const settings::Value::object_t&>();
    const auto& slots = rt.get<achievementList::State>().sortedFlags;
    if (slots.empty()) return 0;
    int n = 0;
    auto it = entries.lower_bound(slots.front().key);
    for (const achievementList::FlagSlot& slot : slots) {
        while (it != entries.end() && it->first < slot.key) ++it;
        if (it == entries.end()) break;
        if (it->first != slot.key || (category && slot.category != *category)) continue;
        if (isOne(it->second)) n += slot.records;
    }
    return n;
}

double checkAchievement(Runtime& rt, std::string_view name) {
    return settings::loadNumber(rt, achievementList::flagKey(name), 0);
}

const achievementList::AchievementRecord* getAchievementInfo(Runtime& rt, std::string_view name) {
    for (const auto& r : achievementList::list(rt))
        if (r.name == name) return &r;
    return nullptr;
}

void announce(Runtime& rt, const achievementList::AchievementRecord& record) {
    soundmanager::playSound(rt, "levelup");
    alertbanner::create(rt, "Achievement Unlocked!", record.displayName);
}

void unlockAchievement(Runtime& rt, std::string_view name) {
    const double previous = checkAchievement(rt, name);
    settings::saveVar(rt, achievementList::flagKey(name), 1);
    if (!rt.get<State>().announceUnlocks || previous != 0) return;
    if (const auto* r = getAchievementInfo(rt, name)) announce(rt, *r);
    // The showcase has no item unlocked by an achievement count, so nothing further is discovered.
}

void resetAllAchievements(Runtime& rt) {
    const auto& catalogue = rt.get<achievementList::State>();
    for (std::size_t k = 0; k < catalogue.list.size(); ++k)
        if (catalogue.list[k].category != "oven") settings::saveVar(rt, catalogue.flagKeys[k], 0);
}

}  // namespace dd::achievementmanager
