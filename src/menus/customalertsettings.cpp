/*
 * Builds the Profile popup and carries out what its controls do. `create` attaches a `Profile` to
 * the panel's group, fills a separate box with rows and buttons whose handlers point back to that
 * `Profile`, then shows the panel. Option rows and the privacy link act on touch-down, while the
 * red and lower buttons go through `onRelease` and act only while `takesInput` holds. Sound,
 * vibration and notification states live in the sound manager and the save, and the recording
 * flags in `Globals`, so a popup opened later shows them as they stand. Opening SECRETS or STATS
 * half-slides the box away, and the slider's `setInput` callback then sets `aside_`, which
 * silences the release buttons.
 */
#include "menus/customalertsettings.h"

#include <memory>
#include <optional>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/haptics.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "menus/menustyle.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/net/url.h"
#include "platform/standins/device.h"
#include "platform/standins/screen_recorder.h"
#include "platform/widgets/image_button.h"

namespace dd::customalertsettings {
namespace {

// Positions count from the middle of the box, so its edges are at -140 and 140 across and -180 and
// 180 down. The upper panel runs from -130 to 35 and the lower one from 67 to 157.
constexpr double kWidth = 280, kHeight = 360;
// The two inner panels: options above, the three picture buttons below.
constexpr double kUpperTop = -130, kUpperHeight = 165, kLowerY = 112, kLowerHeight = 90;

// The popup's own copy of TAPTIC, kept for the run: unset until the Vibrate row changes it.
struct HapticCopy {
    // Unset and false differ: unset follows `Globals::TAPTIC`, false overrides it. It is fetched
    // through the `Runtime`, not held by `Profile`, so closing the popup does not reset it.
    std::optional<bool> on;
};

// A missing config and an empty value both give the fallback, so a setting cannot be blanked by
// leaving it empty.
std::string setting(Runtime& rt, const char* name, std::string_view fallback) {
    const pf::Config* config = rt.services().config;
    std::string value = config ? config->get(name) : std::string();
    return value.empty() ? std::string(fallback) : value;
}

// Indexed by `Profile::Row`, so the order must match that enum. The words also end up in the names
// of the display objects.
constexpr const char* kRowLabels[] = {"Music", "Sounds", "Vibrate", "Notify"};

// Gives 1 for on. Music and Sounds ask the sound manager; the other two read the save, where an
// unset key counts as on and a number other than 1 as off.
int rowStatus(Runtime& rt, Profile::Row row) {
    switch (row) {
        case Profile::Music: return soundmanager::getBackgroundEnabled(rt);
        case Profile::Sounds: return soundmanager::getSoundsEnabled(rt);
        case Profile::Vibrate: return settings::loadNumber(rt, "TapticEnabled", 1) == 1 ? 1 : 0;
        case Profile::Notify: return settings::loadNumber(rt, "NotificationsEnabled", 1) == 1 ? 1 : 0;
    }
    return 0;
}

const char* indicatorFile(int status) { return status == 1 ? "FullUpgradeIcon.png" : "FullUpgradeIconBlank.png"; }

// A control of the popup that acts on release while the popup rests, after its vibration on
// touch-down and on release.
helper::ButtonHandler onRelease(Profile& p, std::function<void()> act) {
    // The handler holds `p` by reference and owns `act`, so the `Profile` must live as long as the
    // button. `takesInput` is asked again at each phase: if the popup starts to slide aside
    // between touch-down and release, the release does nothing.
    return [&p, act = std::move(act)](const pf::TouchEvent& ev) {
        if (!p.takesInput()) return;
        if (ev.phase == pf::Phase::Began) {
            p.vibrate();
        } else if (ev.phase == pf::Phase::Ended) {
            p.vibrate();
            act();
        }
    };
}

void buildOptionRows(Runtime& rt, Profile& p, pf::Group* box) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    // Beside the iOS switches the column keeps to the left; elsewhere it is centred.
    const double left = g.IOS ? -110 : -55;
    for (int i = 0; i < 4; ++i) {
        const auto row = static_cast<Profile::Row>(i);
        // Rows stand 38 apart at -102, -64, -26 and 12, which keeps the last one above the footer
        // line at 28.
        const double y = kUpperTop + 28 + 38 * i;
        pf::Text* label = display::newText(rt, box, display::TextOptions{.text = kRowLabels[i], .x = left, .y = y,
                                                                          .font = g.FONT, .fontSize = 18,
                                                                          .color = g.secText});
        label->anchorX = 0;
        label->name = std::string("rowLabel") + kRowLabels[i];
        pf::Image* indicator = display::newImageRect(rt, box, indicatorFile(rowStatus(rt, row)), 30, 30);
        // The icon is 30 wide, so its left edge is 80 from the label's start. On iOS that puts it
        // between -30 and 0, left of the red buttons, which start at 2.
        indicator->x = left + 80 + 15;
        indicator->y = y;
        indicator->name = std::string("rowIndicator") + kRowLabels[i];
        p.indicators[static_cast<std::size_t>(i)] = indicator;
        // The whole row takes the touch, on touch-down, whatever the popup is doing.
        pf::Shape* hit = e.newRect(box, left + 55, y, 116, 36);
        hit->alpha = 0;
        hit->isHitTestable = true;
        hit->name = std::string("row") + kRowLabels[i];
        hit->addTouchListener([&p, row](const pf::TouchEvent& ev) {
            if (ev.phase == pf::Phase::Began) p.touchRow(row);
            return true;
        });
    }
}

// `label` is an output: it is bound to the `Profile` field that `pressSwitch` later rewrites, so
// the caption can change without rebuilding the button.
pf::Group* makeRedButton(Runtime& rt, Profile& p, pf::Group* box, double y, const std::string& text, const char* name,
                         pf::Text*& label, std::function<void()> act) {
    const Globals& g = rt.globals();
    pf::Group* button = helper::makeBasicButton(rt, box, "CategoryButtonRed", 120, 36, onRelease(p, std::move(act)));
    button->x = 62;
    button->y = y;
    button->name = name;
    label = display::newText(rt, button, display::TextOptions{.text = text, .font = g.FONT, .fontSize = 13,
                                                              .align = pf::TextAlign::Center, .color = {1, 1, 1, 1}});
    label->name = std::string(name) + "Label";
    return button;
}

void buildRecordingButtons(Runtime& rt, Profile& p, pf::Group* box) {
    const Globals& g = rt.globals();
    // Comes to -55.5, a little above the panel's middle to leave room for the footer. The buttons
    // then centre on -80.5 and -30.5, 14 apart edge to edge.
    const double middle = kUpperTop + kUpperHeight / 2 - 8;
    // The first caption comes from the global flag, because a recording started from an earlier
    // popup may still be running.
    p.recordButton = makeRedButton(rt, p, box, middle - 25, g.isRecording ? "Stop Recording" : "Start Recording",
                                   "recordButton", p.recordLabel, [&p] { p.pressRecording(); });
    p.broadcastButton =
        makeRedButton(rt, p, box, middle + 25, g.isBroadcasting ? "Stop Broadcasting" : "Start Broadcasting",
                      "broadcastButton", p.broadcastLabel, [&p] { p.pressBroadcasting(); });
    // Must follow both assignments above, since it reaches into both buttons without a null check.
    p.setDimming();
}

void buildFooter(Runtime& rt, Profile& p, pf::Group* box) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    const double y = kUpperTop + kUpperHeight - 7;
    pf::Text* notice = display::newText(rt, box, display::TextOptions{.text = setting(rt, kNoticeSetting, kDefaultNotice),
                                                                       .x = -124, .y = y, .font = g.FONT, .fontSize = 8,
                                                                       .color = pf::Color::rgb255(128, 128, 128)});
    notice->anchorX = 0;
    notice->alpha = 0.5;
    notice->name = "notice";
    // From -124 the notice can reach 46 at most, which stays clear of the privacy strip starting
    // at 62, however long the configured wording is.
    display::shrinkToFit(notice, 170);
    pf::Text* privacy = display::newText(rt, box, display::TextOptions{.text = "Privacy Policy", .x = 124, .y = y,
                                                                        .font = g.FONT, .fontSize = 8,
                                                                        .color = g.secText});
    privacy->anchorX = 1;
    privacy->name = "privacyText";
    // A finger-sized strip over the small words; it acts on touch-down, whatever the popup is doing.
    pf::Shape* hit = e.newRect(box, 124 - 30, y, 64, 16);
    hit->alpha = 0;
    hit->isHitTestable = true;
    hit->name = "privacyLink";
    Runtime* r = &rt;
    hit->addTouchListener([r, &p](const pf::TouchEvent& ev) {
        if (ev.phase != pf::Phase::Began) return true;
        p.vibrate();
        soundmanager::playSound(*r, "click");
        // The site may come from the config, so the finished address is checked to be a web URL
        // before it goes to the system. Without a system service the touch still clicks and
        // vibrates but opens nothing.
        const std::string page = setting(*r, kSiteSetting, kDefaultSite) + "/Privacy.html";
        if (pf::SystemUi* sys = r->services().system; sys && pf::isWebUrl(page)) sys->openUrl(page);
        return true;
    });
}

