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

// How a reply is told from a failure beyond the shared rule: two pages answer long texts, and
// any reply of theirs over 400 characters counts as failed too.
enum class Test { Plain, Length };
inline constexpr std::size_t kLongestReply = 400;

// POSTs the fields to base + page + "?timeStamp=<epoch seconds>". False when the game has no
// HTTP client, so nothing was sent and the callback never runs.
bool post(Runtime& rt, const std::string& base, std::string_view page, const Fields& fields, OnReply onReply = {},
          Test test = Test::Plain);
// The one page read by GET, without a body (the weekly reset time).
bool get(Runtime& rt, const std::string& base, std::string_view page, OnReply onReply);

// A count the pages answer: a whole number from 0 to 1e9 (blanks around it allowed), else none.
std::optional<double> readCount(std::string_view text);
// A number of a page's reply or of a row field: digits with an optional sign and fraction,
// else none.
std::optional<double> readNumber(std::string_view text);

}  // namespace dd::legacyform
