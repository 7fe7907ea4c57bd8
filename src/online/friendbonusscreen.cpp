/*
 * Builds the friend code screen and runs it through callbacks. The screen object is attached to
 * its display group, so delayed and network callbacks look the group up by id before touching the
 * object. Typing goes through a length check that switches the submit button, a submitted code
 * goes to the friend bonus manager, and the answer comes back as a popup. Points are read from the
 * save, which the manager updates before it reports a finished download, and then text, bar and
 * reward cells are refreshed together. The native text field is hidden while a popup is up and
 * shown again when it closes.
 */
#include "online/friendbonusscreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "catalogue/buildinglist.h"
#include "catalogue/cookielist.h"
#include "catalogue/themelist.h"
#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "online/friendbonusmanager.h"
#include "platform/capture.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/nativeui/native_ui.h"
#include "platform/utf8.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"

namespace dd::friendbonusscreen {
namespace {

namespace fbm = friendbonusmanager;

// The panel is 288 by 338.4 points, and build() places its rows by their distance from the panel's
// top edge.
constexpr double kPanelW = 320 * 0.9, kPanelH = 376 * 0.9;
constexpr double kCellStep = 80, kStripW = 276, kStripH = 80, kStripPad = 20;
constexpr float kLockedGrey = 90.f / 255;
constexpr float kDisabledGrey = 150.f / 255;

constexpr const char* kNeedCodeMessage =
    "You need to have your own Friend Code to use this feature.\n\nGet your Friend Code at the bottom of the Settings "
    "screen.";
constexpr const char* kInfoMessage =
    "Share your Friend Code with others!\n\nWhen other players enter your Friend Code, you get +1 Friend "
    "Point!\n\nFriend Points unlock awesome new content!";

struct AnswerPopup {
    const char* answer;
    const char* title;
    const char* message;
};
// onAnswer searches this table for the manager's answer string. A new answer in the manager needs
// a row here, or the player sees no popup for it.
constexpr AnswerPopup kAnswers[] = {
    {fbm::kNoServerCode, "No Friend Code",
     "You don't have a Friend Code. You need to get a Friend Code from the bottom of the Settings page before using "
     "this feature."},
    {fbm::kCantConnect, "Can't Connect",
     "Unable to connect to the Dough Dynasty server. Check your internet connection and try again."},
    {fbm::kSuccess, "Success!", "Your friend has been given 1 FP and you get 100 Rainbow Cookies for helping them out!"},
    {fbm::kInvalidCode, "It Can't Be!",
     "Seems like this Friend Code doesn't exist!\n\nDouble check with your friend to make sure it's correct."},
    {fbm::kAlreadyDone, "Already Entered!", "You've already entered this code!"},
};

// Reads the saved count, not the manager's state. The manager saves a raised count before it calls
// back, so the two agree when refresh() runs.
double points(Runtime& rt) { return settings::loadNumber(rt, fbm::kCountKey, 1); }

std::string firstCharacters(const std::string& s, std::size_t n) { return std::string(pf::utf8::prefix(s, n)); }
std::size_t characters(const std::string& s) { return pf::utf8::length(s); }

pf::Image* rewardPicture(Runtime& rt, pf::Group* parent, const Reward& r, double size) {
    namespace sm = spritemanager;
    if (r.sheet == "structures")
        return sm::newFrameImage(rt, parent, sm::getStructuresSheet(rt), sm::getStructuresSheetImage(rt, r.frame), size,
                                 size);
    // The sheet number is the last character of the sheet's name, so "cookie3" gives 3 and an
    // empty name gives 0. This holds for one-digit sheet numbers only, since "cookie12" would be
    // read as 2.
    const int n = r.sheet.empty() ? 0 : r.sheet.back() - '0';
    return sm::newFrameImage(rt, parent, sm::getCookieSheet(rt, n), sm::getCookieSheetImage(rt, r.frame, n), size, size);
}

}  // namespace

// The theme comes first, then the structures in the reverse of their table's order. Entries
// missing from the catalogue are left out, so the list can be shorter. An entry without a friend
// count needs 0 points and therefore counts as unlocked from the start.
std::vector<Reward> rewards(Runtime& rt) {
    std::vector<Reward> out;
    const auto& themes = themeList::themeTable(rt);
    if (auto t = themes.find("Doge"); t != themes.end())
        out.push_back({"theme", "Doge", t->second.displayName, t->second.friendCount.value_or(0),
                       "cookie" + std::to_string(t->second.cookieSheetNumber.value_or(0)), t->second.cookieName});
    const auto& friends = buildingList::externalFriendStructTable(rt);
    const auto& table = buildingList::buildingTable(rt);
    for (std::size_t i = friends.size(); i-- > 0;) {
        auto b = table.find(friends[i]);
        if (b == table.end()) continue;
        out.push_back({"structure", b->second.name, b->second.displayName, b->second.friendCount.value_or(0),
                       "structures", b->second.imgName});
    }
    return out;
}

// Sorts the needs, because the strip's order is not by points, and takes the first one above the
// current points. With needs of 3, 10 and 25, a player with 10 points gets 25, as an equal need is
// already reached, and a player with 25 gets -1.
double getNextFPAmountNeeded(Runtime& rt) {
    std::vector<double> needs;
    for (const Reward& r : rewards(rt)) needs.push_back(r.friendCount);
    std::sort(needs.begin(), needs.end());
    const double have = points(rt);
    if (needs.empty() || needs.back() <= have) return -1;
    for (double n : needs)
        if (n > have) return n;
    return -1;
}

std::string countText(double count) {
    const std::string n = helper::formatNumber(count, "Long");
    return "You have " + n + (count == 1 ? " Friend Point (FP)" : " Friend Points (FP)");
}

std::string withoutScheme(const std::string& link) {
    for (const char* scheme : {"https://", "http://"})
        if (link.rfind(scheme, 0) == 0) return link.substr(std::char_traits<char>::length(scheme));
    return link;
}

// The mail and SMS texts spell the code out. The two social texts leave it out, because
// shareSocial attaches a picture that shows it.
ShareTexts shareTexts(Runtime& rt, const std::string& code) {
    const Globals& g = rt.globals();
    auto social = [](const std::string& ios, const std::string& android) {
        return "Get Dough Dynasty and enter my Friend Code! :) iOS: " + ios + " Android: " + android;
    };
    return ShareTexts{
        .facebook = social(g.linkiOSFriendFacebook, g.linkAndroidFriendFacebook),
        .twitter = social(withoutScheme(g.linkiOSFriendTwitter), withoutScheme(g.linkAndroidFriendTwitter)),
        .mailSubject = "Dough Dynasty Friend Code!",
        .mailBody = "Get Dough Dynasty and enter my Friend Code!\n\n" + code + "\n\niOS: " + g.linkiOSFriendEmail +
                    "\nAndroid: " + g.linkAndroidFriendEmail,
        .sms = "Can you please enter my Friend Code in Dough Dynasty - thanks! :)\n\n" + code +
               "\n\niOS: " + g.linkiOSFriendSms + "\nAndroid: " + g.linkAndroidFriendSms,
    };
}

// Looks the group up by its id instead of following a pointer, because a pointer to a removed
// group cannot be tested.
bool FriendBonus::alive() const { return rt_->engine().findById(groupId_) != nullptr; }

double FriendBonus::barPercent() const { return bar_ ? bar_->getProgress() : 0; }

void FriendBonus::showField() {
    if (alive() && field_) field_->alpha = 1;
}

// The field is hidden first and comes back when the popup is answered. The callback keeps its own
// copy of the group's id and tests it before using `this`, because the screen may be gone by then.
void FriendBonus::popup(const std::string& title, const std::string& message) {
    if (field_) field_->alpha = 0;
    customalert::show(*rt_, title, message, [this, id = groupId_](const std::string&) {
        if (rt_->engine().findById(id)) showField();
    });
}

void FriendBonus::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    // Set before anything else, since the callbacks registered below copy this id to find out
    // whether the screen still exists.
    groupId_ = screen_->group()->id();
    fbm::load(rt);
    rewards_ = rewards(rt);
    code_ = settings::loadString(rt, fbm::kCodeKey, "");
    // An empty answer leaves code_ empty. The label below and create() both read code_, and
    // create() turns the player back when it is still empty.
    if (code_.empty())
        giveServerCode(rt, [this](const std::string& c) {
            if (!c.empty()) code_ = c;
        });

