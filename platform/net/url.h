// Encoding of values sent to our servers: form bodies (application/x-www-form-urlencoded) and
// values placed in a URL path or query, so a name with "&" or "=" cannot break a request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

// Form value encoding: letters and digits kept, a space as "+", every other byte as "%XX"
// (upper-case hex). Any standard form reader decodes it back to the same bytes.
std::string formEncode(std::string_view value);
// Percent-encoding for a path segment or a query value: the unreserved characters
// (letters, digits, "-", ".", "_", "~") kept, every other byte as "%XX".
std::string percentEncode(std::string_view value);
// Reverses either encoding ("+" read as a space only when `plusIsSpace`); nullopt when a
// "%" is not followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = true);

// A form body built field by field, each key and value form-encoded, joined with "&".
class FormBody {
public:
    FormBody() = default;
    FormBody(std::initializer_list<std::pair<std::string, std::string>> fields);
    FormBody& add(std::string_view key, std::string_view value);
    const std::string& str() const { return body_; }
    bool empty() const { return body_.empty(); }

private:
    std::string body_;
};

// Splits a form body into decoded fields, in order; nullopt when an escape is malformed.
std::optional<std::vector<std::pair<std::string, std::string>>> parseForm(std::string_view body);

// Appends "key=value" to a URL's query (with "?" or "&"), both percent-encoded.
std::string withQuery(std::string url, std::string_view key, std::string_view value);

// True for an absolute http or https address (scheme compared without case): the only
// addresses from outside the game that we hand to the system or follow in a web view.
bool isWebUrl(std::string_view url);

// True for an http or https address on this machine's loopback interface (127.x.x.x,
// localhost, [::1]): our own embedded servers.
bool isLoopbackUrl(std::string_view url);

}  // namespace pf
