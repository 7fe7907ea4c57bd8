// The COMMON tab of the Desserts panel (`commoncookiesscreen`): the 80 desserts of the dessert
// catalogue for cookies, each bought once, under a header that counts the bought desserts of
// each of the five categories.
//
// - A row is outlined in its category's colour; its picture stays dark until the dessert is
//   bought; it shows how often the dessert was collected ("Collected: ", rounded up) and what a
//   collect pays ("Value: +"). A bought dessert shows the finished mark in its button's place.
// - The price is floor(cost x the Dessert Sale factor). Buying is on release only, with a
//   vibration on press and another on release.
// - A purchase takes the price, puts 50 in the piggy bank, saves `Bought<dessert>`, redraws the
//   row, recolours the list, recounts the header and counts `StatTotalCookiesBought`; it changes
//   no multiplier. A dessert already bought answers "Bought".
// - Collects rise on the field while the panel is closed, so each opening first rewrites the
//   info lines that changed.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalogue/cookielist.h"
#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/types.h"
#include "shops/shoplist.h"

namespace dd::commoncookiesscreen {

struct Category {
    const char* key;   // as the dessert records name it
    const char* name;  // as the header shows it
    pf::Color colour;
};
// The header's order, left to right.
[[nodiscard]] const std::array<Category, 5>& categories();
// A record's category key; one without a category counts as "cookies".
[[nodiscard]] std::string_view categoryOf(const cookieList::CookieRecord& r);
// Bought and total of a category, as the header counts them.
[[nodiscard]] cookieList::Completion completion(Runtime& rt, std::string_view categoryKey);

// The price of a dessert not yet bought, as the list charges it.
[[nodiscard]] double price(Runtime& rt, const cookieList::CookieRecord& r);
// "Collected: <Long, rounded up>\nValue: +<Short>".
[[nodiscard]] std::string infoText(Runtime& rt, const cookieList::CookieRecord& r);

inline constexpr const char* kBoughtTitle = "Bought";

// What a row of desserts shows of its record, for this list and the cookie set lists alike: the
// picture dark until the dessert is bought, the info lines `info` writes, the finished mark once
// bought, else the price with its label and the buy button.
using InfoText = std::string (*)(Runtime&, const cookieList::CookieRecord&);
void showDessert(Runtime& rt, shops::ChunkRow& row, InfoText info);
// A bought dessert's row tapped again: "notenough" and "Bought".
void answerBought(Runtime& rt, const shops::ChunkRow& row);

// Where the list goes in its panel.
using ListDef = shops::ListPlace;

class List : public pf::Attachment {
public:
    List(Runtime& rt, shops::ShopList& list);

    shops::ShopList& list() const { return *list_; }
    pf::Group* header() const { return header_; }
    // Every row recomputes (last row first), the list recolours once, then the header recounts.
    void reloadData();
    // A row's reloadData: bought state, picture tint, info lines, price and price label.
    void reloadRow(shops::ChunkRow& row);
    void recountHeader();

private:
    struct Badge {
        pf::Text* count = nullptr;
        pf::Shape* fill = nullptr;
    };
    void buildHeader();
    void purchase(shops::ChunkRow& row);
    void alreadyBought(shops::ChunkRow& row);

    Runtime* rt_;
    shops::ShopList* list_;
    pf::Group* header_ = nullptr;
    std::array<Badge, 5> badges_{};
};

// A save far along, for looking at the list: the first 30 desserts and a few later ones bought,
// each collected many times, and cookies for the next three. The scene's kept panel is reloaded
// to show it.
void seedRichSample(Runtime& rt);

// `new`: the header and the 80 rows, each priced and drawn.
[[nodiscard]] List& create(Runtime& rt, const ListDef& def);

}  // namespace dd::commoncookiesscreen
