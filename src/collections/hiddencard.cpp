/*
 * Shows a full-screen card with a title, a picture over a turning starburst, two lines of text, a
 * way to close it and, if its definition has one, a share button. create() attaches the card to a
 * new group and builds it, and the last step of build() starts the turning. Sharing runs from
 * askToShare() through an alert to shareTo(), which adds a picture of the card when one can be
 * written. close() removes the group that owns the card, so a reference to the card must not be
 * used afterwards.
 */
#include "collections/hiddencard.h"

#include <filesystem>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/outsidelinks.h"
#include "core/screens.h"
#include "core/soundmanager.h"
#include "platform/capture.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/nativeui/native_ui.h"
#include "scene/polls.h"

namespace dd::hiddencard {
namespace {

constexpr pf::Color kTextColour = pf::Color::rgb255(35, 71, 83);
constexpr double kTextWidth = 290;  // inside the card's edge
// Distances from the screen's centre, up for the "Above" names and down for the "Below" ones. The
// share button, 50 high and centred 140 below, ends at 165, inside the background's half height of
// about 186.
constexpr double kTitleAbove = 150, kPictureAbove = 45, kFirstBelow = 55, kSecondBelow = 83, kShareBelow = 140;
constexpr double kBandHeight = 68, kCloseSize = 38, kShareSize = 50;

}  // namespace

std::string socialHandle(Runtime& rt) { return outsidelinks::pageSetting(rt, kHandleSetting, kDefaultHandle); }

std::string shareText(Runtime& rt, const std::string& text) {
    static constexpr std::string_view kMark = "<handle>";
    std::string out = text;
    // Only the first mark is replaced, and the handle is looked up only when there is one. Text
    // without the mark comes back unchanged.
    if (const std::size_t at = out.find(kMark); at != std::string::npos) out.replace(at, kMark.size(), socialHandle(rt));
    return out;
}

Card::Card(Runtime& rt, pf::Group* group, CardDef def) : rt_(&rt), group_(group), def_(std::move(def)) {}

pf::Text* Card::addText(const std::string& name, const std::string& words, double y, double size) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Text* t = display::newText(rt, group_, {.text = words, .x = g.WIDTH / 2, .y = y + g.fontOffset, .font = g.FONT,
                                                .fontSize = size, .align = pf::TextAlign::Center,
                                                .color = kTextColour});
    t->name = name;
    // Longer words are fitted to 290, narrower than the background's width of about 317.
    display::shrinkToFit(t, kTextWidth);
    return t;
}

// An empty turn_ counts as not turning, which is the state close() leaves behind.
bool Card::turning() const { return turn_ && rt_->engine().tweens().isActive(turn_); }

void Card::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    const double cx = g.WIDTH / 2, cy = g.HEIGHT / 2;
    screens::newDimLayer(rt, group_, 0.7);

    pf::Image* background = display::newImageRect(rt, group_, "Upgrade_background.png", 320, 376);
    background->name = "cardBackground";
    background->xScale = background->yScale = 0.99;
    background->x = cx;
    background->y = cy;

    auto text = [this](const char* name, const std::string& words, double y, double size) {
        return addText(name, words, y, size);
    };
    text("cardTitle", def_.title, cy - kTitleAbove, 30);

    pf::Image* burst = display::newImageRect(rt, group_, "StarburstSmall.png", 227, 236);
    burst->name = "starburst";
    // At this scale the burst is about 318 by 330, roughly as wide as the background. It is added
    // before the picture so that it stays behind.
    burst->xScale = burst->yScale = 1.4;
    burst->x = cx;
    burst->y = cy - kPictureAbove;
    starburst_ = burst;

    const Picture& p = def_.picture;
    std::optional<int> frame;
    // A definition with no sheet, or a name the sheet lacks, leaves frame empty, and the picture
    // is then loaded from its own file.
    if (p.sheet) frame = spritemanager::infoSheet(rt, *p.sheet).getFrameIndex(p.name);
    pf::Image* picture = nullptr;
    if (frame) {
        std::optional<int> sheet;
        // A frame exists only if p.sheet was set, so the dereference is valid. The index belongs
        // to the sheet infoSheet was asked about, so each case must fetch that same sheet.
        switch (*p.sheet) {
            case spritemanager::Sheet::Structures: sheet = spritemanager::getStructuresSheet(rt); break;
            case spritemanager::Sheet::Cookie0: sheet = spritemanager::getCookieSheet(rt, 0); break;
            case spritemanager::Sheet::Cookie1: sheet = spritemanager::getCookieSheet(rt, 1); break;
            case spritemanager::Sheet::Cookie2: sheet = spritemanager::getCookieSheet(rt, 2); break;
            case spritemanager::Sheet::Cookie3: sheet = spritemanager::getCookieSheet(rt, 3); break;
            default: break;
        }
        picture = spritemanager::newFrameImage(rt, group_, sheet, frame, p.size, p.size);
    } else {
        picture = display::newImageRect(rt, group_, p.name + ".png", p.size, p.size);
    }
    picture->name = "cardPicture";
    picture->x = cx;
    picture->y = cy - kPictureAbove;
    picture_ = picture;

    text("cardFirstLine", def_.first.text, cy + kFirstBelow, def_.first.size);
    text("cardSecondLine", def_.second.text, cy + kSecondBelow, def_.second.size);

    if (def_.share) {
        pf::Image* share = display::newImageRect(rt, group_, "GameButtons_social.png", kShareSize, kShareSize);
        share->name = "shareButton";
        share->x = cx;
        share->y = cy + kShareBelow;
        share_ = share;
        // Android shares from its own menu: the button neither shows nor takes touches there.
        if (g.ANDROID) {
            share->isVisible = false;
        } else {
            share->addTouchListener([this](const pf::TouchEvent& e) {
                if (e.phase == pf::Phase::Began) askToShare();
                return true;
            });
        }
    }

    pf::Image* closePicture = display::newImageRect(rt, group_, "Close.png", kCloseSize, kCloseSize);
    closePicture->name = "closeButton";
    // Centred 25 in from the visible corner, the 38-point picture leaves a gap of 6 at both edges.
    closePicture->x = g.maxVisibleX - 25;
    closePicture->y = g.minVisibleY + 25;
    closeControl_ = closePicture;
    // The band spans the visible width and the top 68 points, which takes in the close picture. It
    // replaces the picture as the control, so just one of them gets the listener.
    if (def_.topBandCloses) {
        pf::Shape* band = rt.engine().newRect(group_, (g.minVisibleX + g.maxVisibleX) / 2, g.minVisibleY + kBandHeight / 2,
                                              g.maxVisibleX - g.minVisibleX, kBandHeight);
        band->name = "closeBand";
        band->isVisible = false;
        // The band is never drawn, so this is what lets it receive touches.
        band->isHitTestable = true;
        closeControl_ = band;
    }
    closeControl_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) close();
        return true;
    });
    // Needs starburst_, so it comes after the images are made.
    startTurn();
}

