/*
 * Shows one showcase item in a popup and sells it when it is a locked "rainbow" item of the
 * player's own. create() attaches the card to the popup's group, then calls build() before open(),
 * because opening fades the dim layer that build() looks up. Touches on both buttons pass through
 * handle(), which leads to purchase() or close(). The card points at the caller's item and writes
 * its unlock, so the item must outlive the card.
 */
#include "collections/customalertshowcase.h"

#include <cmath>

#include "collections/showcasescreen.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "menus/menustyle.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/balance.h"
#include "scene/popupform.h"

namespace dd::customalertshowcase {
namespace {

constexpr double kWidth = 280, kHeight = 220, kPictureY = -30, kButtonY = 78, kButtonScale = 1.2;

}  // namespace

// A missing IsVIP reads as 0, so the full price holds; at 1 a cost of 100 becomes 95.
double priceFactor(Runtime& rt) { return settings::loadNumber(rt, "IsVIP", 0) == 1 ? 0.95 : 1; }

std::string howToLine(const showcaseList::ShowcaseItem& item) {
    const std::string& t = item.buyType;
    if (t == "cupcake") return "Unlock this item with Cupcakes.";
    if (t == "rainbow") return "Unlock this item with Rainbow Cookies.";
    // For "milk" the cost is a number of achievements, not a price: 25 reads "getting 25
    // achievements".
    if (t == "milk") return "Unlock this item by getting " + numberformat::numberText(item.cost) + " achievements.";
    if (t == "dailygift") return "Find this item inside a Gift.";
    if (t == "specialday") return "Unlock this item by playing on a special day.";
    if (t == "secret") return "Unlock this item by finding a secret.";
    if (t == "legendary") return "Unlock this item via the Mystic Portal.";
    return {};
}

std::string cardText(const showcaseList::ShowcaseItem& item) {
    // boostAmount is a multiplier, so 1.25 is written as +25%.
    return "Gives a +" + numberformat::numberText((item.boostAmount - 1) * 100) + "% boost to all earnings.\n\n" +
           howToLine(item);
}

// Only stores its arguments: the popup and the item are pointed at, not owned, and the buttons
// stay null until build().
Card::Card(Runtime& rt, screens::Popup& popup, showcaseList::ShowcaseItem& item, std::function<void()> afterPurchase,
           Options options)
    : rt_(&rt), popup_(&popup), item_(&item), afterPurchase_(std::move(afterPurchase)), options_(options) {}

void Card::build() {
    const Globals& g = rt_->globals();
    pf::Group* content = popup_->content();
    pf::Group* root = popup_->group();
    // The popup owns its dim layer, so it is found by name; if there is none, dim_ stays null and
    // open() and close() skip the fades.
    for (int i = 0; i < root->numChildren(); ++i)
        if (root->child(i)->name == "dimLayer") dim_ = root->child(i);
    const bool unlocked = options_.shownUnlocked.value_or(item_->hasUnlocked == 1);
    menustyle::Box box = menustyle::makeBox(*rt_, content, kWidth, kHeight, unlocked ? item_->displayName : "???");
    box.title->name = "cardTitle";
    display::shrinkToFit(box.title, kWidth - 30);

    pf::Image* picture = spritemanager::newFrameImage(*rt_, content, spritemanager::getShowcaseSheet(*rt_),
                                                      spritemanager::getShowcaseSheetImage(*rt_, item_->imgName),
                                                      item_->imgW, item_->imgH);
    picture->name = "cardPicture";
    picture->xScale = picture->yScale = 1.1;
    picture->y = kPictureY;
    picture->fillEffectIntensity = 1;
    // A locked item is filled black, so only its outline shows. The tier tint is tried only for
    // unlocked items, and a name without one keeps the picture's own colours.
    if (!unlocked) {
        picture->fillEffect = "filter.fill";
        picture->setFillColor(pf::Color{0, 0, 0, 1});
    } else if (auto tint = showcasescreen::tierTint(item_->name)) {
        picture->fillEffect = "filter.monotone";
        picture->setFillColor(*tint);
    }

    pf::Text* text = display::newText(*rt_, content, display::TextOptions{.text = cardText(*item_), .width = 260,
                                                                          .font = g.FONT, .fontSize = 13,
                                                                          .align = pf::TextAlign::Center,
                                                                          .color = g.secText});
    text->name = "cardText";
    // Anchored at its top, the text grows downward, away from the picture. With imgH 100 it starts
    // at -30 + 55 + 5 = 30.
    text->anchorY = 0;
    text->y = kPictureY + item_->imgH * 1.1 / 2 + 5;

    auto button = [this, content](const char* base, const char* name, bool isBuy) {
        // The listener captures only the card and isBuy, so it stays valid after build() and its
        // local lambda are gone.
        pf::Group* b = helper::makeBasicButton(*rt_, content, base, 70, 36,
                                               [this, isBuy](const pf::TouchEvent& e) { handle(e, isBuy); });
        b->name = name;
        b->xScale = b->yScale = kButtonScale;
        b->y = kButtonY;
        return b;
    };
    close_ = button("GenericButtonRed", "cardClose", false);
    pf::Text* closeText = display::newText(*rt_, close_, display::TextOptions{.text = "Close", .font = g.FONT,
                                                                              .fontSize = 24,
                                                                              .align = pf::TextAlign::Center});
    closeText->name = "cardCloseText";
    display::shrinkToFit(closeText, 62);

    buy_ = button("GenericButton", "cardBuy", true);
    display::forWhiteWords(buy_);  // its price is white
    auto& price = helper::makeCurrencyTextSmall(*rt_, buy_, "rainbow", "",
                                                numberformat::formatNumber(std::floor(item_->cost * priceFactor(*rt_)), "Long"));
    price.group()->name = "cardPrice";
    price.setTextColor(1, 1, 1);
    // The small label puts its icon at its origin: the whole label is centred on the button.
    const pf::Bounds pb = price.group()->childrenBounds();
    // Bounds from -10 to 50 give x = -20, which makes the label span -30 to 30.
    price.group()->x = -(pb.xMin + pb.xMax) / 2;

    // The buy button is made for every card and hidden when there is no sale, so handle() can read
    // its visibility without a null check. Setting shownUnlocked to either value rules out a sale.
    const bool forSale = !options_.shownUnlocked && item_->buyType == "rainbow" && item_->hasUnlocked == 0;
    if (forSale) {
        buy_->x = -50;
        close_->x = 50;
    } else {
        buy_->isVisible = false;
    }
}

void Card::handle(const pf::TouchEvent& e, bool isBuy) {
    // close() makes isOpen() false at once, so further taps during the fade can't buy or close
    // again.
    if (!isOpen()) return;
    if (e.phase == pf::Phase::Began) {
        helper::buttonHaptics(*rt_);
        return;
    }
    if (e.phase != pf::Phase::Ended) return;
    helper::buttonHaptics(*rt_);
    soundmanager::playSound(*rt_, "click");
    // The button's visibility is what limits sales: purchase() itself checks neither the buyType
    // nor whether the item is already unlocked.
    if (isBuy && buy_->isVisible) purchase();
    else if (!isBuy) close();
}

void Card::purchase() {
    const double price = item_->cost * priceFactor(*rt_);
    // A balance equal to the price is enough. On a shortage nothing has changed yet and the card
    // stays open.
    if (currencymanager::getCurrencyAvailableHard(*rt_) < price) {
        popupform::showShortage(*rt_, nullptr);
        return;
    }
    // What is paid and what is bought change together, before anything is redrawn.
    currencymanager::modifyCurrencyAvailableHard(*rt_, -price);
    item_->hasUnlocked = 1;
    settings::saveVar(*rt_, "UnlockedShowcase" + item_->name, 1);
    pf::Engine& e = rt_->engine();
    // By now the purchase is already saved. Each refresh runs under its own guard and name, and an
    // empty afterPurchase_ is skipped because calling it would throw.
    e.guard("showcase card: HUD", [this] { game::reloadHardCurrencyText(*rt_); });
    e.guard("showcase card: income", [this] { game::recalculateCps(*rt_); });
    if (afterPurchase_) e.guard("showcase card: recolour", afterPurchase_);
    close();
}

void Card::open() {
    if (dim_) {
        // Starting from 0 makes the layer fade in rather than appear at full strength.
        dim_->alpha = 0;
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, 0.7}}});
    }
    popup_->open();
}

void Card::close() {
    if (closing_ || !popup_->alive()) return;
    // Set before the popup is told to close, so a repeated call returns early.
    closing_ = true;
    if (dim_) {
        // A card closed within its first 300 ms still has its fade-in running, which would compete
        // with the fade-out for the same alpha.
        rt_->engine().cancelTransitions(dim_);
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

Card& create(Runtime& rt, showcaseList::ShowcaseItem& item, std::function<void()> afterPurchase, Options options) {
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "customalertshowcase";
    // The popup's group owns the card, so the returned reference is good only as long as that
    // group lives.
    Card& card = popup.group()->attach(std::make_unique<Card>(rt, popup, item, std::move(afterPurchase), options));
    card.build();
    card.open();
    return card;
}

}  // namespace dd::customalertshowcase
