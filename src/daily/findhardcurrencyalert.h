// The loot-bag reward popups: `findhardcurrencyalert` (a Loot Bag of Rainbow Cookies) and
// `findprestigecurrencyalert` (a Special Loot Bag of Cupcakes). A tap opens the closed bag and
// shows what the finder put in it; a tap on the greyed second prize pays the amount once more.
#pragma once

#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "daily/giftprize.h"
#include "platform/fwd.h"

namespace dd::findhardcurrencyalert {

// `lootBagReward`: what the finder found. Absent fields read as below.
struct LootBagReward {
    std::optional<std::string> title;    // "Testing Title"
    std::optional<std::string> message;  // "Hello this is a test"
    std::optional<double> amount;        // 0
};

enum class Member { LootBag, SpecialLootBag };

class RewardPopup : public pf::Attachment {
public:
    RewardPopup(Runtime& rt, screens::Popup& popup, Member member, LootBagReward reward);

    void open();
    void close();

    Member member() const { return member_; }
    pf::Group* group() const { return popup_->group(); }
    pf::DisplayObject* bag() const { return bag_; }
    pf::DisplayObject* doubleButton() const { return right_; }  // the right-hand prize picture
    pf::DisplayObject* closeButton() const { return close_; }
    pf::Text* title() const { return title_; }
    pf::Text* message() const { return message_; }
    pf::Text* amountLine() const { return amountLine_; }
    pf::Text* tapMe() const { return tapMe_; }
    bool input() const { return input_; }
    bool opened() const { return opened_; }
    bool doubled() const { return doubled_; }
    double amount() const { return amount_; }
    int liveParticles() const { return burst_ ? burst_->live() : 0; }

    void build();

private:
    void openBag();
    void takeDouble();
    Runtime* rt_;
    screens::Popup* popup_;
    Member member_;
    LootBagReward reward_;
    double amount_ = 0;
    bool input_ = false;
    bool opened_ = false;
    bool doubled_ = false;
    bool closing_ = false;
    pf::DisplayObject* bag_ = nullptr;
    pf::DisplayObject* left_ = nullptr;
    pf::DisplayObject* right_ = nullptr;
    pf::DisplayObject* close_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* message_ = nullptr;
    pf::Text* amountLine_ = nullptr;
    pf::Text* tapMe_ = nullptr;
    std::optional<giftprize::Burst> burst_;
};

// `new` (reward) of the Loot Bag popup.
RewardPopup& create(Runtime& rt, LootBagReward reward);

}  // namespace dd::findhardcurrencyalert

namespace dd::findprestigecurrencyalert {

// `new` (reward) of the Special Loot Bag popup.
findhardcurrencyalert::RewardPopup& create(Runtime& rt, findhardcurrencyalert::LootBagReward reward);

}  // namespace dd::findprestigecurrencyalert
