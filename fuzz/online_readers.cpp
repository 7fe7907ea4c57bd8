// Every reader of what other players and the online services send (Top Teams, a team's page,
// the team chat, friend points, reward codes, the hall of fame, the news, the royal gift), with
// the status, a transport error and the body fuzzed, decoded on the transport's thread or not.
// Whatever comes, what the game takes is plain text (valid UTF-8, no control characters, one
// line where a line is shown, bounded), counts and scores are finite and not negative, ids are
// whole numbers below 2^31, and an amount added to a balance is a whole number from 0 to 10^15.
#include <cmath>

#include "catalogue/bakeryserver.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "daily/newsalert.h"
#include "daily/redeemcodemanager.h"
#include "fuzzworld.h"
#include "online/friendbonusmanager.h"
#include "online/multiplayerclient.h"
#include "online/playerofmonthmanager.h"
#include "platform/net/reply.h"
#include "platform/utf8.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/polls.h"

namespace {

namespace mm = dd::multiplayerManager;
using nlohmann::json;

dd::fuzz::World& world() {
    static dd::fuzz::World w;
    return w;
}

// Shown as plain text: valid UTF-8 that plainText leaves as it is, within `maxBytes`.
bool plain(const std::string& s, std::size_t maxBytes, bool oneLine = true) {
    return s.size() <= maxBytes && pf::utf8::plainText(s, maxBytes, oneLine) == s &&
           (!oneLine || s.find_first_of("\r\n") == std::string::npos);
}

bool count(double v) { return std::isfinite(v) && v >= 0; }
bool id(long long v) { return v >= 0 && v < 2147483648LL; }
bool amount(double v) { return dd::bakeryserver::serverAmount(json(v)).has_value(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dd::fuzz::Input in(data, size);
    const std::uint8_t reader = in.byte() % 8;
    const pf::HttpResponse reply = dd::fuzz::fuzzedReply(in);

    dd::fuzz::World& w = world();
    w.fresh();
    dd::Runtime& rt = w.rt();
    pf::FakeHttp& http = w.http();
    dd::Globals& g = rt.globals();
    g.multiplayerEnabled = true;
    g.multiplayerDomain = "https://play.test";
    g.serverDomain = "https://content.test";
    dd::settings::saveVar(rt, "ServerPlayerID", "u1");

    switch (reader) {
        case 0: {  // Top Teams
            std::optional<std::optional<mm::TopTeamsReply>> heard;
            mm::getTopTeams(rt, [&](const auto& r) { heard = r; });
            FUZZ_CHECK(http.answer("/Team/TopTeams", reply));
            FUZZ_CHECK(heard.has_value());
            if (*heard && (*heard)->teams) {
                FUZZ_CHECK((*heard)->teams->size() <= 100);
                for (const mm::TeamSummary& t : *(*heard)->teams) {
                    FUZZ_CHECK(plain(t.teamName, 20));
                    FUZZ_CHECK(count(t.collectedCookieCount));
                    FUZZ_CHECK(!t.teamId || id(*t.teamId));
                }
            }
            break;
        }
        case 1: {  // one team's page
            std::optional<std::optional<mm::TeamRecord>> heard;
            mm::getSpecificTeam(rt, 7, [&](const auto& r) { heard = r; });
            FUZZ_CHECK(http.answer("/Team/7", reply));
            FUZZ_CHECK(heard.has_value());
            if (*heard) {
                const mm::TeamRecord& t = **heard;
                FUZZ_CHECK(plain(t.teamName, 20));
                FUZZ_CHECK(count(t.collectedCookieCount));
                FUZZ_CHECK(!t.teamId || id(*t.teamId));
                if (t.players) {
                    FUZZ_CHECK(t.players->size() <= 100);
                    for (const mm::TeamMember& m : *t.players) {
                        FUZZ_CHECK(plain(m.playerName, 20));
                        FUZZ_CHECK(m.nameColor >= 1 && m.nameColor <= 8);
                        FUZZ_CHECK(count(m.seasonCollected) && count(m.lifetimeCollected));
                        FUZZ_CHECK(count(m.bakeryLevel) && count(m.showcaseLevel));
                    }
                }
            }
            break;
        }
        case 2: {  // the team chat, after a poll that kept one message
            dd::settings::saveVar(rt, "OldChatMessages",
                                  json::array({{{"messageId", 1}, {"sender", "Pal"}, {"senderColor", 2},
                                                {"time", 1798372800}, {"message", "hello"}}}));
            std::optional<std::optional<std::vector<mm::ChatMessage>>> heard;
            mm::getChatMessages(rt, [&](const auto& r) { heard = r; });
            FUZZ_CHECK(http.answer("/Chat/latestMessages/u1/0", reply));
            FUZZ_CHECK(heard.has_value());
            const std::vector<mm::ChatMessage> kept = mm::keptChat(rt);
            FUZZ_CHECK(!kept.empty() && kept.size() <= 50);
            FUZZ_CHECK(kept.front().messageId == 1 || kept.size() == 50);
            for (const mm::ChatMessage& m : kept) {
                FUZZ_CHECK(id(m.messageId));
                FUZZ_CHECK(plain(m.sender, 20) && plain(m.message, 100));
                FUZZ_CHECK(std::isfinite(m.time));
                FUZZ_CHECK(m.senderColor >= 1 && m.senderColor <= 8);
            }
            if (!*heard) FUZZ_CHECK(kept.size() == 1);
            break;
        }
        case 3: {  // friend points from the old form page
            dd::settings::saveVar(rt, dd::friendbonusmanager::kCodeKey, "BAKE42");
            dd::friendbonusmanager::downloadReferCount(rt);
            FUZZ_CHECK(http.answer("/getReferCount.php", reply));
            const double points = dd::friendbonusmanager::getReferCount(rt);
            FUZZ_CHECK(std::isfinite(points) && points >= 1 && std::floor(points) == points);
            break;
        }
        case 4: {  // a reward code
            dd::redeemcodemanager::fetchRewardFromServer(rt, "CODE");
            FUZZ_CHECK(http.answer("/Codes/Get/CODE", reply));
            const double got = dd::currencymanager::getCurrencyAvailableHard(rt);
            FUZZ_CHECK(got == 0 || amount(got));
            // Credited once, and only then is the code spent.
            int deletes = 0;
            for (const auto& p : http.requests()) deletes += p.request.url.find("/Codes/Delete/") != std::string::npos;
            FUZZ_CHECK(deletes <= 1);
            if (got != 0) FUZZ_CHECK(deletes == 1);
            for (const auto& [key, value] : dd::settings::saveTable(rt).items())
                if (key.rfind("StickerPack", 0) == 0) FUZZ_CHECK(plain(key, 211));
            break;
        }
        case 5: {  // the hall of fame
            namespace pom = dd::playerofmonthmanager;
            pom::downloadPlayers(rt);
            FUZZ_CHECK(http.answer("PlayerOfMonth.json", reply));
            const pom::Record& r = pom::getPlayers(rt);
            FUZZ_CHECK(static_cast<int>(r.entries.size()) <= pom::kMaxEntries);
            for (const auto& [n, e] : r.entries) {
                FUZZ_CHECK(n >= 1 && n <= pom::kMaxEntries);
                FUZZ_CHECK(plain(e.name, pom::kMaxNameBytes));
                FUZZ_CHECK(plain(e.code, pom::kMaxTextBytes) && plain(e.month, pom::kMaxTextBytes));
                for (const std::string& f : e.favourites) FUZZ_CHECK(plain(f, pom::kMaxTextBytes));
            }
            break;
        }
        case 6: {  // the news item
            namespace na = dd::newsalert;
            na::create(rt, {.newsTableiOS = "https://content.test/iOSNews.json"});
            std::optional<bool> heard;
            na::downloadNews(rt, [&](bool taken) { heard = taken; });
            FUZZ_CHECK(http.answer("iOSNews.json", reply));
            FUZZ_CHECK(heard.has_value());
            const auto& item = na::heldNews(rt);
            FUZZ_CHECK(*heard == item.has_value());
            if (item) {
                FUZZ_CHECK(!item->uniqueName.empty() && plain(item->uniqueName, na::kMaxTextBytes));
                FUZZ_CHECK(plain(item->title, na::kMaxTextBytes));
                FUZZ_CHECK(plain(item->message, na::kMaxTextBytes, false));
                FUZZ_CHECK(amount(item->value));
            }
            break;
        }
        default: {  // the royal gift
            dd::game::pollRoyalGift(rt);
            FUZZ_CHECK(http.answer("RoyalGift.json", reply));
            const std::optional<json>& gift = dd::game::state(rt).construction.royalGift;
            if (gift) {
                FUZZ_CHECK(gift->is_object());
                const std::string name = gift->at("UniqueName").get<std::string>();
                FUZZ_CHECK(!name.empty() && plain(name, dd::newsalert::kMaxTextBytes));
                if (auto v = gift->find("value"); v != gift->end()) FUZZ_CHECK(v->is_number() && amount(v->get<double>()));
            }
            break;
        }
    }
    return 0;
}