    pf::Group* root = screen_->group();
    const double cx = g.WIDTH / 2, cy = g.HEIGHT / 2;
    pf::Image* panel = display::newImageRect(rt, root, "Upgrade_background.png", kPanelW, kPanelH);
    panel->x = cx;
    panel->y = cy;
    const double top = cy - kPanelH / 2;

    pf::Text* title = display::newText(rt, root, "Friend Points", cx + 14, top + 22, 22, g.FONT);
    title->setFillColor(g.priText);
    pf::Image* info = display::newImageRect(rt, root, "Info.png", 24, 24);
    info->name = "friendInfo";
    info->x = title->x - title->width() / 2 - 18;
    info->y = title->y;
    screen_->onPress(info, [this] {
        soundmanager::playSound(*rt_, "click");
        popup("Friend Points", kInfoMessage);
    });

    pf::Text* enter = display::newText(rt, root, "Enter Someone's Friend Code", cx, top + 50, 17, g.FONT);
    enter->setFillColor(g.secText);
    pf::Image* box = display::newImageRect(rt, root, "FriendBonusTextBox.png", 82, 29);
    box->x = cx - 22;
    box->y = top + 78;
    // Without native UI there is no field and field_ stays null, which is why the rest of the
    // class tests it outside the field's own events.
    if (pf::NativeUi* ui = rt.services().nativeUi) {
        field_ = ui->newTextField(root, pf::TextFieldDef{.x = box->x, .y = box->y, .width = 70, .height = 24,
                                                         .placeholder = "tap here", .font = g.FONT, .fontSize = 15,
                                                         .hasBackground = false,
                                                         .returnKey = g.KINDLE ? "default" : "done",
                                                         .onInput = [this](const pf::TextInputEvent& ev) { onField(ev); }});
        field_->name = "friendCodeField";
    }
    submit_ = display::newImageRect(rt, root, "GameButtons_spotreel.png", 40, 40);
    submit_->name = "friendCodeSubmit";
    // Half the box's width of 82 is 41, and 30 more covers a gap of 10 and half of the 40 point
    // button.
    submit_->x = box->x + 41 + 30;
    submit_->y = box->y;
    submit_->setFillColor(pf::Color{kDisabledGrey, kDisabledGrey, kDisabledGrey, 1});
    screen_->onPress(submit_, [this] { onSubmit(); });

