/*
 * Builds one tab by filling in a definition for the shared epic list, which makes the rows and
 * runs the purchases itself.
 */
#include "shops/epiccookiesscreen.h"

#include "catalogue/gamelist.h"

namespace dd::epiccookiesscreen {

epiclist::List& create(Runtime& rt, const shops::ListPlace& place) {
    return epiclist::create(rt, place,
                            epiclist::Def{.name = "epiccookiesscreen",
                                          .order = gameList::epicCookieTabOrder(),
                                          .pictures = epiclist::Pictures::EpicUpgrades,
                                          .noteBar = true,
                                          .recalculateCps = false,
                                          .reloadKind = [](std::string_view) -> std::optional<std::string_view> {
                                              // The bought key is ignored: each row here leads to
                                              // the same panel reload, the last step of the list's
                                              // purchase.
                                              return "cookie";
                                          }});
}

}  // namespace dd::epiccookiesscreen
