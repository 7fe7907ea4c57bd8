/*
 * Runs the popup that turns a share of the cookie balance into a link. takeBalance() fixes the
 * offer and the size of one percent, the arrows move the percentage, and showAmount() writes both
 * texts. A send button first asks through a native alert; send() then builds the link, opens the
 * message, takes the cookies and starts again at 0% of what is left. The popup is owned by its own
 * group, which is why the alert's answer checks that the group still exists.
 */
#include "online/sharecookiesscreen.h"

#include <cmath>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "scene/balance.h"
#include "scene/polls.h"

namespace dd::sharecookiesscreen {
namespace {

// Everything on the panel is placed around the middle of the screen.
constexpr double kPanelW = 320, kPanelH = 376;
// The offsets count from the panel's middle, with negative values above it. The panel is 376 high
// and so reaches from -188 to 188, which leaves the note at 168 just inside the lower edge.
constexpr double kQuestionY = -150, kQuestionGap = 26, kQuestionSize = 22;
constexpr double kCookieY = -45, kCookieSize = 100;
constexpr double kStarburstW = 227, kStarburstH = 236, kStarburstScale = 1.4;
constexpr double kTurnMs = 50000;
constexpr double kArrowX = 100, kArrowSize = 48;
constexpr double kAmountY = 16, kAmountSize = 26, kPercentY = 42, kPercentSize = 20;
constexpr double kButtonX = 60, kButtonY = 104, kButtonSize = 50, kButtonLabelBelow = 36, kButtonLabelSize = 16;
constexpr double kNoteY = 168, kNoteSize = 12;
constexpr double kTextWidth = 290;
constexpr double kCloseSize = 38, kCloseInset = 20, kCloseStripH = 68;

// A missing config and an empty value are treated alike: both give the fallback.
std::string setting(Runtime& rt, const char* name, const char* fallback) {
    const pf::Config* config = rt.services().config;
    std::string value = config ? config->get(name) : std::string();
    return value.empty() ? std::string(fallback) : value;
}

// Settings may hold anything: they go into the mail's markup as attribute and body text.
std::string escapedHtml(const std::string& text) {
    // Each character is looked at once and the result is never read again, so the ampersand of a
    // replacement is not escaped a second time.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A whole number in plain digits, however large (no exponent).
std::string digits(double n) {
    char buf[64];
    // Rounding first sends halves away from zero: 2.5 becomes 3, where the format alone would
    // print 2. The largest offer times the check factor has 15 digits, well within the buffer.
    std::snprintf(buf, sizeof buf, "%.0f", std::round(n));
    return buf;
}

}  // namespace

// For 725 cookies at epoch 1000 the part after "://" is "100n1000s5256": 725 / 7.25 is 100, and
// 725 * 7.25 is 5256.25, rounded down.
std::string shareLink(Runtime& rt, double amount, std::int64_t epochSeconds) {
    return rt.globals().iapMiddlePart + "://" + digits(amount / kShareCheckFactor) + "n" +
           std::to_string(epochSeconds) + "s" + digits(amount * kShareCheckFactor);
}

// The link, the picture's address and the store page are escaped here, where they enter the
// markup. The text message is no markup and takes the link as it is.
std::string mailBody(Runtime& rt, const std::string& link) {
    return "<html><body>Tap the icon to get your cookies!<br><a href=\"" + escapedHtml(link) + "\"><img src=\"" +
           escapedHtml(setting(rt, kImageSetting, kDefaultImage)) +
           "\" width=\"72\" height=\"72\" alt=\"Dough Dynasty\"></a><br><br>Don't have the game? Get it for "
           "FREE!<br><br>" +
           escapedHtml(game::updateStorePage(rt)) + "<br><br>Enjoy your cookies! :)</body></html>";
}

std::string smsBody(const std::string& link) {
    return "Here are some cookies I made for you! \n\n" + link + "\n\nEnjoy :)";
}

SharePopup::SharePopup(Runtime& rt, pf::Group* group) : screens::Screen(rt, group) {}

void SharePopup::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    group_->name = "sharecookiesscreen";
    pf::Shape* dim = screens::newDimLayer(rt, group_, 0.7);
    dim->isHitTestable = true;

