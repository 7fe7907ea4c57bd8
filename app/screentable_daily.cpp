// The screen table's daily/ screens.
#include "app/screentable_kit.h"

#include <algorithm>
#include <span>
#include <optional>

#include "core/globals.h"
#include "core/settings.h"
#include "daily/customalertnews.h"
#include "daily/dailygiftactual.h"
#include "daily/dailygiftactualold.h"
#include "daily/dailygiftscreen.h"
#include "daily/dailywordmanager.h"
#include "daily/dailywordscreen.h"
#include "daily/findhardcurrency.h"
#include "daily/findhardcurrencyalert.h"
#include "daily/newsalert.h"
#include "daily/outsidepages.h"
#include "daily/royalgiftactual.h"
#include "menus/mainmenuscreen.h"
#include "menus/upgradesscreennew.h"

namespace dd::screentable {
namespace {

// A day of the gift calendar, 1 to 25; nothing for any other argument.
std::optional<int> calendarDay(const std::string& arg) {
    if (arg.empty()) return 1;
    try {
        std::size_t used = 0;
        const int day = std::stoi(arg, &used);
        if (used == arg.size() && day >= 1 && day <= dailygiftscreen::kDays) return day;
    } catch (...) {
    }
    return std::nullopt;
}

// A gift popup of one calendar day, DAY 1 to 25 (default 1).
template <auto Create>
Entry dayPopup(std::string name, std::vector<View> views) {
    return Entry{.name = std::move(name),
                 .open = [](Runtime& rt, const std::string& arg) {
                     const std::optional<int> day = calendarDay(arg);
                     if (day) (void)Create(rt, *day);
                     return day.has_value();
                 },
                 .views = std::move(views)};
}

// The loot-bag popups as the finder opens them, with the first title and message of their list.
template <auto Create>
Entry lootBagPopup(std::string name, std::span<const findhardcurrency::BagText> (*texts)(), double sampleAmount) {
    return Entry{.name = std::move(name),
                 .open = [texts, sampleAmount](Runtime& rt, const std::string& arg) {
                     const std::optional<double> amount = bagAmount(arg, sampleAmount);
                     if (!amount) return false;
                     const auto& t = texts().front();
                     (void)Create(rt, {.title = std::string(t.title), .message = std::string(t.message), .amount = *amount});
                     return true;
                 },
                 .views = {{},
                           {.state = "opened", .steps = tapNamedWaiting({"closedBag"}, 700)},
                           {.state = "doubled", .steps = tapNamedWaiting({"closedBag", "prizeRight"}, 700)}}};
}

// A sample hidden word running until the next midnight: COOKIE (the widest row) with the
// letters of `found` found ("running": three of six; "solved" and "claimed": all).
bool openHiddenWord(Runtime& rt, const std::string& state) {
    std::vector<bool> found;
    if (state == "running") found = {false, true, false, true, false, true};
    else if (state == "solved" || state == "claimed") found.assign(6, true);
    else if (!state.empty()) return false;
    if (!found.empty()) {
        namespace hunt = dailywordmanager;
        nlohmann::json letters = nlohmann::json::array(), slots = nlohmann::json::array();
        for (size_t i = 0; i < found.size(); ++i)
            letters.push_back({{"letter", std::string(1, "COOKIE"[i])}, {"found", found[i]}});
        for (size_t i = 0; i < hunt::screenList().size(); ++i)
            slots.push_back({{"name", hunt::screenList()[i]}, {"letter", i < found.size() && !found[i] ? i + 1 : 0}});
        const auto now = rt.services().clock->epochSeconds();
        settings::saveVar(rt, hunt::kSaveKey,
                          {{"expireTime", now + hunt::secondsToExpiry(rt.services().clock->localTime(now))},
                           {"currentWord", {{"letters", letters}}},
                           {"possibleScreens", slots},
                           {"collectedPrize", state == "claimed"}});
    }
    (void)dailywordscreen::create(rt);
    return true;
}

// The royal gift the sample RoyalGift.json of the content server announces; an argument that
// is a JSON object replaces its fields (royalgiftactual:{"category": "candy", "value": 0}).
bool openRoyalGift(Runtime& rt, const std::string& arg) {
    nlohmann::json gift = {{"UniqueName", "FirstFrost2026"},
                           {"message", "The royal bakers left a present at your door. Tap it to see what is inside!"},
                           {"category", "rainbowcookie"},
                           {"value", 500},
                           {"cookieItemName", "GiftRainbow"},
                           {"imgW", 64},
                           {"imgH", 64}};
    if (!arg.empty()) {
        const nlohmann::json fields = nlohmann::json::parse(arg, nullptr, false);
        if (!fields.is_object()) return false;
        gift.update(fields);
    }
    (void)royalgiftactual::create(rt, gift);
    return true;
}

// The news popup as the ticker opens it. STATE: none (as this launch finds it), "later" (a
// later launch with no news), "news" (a later launch holding a sample item), "download" (the
// item of this platform's news file, fetched first).
bool openNews(Runtime& rt, const std::string& state) {
    Globals& g = rt.globals();
    if (state == "later" || state == "news") g.playCount = std::max(g.playCount, 2.0);
    if (state == "news")
        (void)newsalert::takeNews(rt, {{"uniqueName", "SprinkleWeek"},
                                       {"title", "Sprinkle Week!"},
                                       {"message", "A fresh calendar of gifts is waiting for you. Say yes for a "
                                                   "handful of Rainbow Cookies and a look at today's gift!"},
                                       {"value", 25},
                                       {"category", "rainbowcookie"},
                                       {"screenName", "dailygiftscreen"},
                                       {"url", "https://doughdynasty.example/news"}});
    if (state == "download") {
        newsalert::create(rt, newsalert::defaultAddresses(rt));
        Runtime* r = &rt;
        newsalert::downloadNews(rt, [r](bool) { newsalert::showActualNews(*r, {}); });
        return true;
    }
    if (!state.empty() && state != "later" && state != "news") return false;
    newsalert::showActualNews(rt, {});
    return true;
}

}  // namespace

void addDailyScreens(std::vector<Entry>& t) {
    t.push_back(asInGame("dailygiftscreen", {{}, {.state = "today's gift taken",
                                                  .steps = tapNamedWaiting({"tile1", "gift1", "closeButton"}, 700)}}));
    // dailygiftactual:DAY and dailygiftactualold:DAY, DAY 1 to 25 (default 1).
    t.push_back(dayPopup<dailygiftactual::create>(
        "dailygiftactual",
        {{}, {.arg = "25", .state = "all three open", .steps = tapNamedWaiting({"gift1", "gift2", "gift3"}, 700)}}));
    t.push_back(dayPopup<dailygiftactualold::create>(
        "dailygiftactualold", {{}, {.arg = "25", .state = "revealed", .steps = tapNamedWaiting({"gift"}, 6600)}}));
    t.push_back(asInGame("dailylootbagscreen",
                         {{}, {.state = "a special bag explained", .steps = tapNamedWaiting({"bag21"}, 700)}}));
    // findhardcurrencyalert:AMOUNT (default 250), findprestigecurrencyalert:AMOUNT (default 5).
    t.push_back(lootBagPopup<findhardcurrencyalert::create>("findhardcurrencyalert", findhardcurrency::rainbowBagTexts, 250));
    t.push_back(lootBagPopup<findprestigecurrencyalert::create>("findprestigecurrencyalert",
                                                                findhardcurrency::cupcakeBagTexts, 5));
    // dailywordscreen:STATE, a sample word "running", "solved" or "claimed" (none: the intro).
    t.push_back(Entry{.name = "dailywordscreen",
                      .open = openHiddenWord,
                      .views = {{},
                                {.state = "started", .steps = tapNamed({"startButton"})},
                                {.arg = "running"},
                                {.arg = "running", .state = "claimed too soon", .steps = tapNamed({"claimButton"})},
                                {.arg = "solved"},
                                {.arg = "solved", .state = "claimed", .steps = tapNamed({"claimButton"})},
                                {.arg = "claimed"}}});
    // supportgiftscreen:left comes in from the left, as it does from the Settings list's way back.
    t.push_back(asInGame("supportgiftscreen", {{}, {.arg = "left"}}));
    // customalertnews:TEXT shows TEXT in the first block until the first part arrives.
    t.push_back(Entry{.name = "customalertnews", .open = [](Runtime& rt, const std::string& arg) {
                          (void)customalertnews::create(rt, {}, arg.empty() ? std::nullopt : std::optional(arg));
                          return true;
                      }});
    // Beside the Menu popup, which slides half aside as its MORE entry does.
    t.push_back(plain("customalertmoregames", [](Runtime& rt) {
        screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
        menu.animateHalfOff();
        (void)customalertmoregames::create(rt, &menu);
    }));
    // newsalert:STATE, the news popup (none: "Welcome!" on a first launch; "later": "No News";
    // "news": a sample item; "download": this platform's news file).
    t.push_back(Entry{.name = "newsalert", .open = openNews, .views = {{}, {.arg = "later"}, {.arg = "news"}}});
    // royalgiftactual:RECORD, the sample royal gift (RECORD: JSON fields that replace the sample's).
    t.push_back(Entry{.name = "royalgiftactual",
                      .open = openRoyalGift,
                      .views = {{},
                                {.state = "building up", .steps = tapNamedWaiting({"gift"}, 2500)},
                                {.state = "revealed", .steps = tapNamedWaiting({"gift"}, 6600)},
                                // Nearly the longest message shown (200 bytes): it is set smaller to fit.
                                {.arg = R"({"message": "The royal bakers baked all night: a tower of sprinkled tarts, a )"
                                        R"(basket of warm buns and one very special present, wrapped in gold paper )"
                                        R"(with your name on it. Tap it and see what they made for you!"})"}}});
    t.push_back(asInGame("moregames"));
    t.push_back(asInGame("fanart"));

    // The events hub; the audit's game has no server, so it opens with "Can't Connect".
    const auto closeAlert = tapNamedWaiting({"no"}, 400);
    t.push_back(asInGame("eventsscreen",
                      {{},
                       {.state = "offline, told", .steps = closeAlert},
                       {.state = "a bell question", .steps = [closeAlert](pf::Driver& d) {
                            closeAlert(d);
                            tapNamed({"bellMonday"})(d);
                        }},
                       {.state = "scrolled to Sunday", .steps = [closeAlert](pf::Driver& d) {
                            closeAlert(d);
                            d.swipe(160, 400, 160, 40, 300);
                        }}}));
    // newsticker:LINE, over the menu hub (not built yet): the plain line, "news" waiting, or the
    // "weekend" deal.
    t.push_back(Entry{.name = "newsticker",
                      .open = [](Runtime& rt, const std::string& line) {
                          Globals& gl = rt.globals();
                          if (line == "news") {
                              gl.hasNews = true;
                              gl.playCount = std::max(gl.playCount, 2.0);
                          } else if (line == "weekend") {
                              gl.weekendPromoBoost = 2;
                          } else if (!line.empty()) {
                              return false;
                          }
                          upgradesscreennew::create(rt);
                          return true;
                      },
                      .views = {{}, {.arg = "news"}, {.arg = "weekend"},
                                {.state = "tapped", .steps = tapNamedWaiting({"tickerStrip"}, 400)}}});
    t.push_back(asInGame("customalertweekendboost"));
}

}  // namespace dd::screentable