void buildLowerButtons(Runtime& rt, Profile& p, pf::Group* box) {
    struct Button {
        const char* picture;
        const char* label;
        double x;
        std::function<void()> act;
    };
    Runtime* r = &rt;
    const Button buttons[] = {
        {"GameButtons_secrets", "SECRETS", -85,
         [r, &p] {
             soundmanager::playSound(*r, "click");
             // The slide is started before the panel opens, and the panel is handed this slider as
             // its neighbour so that it can bring the popup back.
             p.slider().animateHalfOff();
             (void)screens::open(*r, "customalertsecrets", {.beside = &p.slider()});
         }},
        {"GameButtons_stats", "STATS", 0,
         [r, &p] {
             soundmanager::playSound(*r, "click");
             p.slider().animateHalfOff();
             (void)screens::open(*r, "customalertstats", {.beside = &p.slider()});
         }},
        {"GameButtons_feedback", "FEEDBACK", 85,
         [r, &p] {
             soundmanager::playSound(*r, "click");
             p.sendFeedback();
         }},
    };
    for (const Button& b : buttons) {
        // `b.act` is copied into the handler, because `buttons` is local and gone once this
        // function returns.
        pf::Group* button = menustyle::makeEntryButton(rt, box, b.picture, b.label, b.x, kLowerY - 5, onRelease(p, b.act));
        button->name = std::string("button") + b.label;
    }
}

}  // namespace

