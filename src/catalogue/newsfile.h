// The news of the content server as the game reads it: a news record, the save key of the last
// item shown, and the single-file fetch that the scene's polls, the news checker and the update
// notes share. They belong to the news checker (`newsalert`, daily/newsalert.h) and keep its
// name; they stand here, below the scene, because the scene reads news too.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::newsalert {

inline constexpr std::string_view kSavedNewsKey = "SavedNewsAlert";
// Longest title, message and item name kept, in bytes (cut at a whole character).
inline constexpr std::size_t kMaxTextBytes = 200;

// GETs the full address (the caller appends "?timeStamp=" itself) and calls `done` once with
// the reply text, or with nothing for every failed reply (transport error, an error status, a
// markup page). A reply that arrives after the game has ended is dropped.
void checkSpecificFile(Runtime& rt, const std::string& address,
                       std::function<void(const std::optional<std::string>&)> done);
// As checkSpecificFile, for a file of one JSON object: `done` hears it decoded (where the
// transport runs, so a large file costs the frame nothing), or nothing for a reply that failed
// or is no object.
void checkSpecificRecord(Runtime& rt, const std::string& address,
                         std::function<void(std::optional<nlohmann::json>)> done);

// A news record read by type: texts of another type count as absent, `title` and `message`
// are plain text (repaired, bounded, the title on one line), a `value` that is not a finite
// number is 0 (no reward).
struct NewsItem {
    std::string uniqueName;
    std::string title, message;
    double value = 0;
    std::string category;
    std::optional<std::string> screenName;
    std::string url;
};
// Nothing when the record cannot be a news item: not an object, or no `uniqueName` text.
[[nodiscard]] std::optional<NewsItem> readRecord(const nlohmann::json& record);

}  // namespace dd::newsalert
