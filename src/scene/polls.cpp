// The scene's polls: what it asks of the content server on its timers (the weekday events, the
// loot-bag multiplier, the royal gift, the newest version) and on each start (the news), the
// gift check, and the cloud copy's offer of a better save. A reply that fails, does not decode
// or carries a field of the wrong type changes nothing; the next scheduled run asks again.
#include "scene/polls.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

#include "catalogue/bakeryserver.h"
#include "catalogue/eventmanager.h"
#include "catalogue/newsfile.h"
#include "catalogue/showcaselist.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/icloudmanager.h"
#include "core/outsidelinks.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/services.h"
#include "platform/utf8.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/lifecycle.h"

namespace dd::game {
namespace {

struct PollState {
    bool eventsDownloaded = false;
    // The first-time Upgrades hint while it shows.
    pf::ObjectId hintLayer = 0;
    pf::TimerHandle hintWiggle;
    bool hintHandlerWrapped = false;
};

PollState& polls(Runtime& rt) { return rt.get<PollState>(); }

using FileReply = std::function<void(const std::optional<std::string>&)>;

void fetchFile(Runtime& rt, std::string_view file, FileReply done) {
    newsalert::checkSpecificFile(rt, bakeryserver::stampedUrl(rt, bakeryserver::serverDomain(rt), file),
                                 std::move(done));
}

// A file of one JSON object, decoded where the transport runs.
using RecordReply = std::function<void(std::optional<nlohmann::json>)>;
void fetchRecord(Runtime& rt, std::string_view file, RecordReply done) {
    newsalert::checkSpecificRecord(rt, bakeryserver::stampedUrl(rt, bakeryserver::serverDomain(rt), file),
                                   std::move(done));
}

// Runs a check now and then every `ms` for the rest of the run.
void everyFromNow(Runtime& rt, double ms, void (*check)(Runtime&)) {
    check(rt);
    rt.engine().performWithDelay(ms, [&rt, check] { check(rt); }, 0);
}

bool fieldShown(Runtime& rt) {
    const pf::Group* desserts = state(rt).display.cookiesGroup;
    return desserts && desserts->alpha != 0;
}

// The platform's word for a server file: iOS unless a later flag applies.
std::string platformWord(Runtime& rt, bool withSimulator) {
    const Globals& g = rt.globals();
    std::string word = "iOS";
    if (g.ANDROID) word = "Android";
    if (g.KINDLE) word = "Kindle";
    if (withSimulator && g.SIMULATOR) word = "Simulator";
    return word;
}

using outsidelinks::pageSetting;

// A reply without the blanks and line breaks around it.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A server text that becomes part of a save key: plain, one line, bounded.
std::string boundedName(std::string_view text) { return pf::utf8::plainText(text, newsalert::kMaxTextBytes, true); }

}  // namespace

// ---- files and settings ------------------------------------------------------------------------

std::string newsFileName(Runtime& rt) { return platformWord(rt, true) + "News.json"; }
std::string versionFileName(Runtime& rt) { return platformWord(rt, false) + "Version.txt"; }

std::string updateStorePage(Runtime& rt) {
    const std::string word = platformWord(rt, false);
    if (word == "Kindle") return pageSetting(rt, "storePageKindle", "https://apps.example/kindle/dough-dynasty");
    if (word == "Android") return pageSetting(rt, "storePageAndroid", "https://apps.example/android/dough-dynasty");
    return pageSetting(rt, "storePageIos", "https://apps.example/ios/dough-dynasty");
}

std::optional<double> numberInReply(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// ---- the schedule -----------------------------------------------------------------------------------

void startPolls(Runtime& rt) {
    everyFromNow(rt, kGiftCheckMs, &checkForDailyGift);
    everyFromNow(rt, kEventsPollMs, &pollEvents);
    everyFromNow(rt, kLootBagPollMs, &checkLootBagBoost);
    everyFromNow(rt, kSpecialDayMs, &checkForSpecialDay);
    everyFromNow(rt, kRoyalGiftPollMs, &pollRoyalGift);
}

void startVersionChecks(Runtime& rt) { everyFromNow(rt, kVersionCheckMs, &checkLatestVersion); }

void startCloudCopy(Runtime& rt) {
    icloudmanager::setListener(rt, [&rt](const std::optional<std::string>& date) { newerSaveAvailable(rt, date); });
    rt.engine().performWithDelay(60000, [&rt] { icloudmanager::setSave(rt); }, 0);
}

// ---- the checks ---------------------------------------------------------------------------------------

void checkForDailyGift(Runtime& rt) {
    const double now = static_cast<double>(rt.services().clock->epochSeconds());
    const std::optional<double> last = settings::loadNumber(rt, "LastGiftTime");
    if (!last) {
        // The first gift comes timeBetweenGifts hours after the first start.
        settings::saveVar(rt, "LastGiftTime", now);
        return;
    }
    if (now - *last > 3600 * rt.globals().timeBetweenGifts)
        if (pf::Group* button = state(rt).construction.giftButton) button->alpha = 1;
}

void pollEvents(Runtime& rt) {
    eventmanager::downloadEvents(rt, [&rt](bool ok) {
        if (ok) polls(rt).eventsDownloaded = true;
    });
}

bool eventsDownloaded(Runtime& rt) { return polls(rt).eventsDownloaded; }

void checkLootBagBoost(Runtime& rt) {
    fetchFile(rt, "LootBagBoost.txt", [&rt](const std::optional<std::string>& reply) {
        double& boost = rt.globals().lootBagBoost;
        if (!reply) {
            boost = 1;
            return;
        }
        const std::optional<double> n = numberInReply(*reply);
        if (!n) return;
        if (*n == 0) boost = 1;
        else if (bakeryserver::usableFactor(*n)) boost = *n;
    });
}

void checkForSpecialDay(Runtime&) {}

void takeSpecialDayReply(Runtime& rt, const std::optional<std::string>& reply) {
    if (!reply) return;
    const std::string day = boundedName(trimmed(*reply));
    if (day.empty() || day == "0") return;
    showcaseList::ShowcaseItem* item = showcaseList::find(rt, "SpecialDay" + day);
    if (item && item->hasUnlocked == 0) showcaseList::showFirstTimeDiscovery(rt, *item);
}

void pollRoyalGift(Runtime& rt) {
    fetchRecord(rt, "RoyalGift.json", [&rt](std::optional<nlohmann::json> gift) {
        if (!gift) return;
        const auto name = gift->find("UniqueName");
        if (name == gift->end() || !name->is_string()) return;
        // An amount the game would not credit makes the gift a bad reply.
        if (const auto value = gift->find("value"); value != gift->end() && !bakeryserver::serverAmount(*value))
            return;
        // The name becomes the save key of the opened gift, so it is bounded first; without one
        // the gift could never be marked as opened.
        const std::string id = boundedName(name->get<std::string>());
        if (id.empty() || settings::loadNumber(rt, "GotRoyalGift" + id, 0) != 0) return;
        (*gift)["UniqueName"] = id;
        attachRoyalGift(rt, std::move(*gift));
        dd::showPop(rt, state(rt).construction.royalGiftButton);
        soundmanager::playSound(rt, "royalgift");
    });
}

void checkLatestVersion(Runtime& rt) {
    fetchFile(rt, versionFileName(rt), [&rt](const std::optional<std::string>& reply) {
        if (!reply) return;
        const std::optional<double> newest = numberInReply(*reply);
        const std::optional<double> ours = numberInReply(rt.globals().gameVersion);
        if (!newest || !ours || !(*newest * 100 > *ours * 100)) return;
        // Nothing remembers the answer: while the server's number is higher every check asks.
        customalertyesno::create(rt, kUpdateTitle, kUpdateMessage, [&rt](const std::string& answer) {
            if (answer == "yes") outsidelinks::open(rt, updateStorePage(rt));
        });
    });
}

void checkForNews(Runtime& rt) {
    fetchRecord(rt, newsFileName(rt), [&rt](std::optional<nlohmann::json> record) {
        if (!record) return;
        const std::optional<newsalert::NewsItem> item = newsalert::readRecord(*record);
        if (!item) return;
        // A first launch neither shows nor marks the item: it shows at the start of the second.
        if (rt.globals().playCount < 2) return;
        if (item->uniqueName == settings::loadString(rt, newsalert::kSavedNewsKey, "")) return;
        // Marked before the player answers, so each item shows once.
        settings::saveVar(rt, newsalert::kSavedNewsKey, item->uniqueName);
        customalertyesno::create(rt, item->title, item->message, [&rt, url = item->url](const std::string& answer) {
            if (answer == "yes") outsidelinks::open(rt, url);  // web links only
        });
    });
}

void newerSaveAvailable(Runtime& rt, const std::optional<std::string>& dateText) {
    icloudmanager::offerNewerSave(rt, dateText);
}

// ---- built, and started by nothing ------------------------------------------------------------------

void updateEventsCountdown(Runtime& rt) {
    GameState& s = state(rt);
    pf::Group* button = s.construction.eventsButton;
    const std::string& day = eventmanager::getDayOfWeek(rt);
    if (day != s.display.dayOfWeek) {
        s.display.dayOfWeek = day;
        if (fieldShown(rt) && getCookieCps(rt) > 500) dd::showPop(rt, button);
    }
    s.display.eventTimeLeft = eventmanager::getFramesUntilEnd(rt);
    if (!button) return;
    for (int i = 0; i < button->numChildren(); ++i) {
        if (button->child(i)->kind() != pf::Kind::Text) continue;
        auto* label = static_cast<pf::Text*>(button->child(i));
        label->setText(helper::formatTime(s.display.eventTimeLeft, "hour").value_or(""));
        // The last hour of the day's event shows in red.
        label->setFillColor(s.display.eventTimeLeft <= 216000 ? pf::Color::rgb255(208, 55, 22) : pf::Color{1, 1, 1, 1});
    }
}

void showUpgradeButtonFirstTime(Runtime& rt) {
    GameState& s = state(rt);
    Construction& c = s.construction;
    PollState& p = polls(rt);
    pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();
    if (settings::loadNumber(rt, "HasPressedUpgrade", 0) != 0 || !c.upgradesButton || !s.display.sceneGroup ||
        p.hintLayer)
        return;
    c.upgradesButton->alpha = 1;
    showObjectWiggle(rt, c.upgradesButton);
    p.hintWiggle = e.performWithDelay(6000, [&rt] { showObjectWiggle(rt, state(rt).construction.upgradesButton); }, 0);

    const double top = g.minVisibleY + g.contentTopOfScreenOffset;
    pf::Shape* layer = e.newRect(s.display.sceneGroup, (g.minVisibleX + g.maxVisibleX) / 2, (top + g.maxVisibleY) / 2,
                                 g.maxVisibleX - g.minVisibleX, g.maxVisibleY - top);
    layer->name = "upgradeHint";
    layer->setFillColor(pf::Color::rgb255(50, 50, 50));
    layer->alpha = 0;
    layer->addTouchListener([](const pf::TouchEvent&) { return true; });
    e.transitionTo(layer, {.time = 200, .to = {{pf::Prop::Alpha, 0.45}}});
    p.hintLayer = layer->id();
    if (s.display.bottomButtonsGroup) s.display.bottomButtonsGroup->toFront();

    if (p.hintHandlerWrapped) return;
    p.hintHandlerWrapped = true;
    c.upgradesHandler = [&rt, press = std::move(c.upgradesHandler)](const pf::TouchEvent& t) {
        PollState& hint = polls(rt);
        if (hint.hintLayer) {
            // The first touch ends the hint: the layer goes and the wiggle stops.
            if (pf::DisplayObject* o = rt.engine().findById(hint.hintLayer)) o->removeSelf();
            hint.hintLayer = 0;
            rt.engine().cancelTimer(hint.hintWiggle);
            hint.hintWiggle = {};
        }
        if (press) press(t);
    };
}

}  // namespace dd::game
