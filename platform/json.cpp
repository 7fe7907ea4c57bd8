// Non-throwing JSON helpers over nlohmann::json.
#include "platform/json.h"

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

std::string dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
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