    pf::Text* yours = display::newText(rt, root, "Your Friend Code", cx, top + 108, 17, g.FONT);
    yours->setFillColor(g.secText);
    pf::Text* code = display::newText(rt, root, code_.empty() ? "Go get a Friend Code!" : code_, cx, top + 132, 20, g.FONT);
    code->name = "ownFriendCode";
    code->setFillColor(g.priText);

    const char* shares[][2] = {{"mail", "GameButtons_mail.png"},
                               {"sms", "GameButtons_sms.png"},
                               {"facebook", "GameButtons_fb.png"},
                               {"twitter", "GameButtons_twitter.png"}};
    // The offsets run -75, -25, 25 and 75, which centres the four buttons on the panel. Each
    // handler copies its method name, as the array is gone once build() returns.
    for (int i = 0; i < 4; ++i) {
        pf::Image* b = display::newImageRect(rt, root, shares[i][1], 40, 40);
        b->name = std::string("share_") + shares[i][0];
        b->x = cx - 75 + 50 * i;
        b->y = top + 166;
        screen_->onPress(b, [this, method = std::string(shares[i][0])] { share(method); });
    }

    pf::Image* frame = display::newImageRect(rt, root, "GenericProgressBar.png", 248, 27);
    frame->x = cx;
    frame->y = top + 204;
    bar_ = &progressbar::create(rt,
                                {.barW = 239, .barH = 20, .barCurrentProgress = 20,
                                 .backGradient = {pf::Color::rgb255(255, 244, 214), pf::Color::rgb255(255, 236, 190)},
                                 .colorR = 255, .colorG = 185, .colorB = 100},
                                root);
    bar_->group()->x = cx;
    bar_->group()->y = frame->y;
    count_ = display::newText(rt, root, countText(points(rt)), cx, frame->y, 16, g.FONT);
    count_->setFillColor(g.priText);  // dark words read on the cream and on the orange
    count_->name = "friendPointsText";