bool hapticFlag(Runtime& rt) { return rt.get<HapticCopy>().on.value_or(rt.globals().TAPTIC); }

std::string feedbackBody(Runtime& rt) {
    const Globals& g = rt.globals();
    // KINDLE is tested first, so a device with both Android flags set is reported as Kindle.
    const char* platform = g.KINDLE ? "Kindle" : g.ANDROID ? "Android" : "iOS";
    const pf::SystemUi* sys = rt.services().system;
    std::string body = "In the next update, I'd like to see: ";
    // Leaves blank lines for the player to write in, ahead of the device details.
    body += std::string(7, '\n');
    body += "Platform: " + std::string(platform) + " \n";
    body += " Platform Version: " + (sys ? sys->platformVersion() : std::string()) + "\n";
    body += " Model: " + (sys ? sys->deviceModel() : std::string()) + "\n";
    body += " Game Version: " + g.gameVersion + "\n";
    body += " ID: " + settings::loadString(rt, "SupportCode", "");
    return body;
}

Profile::Profile(Runtime& rt, screens::MenuPanel& panel) : rt_(&rt), panel_(&panel), slider_(rt, panel) {
    // The callback keeps `this`, so a `Profile` must stay at one address; `create` makes it on the
    // heap and hands it to the group for that. Input off means the popup stands aside.
    slider_.setInput = [this](bool on) { aside_ = !on; };
}

void Profile::vibrate() {
    if (hapticFlag(*rt_)) haptics::vibrate(*rt_, "light");
}

// The state changes first and the feedback follows, so it obeys the new setting: switching Vibrate
// off gives no vibration for that touch, and on iOS switching it on is felt at once.
void Profile::touchRow(Row row) {
    Runtime& rt = *rt_;
    switch (row) {
        case Music: soundmanager::toggleBgMusic(rt); break;
        case Sounds: soundmanager::toggleSFX(rt); break;
        case Vibrate: {
            const int on = rowStatus(rt, Vibrate) == 1 ? 0 : 1;
            settings::saveVar(rt, "TapticEnabled", on);
            // Only this popup follows the row; the phones without haptics stay silent.
            std::optional<bool>& copy = rt.get<HapticCopy>().on;
            // Off stores false on every platform, but on stores true only on iOS. Elsewhere the
            // copy stays as it was: after off and on again the save holds 1 and the icon is lit,
            // while the copy is still false.
            if (!on) copy = false;
            else if (rt.globals().IOS) copy = true;
            break;
        }
        case Notify:
            settings::saveVar(rt, "NotificationsEnabled", rowStatus(rt, Notify) == 1 ? 0 : 1);
            break;
    }
    // The status is read back rather than assumed, so the icon shows what was really stored.
    indicators[row]->setFile(indicatorFile(rowStatus(rt, row)));
    soundmanager::playSound(rt, "click");
    vibrate();
}

