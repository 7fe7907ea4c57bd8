// The content server's old form pages (the save upload, the medals, the bakery name): one way
// to post to them. Each value is form-encoded as urlEncode does, the address carries the time
// stamp the pages expect, and a reply counts only by the one failure rule of
// platform/net/reply.h. The pages answer plain text, which reaches the caller as it came.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/runtime.h"

namespace dd::legacyform {

// Field names and values in the order the page reads them.
using Fields = std::vector<std::pair<std::string, std::string>>;
// The reply's text, or nothing when it failed.
using OnReply = std::function<void(const std::optional<std::string>& reply)>;

// "name=value&name=value", each name and value form-encoded.
std::string body(const Fields& fields);

// POSTs the fields to base + page + "?timeStamp=<epoch seconds>". False when the game has no
// HTTP client, so nothing was sent and the callback never runs.
bool post(Runtime& rt, const std::string& base, std::string_view page, const Fields& fields, OnReply onReply = {});

}  // namespace dd::legacyform
