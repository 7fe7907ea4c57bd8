// Screens by name, the harness's half of the table: every screen the desktop build's --open, the
// tests and the layout audit open by its module name, with the arguments each takes. Most open
// as the game opens them (the game's half, src/screentable.h) and take sample saves besides; the
// screens that need what only their caller has open here with a sample of it. A name outside the
// table opens nothing.
//
// Each entry also lists its main states, which the layout audit opens one by one: a sample
// argument and the steps (taps) that lead from the freshly opened screen to the state. A screen
// joins the game with a line in src/openers_<folder>.cpp and the harness and the audit with one
// in app/screentable_<folder>.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace pf {
class Driver;
}

namespace dd::screentable {

// One state of a screen worth looking at.
struct View {
    std::string arg{};    // the argument of NAME:ARG ("" opens it as its caller usually does)
    std::string state{};  // what the steps lead to, for reports ("" = as opened)
    std::function<void(pf::Driver&)> steps{};  // played once the screen has settled
};

struct Entry {
    std::string name;
    // Opens the screen with its argument; false (nothing opened) when the argument is not one
    // the screen takes.
    std::function<bool(Runtime&, const std::string& arg)> open;
    std::vector<View> views{View{}};
};

const std::vector<Entry>& entries();
const Entry* find(std::string_view name);
std::vector<std::string> names();

// "NAME" or "NAME:ARG" (the argument is everything after the first colon).
struct Request {
    std::string name, arg;
};
Request parse(std::string_view nameAndArg);

// Opens a screen by its module name, with an optional argument. False when the name is not in
// the table or the screen does not take the argument; nothing is opened then.
bool open(Runtime& rt, std::string_view nameAndArg);

// For a name or an argument that was refused: the words of the table nearest to `word` (fewest
// letters to change, then by the table's order), at most `count`. `candidates` are the table's
// names, or the arguments an entry's states take (`arguments`).
std::vector<std::string> closest(std::string_view word, const std::vector<std::string>& candidates,
                                 std::size_t count = 3);
std::vector<std::string> arguments(const Entry& e);

}  // namespace dd::screentable
