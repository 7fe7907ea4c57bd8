/*
 * Keeps scheduled notifications in a history and works out which are pending by comparing their
 * fire times with the clock; no timer is involved. The push client holds payloads opened before
 * start() and delivers them in order once a listener is given.
 */
#include "platform/standins/notifications.h"

#include <algorithm>

#include "platform/clock.h"

namespace pf {

// Seconds, from the clock's milliseconds. Without a clock time stays at 0, so any notification
// with a positive delay remains pending until cancelled.
double Notifications::now() const { return clock_ ? clock_->epochMs() / 1000.0 : 0; }

int Notifications::schedule(NotificationDef def) {
    ScheduledNotification n;
    // Cancelled entries stay in the history, so its size plus one is an unused id.
    n.id = static_cast<int>(history_.size()) + 1;
    n.scheduledAt = now();
    // A negative delay counts as zero.
    n.firesAt = n.scheduledAt + std::max(0.0, def.delaySeconds);
    n.def = std::move(def);
    history_.push_back(std::move(n));
    return history_.back().id;
}

bool Notifications::cancel(int id) {
    for (auto& n : history_)
        if (n.id == id && !n.cancelled) {
            n.cancelled = true;
            return true;
        }
    return false;
}

void Notifications::cancelAll() {
    ++cancelAllCount_;
    for (auto& n : history_) n.cancelled = true;
}

std::vector<ScheduledNotification> Notifications::pending() const {
    std::vector<ScheduledNotification> out;
    double t = now();
    // Scheduled at 100 with a delay of 30, it is pending at 129 but not at 130; a zero delay is
    // never pending.
    for (const auto& n : history_)
        if (!n.cancelled && n.firesAt > t) out.push_back(n);
    return out;
}

nlohmann::json Notifications::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : pending())
        list.push_back({{"id", n.id},
                        {"alert", n.def.alert},
                        {"badge", n.def.badge},
                        {"delaySeconds", n.def.delaySeconds},
                        {"firesAt", n.firesAt},
                        {"custom", n.def.custom}});
    return {{"pending", list}, {"cancelAllCount", cancelAllCount_}, {"badge", badge_}};
}

void PushClient::start(std::string appId, std::string senderId, OpenedListener onOpened) {
    started_ = true;
    appId_ = std::move(appId);
    senderId_ = std::move(senderId);
    listener_ = std::move(onOpened);
    // Taken out of the member first, so a listener that calls back into this object cannot disturb
    // the loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& d : waiting) deliver(d);
}

void PushClient::open(nlohmann::json data) {
    // Recorded whether it is delivered now or has to wait.
    opened_.push_back(data);
    if (started_ && listener_)
        deliver(data);
    else
        waiting_.push_back(std::move(data));
}

void PushClient::deliver(const nlohmann::json& data) {
    if (!listener_) return;
    PushOpened e;
    e.data = data;
    // The key is tested first because indexing a const JSON object by an absent key is undefined.
    if (data.is_object() && data.contains("customURL") && data["customURL"].is_string())
        e.customUrl = data["customURL"].get<std::string>();
    listener_(e);
}

nlohmann::json PushClient::toJson() const {
    return {{"started", started_},
            {"appId", appId_},
            {"senderId", senderId_},
            {"tags", tags_},
            {"clearDeliveredCount", clearDeliveredCount_},
            {"opened", opened_}};
}

}  // namespace pf
