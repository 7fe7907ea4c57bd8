// The hidden-word hunt: its word, where the letters hide, the prize flag and the one letter
// tile that may be showing. The save store holds a copy of everything but the tile.
#include "daily/dailywordmanager.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/timers.h"
#include "scene/balance.h"

namespace dd::dailywordmanager {
namespace {

// Letters must be upper case A to Z, because fromRecord rejects a saved word with others. The
// longest word has six letters, well under the 20 slots that pickNewWord spreads them over.
constexpr std::array<std::string_view, kWordCount> kWords = {"BAKE",  "BAKERY", "COOKIE", "TASTY",
                                                             "SUGAR", "SWEET",  "MILK",   "BONUS"};

// goingToScreen compares these names with the one a screen reports, so the spelling must match
// exactly. A running word keeps the names saved with it, so a renamed entry takes effect with the
// next word.
constexpr std::array<std::string_view, kSlotCount> kScreens = {
    "eventsscreen",        "buildingupgradesscreen", "candyupgradesscreen", "settingsscreen",
    "cookieupgradescreen", "gameupgradesscreen",     "extrasscreen",        "secondarystructscreen",
    "storescreen",         "communityscreen",        "storepremium",        "achievementsscreen",
    "secretsscreen",       "statsscreen",            "fridgescreen",        "bakeryscreen",
    "prestigescreen",      "themeupgradesscreen",    "dailygiftscreen",     "dailylootbagscreen"};

constexpr double kTileSize = 60;
constexpr double kTileFontSize = 45;
// The wait in milliseconds before a new tile is raised and popped.
constexpr double kPopDelayMs = 500;

// word stays empty until one is picked or restored, and slots are filled together with it.
// expireTime is in epoch seconds.
struct Hunt {
    std::optional<Word> word;
    std::vector<WordScreenSlot> slots;
    bool claimed = false;
    double expireTime = 0;
};

// The tile is kept by id, with 0 for none, and looked up through letterTile at each use. A plain
// pointer would dangle if the tile were destroyed elsewhere.
struct State {
    Hunt hunt;
    pf::ObjectId tile = 0;
    int tileSlot = -1;  // index into the slots of the letter the tile shows
    pf::TimerHandle popTimer;
};

State& st(Runtime& rt) { return rt.get<State>(); }

double now(Runtime& rt) { return static_cast<double>(rt.services().clock->epochSeconds()); }

// Needs a hunt that holds a word, as h.word is used without a test; store makes that check.
nlohmann::json toRecord(const Hunt& h) {
    nlohmann::json letters = nlohmann::json::array();
    for (const auto& l : h.word->letters) letters.push_back({{"letter", l.letter}, {"found", l.found}});
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& s : h.slots) slots.push_back({{"name", s.name}, {"letter", s.letter}});
    return {{"expireTime", h.expireTime},
            {"currentWord", {{"letters", std::move(letters)}}},
            {"possibleScreens", std::move(slots)},
            {"collectedPrize", h.claimed}};
}

// Accepts exactly one byte from A to Z: "B" passes, while "b", "AB" and an empty string fail.
bool isUpperLetter(const nlohmann::json& v) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    return s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z';
}

// A record read back from the save, checked field by field: one that does not hold a word and
// its 20 slots is no word at all.
std::optional<Hunt> fromRecord(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    Hunt h;
    auto expire = j.find("expireTime");
    // The type test comes first because get<double> throws on a string.
    if (expire == j.end() || !expire->is_number() || !std::isfinite(expire->get<double>())) return std::nullopt;
    h.expireTime = expire->get<double>();

    auto word = j.find("currentWord");
    if (word == j.end() || !word->is_object()) return std::nullopt;
    auto letters = word->find("letters");
    // At least one letter is required, since allFound would call an empty word solved, and at most
    // 20, since a letter needs a slot of its own.
    if (letters == word->end() || !letters->is_array() || letters->empty() || letters->size() > kSlotCount)
        return std::nullopt;
    Word w;
    for (const auto& l : *letters) {
        if (!l.is_object()) return std::nullopt;
        auto letter = l.find("letter");
        auto found = l.find("found");
        if (letter == l.end() || !isUpperLetter(*letter)) return std::nullopt;
        // A missing flag means not found, but one of another type rejects the whole record.
        if (found != l.end() && !found->is_boolean()) return std::nullopt;
        w.letters.push_back({letter->get<std::string>(), found != l.end() && found->get<bool>()});
    }
    h.word = std::move(w);

    auto slots = j.find("possibleScreens");
    if (slots == j.end() || !slots->is_array() || slots->size() != kSlotCount) return std::nullopt;
    const int letterCount = static_cast<int>(h.word->letters.size());
    for (const auto& s : *slots) {
        if (!s.is_object()) return std::nullopt;
        auto name = s.find("name");
        auto letter = s.find("letter");
        if (name == s.end() || !name->is_string()) return std::nullopt;
        if (letter == s.end() || !letter->is_number()) return std::nullopt;
        double n = letter->get<double>();
        // A slot's letter is 0 or a whole position in the word. For MILK, 4 passes while 5 and 2.5
        // fail. showTile indexes the letters with this number unchecked, so a bad one must be
        // stopped here.
        if (!std::isfinite(n) || n != std::floor(n) || n < 0 || n > letterCount) return std::nullopt;
        h.slots.push_back({name->get<std::string>(), static_cast<int>(n)});
    }

    // A claimed flag of another type counts as absent.
    auto claimed = j.find("collectedPrize");
    h.claimed = claimed != j.end() && claimed->is_boolean() && claimed->get<bool>();
    return h;
}

