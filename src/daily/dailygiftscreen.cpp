/*
 * Shows a calendar of gift tiles and keeps the player's streak in settings. build() first checks
 * the saved streak against today's date, then draws each tile by comparing its day with that
 * streak. tapTile() opens the gift popup and moves the saved streak and dates forward, and the
 * next build() reads them to decide whether the run goes on. The saved streak is the next day to
 * open, not the last one opened.
 */
#include "daily/dailygiftscreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "daily/dailygiftactual.h"
#include "daily/dailygiftpanel.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace dd::dailygiftscreen {
namespace {

constexpr double kTileSize = 50;
constexpr double kTileGap = 55;
constexpr double kFirstRowBelowTop = 99;  // the first row's centre, below the panel's top edge
constexpr pf::Color kLockedTint = pf::Color::rgb255(90, 90, 90);
constexpr double kBannerWidth = 66;
constexpr pf::Color kDoneTint = pf::Color::rgb255(120, 120, 120);

// The next tile to open, 1 to 26; an unset key reads 1. A stored value that names no tile (the
// scene's gift popup once kept its own 0 to 9 streak under this key) reads 1 too, so no save
// leaves every tile shut.
int readStreak(Runtime& rt) {
    // Values such as 2.5, 0 or 27 read as 1, while 26 passes because it marks a finished set.
    const double v = settings::loadNumber(rt, "DailyGiftStreak", 1);
    if (v != std::floor(v) || v < 1 || v > kDays + 1) return 1;
    return static_cast<int>(v);
}

int localDayOfYear(Runtime& rt) { return rt.services().clock->localTime().yearDay; }

}  // namespace

std::string completedText(double sets) {
    char buf[64];
    // Prints the count without decimals, so 3.0 becomes "Fully Completed: 3 times".
    std::snprintf(buf, sizeof buf, "Fully Completed: %.0f times", sets);
    return buf;
}

