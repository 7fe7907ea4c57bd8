/*
 * Takes a gift record from JSON through display to payment. create parses the record, stores what
 * a later payment needs, attaches a RoyalGiftPopup to the popup's group and runs build, then open.
 * From there the GiftToOpen helper made in build drives the sequence and calls back into reveal
 * and close. reveal and payPendingGift are the two places that pay; both use the same category
 * list and clear the same stored key, which is how a gift interrupted before its reveal still
 * reaches the player.
 */
#include "daily/royalgiftactual.h"

#include <cmath>
#include <memory>

#include "catalogue/bakeryserver.h"
#include "catalogue/cookielist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/utf8.h"
#include "scene/balance.h"

namespace dd::royalgiftactual {
namespace {

constexpr double kCardScale = 0.7;
constexpr double kTitleSize = 20;
constexpr double kMessageSize = 14, kMessageWrap = 200;
constexpr double kMessageGap = 20;  // from the title's centre to the message's top
constexpr double kSmallestMessageSize = 9;
// kGiftSize is not handed to the gift itself; it only serves to find the gift's top edge, 50 - 120
// / 2 = -10, which the message must stay above.
constexpr double kGiftY = 50, kGiftSize = 120;
constexpr double kCloseY = 130;

std::string textField(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> numberField(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

// Zero and negative sizes come back as absent, so a caller that finds a value can use it as a
// width or height without checking again.
std::optional<double> sizeField(const nlohmann::json& record, const char* name) {
    std::optional<double> v = numberField(record, name);
    return v && *v > 0 ? v : std::nullopt;
}

// Built on the first call and kept, so the reveal and the payment at start accept exactly the same
// categories.
const std::vector<std::string>& royalColumn() {
    static const std::vector<std::string> column = giftprize::accepted(giftprize::Giver::RoyalGift);
    return column;
}

// The message sits between the title and the gift; a long one is set smaller until it fits.
void fitMessage(pf::Text* message, double bottom) {
    // Each change of size alters the wrapped height, so it is measured again on every pass. From
    // 14 the loop takes at most five steps and stops at 9, even if the text is still too tall.
    double size = kMessageSize;
    while (message->y + message->height() > bottom && size > kSmallestMessageSize) {
        size -= 1;
        message->setFontSize(size);
    }
}

}  // namespace

// Never fails: a record that is not an object gives empty texts, value 0 and no sizes. This
// matters because it also reads back the shorter record that create stores, which has no message
// or picture fields.
RoyalGift readRecord(const nlohmann::json& record) {
    RoyalGift g;
    if (!record.is_object()) return g;
    g.uniqueName = textField(record, "UniqueName");
    g.message = pf::utf8::plainText(textField(record, "message"), kMaxMessageBytes);
    g.category = textField(record, "category");
    const auto value = record.find("value");
    g.value = value == record.end() ? 0 : bakeryserver::serverAmount(*value).value_or(0);
    g.cookieItemName = textField(record, "cookieItemName");
    g.imgW = sizeField(record, "imgW");
    g.imgH = sizeField(record, "imgH");
    return g;
}

RoyalGiftPopup::RoyalGiftPopup(Runtime& rt, screens::Popup& popup, RoyalGift gift)
    : rt_(&rt), popup_(&popup), record_(std::move(gift)) {}

// Must run before open, close or the accessors that look into opening_, since that optional is
// empty until it is filled here.
void RoyalGiftPopup::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* panel = popup_->content();
    panel->name = "royalGiftPanel";
    giftprize::Card card = giftprize::addCard(rt, panel, {.scale = kCardScale, .title = "Royal Gift", .titleSize = kTitleSize});
    message_ = display::newText(rt, panel, display::TextOptions{.text = record_.message, .y = card.title->y + kMessageGap,
                                                                .width = kMessageWrap, .font = gl.FONT,
                                                                .fontSize = kMessageSize, .align = pf::TextAlign::Center,
                                                                .color = gl.secText});
    message_->name = "message";
    // Makes y the top edge, which fitMessage relies on when it takes y plus height as the bottom
    // edge.
    message_->anchorY = 0;

    opening_.emplace(rt, *popup_,
                     giftprize::GiftToOpenDef{.giftFile = "RoyalGift.png", .giftY = kGiftY, .closeY = kCloseY,
                                              .onReveal = [this] { reveal(); },
                                              .onClose = [this] { close(); }});
    fitMessage(message_, kGiftY - kGiftSize / 2);
}

void RoyalGiftPopup::open() { giftprize::popIn(*rt_, *popup_); }

void RoyalGiftPopup::reveal() {
    Runtime& rt = *rt_;
    // A picture needs both sizes. With imgW 80 and no imgH, the item name is passed empty although
    // the width is still passed as 80.
    const bool sized = record_.imgW && record_.imgH;
    giftprize::showPrizeReveal(rt, popup_->content(), 0, 0,
                               giftprize::RevealDef{.cookieItemName = sized ? record_.cookieItemName : std::string(),
                                                    .imgW = record_.imgW.value_or(0),
                                                    .imgH = record_.imgH.value_or(0),
                                                    .amount = record_.value,
                                                    .look = giftprize::RevealLook::Single,
                                                    .fontSize = kTitleSize,
                                                    .maxTextWidth = kMessageWrap})
        ->name = "reveal";
    // Undoes any shrinking by fitMessage, so the short congratulation is shown at 14 again.
    message_->setFontSize(kMessageSize);
    message_->setText("Congratulations!");
    giftprize::grantGiftPrize(rt, record_.category, record_.value, royalColumn());
    granted_ = true;
    settings::saveVar(rt, kPendingKey, nullptr);
    game::reloadHardCurrencyText(rt);
}

// A second call while the pop-out runs does nothing, so the popup is popped out once.
void RoyalGiftPopup::close() {
    if (closing_) return;
    closing_ = true;
    opening_->closing();
    giftprize::popOut(*rt_, *popup_);
}

RoyalGiftPopup& create(Runtime& rt, const nlohmann::json& royalGift) {
    RoyalGift gift = readRecord(royalGift);
    settings::saveVar(rt, kOpenedStatKey, settings::loadNumber(rt, kOpenedStatKey, 0) + 1);
    // Stored before the popup exists and before gift is moved into it. Category and value are all
    // that payPendingGift needs to pay.
    settings::saveVar(rt, kPendingKey,
                      {{"UniqueName", gift.uniqueName}, {"category", gift.category}, {"value", gift.value}});
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "royalgiftactual";
    auto& p = popup.group()->attach(std::make_unique<RoyalGiftPopup>(rt, popup, std::move(gift)));
    p.build();
    p.open();
    return p;
}

bool payPendingGift(Runtime& rt) {
    const settings::Value pending = settings::loadVar(rt, kPendingKey);
    if (pending.is_null()) return false;
    // Removed first: whatever the record holds, it is paid at most once.
    settings::saveVar(rt, kPendingKey, nullptr);
    const RoyalGift gift = readRecord(pending);
    giftprize::grantGiftPrize(rt, gift.category, gift.value, royalColumn());
    return true;
}

}  // namespace dd::royalgiftactual
