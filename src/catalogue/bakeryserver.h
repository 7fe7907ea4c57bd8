// Requests to the static content server that the bakery catalogue and the weekday events
// share: the server bases (settings, never compiled-in secrets), the time-stamped file
// address, and one rule for what counts as a failed reply.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "platform/http.h"

namespace dd::bakeryserver {

// Defaults of the settings "serverDomain" and "serverTimeDomain"; the desktop build's
// --set overrides either.
inline constexpr std::string_view kDefaultServerDomain = "https://content.doughdynasty.example";
inline constexpr std::string_view kDefaultServerTimeDomain = "https://time.doughdynasty.example";
// Seconds a content request may take ("contentServerTimeout").
inline constexpr double kDefaultTimeoutSeconds = 30;

// The globals' serverDomain once start-up has set it, else the setting, else the default.
std::string serverDomain(Runtime& rt);
std::string serverTimeDomain(Runtime& rt);
double timeoutSeconds(Runtime& rt);

// base + "/" + path + "?timeStamp=" + the current epoch seconds. The stamp keeps caches
// between the game and the server from answering with an old copy.
std::string stampedUrl(Runtime& rt, std::string_view base, std::string_view path);

// The body decoded as a JSON object; nothing when the reply failed (the shared rule of
// platform/net/reply.h: transport error, error status, a markup page) or the body is not a
// JSON object.
std::optional<nlohmann::json> decodeObject(const pf::HttpResponse& reply);

// A server-sent multiplier or price is used only when finite and within [0.01, 1000]: a tiny
// one (5e-324) would make everything it prices free.
inline constexpr double kMinFactor = 0.01;
inline constexpr double kMaxFactor = 1000;
bool usableFactor(double value);

// An amount a server adds to a balance (a reward code, a news item, a royal gift) is a whole
// number from 0 to 10^15; any other value (a fraction, a negative, 1.7e308, a text) makes the
// reply a bad one, so nothing of it is credited.
inline constexpr double kMaxServerAmount = 1e15;
std::optional<double> serverAmount(const nlohmann::json& value);

// Sends a module's requests. Its replies reach the module only while this object lives: once
// the module state has gone (the game ended), a late reply is dropped. Nothing is asked of the
// transport at that point, so the two may go in either order.
class Requests {
public:
    explicit Requests(Runtime& rt);
    Requests(const Requests&) = delete;
    Requests& operator=(const Requests&) = delete;

    // Sends a GET; `done` later hears the reply. False (and `done` never called) when the
    // game has no HTTP transport.
    bool get(const std::string& url, double timeoutSeconds, std::function<void(const pf::HttpResponse&)> done);

private:
    pf::Http* http_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace dd::bakeryserver