// Reads the save afresh and leaves the running hunt alone; the caller decides whether to adopt the
// result.
std::optional<Hunt> savedHunt(Runtime& rt) { return fromRecord(settings::loadVar(rt, kSaveKey)); }

// With no word held nothing is written, so an existing record is not overwritten by an empty hunt.
void store(Runtime& rt) {
    const Hunt& h = st(rt).hunt;
    if (h.word) settings::saveVar(rt, kSaveKey, toRecord(h));
}

// The timer is cancelled along with the tile, because its callback looks up whichever tile is
// showing and would pop a later one too early. The tile is removed before its id is cleared, since
// letterTile needs that id.
void removeTile(Runtime& rt) {
    State& s = st(rt);
    if (s.popTimer) rt.engine().cancelTimer(s.popTimer);
    s.popTimer = {};
    if (pf::Group* tile = letterTile(rt)) tile->removeSelf();
    s.tile = 0;
    s.tileSlot = -1;
}

bool allFound(const Word& w) {
    for (const auto& l : w.letters)
        if (!l.found) return false;
    return true;
}

// Collects the letter on the tile. If slot 5 holds letter 3, letters[2] becomes found and slot 5
// drops to 0, so that screen no longer shows a tile.
void tapTile(Runtime& rt) {
    State& s = st(rt);
    // Copied first, because removeTile resets tileSlot to -1.
    const int slot = s.tileSlot;
    soundmanager::playSound(rt, "click");
    removeTile(rt);
    Hunt& h = s.hunt;
    if (!h.word || slot < 0 || slot >= static_cast<int>(h.slots.size())) return;
    const int position = h.slots[static_cast<size_t>(slot)].letter;
    if (position < 1 || position > static_cast<int>(h.word->letters.size())) return;
    // Remembered before the change so that the solved count rises once, on the tap that completes
    // the word.
    const bool wasSolved = allFound(*h.word);
    h.word->letters[static_cast<size_t>(position - 1)].found = true;
    h.slots[static_cast<size_t>(slot)].letter = 0;
    store(rt);
    if (!wasSolved && allFound(*h.word)) {
        settings::saveVar(rt, kSolvedKey, settings::loadNumber(rt, kSolvedKey, 0) + 1);
        pf::Image* picture = display::newImageRect(rt, nullptr, "GameButtonsRound_dailyword.png", 80, 80);
        picture->name = "popupPicture";
        (void)customalertimage::create(rt, "Word Completed!", "Go to Events > Hidden Word to claim your prize!",
                                       picture);
    }
}

// The hunt must hold a word and the slot a letter, as goingToScreen has checked; neither is tested
// again here. An earlier tile must be gone too, or its id would be overwritten.
void showTile(Runtime& rt, int slot) {
    State& s = st(rt);
    const Globals& g = rt.globals();
    const std::string& letter =
        s.hunt.word->letters[static_cast<size_t>(s.hunt.slots[static_cast<size_t>(slot)].letter - 1)].letter;

    pf::Group* tile = display::newGroup(rt);
    tile->name = kTileName;
    display::newImageRect(rt, tile, "GameButtons_dailyword.png", kTileSize, kTileSize);
    // The grey copy sits one point right and down and is made before the face, so it shows as a
    // shadow behind it.
    pf::Text* shadow = display::newText(rt, tile, letter, 1, 1, kTileFontSize, g.FONT);
    shadow->setFillColor(0.4f, 0.4f, 0.4f);
    display::newText(rt, tile, letter, 0, 0, kTileFontSize, g.FONT);
    // A whole-point spot clear of the edges and of the title area.
    auto between = [&rt](double from, double to) {
        // Rounding inwards keeps the spot within the limits: 50.5 to 269.5 becomes 51 to 269.
        return rt.services().random->range(static_cast<int>(std::ceil(from)), static_cast<int>(std::floor(to)));
    };
    tile->x = between(g.minVisibleX + 50, g.maxVisibleX - 50);
    tile->y = between(g.minVisibleY + 100, g.maxVisibleY - 50);
    tile->toFront();
    tile->addTouchListener([&rt](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) tapTile(rt);
        return true;
    });
    s.tile = tile->id();
    s.tileSlot = slot;
    // It rises above whatever the screen put up meanwhile, and pops to catch the eye.
    s.popTimer = rt.engine().performWithDelay(kPopDelayMs, [&rt] {
        // The timer has fired, so its handle is dropped before removeTile could try to cancel it.
        st(rt).popTimer = {};
        if (pf::Group* t = letterTile(rt)) {
            t->toFront();
            showPop(rt, t, {.amount = 0.2});
        }
    });
}

}  // namespace

