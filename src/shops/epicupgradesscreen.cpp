/*
 * Sets up one tab of the shared epic list, choosing by the bought key whether a panel is reloaded
 * afterwards.
 */
#include "shops/epicupgradesscreen.h"

#include "catalogue/gamelist.h"

namespace dd::epicupgradesscreen {

std::optional<std::string_view> reloadKind(std::string_view key) {
    if (key == "EpicStructureSale") return "structure";
    if (key == "EpicUpgradeSale") return "upgrade";
    if (key == "EpicCookieSale") return "cookie";
    // An empty answer makes the list's purchase skip its reload step; the income step still runs.
    return std::nullopt;
}

epiclist::List& create(Runtime& rt, const shops::ListPlace& place) {
    // The note bar is not set, so the definition's default leaves it out.
    return epiclist::create(rt, place,
                            epiclist::Def{.name = "epicupgradesscreen",
                                          .order = gameList::epicTabOrder(),
                                          .pictures = epiclist::Pictures::GameUpgrades,
                                          .recalculateCps = true,
                                          .reloadKind = &reloadKind});
}

}  // namespace dd::epicupgradesscreen
