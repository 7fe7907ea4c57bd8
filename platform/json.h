// JSON reading and writing that never throws: what comes from a file, an import or a server
// is either a whole value or nothing, and what we write is always a text that reads back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pf::json {

using Json = nlohmann::json;

// Deep enough for any record the game keeps; deeper texts are refused so that writing or
// copying a hostile value cannot run out of stack.
inline constexpr int kMaxDepth = 256;

// The whole text as one JSON value; nothing when it is not JSON (trailing text included, and
// any NUL byte: the parser would take one for the end of the text) or nests deeper than
// maxDepth. Every text from outside (files, imports, servers) is read through here.
[[nodiscard]] std::optional<Json> parse(std::string_view text, int maxDepth = kMaxDepth);
// As parse, but only an object counts.
[[nodiscard]] std::optional<Json> parseObject(std::string_view text, int maxDepth = kMaxDepth);

// Compact text. Numbers are written in the shortest form that reads back the same double;
// bytes of a string that are not UTF-8 are replaced instead of failing the whole write.
[[nodiscard]] std::string dump(const Json& value);

// True when every number inside is finite (a non-finite one would be written as null).
[[nodiscard]] bool allFinite(const Json& value);

// True when brackets and braces outside strings never open deeper than maxDepth.
[[nodiscard]] bool nestingWithin(std::string_view text, int maxDepth);

}  // namespace pf::json