    // The content width is 20 of padding on both sides plus 80 for each cell, less the gap of 20
    // that the last cell does not need. Six rewards give 40 + 480 - 20 = 500. The last cell is
    // then centred at 450 and ends at 480, which leaves the right padding of 20.
    pf::ScrollView* strip = pf::ScrollView::create(e, root,
                                                   pf::ScrollViewDef{.left = cx - kStripW / 2, .top = top + 226,
                                                                     .width = kStripW, .height = kStripH,
                                                                     .vertical = false, .horizontal = true,
                                                                     .scrollWidth = kStripPad * 2 + kCellStep * rewards_.size() - 20,
                                                                     .hideBackground = true, .name = "rewardStrip"});
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        pf::Group* cell = display::newGroup(rt, &strip->content());
        cell->name = "rewardCell_" + rewards_[i].prizeName;
        cell->x = kStripPad + 30 + kCellStep * i;
        cell->y = 32;
        // The back and the picture must be the cell's first two children, in front of the text,
        // because refreshCells tints children 0 and 1 by position.
        display::newImageRect(rt, cell, "GameUpgrades_blanklarge.png", 60, 60)->name = "cellBack";
        rewardPicture(rt, cell, rewards_[i], 50)->name = "cellPicture";
        pf::Text* need = display::newText(rt, cell, helper::formatNumber(rewards_[i].friendCount, "Long") + " FP", 0, 40, 20, g.FONT);
        need->setFillColor(g.priText);
        // The index is shared by rewards_ and cells_, so both lists must keep the same order and
        // length for as long as the screen lives.
        screen_->onTap(cell, [this, i] { tapCell(i); });
        cells_.push_back(cell);
    }
    refreshCells();

    // Comes last because refresh() uses the count text, the bar and the cells built above. When
    // the download fails, the texts and cells keep showing the saved count.
    fbm::downloadReferCount(rt, [this, id = groupId_](bool ok) {
        if (ok && rt_->engine().findById(id)) refresh();
    });
}

// A cell is bright when the points reach its need, an equal count included, and dark grey
// otherwise. The text with the needed points is the third child and keeps its colour.
void FriendBonus::refreshCells() {
    const double have = points(*rt_);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const float v = have >= rewards_[i].friendCount ? 1.f : kLockedGrey;
        for (int c = 0; c < 2; ++c) cells_[i]->child(c)->setFillColor(pf::Color{v, v, v, 1});
    }
}

void FriendBonus::refresh() {
    const double n = fbm::getReferCount(*rt_);
    count_->setText(countText(n));
    const double next = getNextFPAmountNeeded(*rt_);
    // The bar shows the points as a share of the next need, counted from zero and not from the
    // last reward. With 4 points and a next need of 10 it stands at 40, and once every reward is
    // reached it is full. The next need is above the current points, so with points of zero or
    // more the division is never by zero.
    bar_->setProgress(next < 0 ? 100 : points(*rt_) / next * 100);
    refreshCells();
}

