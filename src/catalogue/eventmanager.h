// The weekday events (`eventmanager`): one boost a day of the week, announced by the content
// server's event file. The server's own weekday and time decide which day it is; that day's
// event sets one of the thirteen event multipliers in the globals, which pricing, dessert
// values, boosts and fusion read.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/bakeryserver.h"
#include "core/globals.h"
#include "core/runtime.h"

namespace dd::eventmanager {

struct State {
    explicit State(Runtime& rt) : requests(rt) {}

    std::string weekday;     // from the last good server-time reply; empty before one
    std::string serverTime;  // "HH:MM"; empty before a server-time reply
    nlohmann::json events = nlohmann::json::object();  // weekday -> [_, title, info, message, kind, factor, name]
    bool connected = false;  // outcome of the latest reply of either request
    bakeryserver::Requests requests;
};

// Fetches "DailyEvents500.json"; the callback (optional) hears whether it succeeded, before
// the multipliers change.
void downloadEvents(Runtime& rt, std::function<void(bool)> callback = {});
// Asks the server-time host for its weekday and time of day.
void downloadServerTime(Runtime& rt, std::function<void(bool)> callback = {});
// Puts all thirteen multipliers back to 1 and applies today's event.
void setEventBoosts(Runtime& rt);

const std::string& getDayOfWeek(Runtime& rt);
const std::string& getServerTime(Runtime& rt);
const nlohmann::json& getEvents(Runtime& rt);
bool getConnected(Runtime& rt);
// Frame units (1/60 s) from the last server time to 23:59 of the server's day; -1 before one.
double getFramesUntilEnd(Runtime& rt);

// The weekday names the event file and the server time use, Monday first.
const std::array<std::string_view, 7>& weekdays();
// Element `element` (counted from 1: 3 is the events hub's row text, 7 the reminder's) of a
// weekday's event, as one line to show: valid UTF-8, control characters blanked, at most 200
// bytes cut at a whole character. Nothing when the map holds no such day or element is not text.
std::optional<std::string> eventText(const nlohmann::json& events, std::string_view weekday, int element);

// An event kind of the event file and the multiplier it sets.
struct EventKind {
    std::string_view kind;
    double Globals::*multiplier;
};
// The twelve kinds; the thirteenth multiplier, eventCookieGodBoostTime, has no kind.
const std::vector<EventKind>& eventKinds();
// All thirteen multipliers.
const std::vector<double Globals::*>& eventMultipliers();

// A parsed server-time reply "day<Weekday>time<H>:<M>".
struct ServerTime {
    std::string weekday;
    std::string time;  // "HH:MM"
};
// Nothing when the reply is not of that form (markers missing, a weekday that is not an
// English weekday name, an hour or minute that is not one or two digits in range).
std::optional<ServerTime> parseServerTime(std::string_view body);

}  // namespace dd::eventmanager

namespace dd::randomevents {

// A placeholder event notification: the form of a local-notification request.
struct RandomEvent {
    std::string alert;
    int badge = 1;
    nlohmann::json custom;
};
// One of five alike placeholder events. Nothing in the game schedules them.
RandomEvent getRandomEvent(Runtime& rt);

}  // namespace dd::randomevents