void Card::startTurn() {
    // Each turn aims 360 past the current angle and starts the next on completion, so the rotation
    // runs 0, 360, 720 without a jump. turn_ is replaced every time, which lets close() cancel
    // whichever turn is running.
    turn_ = rt_->engine().transitionTo(
        starburst_, pf::TweenDef{.time = kTurnMs, .to = {{pf::Prop::Rotation, starburst_->rotation + 360}},
                                 .onComplete = [this] { startTurn(); }});
}

void Card::close() {
    if (closed_) return;
    // Set before any callback runs, so a callback that calls close() again returns at once.
    closed_ = true;
    Runtime& rt = *rt_;
    if (beforeClose_) beforeClose_();
    soundmanager::playSound(rt, "click");
    // The callback may open another screen; the card goes whatever it does.
    if (def_.onClose) rt.engine().guard("hidden card: close callback", def_.onClose);
    // The tween's callback holds `this`; left running, it could start another turn on a destroyed
    // card.
    if (turn_) rt.engine().cancelTransition(turn_);
    turn_ = {};
    // Must stay the last step, since the group owns the card and no member may be touched once it
    // is gone.
    group_->removeSelf();
}

void Card::askToShare() {
    Runtime& rt = *rt_;
    pf::NativeUi* ui = rt.services().nativeUi;
    // Sharing needs a native UI and a share definition; without either, a touch on the button does
    // nothing.
    if (closed_ || !ui || !def_.share) return;
    // The weak pointer leads to a cell holding the card's address. Locking it keeps the cell
    // alive, not the card, so closed_ is tested as well.
    std::weak_ptr<Card*> self = self_;
    ui->showAlert({.title = "Woot!",
                   .message = def_.share->question,
                   .buttons = {"Tweet it", "Post to Facebook", "Later"},
                   .onComplete = [self](int button) {
                       // The card may have closed while the alert was up: then nothing is shared.
                       const std::shared_ptr<Card*> card = self.lock();
                       if (!card || (*card)->closed_) return;
                       // Buttons count from 1 in the order listed, so "Later" is 3 and falls
                       // through without sharing.
                       if (button == 1) (*card)->shareTo("twitter");
                       else if (button == 2) (*card)->shareTo("facebook");
                   }});
    soundmanager::playSound(rt, "click");
}

std::optional<std::string> Card::writeSharePicture() {
    pf::GroupCapture* camera = rt_->services().capture;
    pf::Files* files = rt_->services().files;
    // Every failure here gives nullopt, which shareTo() takes as a post without a picture.
    if (!camera || !files) return std::nullopt;
    std::optional<std::string> jpeg = camera->captureJpeg(*group_);
    if (!jpeg) return std::nullopt;
    std::error_code ec;
    // The error code form doesn't throw on a file system error. A folder that can't be made shows
    // up as a failed write below.
    std::filesystem::create_directories(files->temporaryDir(), ec);
    // The name is fixed, so a later share writes over the earlier picture instead of piling up
    // files.
    const std::filesystem::path path = files->temporaryDir() / kShareFile;
    if (!files->writeAtomic(path, *jpeg)) return std::nullopt;
    return path.string();
}

void Card::shareTo(const std::string& service) {
    Runtime& rt = *rt_;
    pf::NativeUi* ui = rt.services().nativeUi;
    if (!ui || !def_.share) return;
    // Asked before the picture is captured, so an unavailable service costs no file and the player
    // gets a message instead.
    if (!ui->canShowSocial(service)) {
        ui->showAlert({.title = "Not Working",
                       .message = "Make sure your " + service + " account is set up and try again.",
                       .buttons = {"Dismiss"}});
        return;
    }
    pf::SocialDef sheet{.service = service, .message = shareText(rt, def_.share->text),
                        .urls = {game::updateStorePage(rt)}};
    // The picture is optional: the text and the store page go out even when the capture fails.
    if (std::optional<std::string> picture = writeSharePicture()) sheet.images.push_back(*picture);
    ui->showSocial(std::move(sheet));
}

Card& create(Runtime& rt, CardDef def) {
    pf::Group* group = display::newGroup(rt);
    // The name is read here because def is moved into the card on the next line.
    group->name = def.moduleName;
    Card& card = group->attach(std::make_unique<Card>(rt, group, std::move(def)));
    card.build();
    return card;
}

}  // namespace dd::hiddencard
