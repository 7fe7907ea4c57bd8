#include "platform/net/reply.h"

#include "platform/json.h"

namespace pf {

namespace {

bool looksLikeMarkup(std::string_view body) {
    // Skip a byte-order mark and leading white space: an error page is one whatever precedes it.
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    size_t i = body.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return false;
    body.remove_prefix(i);
    return body.starts_with("<?") || body.starts_with("<!");
}

}  // namespace

bool replyFailed(const HttpResponse& resp) {
    if (resp.isError) return true;
    // Status 0 means no HTTP status was involved (a transport that has none); anything
    // outside 2xx is the server saying it has no data for us.
    if (resp.status != 0 && (resp.status < 200 || resp.status > 299)) return true;
    return looksLikeMarkup(resp.body);
}

std::optional<std::string> textReply(const HttpResponse& resp) {
    if (replyFailed(resp)) return std::nullopt;
    return resp.body;
}

std::optional<nlohmann::json> decodeJsonReply(const HttpResponse& resp) {
    if (replyFailed(resp)) return std::nullopt;
    if (resp.decoded && !resp.decoded->taken) {
        resp.decoded->taken = true;
        return std::move(resp.decoded->value);
    }
    return json::parse(resp.body);
}

std::shared_ptr<DecodedBody> decodeOffThread(const HttpResponse& resp) {
    if (replyFailed(resp)) return nullptr;
    auto decoded = std::make_shared<DecodedBody>();
    decoded->value = json::parse(resp.body);
    return decoded;
}

}  // namespace pf
