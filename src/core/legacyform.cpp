/*
 * Turns field lists into form requests for the content server's pages and reads the numbers those
 * pages answer. post and get share one path: the HTTP client comes from the services, address
 * stamps the URL, and replyTo wraps the caller's callback so that a failed reply arrives as an
 * empty optional. readCount and readNumber are separate steps for the caller to run on the text it
 * receives.
 */
#include "core/legacyform.h"

#include <cctype>
#include <cstdlib>

#include "core/utilities.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/net/reply.h"
#include "platform/services.h"

namespace dd::legacyform {

std::string body(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // The separator goes before each pair but the first. A pair adds at least its '=', so even
        // an empty first pair counts: {"a","1"},{"b",""} gives "a=1&b=".
        if (!out.empty()) out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}

namespace {

std::string address(Runtime& rt, const std::string& base, std::string_view page) {
    const pf::Clock* clock = rt.services().clock;
    // Without a clock the stamp is 0, so the parameter is still sent.
    const long long now = clock ? static_cast<long long>(clock->epochSeconds()) : 0;
    std::string url = base;
    url += page;
    url += "?timeStamp=" + std::to_string(now);
    return url;
}

pf::HttpCallback replyTo(OnReply onReply, Test test) {
    return [onReply = std::move(onReply), test](const pf::HttpResponse& resp) {
        // post's default callback is empty, and calling an empty std::function would throw.
        if (!onReply) return;
        std::optional<std::string> text = pf::textReply(resp);
        // The limit counts bytes: a reply of 400 passes, one of 401 reaches the caller as nothing.
        if (text && test == Test::Length && text->size() > kLongestReply) text.reset();
        onReply(text);
    };
}

// The result is a view into the caller's text, valid only as long as that text is.
std::string_view trimmed(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

}  // namespace

bool post(Runtime& rt, const std::string& base, std::string_view page, const Fields& fields, OnReply onReply,
          Test test) {
    pf::Http* http = rt.services().http;
    if (!http) return false;
    http->post(address(rt, base, page), body(fields), replyTo(std::move(onReply), test));
    return true;
}

bool get(Runtime& rt, const std::string& base, std::string_view page, OnReply onReply) {
    pf::Http* http = rt.services().http;
    if (!http) return false;
    http->get(address(rt, base, page), replyTo(std::move(onReply), Test::Plain));
    return true;
}

std::optional<double> readNumber(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty() || t.size() > 40) return std::nullopt;
    std::size_t i = 0;
    if (t[i] == '-' || t[i] == '+') ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i]))) digits = true;
        else if (t[i] == '.' && !point) point = true;
        else return std::nullopt;
    }
    // A lone sign or point has no digit and is refused, while ".5" and "5." pass.
    if (!digits) return std::nullopt;
    return std::strtod(std::string(t).c_str(), nullptr);
}

std::optional<double> readCount(std::string_view text) {
    const std::string_view t = trimmed(text);
    // Ten digits are as many as 1e9 has. "1000000000" passes both tests, "1000000001" fails the
    // one below.
    if (t.empty() || t.size() > 10) return std::nullopt;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const double n = std::strtod(std::string(t).c_str(), nullptr);
    if (n > 1e9) return std::nullopt;
    return n;
}

}  // namespace dd::legacyform
