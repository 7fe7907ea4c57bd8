/*
 * Shows one player-of-the-month entry as a popup card with the month, the player's code and name,
 * and up to three favourite pictures. `create` attaches the card to the popup's group, then calls
 * `build` and `open` in that order, because `build` finds the dim layer that `open` and `close`
 * fade. The close button and a press on the dim layer share one path into `close`, which acts once
 * per card.
 */
#include "online/customalertplayermonth.h"

#include <memory>
#include <optional>

#include "catalogue/cookielist.h"
#include "catalogue/themelist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/tweens.h"

namespace dd::customalertplayermonth {
namespace {

// Everything is placed around the middle of the screen.
constexpr double kPanelW = 320, kPanelH = 376, kPanelScale = 0.7;
constexpr double kTitleY = -105, kTitleSize = 20, kTextWidth = 200;
constexpr double kCodeY = -70, kCodeSize = 30;
constexpr double kNameBelowCode = 24, kNameSize = 16;
constexpr double kFavouritesY = 15, kFavouriteSize = 70, kFavouriteStep = 70;
constexpr double kLineY = 80, kLineSize = 14;
// The panel is drawn 376 * 0.7 = 263.2 high, so its lower edge lies 131.6 below the middle. The
// button spans 105 to 155 and so straddles that edge.
constexpr double kCloseY = 130, kCloseSize = 50;
const pf::Color kCodeRed = pf::Color::rgb255(224, 45, 38);

// With `oneLine` the text gets width 0 and is then shrunk until it fits kTextWidth; otherwise
// kTextWidth is passed as the text's own width.
pf::Text* centred(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size, pf::Color colour,
                  const std::string& name, bool oneLine) {
    const Globals& g = rt.globals();
    pf::Text* t = display::newText(rt, parent,
                                   display::TextOptions{.text = text, .y = y, .width = oneLine ? 0 : kTextWidth,
                                                        .font = g.FONT, .fontSize = size,
                                                        .align = pf::TextAlign::Center, .color = colour});
    t->name = name;
    if (oneLine) display::shrinkToFit(t, kTextWidth);
    return t;
}

}  // namespace

// Cookies are searched before themes, so a key found in both shows the cookie. A key found in
// neither returns null before any image is made, and callers must allow for that.
pf::Image* newFavouritePicture(Runtime& rt, pf::Group* parent, const std::string& key, double size) {
    std::optional<int> sheet, frame;
    const auto& desserts = cookieList::cookieTable(rt);
    if (auto d = desserts.find(key); d != desserts.end()) {
        sheet = spritemanager::getCookieSheet(rt, d->second.sheetNumber);
        frame = spritemanager::getCookieSheetImage(rt, d->second.imgName, d->second.sheetNumber);
    } else if (const themeList::ThemeRecord* theme = themeList::find(rt, key)) {
        // A theme without a sheet number uses sheet 0 for both the sheet and the frame lookup.
        const int n = theme->cookieSheetNumber.value_or(0);
        sheet = spritemanager::getCookieSheet(rt, n);
        frame = spritemanager::getCookieSheetImage(rt, theme->cookieName, n);
    } else {
        return nullptr;
    }
    pf::Image* img = spritemanager::newFrameImage(rt, parent, sheet, frame, size, size);
    img->name = "favourite_" + key;
    return img;
}

MonthCard::MonthCard(Runtime& rt, screens::Popup& popup, playerofmonthmanager::Entry entry)
    : rt_(&rt), popup_(&popup), entry_(std::move(entry)) {}

void MonthCard::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = popup_->group();
    group->name = "customalertplayermonth";
    // The dim layer belongs to the popup and is found by name. If there is none, `dim_` stays null
    // and the later fades and the press handler are skipped.
    for (int i = 0; i < group->numChildren(); ++i)
        if (group->child(i)->name == "dimLayer") dim_ = group->child(i);
    pf::Group* p = popup_->content();

    pf::Image* background = display::newImageRect(rt, p, "Upgrade_background.png", kPanelW, kPanelH);
    background->name = "cardBackground";
    background->xScale = background->yScale = kPanelScale;

    centred(rt, p, playerofmonthmanager::popupTitle(entry_.month), kTitleY, kTitleSize, g.priText, "monthTitle", true);
    centred(rt, p, entry_.code, kCodeY, kCodeSize, kCodeRed, "playerCode", true);
    centred(rt, p, entry_.name, kCodeY + kNameBelowCode, kNameSize, g.secText, "playerName", true);
    for (int i = 0; i < 3; ++i)
        if (pf::Image* img = newFavouritePicture(rt, p, entry_.favourites[static_cast<std::size_t>(i)], kFavouriteSize)) {
            // Indexes 0, 1 and 2 give x = -70, 0 and 70. The place depends on the index alone, so
            // an unknown favourite leaves a gap and the others do not move.
            img->x = (i - 1) * kFavouriteStep;
            img->y = kFavouritesY;
        }
    // Two lines, broken only where the text breaks: a long name keeps its "'s" and is set smaller.
    centred(rt, p, entry_.name + "'s\nfavourite cookies!", kLineY, kLineSize, g.secText, "favouritesLine", true);

    pf::Image* closeButton = display::newImageRect(rt, p, "GameButtons_no.png", kCloseSize, kCloseSize);
    closeButton->name = "closeButton";
    closeButton->y = kCloseY;
    auto closeNow = [this] {
        soundmanager::playSound(*rt_, "click");
        close();
    };
    popup_->onPress(closeButton, closeNow);
    // The dim layer still swallows every touch; once the card is open a touch-down on it closes.
    if (dim_) {
        // The old listeners go first, so that the press handler added next is the one that answers
        // on this layer.
        dim_->clearTouchListeners();
        popup_->onPress(dim_, closeNow);
    }
}

void MonthCard::open() {
    pf::Engine& e = rt_->engine();
    if (dim_) {
        // Starts from fully clear, so the fade to kDimOpacity runs its whole range alongside the
        // popup's own opening.
        dim_->alpha = 0;
        e.transitionTo(dim_, pf::TweenDef{.time = kOpenMs, .to = {{pf::Prop::Alpha, kDimOpacity}}});
    }
    popup_->open();
}

void MonthCard::close() {
    // Ignores a second call, a popup that is gone and one that is not open. `closing_` is not
    // reset, so the closing steps run at most once.
    if (closing_ || !popup_->alive() || !popup_->isOpen()) return;
    closing_ = true;
    if (dim_) {
        // Ends any opening fade still running, which would otherwise compete with the closing one
        // for the layer's alpha.
        rt_->engine().cancelTransitions(dim_);
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = kCloseMs, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

MonthCard& create(Runtime& rt, const playerofmonthmanager::Entry& entry) {
    screens::Popup& popup = screens::Popup::create(rt);
    // The popup's group owns the card, so the returned reference must not be used after that group
    // is gone.
    MonthCard& card = popup.group()->attach(std::make_unique<MonthCard>(rt, popup, entry));
    card.build();
    card.open();
    return card;
}

playerofmonthmanager::Entry sampleEntry() { return playerofmonthmanager::sampleRecord().entries.at(1); }

}  // namespace dd::customalertplayermonth
