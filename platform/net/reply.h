// The one rule for telling a failed reply from a good one. A reply fails when the transport
// failed (a reply over the size limit included), when the server answered with a status
// outside 2xx, or when the body is a markup page ("<?" or "<!" first, as error pages and
// captive portals send) instead of our data; where JSON is expected, a body that does not
// decode through the shared reader (platform/json.h, with its depth cap) fails too. Callers
// keep their earlier data.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/http.h"

namespace pf {

// A good reply's body as the shared reader reads it, decoded where the transport runs.
struct DecodedBody {
    std::optional<nlohmann::json> value;  // nothing: the body is not JSON
    bool taken = false;                   // handed to a reader already
};

bool replyFailed(const HttpResponse& resp);
// The body of a good reply, or nullopt when it failed.
std::optional<std::string> textReply(const HttpResponse& resp);
// The decoded body of a good JSON reply, or nullopt (failed reply or undecodable body). A body
// the transport decoded already is handed over without a copy, once; a later call on the
// same reply parses the body again.
std::optional<nlohmann::json> decodeJsonReply(const HttpResponse& resp);
// What a transport stores in HttpResponse::decoded: the body read by the shared reader, or
// null for a reply that failed (nothing will read it as JSON).
std::shared_ptr<DecodedBody> decodeOffThread(const HttpResponse& resp);

}  // namespace pf
