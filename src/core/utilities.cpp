/*
 * Encodes text for web forms, plays a grow-and-shrink effect on a display object, and dumps JSON
 * values as indented text. The encoder and the dump work on their arguments alone, while the
 * effect runs on after its call returns, as two engine transitions chained by their completion
 * callbacks. The loot-bag call is passed on to the hook connected in upperhooks.
 */
#include "core/utilities.h"

#include <cstdio>
#include <iostream>

#include "core/upperhooks.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/tweens.h"

namespace dd {

std::string urlEncode(std::string_view text) {
    std::string crlf;
    crlf.reserve(text.size());
    for (char c : text) {
        if (c == '\n') crlf += "\r\n";
        else crlf += c;
    }
    std::string out;
    out.reserve(crlf.size() * 3);
    // Bytes are taken as unsigned so that one above 127 prints as two hex digits, 0xE9 as %E9, and
    // fits the buffer with its closing null. A line feed arrives here as two bytes and leaves as
    // %0D%0A.
    for (unsigned char c : crlf) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
        if (c == ' ') {
            out += '+';
        } else if (plain) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::optional<std::string> urlEncodeOptional(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return urlEncode(*text);
}

void showPop(Runtime& rt, pf::DisplayObject* object, ShowPopOptions options) {
    if (!object || object->removed()) return;
    pf::Engine& e = rt.engine();
    pf::ObjectId id = object->id();
    double amount = options.amount, time = options.time;
    e.transitionTo(object, pf::TweenDef{
        .time = time,
        .to = {{pf::Prop::XScale, object->xScale + amount}, {pf::Prop::YScale, object->yScale + amount}},
        .onComplete = [&e, id, amount, time, done = std::move(options.onComplete)]() mutable {
            // Looked up by id because the object may have been removed during the first step. The
            // shrink subtracts from the scale found now: 1.0 grows to 1.2 and returns to 1.0.
            pf::DisplayObject* o = e.findById(id);
            if (!o) return;
            e.transitionTo(o, pf::TweenDef{
                .time = time,
                .to = {{pf::Prop::XScale, o->xScale - amount}, {pf::Prop::YScale, o->yScale - amount}},
                .onComplete = [done = std::move(done)] {
                    if (done) done();
                }});
        }});
}

namespace {

void dumpInto(const nlohmann::json& v, const std::string& indent, std::vector<const nlohmann::json*>& seen,
              std::string& out) {
    if (!v.is_object() && !v.is_array()) {
        out += v.is_string() ? v.get<std::string>() : v.dump();
        return;
    }
    // Tables are compared by address, not by content, so two equal tables are both written out in
    // full.
    for (const auto* s : seen)
        if (s == &v) {
            out += "*";
            return;
        }
    seen.push_back(&v);
    out += "{\n";
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            out += indent + "  [" + it.key() + "] => ";
            dumpInto(*it, indent + "  ", seen, out);
            out += "\n";
        }
    } else {
        for (size_t i = 0; i < v.size(); ++i) {
            // Array entries are numbered from 1, so the first element prints as [1].
            out += indent + "  [" + std::to_string(i + 1) + "] => ";
            dumpInto(v[i], indent + "  ", seen, out);
            out += "\n";
        }
    }
    out += indent + "}";
}

}  // namespace

std::string print_r(const nlohmann::json& value) {
    std::string out;
    std::vector<const nlohmann::json*> seen;
    dumpInto(value, "", seen, out);
    std::cout << out << "\n";
    return out;
}

void giveServerCode(Runtime&, std::function<void(const std::string&)>) {
    // The legacy server never issues codes: no request is sent and the callback stays uncalled.
}

void maybeFindHardCurrency(Runtime& rt) { upperhooks::maybeFindHardCurrency(rt); }

}  // namespace dd
