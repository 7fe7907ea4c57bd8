// The Profile popup (`customalertsettings`), which the Menu's PROFILE entry opens beside it: the
// player's quick options (music, sounds, vibration, notifications), on iOS the screen-recording
// and live-broadcasting switches, STATS and SECRETS (panels beside it in their turn), the
// feedback mail and the privacy page. It is a menu panel of the Menu popup and a parent itself.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"

namespace dd::customalertsettings {

// Settings (decisions 17 and 45): the feedback mail's address, the maker's site (the privacy
// page is its "/Privacy.html") and the notice line's wording.
inline constexpr const char* kFeedbackSetting = "feedbackEmail";
inline constexpr std::string_view kDefaultFeedback = "feedback@doughdynasty.example";
inline constexpr const char* kSiteSetting = "makerSite";
inline constexpr std::string_view kDefaultSite = "https://doughdynasty.example";
inline constexpr const char* kNoticeSetting = "makerNotice";
inline constexpr std::string_view kDefaultNotice = "\xC2\xA9 Dough Dynasty Bakers";

inline constexpr const char* kFeedbackSubject = "Dough Dynasty Feedback";

class Profile;

// `new` (the Menu popup): slides the popup in beside its parent and returns it.
Profile& create(Runtime& rt, screens::HalfSlider* parent);

// The feedback mail's body as the device and the save stand now.
std::string feedbackBody(Runtime& rt);
// Whether the Profile popup's own controls vibrate: its haptic copy, which stands for TAPTIC
// until the Vibrate row first turns vibration off (or on, on iOS) during this run.
bool hapticFlag(Runtime& rt);

class Profile : public pf::Attachment {
public:
    Profile(Runtime& rt, screens::MenuPanel& panel);
    screens::MenuPanel& panel() { return *panel_; }
    // Its half-slide: STATS and SECRETS slide the popup aside, and their panels slide it back.
    screens::HalfSlider& slider() { return slider_; }
    // True while it rests in front: its buttons act only then.
    bool takesInput() const { return panel_->input() && panel_->alive() && !aside_; }
    void vibrate();

    // The option rows, in their order.
    enum Row { Music, Sounds, Vibrate, Notify };
    void touchRow(Row row);
    void pressRecording();
    void pressBroadcasting();
    void sendFeedback();

    pf::Group* box = nullptr;  // what slides aside
    std::array<pf::Image*, 4> indicators{};
    pf::Text* recordLabel = nullptr;
    pf::Text* broadcastLabel = nullptr;
    pf::Group* recordButton = nullptr;
    pf::Group* broadcastButton = nullptr;
    void setDimming();

private:
    void pressSwitch(bool& mine, bool other, pf::Text* label, const char* startText, const char* stopText,
                     const std::function<void()>& start, const std::function<void()>& stop);
    Runtime* rt_;
    screens::MenuPanel* panel_;
    screens::HalfSlider slider_;
    bool aside_ = false;
};

}  // namespace dd::customalertsettings
