// Every reader of a server reply, with the status, a transport error and the body fuzzed,
// and the body decoded as the desktop transport does (on its thread) or not: a reply that
// fails keeps the earlier good data and reports false, a good one is taken whole, and every
// event multiplier stays 1 or within its range.
#include <array>
#include <regex>

#include "catalogue/bakerylist.h"
#include "catalogue/bakeryserver.h"
#include "catalogue/eventmanager.h"
#include "core/globals.h"
#include "fuzzworld.h"
#include "online/multiplayermanager.h"
#include "platform/json.h"
#include "platform/net/reply.h"

namespace {

namespace ev = dd::eventmanager;
using nlohmann::json;

// The World is built on the first input and reused by later ones, so what one run leaves in it is
// still there for the next until fresh() is called.
dd::fuzz::World& world() {
    static dd::fuzz::World w;
    return w;
}

pf::HttpResponse good(std::string body) {
    pf::HttpResponse r;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

// Goes through pointers to members, so a field of Globals is checked only if eventMultipliers()
// lists it.
void checkMultipliers(dd::Runtime& rt) {
    for (double dd::Globals::*m : ev::eventMultipliers()) {
        const double v = rt.globals().*m;
        FUZZ_CHECK(v == 1 || dd::bakeryserver::usableFactor(v));
    }
}

// The expected verdict for the event file and the bakery offers. The body is parsed only when the
// reply itself did not fail.
bool isObjectReply(const pf::HttpResponse& r) { return !pf::replyFailed(r) && pf::json::parseObject(r.body); }

}  // namespace

// The first byte picks the reader and the reply is built from the input after it. The first three
// cases hand the reader a good reply before the fuzzed one, so there is earlier data to compare
// with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dd::fuzz::Input in(data, size);
    // The remainder is 0 to 3, so the default case below stands for exactly 3: a byte of 7 lands
    // there, a byte of 6 in case 2.
    const std::uint8_t reader = in.byte() % 4;
    const pf::HttpResponse reply = dd::fuzz::fuzzedReply(in);

    dd::fuzz::World& w = world();
    w.fresh();
    dd::Runtime& rt = w.rt();
    pf::FakeHttp& http = w.http();
    // Empty until the listener runs. An empty optional equals neither true nor false, so comparing
    // it with the expected verdict also catches a listener that was not called.
    std::optional<bool> heard;
    auto listen = [&](bool ok) { heard = ok; };

    switch (reader) {
        case 0: {  // the weekday event file, after a good one and the server's weekday
            ev::downloadEvents(rt);
            FUZZ_CHECK(http.answer("DailyEvents500", good(R"({"Monday":[1,"t","i","m","structprice",2,"Sale"]})")));
            ev::downloadServerTime(rt);
            FUZZ_CHECK(http.answer("getservertime", good("dayMondaytime9:00")));
            // The file's Monday entry gives structprice the factor 2 and the server says it is
            // Monday, so this shows that the good data took effect before the fuzzed reply
            // arrives.
            FUZZ_CHECK(rt.globals().eventStructPrice == 2);
            const json earlier = ev::getEvents(rt);
            ev::downloadEvents(rt, listen);
            FUZZ_CHECK(http.answer("DailyEvents500", reply));
            FUZZ_CHECK(heard == isObjectReply(reply));
            // A failed download keeps the old events but must still clear the connected state.
            if (!*heard) FUZZ_CHECK(ev::getEvents(rt) == earlier && !ev::getConnected(rt));
            checkMultipliers(rt);
            // The boosts are applied again from the stored events, and the range must hold after
            // that too.
            ev::setEventBoosts(rt);
            checkMultipliers(rt);
            break;
        }
        case 1: {  // the server's weekday and time
            ev::downloadServerTime(rt);
            FUZZ_CHECK(http.answer("getservertime", good("dayMondaytime9:00")));
            ev::downloadServerTime(rt, listen);
            FUZZ_CHECK(http.answer("getservertime", reply));
            FUZZ_CHECK(heard.has_value());
            // This goes one way only: a reply that did not fail may still carry text without a
            // usable day and time, and then false is right as well.
            if (pf::replyFailed(reply)) FUZZ_CHECK(!*heard);
            if (!*heard) {
                // The earlier reply said 9:00; the stored form has a two-digit hour.
                FUZZ_CHECK(ev::getDayOfWeek(rt) == "Monday" && ev::getServerTime(rt) == "09:00");
            } else {
                static const std::regex clock("([01][0-9]|2[0-3]):[0-5][0-9]");
                static const std::array<std::string_view, 7> days = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                                     "Friday", "Saturday", "Sunday"};
                FUZZ_CHECK(std::find(days.begin(), days.end(), ev::getDayOfWeek(rt)) != days.end());
                FUZZ_CHECK(std::regex_match(ev::getServerTime(rt), clock));
            }
            break;
        }
        case 2: {  // the bakery offers
            dd::bakeryList::downloadBakeryJSON(rt);
            FUZZ_CHECK(http.answer("BakeryInfo5000", good(R"({"Normal":false,"Pirate":true})")));
            // A copy, because the table behind the pointer may change with the next download.
            const json earlier = *dd::bakeryList::bakerySaleTable(rt);
            dd::bakeryList::downloadBakeryJSON(rt, listen);
            FUZZ_CHECK(http.answer("BakeryInfo5000", reply));
            FUZZ_CHECK(heard == isObjectReply(reply));
            const json& now = *dd::bakeryList::bakerySaleTable(rt);
            // The body is parsed only on success, where the check above has already tied the
            // verdict to a body that parses.
            FUZZ_CHECK(*heard ? now == *pf::json::parse(reply.body) : now == earlier);
            break;
        }
        default: {  // a save backup of the multiplayer service
            rt.globals().multiplayerEnabled = true;
            rt.globals().multiplayerDomain = "https://play.test";
            // The outer optional tells whether the callback ran, the inner one what it was given,
            // so a reported failure differs from silence.
            std::optional<std::optional<json>> backup;
            dd::multiplayerManager::backupLoad(rt, "CODE", [&](const std::optional<json>& r) { backup = r; });
            FUZZ_CHECK(http.answer("/Backup/Load/CODE", reply));
            FUZZ_CHECK(backup.has_value());
            const auto expected = pf::replyFailed(reply) ? std::nullopt : pf::json::parse(reply.body);
            FUZZ_CHECK(*backup == expected);
            break;
        }
    }
    return 0;
}
