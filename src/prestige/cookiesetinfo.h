// The cookie-set list (`cookiesetinfo`): a menu panel beside a parent slid half aside, one row per
// dessert of a set, each bought with cookies on release as on the Desserts panel; buying the
// set's last missing dessert unlocks Set<set>. A shortfall offers the Time Warp; a release on a
// bought row says "Bought". Closing slides the parent back.
//
// The set grid (`cookiesetgrid`): the same set as a card that slides up from below, four
// desserts a row with their set levels ("Not Found" for those not bought); nothing is bought on
// it, and its close returns to the scene's kept Desserts panel.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/cookielist.h"
#include "catalogue/cookiesets.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "prestige/upcard.h"
#include "shops/shoplist.h"

namespace dd::cookiesetinfo {

inline constexpr const char* kModuleName = "cookiesetinfo";
inline constexpr double kJarPerDessert = 50;

// A row's two lines: "Collected: <c>" and "Value: +<v>".
[[nodiscard]] std::string infoText(Runtime& rt, const cookieList::CookieRecord& r);
// floor(cost x the Dessert Sale factor), as on the Desserts panel.
[[nodiscard]] double price(Runtime& rt, const cookieList::CookieRecord& r);

class SetList : public pf::Attachment {
public:
    SetList(Runtime& rt, screens::MenuPanel& panel, cookieList::CookieSetRecord& set);
    void build();
    screens::MenuPanel& panel() { return *panel_; }
    shops::ShopList& list() { return *list_; }
    shops::ChunkRow* row(std::string_view dessert) const;
    // reloadBackgroundImageData: every row's price recoloured, last row first.
    void reloadBackgroundImageData();

private:
    void reloadData(shops::ChunkRow& row);
    void purchase(shops::ChunkRow& row);
    void shortOf(shops::ChunkRow& row);
    void alreadyBought(shops::ChunkRow& row);
    void setTest();

    Runtime* rt_;
    screens::MenuPanel* panel_;
    cookieList::CookieSetRecord* set_;
    shops::ShopList* list_ = nullptr;
};

// `new` (set key, parent): builds the list beside the parent and slides it in. A key that names
// no set opens nothing (std::out_of_range).
SetList& create(Runtime& rt, std::string_view setKey, screens::HalfSlider* parent);

}  // namespace dd::cookiesetinfo

namespace dd::cookiesetgrid {

inline constexpr const char* kModuleName = "cookiesetgrid";

struct Grid {
    upcard::UpCard* card = nullptr;
    pf::Text* found = nullptr;
    pf::Image* close = nullptr;
};

// "Found <n>/<t>": the set's desserts bought, out of all of them.
[[nodiscard]] std::string foundText(Runtime& rt, const cookieList::CookieSetRecord& set);

// `new` (set key): builds the card and slides it up.
Grid create(Runtime& rt, std::string_view setKey);

}  // namespace dd::cookiesetgrid
