// Giving cookies away (`sharecookiesscreen`): the player picks a share of the balance in steps
// of one percent and sends it as a link by mail or text message. The cookies are taken when the
// player confirms, whatever then becomes of the message. No control of the game opens it.
#pragma once

#include <cstdint>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/tweens.h"

namespace dd::sharecookiesscreen {

// The most that can be offered at once, whatever the balance.
inline constexpr double kMaxOffered = 100'000'000'000'000;
// Divides and multiplies the amount into the link's two check numbers. Anyone can compute
// them, so a link proves nothing: whatever reads one must not trust it.
inline constexpr double kShareCheckFactor = 7.25;

inline constexpr const char* kConfirmTitle = "Confirm";
inline constexpr const char* kConfirmMessage =
    "Are you sure you want to send cookies? Pressing Yes will finalize the share process and open a popup for you "
    "to share from. You CANNOT undo this.";
inline constexpr const char* kMailSubject = "Have some cookies!";
// Settings for the mail body's picture and store page, with our defaults.
inline constexpr const char* kImageSetting = "shareCookiesImageUrl";
inline constexpr const char* kDefaultImage = "https://content.doughdynasty.example/GiveCookies.png";

// The link for an amount made at `epochSeconds`: "<iapMiddlePart>://<a / f>n<epoch>s<a * f>",
// the check numbers rounded to whole numbers and written in plain digits.
std::string shareLink(Runtime& rt, double amount, std::int64_t epochSeconds);
std::string mailBody(Runtime& rt, const std::string& link);
std::string smsBody(const std::string& link);

class SharePopup : public screens::Screen {
public:
    SharePopup(Runtime& rt, pf::Group* group);
    void build();

    int percent() const { return percent_; }
    double amount() const { return amount_; }
    double step() const { return step_; }
    double offered() const { return offered_; }

    // The arrows: one percent down or up, wrapping from 0 to 100 and from 100 to 0.
    void left();
    void right();
    // SMS or Email: the native "Confirm" alert; "Yes!" sends.
    void askToSend(bool byMail);
    void close();

private:
    void takeBalance();
    void showAmount();
    void send(bool byMail);
    void startTurn();

    double offered_ = 0, step_ = 0, amount_ = 0;
    int percent_ = 0;
    pf::Text* amountText_ = nullptr;
    pf::Text* percentText_ = nullptr;
    pf::Image* starburst_ = nullptr;
    pf::TweenHandle turn_{};
};

// `new`: builds the popup, already open.
SharePopup& create(Runtime& rt);

}  // namespace dd::sharecookiesscreen