// Handles the start of typing, each edit and, in the last branch, every other phase. The work on
// the text is put off by 1 ms so that it runs after this handler has returned, and each delayed
// step tests the group first because the screen can close in between. field_ needs no null test
// here, since these events come from the field itself.
void FriendBonus::onField(const pf::TextInputEvent& e) {
    using P = pf::TextInputEvent::Phase;
    pf::Engine& eng = rt_->engine();
    const pf::ObjectId id = groupId_;
    if (e.phase == P::Began) {
        // A new entry starts out disabled, because the old text is cleared and a code accepted
        // earlier must not be sent again.
        enabled_ = false;
        submit_->setFillColor(pf::Color{kDisabledGrey, kDisabledGrey, kDisabledGrey, 1});
        eng.performWithDelay(1, [this, id] {
            if (rt_->engine().findById(id)) field_->setText("");
        });
    } else if (e.phase == P::Editing) {
        eng.performWithDelay(1, [this, id] {
            if (rt_->engine().findById(id)) checkField();
        });
    } else {
        eng.performWithDelay(1, [this, id] {
            if (!rt_->engine().findById(id)) return;
            checkField();
            // The focus is released only while this field still holds it, so a field that has
            // taken it over in the meantime keeps its keyboard.
            if (pf::NativeUi* ui = rt_->services().nativeUi; ui && ui->keyboardFocus() == field_) ui->setKeyboardFocus(nullptr);
        });
    }
}

// Cuts the text to six characters, counted as characters and not bytes, then enables the button
// for five or six. "ABCDEFG" becomes "ABCDEF" and is accepted, while "ABCD" leaves the button
// grey. The field is written only when the cut changed something.
void FriendBonus::checkField() {
    const std::string cut = firstCharacters(field_->text(), 6);
    if (cut != field_->text()) field_->setText(cut);
    const std::size_t n = characters(cut);
    enabled_ = n == 5 || n == 6;
    const float v = enabled_ ? 1.f : kDisabledGrey;
    submit_->setFillColor(pf::Color{v, v, v, 1});
}

void FriendBonus::onSubmit() {
    Runtime& rt = *rt_;
    if (pf::NativeUi* ui = rt.services().nativeUi) ui->setKeyboardFocus(nullptr);
    if (field_) field_->alpha = 0;
    const std::string text = field_ ? field_->text() : "";
    const std::size_t n = characters(text);
    // The length is counted again because enabled_ comes from a delayed check and can lag behind
    // the text. Without a field the text is empty, so this branch is taken as well.
    if (!(enabled_ && (n == 5 || n == 6))) {
        soundmanager::playSound(rt, "notenough");
        popup("Invalid", "Please enter a valid Friend Code.");
        return;
    }
    soundmanager::playSound(rt, "click");
    // The text is copied into the callback, so what is sent is what stood in the field at the
    // press. The own code is caught here by an exact comparison and does not reach the server.
    rt.engine().performWithDelay(1, [this, text, id = groupId_] {
        if (!rt_->engine().findById(id)) return;
        if (text == code_) {
            popup("Nice Try ;)", "You can't add yourself as a friend.");
            return;
        }
        // Switched on before the request, because submitNewFriend can answer before it returns and
        // the callback then switches it off.
        if (pf::NativeUi* ui = rt_->services().nativeUi) ui->setActivityIndicator(true);
        // A separate copy of the runtime lets the callback switch the activity indicator off even
        // when the screen, and `this` with it, has gone.
        Runtime* rt = rt_;
        fbm::submitNewFriend(*rt_, text, [this, rt, id](const std::string& answer) {
            if (pf::NativeUi* ui = rt->services().nativeUi) ui->setActivityIndicator(false);
            // The screen's state dies with its group.
            if (rt->engine().findById(id)) onAnswer(answer);
        });
    });
}

