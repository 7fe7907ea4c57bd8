// The showcase item card (`customalertshowcase`): one item's name, picture, boost and how it is
// unlocked, over a dim layer. A locked item sold for Rainbow Cookies also offers the purchase,
// which unlocks it at once: the Rainbow Cookies, the item's unlock and its save key change
// together, then the HUD, the income and the caller's recolour follow.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "catalogue/showcaselist.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::customalertshowcase {

struct Options {
    // Another player's item: shown locked or unlocked as they have it, never for sale.
    std::optional<bool> shownUnlocked;
};

// 0.95 while IsVIP is 1, else 1.
double priceFactor(Runtime& rt);
// "Gives a +10% boost to all earnings." and the how-to line, as the card writes it.
std::string cardText(const showcaseList::ShowcaseItem& item);
// The how-to-unlock line of a buyType; empty for one the card has no line for.
std::string howToLine(const showcaseList::ShowcaseItem& item);

class Card : public pf::Attachment {
public:
    Card(Runtime& rt, screens::Popup& popup, showcaseList::ShowcaseItem& item, std::function<void()> afterPurchase,
         Options options);
    void build();
    void open();
    void close();
    bool isOpen() const { return popup_->isOpen() && !closing_; }
    pf::Group* group() const { return popup_->group(); }
    // Shown only for a locked "rainbow" item of the player's own shelf.
    pf::Group* buyButton() const { return buy_; }
    pf::Group* closeButton() const { return close_; }

private:
    void handle(const pf::TouchEvent& e, bool isBuy);
    void purchase();
    Runtime* rt_;
    screens::Popup* popup_;
    showcaseList::ShowcaseItem* item_;
    std::function<void()> afterPurchase_;
    Options options_;
    pf::DisplayObject* dim_ = nullptr;
    pf::Group* buy_ = nullptr;
    pf::Group* close_ = nullptr;
    bool closing_ = false;
};

// `new` (item, what to call after a purchase): builds the card and opens it.
Card& create(Runtime& rt, showcaseList::ShowcaseItem& item, std::function<void()> afterPurchase = {},
             Options options = {});

}  // namespace dd::customalertshowcase