    pf::Group* p = display::newGroup(rt, group_);
    p->name = "sharePanel";
    p->x = g.WIDTH / 2;
    p->y = g.HEIGHT / 2;
    display::newImageRect(rt, p, "Upgrade_background.png", kPanelW, kPanelH)->name = "shareBackground";

    auto text = [&](const std::string& words, double y, double size, pf::Color colour, const std::string& name,
                    double x = 0) {
        pf::Text* t = display::newText(rt, p, display::TextOptions{.text = words, .x = x, .y = y, .font = g.FONT,
                                                                   .fontSize = size, .align = pf::TextAlign::Center,
                                                                   .color = colour});
        t->name = name;
        // The limit of 290 keeps 15 points free on either side of the 320 point panel.
        display::shrinkToFit(t, kTextWidth);
        return t;
    };
    text("How many cookies do", kQuestionY, kQuestionSize, g.priText, "question1");
    text("you want to give?", kQuestionY + kQuestionGap, kQuestionSize, g.priText, "question2");

    starburst_ = display::newImageRect(rt, p, "StarburstSmall.png", kStarburstW, kStarburstH);
    starburst_->name = "shareStarburst";
    starburst_->blend = pf::Blend::Add;  // light over the panel
    starburst_->xScale = starburst_->yScale = kStarburstScale;
    starburst_->y = kCookieY;
    pf::Image* cookie = spritemanager::newFrameImage(
        rt, p, spritemanager::getCookieSheet(rt, g.regularCookieSheet),
        spritemanager::getCookieSheetImage(rt, "Cookie_chocolatechip", g.regularCookieSheet), kCookieSize, kCookieSize);
    cookie->name = "shareCookie";
    cookie->y = kCookieY;

    auto control = [&](const char* file, double x, double y, double size, const char* name, std::function<void()> fn) {
        pf::Image* img = display::newImageRect(rt, p, file, size, size);
        img->name = name;
        img->x = x;
        img->y = y;
        onPress(img, std::move(fn));
        return img;
    };
    control("GameButtons_arrowleft.png", -kArrowX, kCookieY, kArrowSize, "arrowLeft", [this] { left(); });
    control("GameButtons_arrowright.png", kArrowX, kCookieY, kArrowSize, "arrowRight", [this] { right(); });

    amountText_ = text("0", kAmountY, kAmountSize, g.priText, "shareAmount");
    percentText_ = text("( 0% )", kPercentY, kPercentSize, g.secText, "sharePercent");

    control("GameButtons_sms.png", -kButtonX, kButtonY, kButtonSize, "smsButton", [this] { askToSend(false); });
    control("GameButtons_mail.png", kButtonX, kButtonY, kButtonSize, "mailButton", [this] { askToSend(true); });
    text("SMS", kButtonY + kButtonLabelBelow, kButtonLabelSize, g.secText, "smsLabel", -kButtonX);
    text("Email", kButtonY + kButtonLabelBelow, kButtonLabelSize, g.secText, "mailLabel", kButtonX);
    text("*Share codes expire 48 hrs after sending them*", kNoteY, kNoteSize, g.secText, "shareNote");

    // The close picture in the top right corner; the whole top strip takes the touch.
    const double visibleW = e.maxVisibleX() - e.minVisibleX();
    // The strip has alpha 0 and takes touches only because it is marked hit testable. At 68 points
    // high it covers the whole picture, which ends 58 points below the visible top (inset 20 plus
    // size 38).
    pf::Shape* strip = e.newRect(group_, e.minVisibleX() + visibleW / 2, e.minVisibleY() + kCloseStripH / 2, visibleW,
                                 kCloseStripH);
    strip->name = "closeStrip";
    strip->alpha = 0;
    strip->isHitTestable = true;
    pf::Image* closePicture = display::newImageRect(rt, group_, "Close.png", kCloseSize, kCloseSize);
    closePicture->name = "closePicture";
    closePicture->x = e.maxVisibleX() - kCloseInset - kCloseSize / 2;
    closePicture->y = e.minVisibleY() + kCloseInset + kCloseSize / 2;
    onPress(strip, [this] { close(); });