void FriendBonus::onAnswer(const std::string& answer) {
    Runtime& rt = *rt_;
    analytics::logEvent(rt, "Submit_Friend_Code", {{"responseType", answer}});
    for (const AnswerPopup& a : kAnswers) {
        if (answer != a.answer) continue;
        // Every answer but success shows its popup and stops here. Success goes on to pay 100
        // Rainbow Cookies and reload the banner that shows them, before the picture popup reports
        // it.
        if (answer != fbm::kSuccess) {
            popup(a.title, a.message);
            return;
        }
        currencymanager::modifyCurrencyAvailableHard(rt, 100);
        game::reloadDarkBannerHardCurrency(rt);
        // This popup carries a picture and does not go through popup(), so the field has to be
        // hidden here and shown again in the callback.
        if (field_) field_->alpha = 0;
        pf::Image* pic = display::newImageRect(rt, nullptr, "Cookie_largegoldchip.png", 90, 90);
        pic->name = "popupPicture";
        (void)customalertimage::create(rt, a.title, a.message, pic, [this, id = groupId_](const std::string&) {
            if (rt_->engine().findById(id)) showField();
        });
        return;
    }
}

void FriendBonus::shareSocial(const std::string& service, const std::string& message) {
    Runtime& rt = *rt_;
    pf::NativeUi* ui = rt.services().nativeUi;
    // Missing native UI and a service that is not set up get the same message, and no card is
    // drawn for either.
    if (!ui || !ui->canShowSocial(service)) {
        soundmanager::playSound(rt, "notenough");
        popup("Not Working", "Make sure your account is set up and try again.");
        return;
    }
    std::vector<std::string> images;
    // The picture is optional: when the card cannot be drawn or written, the share goes out with
    // its text alone.
    if (std::optional<std::filesystem::path> card = renderShareCard(rt, code_)) images.push_back(card->string());
    ui->showSocial(pf::SocialDef{.service = service, .message = message, .images = images});
}

void FriendBonus::share(const std::string& method) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    analytics::logEvent(rt, "Share_Friend_Code", {{"method", method}});
    const ShareTexts t = shareTexts(rt, code_);
    pf::NativeUi* ui = rt.services().nativeUi;
    // The social channels come before the null test because shareSocial answers missing native UI
    // with a popup, while mail and SMS just stop. A method name other than the three tested here
    // is sent as an SMS.
    if (method == "facebook") return shareSocial("facebook", t.facebook);
    if (method == "twitter") return shareSocial("twitter", t.twitter);
    if (!ui) return;
    if (method == "mail") ui->showMail(pf::MailDef{.subject = t.mailSubject, .body = t.mailBody});
    else ui->showSms(pf::SmsDef{.body = t.sms});
}

void FriendBonus::tapCell(std::size_t i) {
    Runtime& rt = *rt_;
    if (field_) field_->alpha = 0;
    const Reward& r = rewards_[i];
    const double have = points(rt);
    if (have >= r.friendCount) {
        soundmanager::playSound(rt, "click");
        popup(r.displayName, "You've unlocked this reward!");
        return;
    }
    soundmanager::playSound(rt, "notenough");
    pf::Group* cell = cells_[i];
    const double x = cell->x;
    pf::Engine& e = rt.engine();
    e.cancelTransitions(cell);
    // A short shake: three swings of 3 points over 0.2 s, back to rest.
    for (int k = 0; k < 4; ++k)
        e.transitionTo(cell, {.time = 50, .delay = 50.0 * k, .to = {{pf::Prop::X, k == 3 ? x : x + (k % 2 ? -3 : 3)}}});
    popup("Need More Friend Points",
          "You need " + helper::formatNumber(r.friendCount - have, "Long") + " more Friend Points to unlock this reward!");
}

