/*
 * Fetches a weekday event file and the server's clock, and turns the two into multipliers in the
 * globals. The requests are independent and may finish in either order; whichever good reply
 * completes the pair applies the day's event. Both share one connected flag and keep the last good
 * data when they fail. Applying an event first clears the multipliers and then sets the one that
 * the day's row names, with production and video-boost figures recalculated where needed. Text for
 * display and the time left in the day are read from the same stored data.
 */
#include "catalogue/eventmanager.h"

#include <array>
#include <cctype>

#include "core/scenehooks.h"
#include "platform/net/reply.h"
#include "platform/utf8.h"

namespace dd::eventmanager {
namespace {

State& state(Runtime& rt) { return rt.get<State>(); }

constexpr std::array<std::string_view, 7> kWeekdays = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};

// One or two digits within [0, max], written with two digits.
std::optional<std::string> clockPart(std::string_view s, int max) {
    // The length limit also keeps v at 99 or below. With max 23, "7" becomes "07" while "24" and
    // "007" are refused.
    if (s.empty() || s.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > max) return std::nullopt;
    return s.size() == 1 ? "0" + std::string(s) : std::string(s);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Server texts are shown as one line of at most this many bytes.
constexpr std::size_t kMaxShownText = 200;

}  // namespace

const std::array<std::string_view, 7>& weekdays() { return kWeekdays; }

std::optional<std::string> eventText(const nlohmann::json& events, std::string_view weekday, int element) {
    if (!events.is_object() || element < 1) return std::nullopt;
    auto day = events.find(std::string(weekday));
    // The size check comes before the indexing below, since element counts from 1 and a day's row
    // may be shorter than the caller expects.
    if (day == events.end() || !day->is_array() || day->size() < static_cast<std::size_t>(element)) return std::nullopt;
    const nlohmann::json& value = (*day)[static_cast<std::size_t>(element - 1)];
    if (!value.is_string()) return std::nullopt;
    // The order matters: repairing first gives the cut valid characters to work on. Blanking swaps
    // single bytes below 0x80, so it cannot split a multi-byte character.
    std::string text = pf::utf8::repaired(value.get<std::string>());
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return std::string(pf::utf8::prefixBytes(text, kMaxShownText));
}

// The strings must match the event file's kind texts exactly, as setEventBoosts compares them
// without changing case. Each kind appears once, so a day's event sets at most one multiplier.
const std::vector<EventKind>& eventKinds() {
    static const std::vector<EventKind> kinds = {
        {"cookieboostduration", &Globals::eventCookieBoostDuration},
        {"levelexp", &Globals::eventLevelExp},
        {"rainbowstormamount", &Globals::eventRainbowStormAmount},
        {"superstructprice", &Globals::eventSuperStructPrice},
        {"structprice", &Globals::eventStructPrice},
        {"milkboost", &Globals::eventMilkBoost},
        {"cookievalue", &Globals::eventCookieValue},
        {"lootbagchance", &Globals::eventLootBagChance},
        {"fusionprice", &Globals::eventFusionPrice},
        {"cookiegodboost", &Globals::eventCookieGodBoostValue},
        {"lootbagvalue", &Globals::eventLootBagValue},
        {"milkshakedelay", &Globals::eventMilkshakeDelay},
    };
    return kinds;
}

// This list is what setEventBoosts resets, so a multiplier that an event can set must be here too,
// or it would carry over into the next day.
const std::vector<double Globals::*>& eventMultipliers() {
    static const std::vector<double Globals::*> all = {
        &Globals::eventCookieBoostDuration, &Globals::eventLevelExp,      &Globals::eventRainbowStormAmount,
        &Globals::eventSuperStructPrice,    &Globals::eventStructPrice,   &Globals::eventMilkBoost,
        &Globals::eventCookieValue,         &Globals::eventLootBagChance, &Globals::eventFusionPrice,
        &Globals::eventCookieGodBoostTime,  &Globals::eventLootBagValue,  &Globals::eventCookieGodBoostValue,
        &Globals::eventMilkshakeDelay,
    };
    return all;
}

std::optional<ServerTime> parseServerTime(std::string_view body) {
    // Servers often end a plain-text reply with a line break.
    body = trim(body);
    // For "dayMondaytime9:05", day is 0, time is 9 and colon is 14, which yields "Monday" and
    // "09:05". Searching for "time" only after the first "day" keeps the "day" inside "Monday"
    // from being taken as the marker.
    const auto day = body.find("day");
    if (day == std::string_view::npos) return std::nullopt;
    const auto time = body.find("time", day + 3);
    if (time == std::string_view::npos) return std::nullopt;
    const auto colon = body.find(':', time + 4);
    if (colon == std::string_view::npos) return std::nullopt;

    const std::string_view weekday = body.substr(day + 3, time - (day + 3));
    bool known = false;
    for (std::string_view w : kWeekdays) known = known || w == weekday;
    if (!known) return std::nullopt;
    auto hour = clockPart(body.substr(time + 4, colon - (time + 4)), 23);
    // The minute runs to the end of the body, so anything after its digits makes the whole reply
    // invalid. That is why the line break is trimmed first.
    auto minute = clockPart(body.substr(colon + 1), 59);
    if (!hour || !minute) return std::nullopt;
    return ServerTime{std::string(weekday), *hour + ":" + *minute};
}

void downloadEvents(Runtime& rt, std::function<void(bool)> callback) {
    const std::string url = bakeryserver::stampedUrl(rt, bakeryserver::serverDomain(rt), "DailyEvents500.json");
    // The callback is copied into the lambda, so it can still be called below when the request
    // does not start. The lambda holds rt by reference, so rt must outlive the request.
    auto done = [&rt, callback](const pf::HttpResponse& reply) {
        std::optional<nlohmann::json> file = bakeryserver::decodeObject(reply);
        State& s = state(rt);
        if (!file) {
            // The last good event file stays; with connected false it applies nothing.
            s.connected = false;
            if (callback) callback(false);
            return;
        }
        s.connected = true;
        s.events = std::move(*file);
        if (callback) callback(true);
        // An empty weekday means no good server time has arrived yet; downloadServerTime then
        // applies the event when it does.
        if (!state(rt).weekday.empty()) setEventBoosts(rt);
    };
    if (!state(rt).requests.get(url, bakeryserver::timeoutSeconds(rt), std::move(done))) {
        state(rt).connected = false;
        if (callback) callback(false);
    }
}

void downloadServerTime(Runtime& rt, std::function<void(bool)> callback) {
    const std::string url = bakeryserver::stampedUrl(rt, bakeryserver::serverTimeDomain(rt), "getservertime.php");
    auto done = [&rt, callback](const pf::HttpResponse& reply) {
        State& s = state(rt);
        std::optional<ServerTime> parsed;
        if (std::optional<std::string> text = pf::textReply(reply)) parsed = parseServerTime(*text);
        if (!parsed) {
            // The last good weekday and time stay.
            s.connected = false;
            // Returning here leaves the multipliers as they were, since only setEventBoosts
            // changes them.
            if (callback) callback(false);
            return;
        }
        s.connected = true;
        s.weekday = parsed->weekday;
        s.serverTime = parsed->time;
        if (callback) callback(true);
        // The events start as an empty object, so the Monday key serves as the sign that an event
        // file has been loaded.
        if (state(rt).events.contains("Monday")) setEventBoosts(rt);
    };
    if (!state(rt).requests.get(url, bakeryserver::timeoutSeconds(rt), std::move(done))) {
        state(rt).connected = false;
        if (callback) callback(false);
    }
}

void setEventBoosts(Runtime& rt) {
    State& s = state(rt);
    Globals& g = rt.globals();
    // Both values are taken before the reset, so the end of the function can tell whether the
    // reset or the new event changed them.
    const double milkBefore = g.eventMilkBoost;
    const double godBefore = g.eventCookieGodBoostValue;
    for (double Globals::*m : eventMultipliers()) g.*m = 1;

    bool milkSet = false, godSet = false;
    // While disconnected, today is the end iterator, so the reset stands and no event is applied.
    auto today = s.connected ? s.events.find(s.weekday) : s.events.end();
    // Kind and factor are the fifth and sixth elements, hence at least six; the seventh is not
    // needed here.
    if (today != s.events.end() && today->is_array() && today->size() >= 6) {
        const nlohmann::json& kind = (*today)[4];
        const nlohmann::json& factor = (*today)[5];
        // The type checks must come first, because get throws on a value of another type. A factor
        // that usableFactor refuses leaves every multiplier at 1.
        if (kind.is_string() && factor.is_number() && bakeryserver::usableFactor(factor.get<double>())) {
            for (const EventKind& k : eventKinds()) {
                // A kind missing from the table matches nothing and also leaves all multipliers at
                // 1.
                if (k.kind != kind.get<std::string>()) continue;
                g.*k.multiplier = factor.get<double>();
                // The flag asks for a recalculation even if today's factor equals the earlier one,
                // a case the comparison with milkBefore would miss.
                milkSet = k.multiplier == &Globals::eventMilkBoost;
                godSet = k.multiplier == &Globals::eventCookieGodBoostValue;
            }
        }
    }
    // Production follows the milk and video-boost multipliers whenever they change, also when
    // a new day puts one back to 1.
    if (milkSet || g.eventMilkBoost != milkBefore) scenehooks::recalculateCps(rt);
    if (godSet || g.eventCookieGodBoostValue != godBefore) scenehooks::recalculateCookieGodBoost(rt);
}

const std::string& getDayOfWeek(Runtime& rt) { return state(rt).weekday; }
const std::string& getServerTime(Runtime& rt) { return state(rt).serverTime; }
const nlohmann::json& getEvents(Runtime& rt) { return state(rt).events; }
bool getConnected(Runtime& rt) { return state(rt).connected; }

double getFramesUntilEnd(Runtime& rt) {
    const std::string& t = state(rt).serverTime;
    // The stored time is either empty or the five characters parseServerTime builds, so stoi below
    // gets two digits each time.
    if (t.size() != 5) return -1;
    const int hh = std::stoi(t.substr(0, 2));
    const int mm = std::stoi(t.substr(3, 2));
    // At "22:30" this is (1 * 3600 + 29 * 60) * 60 = 320400, and at "23:59" it is 0. The result
    // stays the same between replies, as the stored time does not advance by itself.
    return ((23 - hh) * 3600.0 + (59 - mm) * 60.0) * 60.0;
}

}  // namespace dd::eventmanager

namespace dd::randomevents {

// The drawn number is discarded, so the returned content is the same on each call.
RandomEvent getRandomEvent(Runtime& rt) {
    // Five records, all alike; the draw is kept so the random sequence matches the game's.
    rt.services().random->range(1, 5);
    return RandomEvent{
        .alert = "An event has occurred! Come back to see what happened!",
        .badge = 1,
        .custom = {{"imgName", "Cookie.png"}, {"imgW", 50}, {"imgH", 50},
                   {"eventText", "A cat came and ate some cereal."}},
    };
}

}  // namespace dd::randomevents
