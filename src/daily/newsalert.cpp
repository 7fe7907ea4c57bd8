/*
 * Picks one news address for the platform, fetches it, and keeps the decoded item in a State held
 * by the runtime. The path runs from create, which sets the address, through downloadNews and
 * takeNews, which fill the held item and the global hasNews flag, to showActualNews and
 * answerNews, which show the item and act on a "yes". The address is empty until create has run,
 * so create comes before downloadNews. Settings remember the name last shown and the rewards paid,
 * so both outlast the item held in memory.
 */
#include "daily/newsalert.h"

#include "catalogue/bakeryserver.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "daily/giftprize.h"
#include "platform/net/reply.h"
#include "platform/net/url.h"
#include "platform/services.h"
#include "platform/standins/device.h"
#include "scene/game.h"

namespace dd::newsalert {
namespace {

struct State {
    explicit State(Runtime& rt) : requests(rt) {}
    bakeryserver::Requests requests;
    std::string address;
    std::optional<NewsItem> held;
    // Kept here and not in the popup's callback, so answerNews calls the action of the latest
    // showActualNews.
    std::function<void(const std::string&)> action;
};

State& state(Runtime& rt) { return rt.get<State>(); }

// A setting that is present but empty counts as missing, as does a missing config service: both
// give the fallback.
std::string setting(Runtime& rt, const char* name, const std::string& fallback) {
    const pf::Config* config = rt.services().config;
    std::string value = config ? config->get(name, fallback) : fallback;
    return value.empty() ? fallback : value;
}

// Trailing slashes are dropped first, so a base ending in "/" or "//" still gives a single slash
// before the file name.
std::string fileUnder(const std::string& base, std::string_view file) {
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/" + std::string(file);
}

}  // namespace

void init(Runtime& rt) {
    game::initModule(rt);
}

// ---- the news item ------------------------------------------------------------------------

NewsAddresses defaultAddresses(Runtime& rt) {
    const std::string base = bakeryserver::serverDomain(rt);
    return NewsAddresses{.newsTableiOS = setting(rt, "newsTableiOS", fileUnder(base, "iOSNews.json")),
                         .newsTableAndroid = setting(rt, "newsTableAndroid", fileUnder(base, "AndroidNews.json")),
                         .newsTableKindle = setting(rt, "newsTableKindle", fileUnder(base, "KindleNews.json"))};
}

void create(Runtime& rt, const NewsAddresses& addresses) {
    const Globals& g = rt.globals();
    state(rt).address = g.KINDLE ? addresses.newsTableKindle
                        : g.ANDROID ? addresses.newsTableAndroid
                                    : addresses.newsTableiOS;
}

const std::string& newsAddress(Runtime& rt) { return state(rt).address; }

void downloadNews(Runtime& rt, std::function<void(bool)> done) {
    const std::string& address = state(rt).address;
    // An address that already has a query is extended with "&": "n.json?x=1" becomes
    // "n.json?x=1&timeStamp=...". The changing seconds keep a cache that goes by the full address
    // from answering with an old file.
    const std::string url = address + (address.find('?') == std::string::npos ? "?" : "&") + "timeStamp=" +
                            std::to_string(rt.services().clock->epochSeconds());
    Runtime* r = &rt;
    const bool sent = state(rt).requests.get(url, bakeryserver::timeoutSeconds(rt),
                                             [r, done](const pf::HttpResponse& reply) {
                                                 const std::optional<nlohmann::json> record = pf::decodeJsonReply(reply);
                                                 const bool taken = record && takeNews(*r, *record);
                                                 if (done) done(taken);
                                             });
    if (!sent && done) done(false);
}

bool takeNews(Runtime& rt, const nlohmann::json& record) {
    std::optional<NewsItem> item = readRecord(record);
    if (!item) return false;
    // Read before the move below empties the item. The flag can also fall back to false: with "A"
    // saved, a record named "A" clears it and one named "B" sets it.
    rt.globals().hasNews = item->uniqueName != settings::loadString(rt, kSavedNewsKey, "");
    state(rt).held = std::move(item);
    return true;
}

const std::optional<NewsItem>& heldNews(Runtime& rt) { return state(rt).held; }

bool hasNews(Runtime& rt) { return rt.globals().hasNews; }

// ---- the popup ------------------------------------------------------------------------------

void showActualNews(Runtime& rt, std::function<void(const std::string&)> action) {
    State& s = state(rt);
    s.action = std::move(action);
    Globals& g = rt.globals();
    // With an item held but playCount at 1, the welcome text shows instead, and the item stays
    // unseen with hasNews untouched.
    if (s.held && g.playCount >= 2) {
        g.hasNews = false;
        // The popup works on its own copy, so a download that replaces the held item meanwhile
        // does not change what a "yes" pays or opens.
        const NewsItem item = *s.held;
        Runtime* r = &rt;
        (void)customalertyesno::create(rt, item.title, item.message,
                                       [r, item](const std::string& answer) { answerNews(*r, item, answer); });
        // Saved at once: the item counts as seen whatever the answer.
        settings::saveVar(rt, kSavedNewsKey, item.uniqueName);
    } else if (g.playCount <= 1) {
        customalert::show(rt, kWelcomeTitle, kWelcomeMessage);
    } else {
        customalert::show(rt, kNoNewsTitle, kNoNewsMessage);
    }
}

const std::function<void(const std::string&)>& heldAction(Runtime& rt) { return state(rt).action; }

void answerNews(Runtime& rt, const NewsItem& item, const std::string& answer) {
    if (answer != "yes") return;
    const std::string rewardKey = std::string(kRewardKeyPrefix) + item.uniqueName;
    // A value below 1 pays nothing and leaves no mark, so the same name sent later with a value of
    // 5 would still pay once.
    if (item.value >= 1 && settings::loadNumber(rt, rewardKey, 0) == 0) {
        // Marked before the grant: a category the news popup does not take still counts as given.
        settings::saveVar(rt, rewardKey, 1);
        giftprize::grantGiftPrize(rt, item.category, item.value, giftprize::accepted(giftprize::Giver::News));
    }
    game::reloadDarkBannerHardCurrency(rt);
    // Copied: the action may close the caller, and with it whatever owns the callback.
    const std::function<void(const std::string&)> action = state(rt).action;
    // A named screen rules out the link: if that screen cannot open, the answer ends there and the
    // url is not tried.
    if (item.screenName && *item.screenName != "none") {
        // Only one of the game's own screens opens, by its name, as its first caller opens it.
        if (!screens::opens(rt, *item.screenName)) return;
        if (action) action("screen");
        (void)screens::open(rt, *item.screenName);
        return;
    }
    // Only web links leave the game.
    if (!pf::isWebUrl(item.url)) return;
    if (action) action("url");
    if (pf::SystemUi* sys = rt.services().system) sys->openUrl(item.url);
}

}  // namespace dd::newsalert
