#include "core/legacyform.h"

#include "core/utilities.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/net/reply.h"
#include "platform/services.h"

namespace dd::legacyform {

std::string body(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}

bool post(Runtime& rt, const std::string& base, std::string_view page, const Fields& fields, OnReply onReply) {
    pf::Http* http = rt.services().http;
    if (!http) return false;
    const pf::Clock* clock = rt.services().clock;
    const long long now = clock ? static_cast<long long>(clock->epochSeconds()) : 0;
    std::string url = base;
    url += page;
    url += "?timeStamp=" + std::to_string(now);
    http->post(url, body(fields), [onReply = std::move(onReply)](const pf::HttpResponse& resp) {
        if (onReply) onReply(pf::textReply(resp));
    });
    return true;
}

}  // namespace dd::legacyform
