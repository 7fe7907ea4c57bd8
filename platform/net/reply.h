// The one rule for telling a failed reply from a good one. A reply fails when the transport
// failed, when the server answered with an error status, or when the body is a markup page
// ("<?" or "<!" first, as error pages and captive portals send) instead of our data; where
// JSON is expected, a body that does not decode fails too. Callers keep their earlier data.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/http.h"

namespace pf {

bool replyFailed(const HttpResponse& resp);
// The body of a good reply, or nullopt when it failed.
std::optional<std::string> textReply(const HttpResponse& resp);
// The decoded body of a good JSON reply, or nullopt (failed reply or undecodable body).
std::optional<nlohmann::json> decodeJsonReply(const HttpResponse& resp);

}  // namespace pf
