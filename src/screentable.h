// Screens by name: the one table that maps each screen module's name to the way its first
// in-game caller opens it. The desktop build's --open goes through it, and so does game code
// that names a screen (a news item's screen, a way back, a hub's named controls). A name
// outside the table opens nothing.
//
// Each entry also lists its main states, which the layout audit opens one by one: a sample
// argument and the steps (taps) that lead from the freshly opened screen to the state. A
// screen joins the game, the harness and the audit with one line in screentable.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/openscreen.h"
#include "core/runtime.h"

namespace pf {
class Driver;
}

namespace dd::screentable {

// ---- the game's openers -------------------------------------------------------------------------
// Every screen that opens by its module name alone, as the game's own callers open it: a back
// handler, a tile or a row (screens::open reaches this table). A screen whose opening needs what
// only its caller has (an amount, a message, an item) is not here; its caller builds it.
struct Opener {
    std::string name;
    // False (nothing opened) for an opening the screen does not take.
    std::function<bool(Runtime&, const screens::Opening&)> open;
    // False for a screen that opens only with something of its caller's (a record).
    bool opensAlone = true;
};

const std::vector<Opener>& openers();
const Opener* findOpener(std::string_view name);

// ---- the harness's entries ------------------------------------------------------------------------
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

}  // namespace dd::screentable