// Dims the button that cannot act at the moment: while recording, the broadcast button is at half
// strength, and the other way round. This is looks only; `pressSwitch` does the refusing.
void Profile::setDimming() {
    const Globals& g = rt_->globals();
    auto dim = [](pf::Group* button, bool half) {
        // The cast is unchecked, so only buttons made by `makeRedButton` may be passed in.
        auto* b = static_cast<pf::ImageButton*>(button);
        for (pf::Image* picture : {b->defaultImage(), b->overImage()})
            if (picture) picture->alpha = half ? 0.5 : 1;
    };
    dim(broadcastButton, g.isRecording);
    dim(recordButton, g.isBroadcasting);
}

// One switch of the pair: it starts or stops its own service only while the other one is idle.
void Profile::pressSwitch(bool& mine, bool other, pf::Text* label, const char* startText, const char* stopText,
                          const std::function<void()>& start, const std::function<void()>& stop) {
    // `mine` refers to the flag in `Globals`, so flipping it here also decides the captions of the
    // next popup. While the other service runs, a press changes neither flag nor caption and just
    // clicks.
    if (!other) {
        if (mine) stop();
        else start();
        mine = !mine;
        label->setText(mine ? stopText : startText);
    }
    setDimming();
    soundmanager::playSound(*rt_, "click");
}

void Profile::pressRecording() {
    Globals& g = rt_->globals();
    pf::ScreenRecorder* recorder = rt_->services().recorder;
    pressSwitch(g.isRecording, g.isBroadcasting, recordLabel, "Start Recording", "Stop Recording",
                [recorder] { if (recorder) recorder->startRecording({{"microphoneEnabled", true}}); },
                [recorder] { if (recorder) recorder->stopRecording(); });
}

void Profile::pressBroadcasting() {
    Globals& g = rt_->globals();
    pf::ScreenRecorder* recorder = rt_->services().recorder;
    pressSwitch(g.isBroadcasting, g.isRecording, broadcastLabel, "Start Broadcasting", "Stop Broadcasting",
                [recorder] { if (recorder) recorder->startBroadcast({{"cameraEnabled", true}}); },
                [recorder] { if (recorder) recorder->stopBroadcast(); });
}

void Profile::sendFeedback() {
    pf::NativeUi* ui = rt_->services().nativeUi;
    // Without a native UI service the button does nothing beyond its click and vibration.
    if (!ui) return;
    (void)ui->showMail(pf::MailDef{.to = {setting(*rt_, kFeedbackSetting, kDefaultFeedback)},
                                   .subject = kFeedbackSubject,
                                   .body = feedbackBody(*rt_)});
}

Profile& create(Runtime& rt, screens::HalfSlider* parent) {
    const Globals& g = rt.globals();
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent});
    pf::Group* group = panel.group();
    group->name = "customalertsettings";
    // The group takes ownership, and the handlers below keep plain references to `p`, so they must
    // not outlive the group.
    Profile& p = group->attach(std::make_unique<Profile>(rt, panel));

    // The contents go into this inner group and not straight into the panel's, because the slider
    // has to move them separately from the close button.
    p.box = display::newGroup(rt, group);
    p.box->name = "profileBox";
    pf::Group* box = p.box;
    menustyle::makeBox(rt, box, kWidth, kHeight, "Profile");
    menustyle::makeInnerPanel(rt, box, 0, kUpperTop + kUpperHeight / 2, 260, kUpperHeight);
    menustyle::makeInnerPanel(rt, box, 0, kLowerY, 260, kLowerHeight);
    buildOptionRows(rt, p, box);
    // Screen recording and live broadcasting are iOS's; elsewhere the switches are not built.
    if (g.IOS) buildRecordingButtons(rt, p, box);
    buildFooter(rt, p, box);
    buildLowerButtons(rt, p, box);

    // The close button stays in its corner while the box stands aside.
    p.slider().moveOnly(box);
    menustyle::hideWordsWhileAside(p.slider(), box);
    // The second function is the guard: while the popup stands aside it answers false, leaving the
    // back button to the panel in front.
    menustyle::answerBackButton(panel, [&p] { p.vibrate(); }, [&p] { return p.takesInput(); });
    panel.show();
    return p;
}

}  // namespace dd::customalertsettings
