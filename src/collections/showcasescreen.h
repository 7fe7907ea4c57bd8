// The showcase shelf (`showcasescreen`), a menu panel beside the Menu popup: the player's
// showcase items, four pages of sixteen, each a silhouette until unlocked and in its tier's
// colour afterwards. Touching an item opens its card (`customalertshowcase`).
//
// Opened without a parent (the showcase hub, a team member's card) the shelf closes by its own
// slide and releases the move blocker; with a visitor it shows another player's items under
// their title and opens every card read-only.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/showcaselist.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/types.h"

namespace dd::showcasescreen {

inline constexpr int kPages = 4, kPerPage = 16;

// Another player's shelf: the items they have unlocked, and the title shown above the shelf.
struct Visitor {
    std::set<std::string, std::less<>> unlocked;
    std::string title;
};

struct Page {
    const char* title;
    const char* prefix;               // the items Prefix1..Prefix16
    std::optional<pf::Color> tint;    // the monotone colour of an unlocked item; none: its own
};
extern const std::array<Page, kPages> kPageInfo;

// The tier's monotone colour of an item by its name (Bronze, Silver, Gold), none for others.
std::optional<pf::Color> tierTint(const std::string& itemName);

class Shelf : public pf::Attachment {
public:
    Shelf(Runtime& rt, screens::MenuPanel& panel, std::optional<Visitor> visitor);
    int page() const { return page_; }
    // 1..4; wraps below 1 and above 4.
    void showPage(int page);
    // Every item picture's look from its unlock state (the card calls it after a purchase).
    void recolour();
    bool unlocked(const showcaseList::ShowcaseItem& item) const;
    screens::MenuPanel& panel() { return *panel_; }
    // The item's card, with this shelf's recolour (read-only on a visitor's shelf).
    void openCard(showcaseList::ShowcaseItem& item);

    void build();

private:
    void setColor(pf::Image* picture, const showcaseList::ShowcaseItem& item, int page) const;
    Runtime* rt_;
    screens::MenuPanel* panel_;
    std::optional<Visitor> visitor_;
    int page_ = 1;
    pf::Text* title_ = nullptr;
    std::array<pf::Group*, kPages> pages_{};
    std::array<pf::Image*, kPages> dots_{};
    struct Placed {
        pf::Image* picture;
        std::string name;
        int page;
    };
    std::vector<Placed> pictures_;
};

// `new` (the parent popup): slides the shelf in beside its parent, which it slides back when it
// closes; with no parent it only slides out. A visitor's shelf is read-only.
Shelf& create(Runtime& rt, screens::HalfSlider* parent, std::optional<Visitor> visitor = std::nullopt);

}  // namespace dd::showcasescreen
