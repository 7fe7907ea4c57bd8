// The screen table: one table of every screen by its module name, put together from the parts
// that each folder keeps (screentable_<folder>.cpp). Each line of a part opens the screen as its
// first in-game caller would and lists the states the layout audit looks at; screens that take
// an argument say what it is next to their line.
#include "screentable.h"

#include "screentable_kit.h"

namespace dd::screentable {
namespace {

std::vector<Entry> build() {
    std::vector<Entry> t;
    addCoreScreens(t);
    addDailyScreens(t);
    addMenusScreens(t);
    addShopsScreens(t);
    addOnlineScreens(t);
    addPrestigeScreens(t);
    addSceneScreens(t);
    addTieredScreens(t);
    addCollectionsScreens(t);
    return t;
}

std::vector<Opener> buildOpeners() {
    std::vector<Opener> t;
    addCoreOpeners(t);
    addDailyOpeners(t);
    addMenusOpeners(t);
    addShopsOpeners(t);
    addOnlineOpeners(t);
    addPrestigeOpeners(t);
    addSceneOpeners(t);
    addTieredOpeners(t);
    addCollectionsOpeners(t);
    return t;
}

}  // namespace

const std::vector<Opener>& openers() {
    static const std::vector<Opener> table = buildOpeners();
    return table;
}

const Opener* findOpener(std::string_view name) {
    for (const Opener& o : openers())
        if (o.name == name) return &o;
    return nullptr;
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = build();
    return table;
}

const Entry* find(std::string_view name) {
    for (const Entry& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Entry& e : entries()) out.push_back(e.name);
    return out;
}

Request parse(std::string_view nameAndArg) {
    const auto colon = nameAndArg.find(':');
    if (colon == std::string_view::npos) return {std::string(nameAndArg), {}};
    return {std::string(nameAndArg.substr(0, colon)), std::string(nameAndArg.substr(colon + 1))};
}

bool open(Runtime& rt, std::string_view nameAndArg) {
    const Request r = parse(nameAndArg);
    const Entry* e = find(r.name);
    return e && e->open(rt, r.arg);
}

}  // namespace dd::screentable
