// The harness's screen table: every screen by its module name, put together from the parts that
// each folder keeps (screentable_<folder>.cpp). Each line of a part opens the screen as the game
// does (or, where the screen needs what only its caller has, with a sample of that), names the
// sample saves its arguments prepare and lists the states the layout audit looks at; screens
// that take an argument say what it is next to their line.
#include "app/screentable.h"

#include <algorithm>
#include <cctype>
#include <utility>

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

namespace {
// Letters to insert, remove or change to turn one word into the other, case aside.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
}  // namespace

std::vector<std::string> closest(std::string_view word, const std::vector<std::string>& candidates,
                                 std::size_t count) {
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, place in the list
    for (std::size_t i = 0; i < candidates.size(); ++i) ranked.emplace_back(editDistance(word, candidates[i]), i);
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::string> out;
    for (const auto& [distance, i] : ranked) {
        if (out.size() == count) break;
        out.push_back(candidates[i]);
    }
    return out;
}

std::vector<std::string> arguments(const Entry& e) {
    std::vector<std::string> out;
    for (const View& v : e.views)
        if (!v.arg.empty() && std::find(out.begin(), out.end(), v.arg) == out.end()) out.push_back(v.arg);
    return out;
}

bool open(Runtime& rt, std::string_view nameAndArg) {
    const Request r = parse(nameAndArg);
    const Entry* e = find(r.name);
    return e && e->open(rt, r.arg);
}

}  // namespace dd::screentable
