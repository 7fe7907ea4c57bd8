// The single-list dessert shop, an older design of the Desserts panel that nothing in the game
// opens: one scrolling column of 41 named cookies, each bought once for cookies, on a screen of
// its own that slides up over a grey layer and closes to the menu hub.
//
// - A row's background is the plain tab while the cookie is affordable or bought and the dark
//   tab while its price is above the balance. It shows the cookie's picture, its name, the price
//   beside a small cookie (or "Bought"), the value bonus from the Higher Prices level, a green
//   BUY (BOUGHT once bought) and a blue UPGRADE that does nothing.
// - The row and its BUY take a tap (a drag of more than 10 points scrolls instead).
// - A purchase takes the price, saves `Bought<name>`, then has the field restart its spawn
//   timers and re-read its dessert cap and value multiplier; it feeds no piggy bank and counts no
//   statistic. A bought cookie answers "Bought".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace pf {
class ScrollView;
}

namespace dd::singlelistdesserts {

inline constexpr double kRowW = 320, kRowH = 84, kRowStep = 85;
inline constexpr double kGreyAlpha = 0.45;

// A cookie of the named catalogue this shop sells.
struct NamedCookie {
    std::string name;  // its key: Bought<name> marks it bought
    std::string displayName;
    double cost = 0;   // cookies, with no sale factor
    double value = 0;  // cookies one collect pays before Higher Prices
    int sheetNumber = 0;  // the cookie sheet holding its picture
    std::string imgName;  // the picture's frame on that sheet
    double imgW = 56, imgH = 56;
    int bought = 0;
};

// The 41 keys in the shop's order.
[[nodiscard]] const std::vector<std::string>& cookieOrder();
// The named catalogue, built on first use from the save (ChocolateChip is always bought).
[[nodiscard]] std::vector<NamedCookie>& namedCookies(Runtime& rt);
[[nodiscard]] NamedCookie* find(Runtime& rt, std::string_view name);
// The value bonus a row shows: value x the Higher Prices amount at its level.
[[nodiscard]] double valueBonus(Runtime& rt, const NamedCookie& c);

class SingleList : public screens::Screen {
public:
    SingleList(Runtime& rt, pf::Group* group);
    ~SingleList() override;
    void build();
    void slideUp();
    // "click", the screen slides down and away, the menu hub opens.
    void close();
    // Every row: price or "Bought", BUY or BOUGHT, background by affordability.
    void reloadRows();
    // One purchase attempt on the named cookie's row.
    void attempt(const std::string& name);

    pf::Group* sheet() const { return sheet_; }
    pf::DisplayObject* closeButton() const { return close_; }

private:
    struct Row {
        std::string name;
        pf::Group* group = nullptr;
        pf::Image* background = nullptr;
        pf::Text* price = nullptr;
        pf::Text* value = nullptr;
        pf::Text* buy = nullptr;
    };
    void addRow(NamedCookie& c, int index);
    Row* row(const std::string& name);

    pf::Shape* grey_ = nullptr;
    pf::Group* sheet_ = nullptr;  // what slides
    pf::ScrollView* list_ = nullptr;
    pf::DisplayObject* close_ = nullptr;
    std::vector<Row> rows_;
};

// `new`: builds the screen, shows it at menuAlpha and slides it up.
SingleList& create(Runtime& rt);
// The screen now open, if any.
[[nodiscard]] SingleList* current(Runtime& rt);

}  // namespace dd::singlelistdesserts