Calendar::Calendar(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

void Calendar::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* g = screen_->group();

    // The streak, today, and whether the run goes on.
    const double stored = settings::loadNumber(rt, "DailyGiftStreak", 1);
    streak_ = readStreak(rt);
    // Covers a finished set and a stored value that readStreak() turned down. Writing 1 back
    // matters because tapTile() reads the key again instead of using streak_.
    if (streak_ == kDays + 1 || streak_ != stored) {
        streak_ = 1;
        settings::saveVar(rt, "DailyGiftStreak", 1);
    }
    today_ = localDayOfYear(rt);
    // Days count from 1 here, so the default 0 of an unset key matches no date and the gift counts
    // as unopened.
    openedToday_ = today_ == settings::loadNumber(rt, "DGToday", 0);
    if (!openedToday_) {
        const double yesterday = settings::loadNumber(rt, "DGYesterday", 0);
        // Day 120 after 119 continues the run, and 121 after 119 breaks it. On the first day of a
        // year the last gift must date from day 365 or 366, which covers common and leap years. An
        // unset key reads 0 and fails both tests, so a new player starts at day 1.
        const bool continues = today_ == 1 ? (yesterday == 365 || yesterday == 366) : today_ - yesterday == 1;
        if (!continues) {
            // The tiles are drawn from streak_ and taps are judged by the saved key, so both go
            // back to 1.
            settings::saveVar(rt, "DailyGiftStreak", 1);
            streak_ = 1;
        }
    }

    const dailygiftpanel::Panel panel = dailygiftpanel::addPanel(rt, g, "Daily Gift");
    completed_ = display::newText(rt, g, display::TextOptions{.text = completedText(settings::loadNumber(rt, "StatDailyGiftSets", 0)),
                                                              .x = panel.centreX, .y = panel.titleY + 24, .font = gl.FONT,
                                                              .fontSize = 15, .align = pf::TextAlign::Center,
                                                              .color = gl.secText});
    completed_->name = "completedLine";
    info_ = panel.info;
    screen_->onTap(info_, [&rt] {
        soundmanager::playSound(rt, "click");
        customalertimage::show(rt, "Daily Gift",
                               "Each day you play, you can come here and open a gift.\n\nYou get a better gift each day!",
                               customalertimage::Picture{.frame = "DailyGiftBlue", .width = 100, .height = 100});
    });

    // The tiles, days 1 to 5 along the first row.
    for (int day = 1; day <= kDays; ++day) {
        // Day 13 gives row 2 and column 2: the tile sits on the panel's centre line, 99 + 110 =
        // 209 points below its top edge.
        const int row = (day - 1) / 5, col = (day - 1) % 5;
        const double x = panel.centreX + (col - 2) * kTileGap;
        const double y = panel.top + kFirstRowBelowTop + row * kTileGap;
        pf::Image* tile = display::newImageRect(rt, g, "GameButtons_dailygiftblue.png", kTileSize, kTileSize);
        tile->name = "tile" + std::to_string(day);
        tile->x = x;
        tile->y = y;
        pf::Text* number = display::newText(rt, g, display::TextOptions{.text = std::to_string(day), .x = x, .y = y,
                                                                        .font = gl.FONT, .fontSize = 30,
                                                                        .align = pf::TextAlign::Center});
        number->name = "tileText";
        tiles_[static_cast<std::size_t>(day - 1)] = tile;
        texts_[static_cast<std::size_t>(day - 1)] = number;
        TileLook look = TileLook::Locked;
        // If day 4 was opened today, the streak is 5: tiles 1 to 4 are done, and tile 5 stays
        // locked until a build() on a later day.
        if (day < streak_) look = TileLook::Done;
        else if (day == streak_ && !openedToday_) look = TileLook::Today;
        setLook(day, look);
        screen_->onPress(tile, [this, day] { tapTile(day); });
    }

    // The NOTIFY button, in the bottom-left corner across from Back.
    pf::Group* notify = display::newGroup(rt, g);
    notify->name = "notifyButton";
    // The button is a group, so its picture, banner and label are placed relative to this point
    // and are tapped as one.
    notify->x = gl.minVisibleX + gl.menuCloseButtonOffset + 13;
    notify->y = gl.maxVisibleY - gl.menuCloseButtonOffset - 12;
    pf::Image* bell = display::newImageRect(rt, notify, "GameButtons_news.png", 56, 56);
    bell->name = "notifyPicture";
    notifyPicture_ = bell;
    pf::Image* banner = display::newImageRect(rt, notify, "ButtonBlackBanner.png", kBannerWidth, 16);
    banner->y = 20;
    pf::Text* label = display::newText(rt, notify, display::TextOptions{.text = "NOTIFY", .y = 20, .font = gl.FONT,
                                                                        .fontSize = 14, .align = pf::TextAlign::Center,
                                                                        .color = gl.bannerText});
    label->name = "notifyLabel";
    // The label may take 62 points. One that measures 70 at size 14 is set to floor(14 * 62 / 70)
    // = 12; rounding down keeps it from growing past the banner again.
    if (label->width() > kBannerWidth - 4) label->setFontSize(std::floor(14 * (kBannerWidth - 4) / label->width()));
    notify_ = notify;
    paintNotify();
    screen_->onTap(notify, [this] { askNotify(); });
}

// Paints a tile for one state and records that state in looks_. Days count from 1 and the arrays
// from 0. The tint, the effect and the text's visibility are set in each case, because a tile can
// change from Today, with its text hidden, to Done, which needs the text back.
void Calendar::setLook(int day, TileLook look) {
    const auto i = static_cast<std::size_t>(day - 1);
    looks_[i] = look;
    pf::DisplayObject* tile = tiles_[i];
    pf::Text* text = texts_[i];
    tile->fillEffect = look == TileLook::Locked ? "filter.grayscale" : "";
    switch (look) {
        case TileLook::Locked:
            tile->setFillColor(kLockedTint);
            text->setText(std::to_string(day));
            text->setFontSize(30);
            text->isVisible = true;
            break;
        case TileLook::Today:
            tile->setFillColor(pf::Color{1, 1, 1, 1});
            text->isVisible = false;
            break;
        case TileLook::Done:
            tile->setFillColor(kDoneTint);
            text->setText("DONE");
            text->setFontSize(14);
            text->isVisible = true;
            break;
    }
}

