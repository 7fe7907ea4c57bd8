// The weekday-event reminders: local notifications for each weekday whose reminder the player
// switched on in the events hub, for that weekday's next three occurrences. A new set replaces
// the set scheduled before, so leaving the hub again never doubles them.
#include <cctype>

#include "catalogue/eventmanager.h"
#include "core/settings.h"
#include "platform/services.h"
#include "platform/standins/notifications.h"
#include "scene/game.h"

namespace dd::game {
namespace {

constexpr const char* kCategory = "dailyevent";
constexpr double kDay = 86400, kWeek = 604800;

// Monday 0 to Sunday 6; -1 for no weekday.
int indexOf(const std::string& weekday) {
    const auto& days = eventmanager::weekdays();
    for (std::size_t i = 0; i < days.size(); ++i)
        if (days[i] == weekday) return static_cast<int>(i);
    return -1;
}

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void setAllEventNotifications(Runtime& rt) {
    pf::Notifications* notifications = rt.services().notifications;
    const nlohmann::json& events = eventmanager::getEvents(rt);
    const int today = indexOf(eventmanager::getDayOfWeek(rt));
    // Without the day and the week's events there is nothing to remind of; the earlier set stays.
    if (!notifications || today < 0 || !events.contains("Monday")) return;

    for (const pf::ScheduledNotification& n : notifications->pending())
        if (n.def.custom.is_object() && n.def.custom.value("category", "") == kCategory) notifications->cancel(n.id);

    for (int i = 0; i < 7; ++i) {
        const std::string day(eventmanager::weekdays()[static_cast<std::size_t>(i)]);
        if (settings::loadNumber(rt, "EventReminder" + day, 0) != 1) continue;
        // A day the file leaves out, or whose reminder text is missing, has nothing to say.
        const std::optional<std::string> text = eventmanager::eventText(events, day, 7);
        if (!text) continue;
        const std::string alert = "It's " + day + "! Today's event: " + *text;
        const nlohmann::json custom = {{"category", kCategory}, {"dayName", lowerCase(day)}, {"notifyType", "local"}};
        const double first = ((i - today + 7) % 7) * kDay;
        for (double delay : {first, first + kWeek, first + 2 * kWeek}) {
            if (delay == 0) continue;  // today's own reminder would come at once
            notifications->schedule(pf::NotificationDef{.delaySeconds = delay, .alert = alert, .badge = 1, .custom = custom});
        }
    }
}

}  // namespace dd::game
