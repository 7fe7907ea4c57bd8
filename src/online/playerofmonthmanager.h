// The hall of fame's list (`playerofmonthmanager`): the players picked month by month, which
// the content server publishes as "PlayerOfMonth.json", downloaded on request and kept for the
// whole run with whether the last download got through.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::playerofmonthmanager {

// One month's pick, as the file lists it: the player code, the three favourite desserts (keys
// of the dessert catalogue, or else of the theme catalogue), the name, and the month's name
// followed by its four-digit year ("June2015").
struct Entry {
    std::string code;
    std::array<std::string, 3> favourites;
    std::string name;
    std::string month;
};

// The entries under their numbers: "Entry<n>" of the file is entries[n].
struct Record {
    std::map<int, Entry> entries;
};

// Bounds on what the server may make us show: at most this many entries, the name in 20 bytes
// and every other text in 200, each on one line.
inline constexpr int kMaxEntries = 200;
inline constexpr std::size_t kMaxNameBytes = 20;
inline constexpr std::size_t kMaxTextBytes = 200;

// The file's record read strictly: an object whose "Entry<n>" keys (n from 1 to kMaxEntries)
// each hold a list of six texts. Any "Entry<n>" in that range of another shape makes the whole
// reply unreadable (nothing). Texts come back plain, one line and bounded.
std::optional<Record> readRecord(const nlohmann::json& body);

// Sends the GET for serverDomain + "/PlayerOfMonth.json?timeStamp=<epoch seconds>" and returns
// at once. On the reply: a failure (decision of the shared reply rule), or a body that is not a
// readable record, makes the connected flag false and `done` hears false; the kept record stays.
// Otherwise the record is kept, the flag becomes true and `done` hears true. Without an HTTP
// transport `done` hears false at once.
void downloadPlayers(Runtime& rt, std::function<void(bool)> done = {});
const Record& getPlayers(Runtime& rt);
bool getConnected(Runtime& rt);
// Keeps a record as a good download would (the screen table's sample views).
void keepPlayers(Runtime& rt, Record record);
// Nine months of picks of our own, as the content server's sample file lists them.
Record sampleRecord();

// "June '15" for "June2015": the month text without its last four characters, a blank, an
// apostrophe and its last two. A text of fewer than five characters is shown as it is.
std::string cellLabel(const std::string& month);
// "June 2015": a blank before the last four characters (as it is below five characters).
std::string popupTitle(const std::string& month);

}  // namespace dd::playerofmonthmanager
