// The Royal Gift popup (`royalgiftactual`), opened by the field's royal-gift button with the
// record the scene's royal-gift poll fetched ("RoyalGift.json"). The player taps the gift once;
// a long build-up of light beams ends in a white flash, the reveal of the prize and its grant,
// and only then can the popup be closed.
//
// The scene marks the gift received when it builds the popup, seconds before the prize is
// paid. So the popup keeps the gift under `PendingRoyalGift` from its build until the grant,
// and the next start pays a gift it finds there (a game ended in between would lose it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "core/screens.h"
#include "daily/giftprize.h"
#include "platform/fwd.h"

namespace dd::royalgiftactual {

inline constexpr std::string_view kPendingKey = "PendingRoyalGift";
inline constexpr std::string_view kOpenedStatKey = "StatRoyalGiftOpen";
// Longest message shown, in bytes (cut at a whole character).
inline constexpr std::size_t kMaxMessageBytes = 200;

// What the popup reads of a gift record, each field by its type: a field of the wrong type
// counts as absent. The message is plain text, repaired and bounded; a value that is not a
// finite number is 0; a size that is not a positive number is absent.
struct RoyalGift {
    std::string uniqueName;
    std::string message;
    std::string category;
    double value = 0;
    std::string cookieItemName;
    std::optional<double> imgW, imgH;
};
[[nodiscard]] RoyalGift readRecord(const nlohmann::json& record);

class RoyalGiftPopup : public pf::Attachment {
public:
    RoyalGiftPopup(Runtime& rt, screens::Popup& popup, RoyalGift gift);

    void build();
    // The pop-in (run by create).
    void open();
    // The pop-out and removal.
    void close();

    pf::Group* group() const { return popup_->group(); }
    pf::DisplayObject* gift() const { return opening_->gift(); }
    pf::DisplayObject* closeButton() const { return opening_->closeButton(); }
    pf::Text* message() const { return message_; }
    const RoyalGift& record() const { return record_; }
    // The close button and the dim layer answer only while this is set.
    bool input() const { return opening_->input(); }
    bool tapped() const { return opening_->tapped(); }
    bool granted() const { return granted_; }

private:
    void reveal();
    Runtime* rt_;
    screens::Popup* popup_;
    RoyalGift record_;
    bool closing_ = false;
    bool granted_ = false;
    pf::Text* message_ = nullptr;
    std::optional<giftprize::GiftToOpen> opening_;
};

// `new` with the gift's record: raises `StatRoyalGiftOpen`, keeps the gift under
// `PendingRoyalGift`, starts the wiggle and pops the popup in.
RoyalGiftPopup& create(Runtime& rt, const nlohmann::json& royalGift);

// At start: a gift left under `PendingRoyalGift` by a popup that never reached its reveal is
// granted now, once, through the royal gift's categories, and the key removed. True when one
// was paid.
bool payPendingGift(Runtime& rt);

}  // namespace dd::royalgiftactual
