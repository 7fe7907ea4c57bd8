// The hidden-word hunt: the player starts a word on the hidden-word screen, each of its letters
// hides on a different screen of a fixed list, and shows up as a tile to tap when the player
// opens that screen. Screens report where the player goes through goingToScreen. A word runs
// until one second past the next local midnight.
//
// The hunt's state is mirrored into the save store under `DailyWordInfo` at every change:
//   {"expireTime": epoch seconds,
//    "currentWord": {"letters": [{"letter": "B", "found": false}, ...]},
//    "possibleScreens": [{"name": "eventsscreen", "letter": 0}, ...],   (all 20, in order)
//    "collectedPrize": false}
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "platform/clock.h"
#include "platform/fwd.h"

namespace dd::dailywordmanager {

inline constexpr const char* kSaveKey = "DailyWordInfo";
inline constexpr const char* kSolvedKey = "StatWordCompleteSets";
// Letters show only from this income on.
inline constexpr double kMinCookieCps = 500;
inline constexpr int kSlotCount = 20;
inline constexpr int kWordCount = 8;
// What a tile is called on screen.
inline constexpr const char* kTileName = "dailyWordTile";

struct WordLetter {
    std::string letter;  // one upper-case letter
    bool found = false;
};
struct Word {
    std::vector<WordLetter> letters;
};
struct WordScreenSlot {
    std::string name;  // a screen's module name
    int letter = 0;    // position in the word (from 1) of the letter hidden there; 0 for none
};

// The eight words, and the screens letters hide on, in their fixed order.
const std::array<std::string_view, kWordCount>& wordList();
const std::array<std::string_view, kSlotCount>& screenList();

// Seconds from a local time of day to one second past the next local midnight.
[[nodiscard]] int secondsToExpiry(const pf::LocalTime& local);

// True when no word is saved (or the saved record does not hold a word and 20 slots), or the
// saved word's time has passed.
bool checkIfWordExpired(Runtime& rt);
// Takes the saved word back while it runs; otherwise starts a new one and saves it.
void pickNewWord(Runtime& rt);
// The word the hunt holds, or null before a word was picked.
const Word* getCurrentWord(Runtime& rt);
bool checkIfSolvedWord(Runtime& rt);
bool alreadyCollectedPrize(Runtime& rt);
void collectPrize(Runtime& rt);
// Where letters lie now (empty before a word was picked).
const std::vector<WordScreenSlot>& possibleScreens(Runtime& rt);

// The hook every reporting screen calls as it comes on screen, with its own module name (the
// menu hub and the closing bottom-bar panels give the empty name; a name that holds no letter
// does the same): removes a tile that shows, then shows the letter hidden on that screen, when
// there is one and the income is high enough.
void goingToScreen(Runtime& rt, std::string_view screenName);
// For a screen built over a showing tile that leaves it up (the hidden-word screen): the tile
// stays above it.
void keepTileAbove(Runtime& rt);
// The letter tile on screen, or null.
pf::Group* letterTile(Runtime& rt);

}  // namespace dd::dailywordmanager
