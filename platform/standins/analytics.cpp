/*
 * Records each event in memory and, when files are given, as a line of JSON in the log. Events
 * logged before start() are kept too, marked by the started_ flag of that moment.
 */
#include "platform/standins/analytics.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"

namespace pf {

Analytics::Analytics(Files* files, const Clock* clock, std::string logName)
    : files_(files), clock_(clock), logName_(std::move(logName)) {}

void Analytics::start(std::string key) {
    started_ = true;
    key_ = std::move(key);
}

void Analytics::logEvent(const std::string& name, nlohmann::json params) {
    if (!params.is_object()) params = nlohmann::json::object();
    AnalyticsEvent e{clock_ ? static_cast<double>(clock_->epochSeconds()) : 0, name, std::move(params), started_};
    // Invalid UTF-8 is replaced in the dumped line, because a strict dump would throw.
    if (files_) {
        // A log, not a save: appending is enough, and a failed line loses nothing else.
        nlohmann::json line = {{"time", e.epoch}, {"event", e.name}, {"params", e.params}};
        if (!e.afterStart) line["beforeStart"] = true;
        (void)files_->append(files_->documentPath(logName_),
                             line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    }
    // Moved last, since the log line above still reads the event.
    events_.push_back(std::move(e));
}

int Analytics::count(const std::string& name) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

// The pointer refers into events_, so a later logEvent() may invalidate it.
const AnalyticsEvent* Analytics::last(const std::string& name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace pf