    // The balance comes first, since the arrows multiply step_, which is 0 until it has been read.
    takeBalance();
    showAmount();
    startTurn();
    input_ = true;
}

void SharePopup::takeBalance() {
    // The inner limit turns a negative balance into 0, the outer one caps a huge balance at
    // kMaxOffered.
    offered_ = std::min(std::max(0.0, game::getCookieCount(*rt_)), kMaxOffered);
    // Whole cookies per percent: a balance of 1234 gives a step of 12, so 100% offers 1200 and 34
    // stay behind. Below 100 cookies the step is 0 and so is the amount at any percentage.
    step_ = std::floor(offered_ / 100);
    percent_ = 0;
    amount_ = 0;
}

void SharePopup::showAmount() {
    amountText_->setText(numberformat::formatNumber(amount_, "Long"));
    percentText_->setText("( " + std::to_string(percent_) + "% )");
}

void SharePopup::left() {
    soundmanager::playSound(*rt_, "click");
    percent_ = percent_ == 0 ? 100 : percent_ - 1;
    // Worked out from the percentage each time and not added up, so going round past 0 or 100
    // leaves no remainder in the amount.
    amount_ = step_ * percent_;
    showAmount();
}

void SharePopup::right() {
    soundmanager::playSound(*rt_, "click");
    percent_ = percent_ == 100 ? 0 : percent_ + 1;
    amount_ = step_ * percent_;
    showAmount();
}

void SharePopup::askToSend(bool byMail) {
    soundmanager::playSound(*rt_, "click");
    pf::NativeUi* ui = rt_->services().nativeUi;
    // Without native UI there is no way to confirm, so nothing is sent and no cookies are taken.
    if (!ui) return;
    pf::Engine* engine = &rt_->engine();
    // The alert can outlast the popup. Its answer holds the group's id and looks that up through
    // the engine before it uses `this`; the buttons count from 1, so 2 is "Yes!".
    const pf::ObjectId id = group_->id();
    (void)ui->showAlert({.title = kConfirmTitle,
                         .message = kConfirmMessage,
                         .buttons = {"No", "Yes!"},
                         .onComplete = [this, engine, id, byMail](int button) {
                             // The popup may have closed while the alert was up.
                             if (button == 2 && engine->findById(id)) send(byMail);
                         }});
}

void SharePopup::send(bool byMail) {
    Runtime& rt = *rt_;
    // The link must be made while amount_ still holds the chosen share, because takeBalance()
    // below sets it to 0.
    const std::string link = shareLink(rt, amount_, rt.services().clock->epochSeconds());
    // The link is marked under its own `Received` setting on the sending device before any message
    // is opened.
    settings::saveVar(rt, "Received" + link, 1);
    if (pf::NativeUi* ui = rt.services().nativeUi) {
        if (byMail && ui->canShowMail())
            (void)ui->showMail(pf::MailDef{.subject = kMailSubject, .body = mailBody(rt, link), .isBodyHtml = true});
        else if (!byMail && ui->canShowSms())
            (void)ui->showSms(pf::SmsDef{.body = smsBody(link)});
    }
    soundmanager::playSound(rt, "click");
    game::modifyCookieCount(rt, -amount_);
    // Reads the balance again after the cookies have gone. With 1234 cookies and 50% chosen, 600
    // leave, and the next offer starts at 0% of 634 with a step of 6.
    takeBalance();
    showAmount();
}

void SharePopup::startTurn() {
    // Each turn ends by starting the next from the rotation reached, so the picture never jumps
    // back. turn_ is replaced every time and always names the running turn, which close() needs.
    turn_ = rt_->engine().transitionTo(
        starburst_, pf::TweenDef{.time = kTurnMs, .to = {{pf::Prop::Rotation, starburst_->rotation + 360}},
                                 .onComplete = [this] { startTurn(); }});
}

void SharePopup::close() {
    // A popup that is no longer alive_ ignores the call, so a second press neither clicks nor
    // destroys it again.
    if (!alive_) return;
    soundmanager::playSound(*rt_, "click");
    // The turn has to stop before destroy(), as its completion calls back into this object.
    if (turn_) rt_->engine().cancelTransition(turn_);
    turn_ = {};
    destroy();
}

SharePopup& create(Runtime& rt) {
    pf::Group* g = display::newGroup(rt);
    // The group takes ownership of the popup, so the returned reference is good only as long as
    // the group lives.
    SharePopup& s = g->attach(std::make_unique<SharePopup>(rt, g));
    s.build();
    return s;
}

}  // namespace dd::sharecookiesscreen
