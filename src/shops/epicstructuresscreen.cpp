/*
 * Describes one tab to the shared epic list, with the income step switched on and a fixed panel
 * named for the reload.
 */
#include "shops/epicstructuresscreen.h"

#include "catalogue/gamelist.h"

namespace dd::epicstructuresscreen {

epiclist::List& create(Runtime& rt, const shops::ListPlace& place) {
    return epiclist::create(rt, place,
                            epiclist::Def{.name = "epicstructuresscreen",
                                          .order = gameList::epicStructureTabOrder(),
                                          .pictures = epiclist::Pictures::EpicUpgrades,
                                          .noteBar = true,
                                          .recalculateCps = true,
                                          .reloadKind = [](std::string_view) -> std::optional<std::string_view> {
                                              // The list's purchase runs this reload after the
                                              // income step, so the panel is redrawn from figures
                                              // already worked out.
                                              return "structure";
                                          }});
}

}  // namespace dd::epicstructuresscreen
