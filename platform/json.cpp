// Non-throwing JSON helpers over nlohmann::json.
#include "platform/json.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace pf::json {

bool nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return true;
}

std::optional<Json> parse(std::string_view text, int maxDepth) {
    // nlohmann's lexer ends the input at a NUL, so "{}" NUL "junk" would read as "{}".
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (!nestingWithin(text, maxDepth)) return std::nullopt;
    Json v = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

std::optional<Json> parseObject(std::string_view text, int maxDepth) {
    auto v = parse(text, maxDepth);
    if (!v || !v->is_object()) return std::nullopt;
    return v;
}

namespace {

// Texts of plain printable ASCII (most keys and values of a save) are copied as they are;
// anything else goes through nlohmann's writer, which escapes and replaces bad UTF-8.
void writeString(std::string& out, const std::string& s) {
    for (unsigned char c : s) {
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
    }
    out.push_back('"');
    out += s;
    out.push_back('"');
}

void writeDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[32];
    // The shortest text that reads back as the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out += text;
    // Keeps a whole-valued double a double when read back ("5.0", "-0.0").
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class T>
void writeInteger(std::string& out, T v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void write(std::string& out, const Json& v) {
    switch (v.type()) {
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, child] : v.get_ref<const Json::object_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                writeString(out, key);
                out.push_back(':');
                write(out, child);
            }
            out.push_back('}');
            break;
        }
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& child : v.get_ref<const Json::array_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                write(out, child);
            }
            out.push_back(']');
            break;
        }
        case Json::value_t::string: writeString(out, v.get_ref<const std::string&>()); break;
        case Json::value_t::number_float: writeDouble(out, v.get<double>()); break;
        case Json::value_t::number_integer: writeInteger(out, v.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: writeInteger(out, v.get<std::uint64_t>()); break;
        case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
        default: out += "null"; break;  // null, and the binary and discarded kinds nothing saves
    }
}

}  // namespace

std::string dump(const Json& value) {
    std::string out;
    out.reserve(4096);
    write(out, value);
    return out;
}

bool allFinite(const Json& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (!value.is_structured()) return true;
    // Iterative, so a deep value cannot exhaust the stack.
    std::vector<const Json*> todo{&value};
    while (!todo.empty()) {
        const Json* v = todo.back();
        todo.pop_back();
        for (const auto& child : *v) {
            if (child.is_number_float()) {
                if (!std::isfinite(child.get<double>())) return false;
            } else if (child.is_structured()) {
                todo.push_back(&child);
            }
        }
    }
    return true;
}

}  // namespace pf::json
