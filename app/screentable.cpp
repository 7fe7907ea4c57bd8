// The harness's screen table: every screen by its module name, put together from the parts that
// each folder keeps (screentable_<folder>.cpp). Each line of a part opens the screen as the game
// does (or, where the screen needs what only its caller has, with a sample of that), names the
// sample saves its arguments prepare and lists the states the layout audit looks at; screens
// that take an argument say what it is next to their line.
#include "app/screentable.h"

#include "app/screentable_kit.h"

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

}  // namespace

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
