// The medal table, its count, the medal upload and the reading of medal texts.
#include "catalogue/medallist.h"

#include <nlohmann/json.hpp>

#include "core/globals.h"
#include "core/legacyform.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "platform/base64.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/services.h"

namespace dd::medalList {
namespace {

// Where the content server lives unless the settings say otherwise.
constexpr const char* kDefaultServerDomain = "https://content.doughdynasty.example";
// Medal texts are tiny; anything much longer is not one.
constexpr std::size_t kMaxMedalTextLength = 4096;

// A medal counts as earned only when the save holds exactly 1 for it.
int savedFlag(Runtime& rt, std::string_view key) {
    auto v = settings::loadNumber(rt, "Medal" + std::string(key));
    return v && *v == 1 ? 1 : 0;
}

// The content server base: the setting, else what start-up fixed, else the default.
std::string serverDomain(Runtime& rt) {
    if (const auto* config = rt.services().config; config && config->has("serverDomain"))
        return config->get("serverDomain");
    if (!rt.globals().serverDomain.empty()) return rt.globals().serverDomain;
    return kDefaultServerDomain;
}

void sendMedals(Runtime& rt) {
    const std::string code = settings::loadString(rt, "PlayerServerCode", "");
    if (code.empty()) {
        // Asks for a code for next time; this call uploads nothing either way.
        giveServerCode(rt, [](const std::string&) {});
        return;
    }
    // Nothing is done with the reply, good or bad.
    legacyform::post(rt, serverDomain(rt), "/uploadplayermedals.php", {{"name", code}, {"medalstring", medalText(rt)}});
}

struct Row {
    const char *key, *displayName, *info, *imgName;
};

constexpr Row kRows[] = {
    {"Lifetime", "Lifetime Achiever", "Reach a lifetime total of 10 Vigtillion cookies.", "Milk_normal"},
    {"Boost", "Boosted", "Use 2,000 Cookie Boosts (bronze, silver, gold, diamond, platinum).", "Milk_normal"},
    {"DailyGift", "Lucky Me", "Open 300 Daily Gifts.", "Milk_chocolate"},
    {"GlobalEvent", "Team Player",
     "Put 30,000 Rainbow Cookies into the Cookie Jar (in total - not just for a single Community Event).",
     "Milk_strawberry"},
    {"LaunchCount", "Hardcore Collector", "Play Dough Dynasty 1,500 times.", "Milk_butter"},
    {"RainbowStorm", "I Like the Rain", "Catch 20,000 Rainbow Cookies from Rainbow Storms.", "Milk_almond"},
    {"CookieSheet", "Sheet Baker", "Fill up 10,000 Cookie Sheets.", "Milk_banana"},
    {"LevelUp", "Level Master", "Level Up 1,500 times.", "Milk_coconut"},
};

}  // namespace

State::State(Runtime& rt) {
    for (const auto& row : kRows) {
        medals.emplace(row.key, MedalRecord{.name = row.key,
                                            .displayName = row.displayName,
                                            .info = row.info,
                                            .imgName = row.imgName,
                                            .gotMedal = savedFlag(rt, row.key)});
    }
    sendMedals(rt);
}

const MedalTable& medalList(Runtime& rt) { return rt.get<State>().medals; }

FoundAndTotal getFoundAndTotal(Runtime& rt) {
    FoundAndTotal r;
    for (auto key : kMedalOrder) r.found += savedFlag(rt, key);
    r.total = static_cast<int>(kMedalOrder.size());
    return r;
}

void uploadData(Runtime& rt) {
    // Building the table uploads by itself; only a later call sends on its own.
    if (!rt.has<State>()) {
        rt.get<State>();
        return;
    }
    sendMedals(rt);
}

std::string medalText(Runtime& rt) {
    nlohmann::json obj = nlohmann::json::object();
    for (auto key : kMedalOrder) obj[std::string(key)] = savedFlag(rt, key);
    return pf::base64Encode(obj.dump());
}

std::optional<MedalFlags> decodeMedalText(std::string_view text) {
    if (text.size() > kMaxMedalTextLength) return std::nullopt;
    auto raw = pf::base64Decode(text);
    if (!raw) return std::nullopt;
    auto parsed = pf::json::parseObject(*raw);
    if (!parsed) return std::nullopt;
    const nlohmann::json& obj = *parsed;
    MedalFlags flags;
    for (auto key : kMedalOrder) {
        int flag = 0;
        auto it = obj.find(key);
        if (it != obj.end() && it->is_number() && it->get<double>() == 1) flag = 1;
        flags.emplace(std::string(key), flag);
    }
    return flags;
}

}  // namespace dd::medalList
