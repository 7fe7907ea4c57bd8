// Stand-ins for the phone's local notifications and push client. They never show anything;
// they keep what the game asked, so tests and the dump can check it, and a test or the
// harness can play the part of the player opening a push notification.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

class Clock;

struct NotificationDef {
    double delaySeconds = 0;
    std::string alert{};  // the text shown
    int badge = 0;      // the app icon's badge number; 0 leaves it
    std::string sound{};
    nlohmann::json custom{};  // data handed back when the notification opens the app
};

struct ScheduledNotification {
    int id = 0;
    NotificationDef def{};
    double scheduledAt = 0;  // epoch seconds
    double firesAt = 0;      // epoch seconds
    bool cancelled = false;
};

class Notifications {
public:
    // Without a clock every due time counts from 0.
    explicit Notifications(const Clock* clock = nullptr) : clock_(clock) {}

    int schedule(NotificationDef def);
    bool cancel(int id);
    void cancelAll();
    void setBadge(int n) { badge_ = n; }
    int badge() const { return badge_; }

    // Not cancelled and not yet due.
    std::vector<ScheduledNotification> pending() const;
    // Everything ever scheduled, cancelled ones included, in order.
    const std::vector<ScheduledNotification>& history() const { return history_; }
    int cancelAllCount() const { return cancelAllCount_; }
    nlohmann::json toJson() const;

private:
    double now() const;
    const Clock* clock_;
    std::vector<ScheduledNotification> history_;
    int cancelAllCount_ = 0;
    int badge_ = 0;
};

// A push notification the player opened: its additional data (`customURL` among it).
struct PushOpened {
    nlohmann::json data{};
    std::string customUrl{};  // data["customURL"] when it is a string
};

class PushClient {
public:
    using OpenedListener = std::function<void(const PushOpened&)>;

    void start(std::string appId, std::string senderId, OpenedListener onOpened);
    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }
    const std::string& senderId() const { return senderId_; }

    void sendTag(const std::string& key, const std::string& value) { tags_[key] = value; }
    void deleteTag(const std::string& key) { tags_.erase(key); }
    const std::map<std::string, std::string>& tags() const { return tags_; }
    void clearDelivered() { ++clearDeliveredCount_; }
    int clearDeliveredCount() const { return clearDeliveredCount_; }

    // The player opens a notification carrying `data`: the listener hears it now, or when
    // start() registers it (a notification that launched the app arrives before start).
    void open(nlohmann::json data);
    const std::vector<nlohmann::json>& opened() const { return opened_; }
    nlohmann::json toJson() const;

private:
    void deliver(const nlohmann::json& data);
    bool started_ = false;
    std::string appId_, senderId_;
    OpenedListener listener_;
    std::map<std::string, std::string> tags_;
    int clearDeliveredCount_ = 0;
    std::vector<nlohmann::json> opened_;
    std::vector<nlohmann::json> waiting_;
};

}  // namespace pf
