// Analytics stand-in: events are kept in memory and appended, one JSON object a line, to a
// log in the documents folder, so a run's screens and actions can be read back afterwards.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

class Clock;
class Files;

struct AnalyticsEvent {
    double epoch = 0;  // seconds
    std::string name{};
    nlohmann::json params{};  // an object of parameter names to values
    bool afterStart = false;  // false: logged before start(), which a real service drops
};

class Analytics {
public:
    // Without files nothing is written; without a clock the time is 0.
    explicit Analytics(Files* files = nullptr, const Clock* clock = nullptr, std::string logName = "analytics.log");

    void start(std::string key);
    bool started() const { return started_; }
    const std::string& key() const { return key_; }
    void logEvent(const std::string& name, nlohmann::json params = nlohmann::json::object());

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    int count(const std::string& name) const;
    // The most recent event of that name, or null.
    const AnalyticsEvent* last(const std::string& name) const;

private:
    Files* files_;
    const Clock* clock_;
    std::string logName_;
    bool started_ = false;
    std::string key_;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace pf
