/*
 * Gathers what content requests share: settings with fallbacks, the stamped address, checks on
 * what a reply holds, and a sender tied to its owner's lifetime. A caller builds the address with
 * stampedUrl, sends it through Requests::get and passes the reply to decodeObject.
 */
#include "catalogue/bakeryserver.h"

#include <cmath>

#include "core/globals.h"
#include "platform/net/reply.h"
#include "platform/services.h"

namespace dd::bakeryserver {
namespace {

// A setting that is present but empty counts as missing, and so does a game without a config.
std::string setting(Runtime& rt, const char* name, std::string_view fallback) {
    const pf::Config* config = rt.services().config;
    std::string value = config ? config->get(name, std::string(fallback)) : std::string(fallback);
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

std::string serverDomain(Runtime& rt) {
    // Start-up copies the setting into the globals; before it has, the setting itself serves.
    const std::string& global = rt.globals().serverDomain;
    return global.empty() ? setting(rt, "serverDomain", kDefaultServerDomain) : global;
}

std::string serverTimeDomain(Runtime& rt) {
    return setting(rt, "serverTimeDomain", kDefaultServerTimeDomain);
}

double timeoutSeconds(Runtime& rt) {
    const pf::Config* config = rt.services().config;
    double t = config ? config->getNumber("contentServerTimeout", kDefaultTimeoutSeconds)
                      : kDefaultTimeoutSeconds;
    // Zero, negative, infinite and NaN timeouts all fall back to the default.
    return (std::isfinite(t) && t > 0) ? t : kDefaultTimeoutSeconds;
}

std::string stampedUrl(Runtime& rt, std::string_view base, std::string_view path) {
    std::string url(base);
    while (!url.empty() && url.back() == '/') url.pop_back();
    // Trailing slashes were stripped above, so a base ending in "/" or "//" still gives a single
    // slash here. The path should bring no leading slash or query of its own.
    url += '/';
    url += path;
    url += "?timeStamp=";
    url += std::to_string(rt.services().clock->epochSeconds());
    return url;
}

std::optional<nlohmann::json> decodeObject(const pf::HttpResponse& reply) {
    std::optional<nlohmann::json> value = pf::decodeJsonReply(reply);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

bool usableFactor(double value) { return std::isfinite(value) && value >= kMinFactor && value <= kMaxFactor; }

std::optional<double> serverAmount(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // The upper limit lies below 2^53, so a double holds every whole number in the range exactly.
    if (!std::isfinite(v) || v < 0 || v > kMaxServerAmount || std::floor(v) != v) return std::nullopt;
    return v;
}

Requests::Requests(Runtime& rt) : http_(rt.services().http) {}

// The handler given to the transport holds only a weak pointer to alive_, so it does not keep the
// token alive. Destroying this object frees the token, lock() then gives null and done is skipped.
bool Requests::get(const std::string& url, double timeout,
                   std::function<void(const pf::HttpResponse&)> done) {
    if (!http_) return false;
    http_->get(
        url,
        [alive = std::weak_ptr<int>(alive_), done = std::move(done)](const pf::HttpResponse& reply) {
            if (alive.lock()) done(reply);
        },
        timeout);
    return true;
}

}  // namespace dd::bakeryserver