const std::array<std::string_view, kWordCount>& wordList() { return kWords; }
const std::array<std::string_view, kSlotCount>& screenList() { return kScreens; }

// The 61 holds the extra second past midnight. At 22:59:30 this gives 3600 + 0 + 31 = 3631, and at
// 23:59:59 it gives 2.
int secondsToExpiry(const pf::LocalTime& t) {
    return (23 - t.hour) * 3600 + (59 - t.minute) * 60 + (61 - t.second);
}

// The expiry second itself still counts as running. pickNewWord uses the matching test, so the two
// agree on whether a saved word can be taken back.
bool checkIfWordExpired(Runtime& rt) {
    auto saved = savedHunt(rt);
    return !saved || now(rt) > saved->expireTime;
}

void pickNewWord(Runtime& rt) {
    State& s = st(rt);
    // A restored word leaves a showing tile in place, so it can still be tapped. Nothing is
    // stored, as the save already holds this hunt.
    if (auto saved = savedHunt(rt); saved && now(rt) <= saved->expireTime) {
        s.hunt = std::move(*saved);
        return;
    }
    // A tile of the old word would mark a letter of the new one.
    removeTile(rt);
    pf::Random& random = *rt.services().random;
    Hunt h;
    Word w;
    // upTo counts from 1, hence the step down to an index.
    for (char c : kWords[static_cast<size_t>(random.upTo(kWordCount) - 1)])
        w.letters.push_back({std::string(1, c), false});
    for (auto name : kScreens) h.slots.push_back({std::string(name), 0});
    // Slots are redrawn until a free one turns up, so two letters cannot share a screen. With at
    // most five taken out of 20, a free one is soon found.
    int at = random.upTo(kSlotCount);
    for (int i = 1; i <= static_cast<int>(w.letters.size()); ++i) {
        while (h.slots[static_cast<size_t>(at - 1)].letter != 0) at = random.upTo(kSlotCount);
        h.slots[static_cast<size_t>(at - 1)].letter = i;
    }
    h.word = std::move(w);
    // The clock is read once for both the local time and the sum, so a second ticking over in
    // between cannot shift the expiry.
    const auto epoch = rt.services().clock->epochSeconds();
    h.expireTime = static_cast<double>(epoch + secondsToExpiry(rt.services().clock->localTime(epoch)));
    s.hunt = std::move(h);
    // store reads the hunt from the state, so the new one must be in place first.
    store(rt);
}

// Points into the state, so fetch it again after pickNewWord, which can replace the word.
const Word* getCurrentWord(Runtime& rt) {
    const auto& w = st(rt).hunt.word;
    return w ? &*w : nullptr;
}

bool checkIfSolvedWord(Runtime& rt) {
    const auto& w = st(rt).hunt.word;
    return w && allFound(*w);
}

bool alreadyCollectedPrize(Runtime& rt) { return st(rt).hunt.claimed; }

// Sets and saves the flag without checking that the word is solved or paying out; the caller does
// both.
void collectPrize(Runtime& rt) {
    Hunt& h = st(rt).hunt;
    if (!h.word) return;
    h.claimed = true;
    store(rt);
}

const std::vector<WordScreenSlot>& possibleScreens(Runtime& rt) { return st(rt).hunt.slots; }

// The slot is looked up first, but the old tile goes whether or not a new one follows, so it does
// not linger from the previous screen.
void goingToScreen(Runtime& rt, std::string_view screenName) {
    State& s = st(rt);
    const Hunt& h = s.hunt;
    int slot = -1;
    // An expired word hides nothing: the next start on the word screen replaces it.
    if (h.word && !screenName.empty() && now(rt) <= h.expireTime)
        for (size_t i = 0; i < h.slots.size(); ++i)
            if (h.slots[i].name == screenName && h.slots[i].letter != 0) {
                slot = static_cast<int>(i);
                break;
            }
    removeTile(rt);
    // Income is tested on arrival, so reaching 500 while on a screen shows nothing until a screen
    // is next reported.
    if (slot >= 0 && game::getCookieCps(rt) >= kMinCookieCps) showTile(rt, slot);
}

void keepTileAbove(Runtime& rt) {
    if (pf::Group* t = letterTile(rt)) t->toFront();
}

// Gives null for a tile that was destroyed or marked removed, even while its id is still stored.
// The cast holds because showTile stores the id of a group.
pf::Group* letterTile(Runtime& rt) {
    State& s = st(rt);
    pf::DisplayObject* t = s.tile ? rt.engine().findById(s.tile) : nullptr;
    return t && !t->removed() ? static_cast<pf::Group*>(t) : nullptr;
}

}  // namespace dd::dailywordmanager