// Builds the card as a temporary group, captures it as an image and removes it again. The result
// is empty when the capture or file service is missing, the capture fails or the file cannot be
// written, and callers must allow for that.
std::optional<std::filesystem::path> renderShareCard(Runtime& rt, const std::string& code) {
    pf::GroupCapture* camera = rt.services().capture;
    pf::Files* files = rt.services().files;
    if (!camera || !files) return std::nullopt;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    // The card has no parent and is laid out around its own origin, so positions inside it are
    // offsets from its centre. It is moved to the middle of the screen just before the capture.
    pf::Group* card = display::newGroup(rt, nullptr);
    card->name = "shareCard";
    pf::Shape* back = e.newRect(card, 0, 0, 236, 274);
    back->setGradient({pf::Color::rgb255(200, 236, 255), pf::Color::rgb255(150, 210, 245)});
    display::newImageRect(rt, card, "Upgrade_background.png", 226, 264);
    pf::Text* line = display::newText(rt, card,
                                      {.text = "Get Dough Dynasty on iOS/Android and enter my Friend Code!!", .x = 0,
                                       .y = -96, .width = 200, .font = g.FONT, .fontSize = 16,
                                       .align = pf::TextAlign::Center, .color = g.priText});
    (void)line;
    pf::Text* big = display::newText(rt, card, code, 0, -40, 40, g.FONT);
    big->setFillColor(g.priText);
    const auto& desserts = cookieList::cookieTable(rt);
    int slot = 0;
    for (const char* wanted : kCardDesserts) {
        const auto hit = std::find_if(desserts.begin(), desserts.end(),
                                      [&](const auto& kv) { return kv.second.displayName == wanted; });
        // Slots 0 to 2 form the upper row at -50, 0 and 50, and slots 3 and 4 the lower row at -25
        // and 25, centred beneath it.
        const double x = slot < 3 ? -50.0 + 50 * slot : -25.0 + 50 * (slot - 3);
        const double y = slot < 3 ? 20 : 70;
        // The slot moves on before the lookup result is tested, so a dessert missing from the
        // catalogue leaves a gap and the others keep their places.
        ++slot;
        if (hit == desserts.end()) continue;
        const int n = hit->second.sheetNumber;
        pf::Image* img = spritemanager::newFrameImage(rt, card, spritemanager::getCookieSheet(rt, n),
                                                      spritemanager::getCookieSheetImage(rt, hit->second.imgName, n),
                                                      70, 70);
        img->x = x;
        img->y = y;
    }
    card->x = g.WIDTH / 2;
    card->y = g.HEIGHT / 2;
    std::optional<std::string> png = camera->capturePng(*card);
    // Removed before the capture's result is tested, so the card does not stay on the screen when
    // the capture fails.
    card->removeSelf();
    if (!png) return std::nullopt;
    std::error_code ec;
    // An error here is not tested, because a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(files->temporaryDir(), ec);
    const std::filesystem::path path = files->temporaryDir() / kShareCardFile;
    if (!files->writeAtomic(path, *png)) return std::nullopt;
    return path;
}

FriendBonus& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "friendbonusscreen",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "communityscreen",
                                                                                      screens::Side::Left);
                                                              }});
    // The group owns the screen object, so the returned reference is valid only as long as the
    // group exists.
    FriendBonus& f = s.group()->attach(std::make_unique<FriendBonus>(rt, s));
    f.build();
    s.show();
    if (f.code().empty()) {
        if (f.field()) f.field()->alpha = 0;
        // Calls the alert directly instead of popup(), because its answer has to leave the screen
        // and must not bring the field back. The id test covers a screen that has closed while the
        // alert was up.
        customalert::show(rt, "Can't Access", kNeedCodeMessage, [&rt, &s, id = s.group()->id()](const std::string&) {
            if (rt.engine().findById(id)) s.back();
        });
    }
    return f;
}

}  // namespace dd::friendbonusscreen