void Calendar::tapTile(int n) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // Read afresh because opening a gift moves the saved key on while streak_ keeps the value from
    // build(). After day 4 is opened the key is 5, so a second tap on tile 4 ends in "Collected!".
    const int s = readStreak(rt);
    // Tomorrow's tile has n equal to s once today's gift is open, so openedToday_ is what holds it
    // back.
    if (n > s || (n == s && openedToday_)) {
        customalert::show(rt, "Coming Up!",
                          "You haven't reached Day " + std::to_string(n) + " yet.\n\nCome back each day to open 1 gift!");
    } else if (n == s) {
        dailygiftactual::create(rt, n);
        setLook(n, TileLook::Done);
        // On the last day this stores 26, a value that belongs to no tile. Until the next build()
        // starts a new set, each tile then counts as collected.
        settings::saveVar(rt, "DailyGiftStreak", s + 1);
        // Both keys get the same date but answer different questions tomorrow: DGToday no longer
        // matches, so a gift is due, and DGYesterday is one day back, so the run continues.
        settings::saveVar(rt, "DGToday", today_);
        settings::saveVar(rt, "DGYesterday", today_);
        openedToday_ = true;
        if (n == kDays) {
            const double sets = settings::loadNumber(rt, "StatDailyGiftSets", 0) + 1;
            settings::saveVar(rt, "StatDailyGiftSets", sets);
            completed_->setText(completedText(sets));
        }
    } else {
        customalert::show(rt, "Collected!",
                          "You've already collected this Daily Gift!\n\nCome back each consecutive day for a better gift!");
    }
    // Runs after each of the three outcomes, so refused taps are logged as well.
    analytics::logEvent(rt, "Tap_Gift_Day", {{"dayNumber", std::to_string(n)}});
}

void Calendar::paintNotify() {
    // An unset key reads 1, so the button looks switched on until the player has answered no.
    const bool on = settings::loadNumber(*rt_, "GiftNotifications", 1) != 0;
    notifyPicture_->setFillColor(on ? pf::Color{1, 1, 1, 1} : kLockedTint);
}

void Calendar::askNotify() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // The id is copied into the callback because the answer can arrive after the calendar is gone.
    // Saving and logging need just the runtime, but repainting goes through this object and has to
    // be guarded.
    const pf::ObjectId screenId = screen_->group()->id();
    customalertyesno::create(rt, "Notifications?", "Want to get notified to collect your Daily Gift each day?",
                             [this, &rt, screenId](const std::string& answer) {
                                 // An answer other than "yes" turns the notifications off.
                                 const bool yes = answer == "yes";
                                 settings::saveVar(rt, "GiftNotifications", yes ? 1 : 0);
                                 analytics::logEvent(rt, "Gift_Notify", {{"wantsIt", yes ? "yes" : "no"}});
                                 // The calendar may have gone while the question was open.
                                 if (rt.engine().findById(screenId)) paintNotify();
                             });
}

Calendar& create(Runtime& rt, const std::string&) {
    // The second parameter is unnamed and has no effect. Going back opens the events screen from
    // the left, opposite to the side this screen comes from.
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "dailygiftscreen", .side = screens::Side::Right,
             .onBack = [&rt] { (void)screens::open(rt, "eventsscreen", screens::Side::Left); }});
    s.group()->name = "dailygiftscreen";
    // The screen's group owns the calendar from here on. build() runs before show(), so the tiles
    // are in place when the screen appears.
    Calendar& c = s.group()->attach(std::make_unique<Calendar>(rt, s));
    c.build();
    s.show();
    return c;
}

}  // namespace dd::dailygiftscreen
