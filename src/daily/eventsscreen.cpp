/*
 * Fills a scrolling full screen with three link rows and seven weekday rows, then keeps them
 * current from a timer and two server requests. create hands a Hub to the screen's group, build
 * lays everything out, and each answer is stored in the hub and drawn by refreshRows. The two
 * answers may come in either order, because refreshRows works from whatever currentDay_ and
 * events_ hold at that moment. Callbacks that may outlive the hub reach it through a weak pointer,
 * while the taps and the timer registered on the screen use it directly.
 */
#include "daily/eventsscreen.h"

#include <cstdio>

#include "catalogue/eventmanager.h"
#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "daily/dailywordmanager.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"

namespace dd::eventsscreen {
namespace {

// The scroll view and its rows, in the view's own space (0 at its top-left corner).
constexpr double kViewWidth = listkit::kListWidth;
constexpr double kViewHeightLess = 60;  // the view is the content height less this
constexpr double kSpaceBelow = 50;      // free space under the last row
constexpr double kRowWidth = listkit::kRowTabW, kRowHeight = listkit::kRowTabH, kRowStep = 74;
constexpr double kPictureSize = 66;
constexpr double kTextLeft = 76;  // the titles' left edge, right of the picture
constexpr double kViewButtonW = listkit::kViewButtonW;
constexpr double kBellSize = 30;
constexpr double kHeaderSize = 20, kCountdownSize = 16, kDayTitleSize = 22, kDaySubtitleSize = 14;
// Row positions are centres, not top edges. The first link row is at 100 and the third at 100 + 2
// * 74 = 248; the weekday positions are worked out from there in build.
constexpr double kDailyY = 24, kCountdownY = 48, kFirstLinkY = 100, kSpecialGap = 28, kFirstDayGap = 54;
constexpr pf::Color kActiveGreen{0.067f, 0.757f, 0.067f, 1};

// One per runtime. It only points at the hub, which the screen's group owns, so the destructor has
// to clear it.
struct State {
    Hub* hub = nullptr;
};

double rowLeft() { return (kViewWidth - kRowWidth) / 2; }
double rowRight() { return rowLeft() + kRowWidth; }
// Gives the button's centre, so half its width comes off as well as the 10 units kept free at the
// row's right end.
double viewButtonX() { return rowRight() - 10 - kViewButtonW / 2; }
double bellX() { return rowRight() - 12 - kBellSize / 2; }

pf::Text* leftText(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                   pf::Color color, double wrap = 0) {
    pf::Text* t = display::newText(rt, parent, display::TextOptions{.text = text, .x = x, .y = y, .width = wrap,
                                                                   .font = rt.globals().FONT, .fontSize = size,
                                                                   .align = pf::TextAlign::Left, .color = color});
    // With the anchor at the left edge, x is where the text starts, so titles of different lengths
    // line up.
    t->anchorX = 0;
    return t;
}

pf::Text* centredText(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size, pf::Color color) {
    return display::newText(rt, parent, display::TextOptions{.text = text, .x = kViewWidth / 2, .y = y,
                                                             .font = rt.globals().FONT, .fontSize = size,
                                                             .align = pf::TextAlign::Center, .color = color});
}

}  // namespace

std::string reminderKey(std::string_view weekday) { return "EventReminder" + std::string(weekday); }

// For 18189 seconds: 18189 / 3600 = 5 hours, 18189 / 60 = 303 and 303 % 60 = 3 minutes, 18189 % 60
// = 9 seconds. Hours are not wrapped at 24.
std::string countdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02dh %02dm %02ds remaining", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// self_ shares a plain pointer to the hub and does not own the hub. When the hub is destroyed this
// strong reference goes too, and a callback's lock() then yields null.
Hub::Hub(Runtime& rt, screens::FullScreen& screen)
    : rt_(&rt), screen_(&screen), self_(std::make_shared<Hub*>(this)) {
    rt.get<State>().hub = this;
}

Hub::~Hub() {
    State& s = rt_->get<State>();
    // A newer hub may have registered itself while this one was still sliding out; clearing
    // without the check would wipe out the newer entry.
    if (s.hub == this) s.hub = nullptr;
}

bool Hub::listening() const { return screen_->alive(); }

void Hub::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* root = screen_->group();

    view_ = listkit::newList(rt, {.parent = root,
                                  .top = gl.minVisibleY + gl.scrollViewTopOfScreenOffset,
                                  .height = gl.HEIGHT - kViewHeightLess,
                                  .name = "eventsScroll"});
    pf::Group* list = &view_->content();

    // The header and the countdown.
    centredText(rt, list, "Daily", kDailyY, kHeaderSize, gl.priText)->name = "dailyHeader";
    // The clock is read only here; from then on tick counts secondsLeft_ down by itself.
    secondsLeft_ = dailywordmanager::secondsToExpiry(rt.services().clock->localTime());
    countdown_ = centredText(rt, list, countdownText(secondsLeft_), kCountdownY, kCountdownSize, gl.secText);
    countdown_->name = "countdown";

    // The three link rows.
    const double found = settings::loadNumber(rt, "FoundHardToday", 0);
    char bags[64];
    std::snprintf(bags, sizeof bags, "Loot Bags (%.0f/25)", found);
    addLinkRow(kFirstLinkY, 0, "GameButtonsRound_dailygift.png", "Daily Gift", "New gift each day!");
    addLinkRow(kFirstLinkY + kRowStep, 1, "GameUpgrades_hiddenword.png", "Hidden Word", "Start your scavenger hunt!");
    addLinkRow(kFirstLinkY + 2 * kRowStep, 2, "GameButtonsRound_lootbag.png", bags,
               "Find loot bags filled with prizes!");
    // Set by addLinkRow for index 2, so this line has to follow the third call.
    lootBagsTitle_->name = "lootBagsTitle";

    // and 4. The weekday events.
    const double specialY = kFirstLinkY + 2 * kRowStep + kRowHeight / 2 + kSpecialGap;
    special_ = centredText(rt, list, "Special Boost", specialY, kHeaderSize, gl.priText);
    special_->name = "specialHeader";
    // The first weekday row's centre is 100 + 148 + 28 + 54 = 330 plus half a row height; the
    // seventh is 6 * 74 = 444 further down.
    const double firstDay = specialY + kFirstDayGap;
    for (int i = 0; i < 7; ++i) addDayRow(firstDay + i * kRowStep, i);
    listkit::endAfter(view_, firstDay + 6 * kRowStep + kRowHeight / 2, kSpaceBelow);
    // Needs all seven rows in place, as it follows their pointers. With no answer yet currentDay_
    // is empty, so this first pass shows every weekday as locked.
    refreshRows();

    // The requests, then the countdown.
    startRequests();
    screen_->startTimer(1000, [this] { tick(); }, 0);
}

// Adds one row to the list, with y as its centre. The index picks both the button's slot and the
// screen its tap opens, so the calls in build and the switch below must agree.
void Hub::addLinkRow(double y, int index, const char* picture, const std::string& title, const char* subtitle) {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* list = &view_->content();
    listkit::newRowTab(rt, list, {.y = y, .name = "linkRow"});
    pf::Image* pic = display::newImageRect(rt, list, picture, kPictureSize, kPictureSize);
    pic->x = rowLeft() + 2 + kPictureSize / 2;
    pic->y = y;
    pf::Text* t = leftText(rt, list, title, kTextLeft, y - 15, gl.chunkTitleSize, gl.priText);
    t->name = "linkTitle";
    // The subtitle wraps under the title, clear of the button.
    const double wrap = viewButtonX() - kViewButtonW / 2 - 6 - kTextLeft;
    // The wrap width runs from the text's left edge to 6 units short of the button's left edge.
    pf::Text* sub = leftText(rt, list, subtitle, kTextLeft, y - 4, gl.chunkCostSize, gl.secText, wrap);
    // Anchored at its top, so a subtitle that wraps to a second line grows downwards and not up
    // into the title.
    sub->anchorY = 0;
    sub->name = "linkSubtitle";
    if (index == 2) lootBagsTitle_ = t;

    pf::Image* button =
        listkit::newWordButton(rt, list,
                               {.x = viewButtonX(), .y = y, .buttonName = "viewButton" + std::to_string(index + 1)})
            .button;
    viewButtons_[static_cast<std::size_t>(index)] = button;
    screen_->onTap(button, [this, index] {
        Runtime& r = *rt_;
        soundmanager::playSound(r, "click");
        screen_->animateOff(screens::Side::Left);
        switch (index) {
            case 0: (void)screens::open(r, "dailygiftscreen"); break;
            case 1: (void)screens::open(r, "dailywordscreen"); break;
            default: (void)screens::open(r, "dailylootbagscreen"); break;
        }
    });
}

// Builds a weekday row in its state before any answer: locked picture, bare day name and "Can't
// Connect". The objects are kept in rows_ so that refreshRows can change them in place.
void Hub::addDayRow(double y, int index) {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* list = &view_->content();
    DayRow& r = rows_[static_cast<std::size_t>(index)];
    r.day = std::string(eventmanager::weekdays()[static_cast<std::size_t>(index)]);
    r.background = listkit::newRowTab(rt, list, {.y = y, .name = "dayRow"});
    r.picture = display::newImageRect(rt, list, "GameButtonsRound_locked.png", kPictureSize, kPictureSize);
    r.picture->x = rowLeft() + 2 + kPictureSize / 2;
    r.picture->y = y;
    r.picture->name = "dayPicture";
    r.title = leftText(rt, list, r.day, kTextLeft, y - 11, kDayTitleSize, gl.priText);
    r.title->name = "dayTitle";
    // Stands until eventText has a line for this day; refreshRows leaves it alone otherwise.
    r.subtitle = leftText(rt, list, "Can't Connect", kTextLeft, y + 15, kDaySubtitleSize, gl.secText);
    r.subtitle->name = "daySubtitle";
    r.bell = display::newImageRect(rt, list, "NotificationAlert.png", kBellSize, kBellSize);
    r.bell->x = bellX();
    r.bell->y = y;
    r.bell->name = "bell" + r.day;
    // Reads the row's day and bell, so both must be set by now.
    paintBell(index);
    screen_->onTap(r.bell, [this, index] { askReminder(index); });
}

// A title or an event line is one line; one longer than the room left of the bell is set
// smaller, and an event line (the server's words) that still runs into the bell is cut short.
void Hub::layOutDayRow(DayRow& r) {
    // The room ends 6 units left of the bell's left edge; bellX is the bell's centre, hence the
    // half size.
    const double room = bellX() - kBellSize / 2 - 6 - kTextLeft;
    // Both sizes go back to full before fitting. Without that, a title shrunk for its " - ACTIVE"
    // ending would stay small after the ending is gone.
    r.title->setFontSize(kDayTitleSize);
    display::shrinkToFit(r.title, room);
    r.subtitle->setFontSize(kDaySubtitleSize);
    display::fitOrCut(r.subtitle, room);
}

// Redraws all seven rows from currentDay_ and events_, and can be run again at any time after
// build. Layout comes last for each row because the fit depends on the new texts.
void Hub::refreshRows() {
    Globals& gl = rt_->globals();
    for (DayRow& r : rows_) {
        const bool active = !currentDay_.empty() && r.day == currentDay_;
        r.title->setText(active ? r.day + " - ACTIVE" : r.day);
        r.subtitle->setFillColor(active ? kActiveGreen : gl.secText);
        r.picture->setFile(active ? "GameButtonsRound_events.png" : "GameButtonsRound_locked.png");
        if (auto text = eventmanager::eventText(events_, r.day, 3)) r.subtitle->setText(*text);
        layOutDayRow(r);
    }
}

void Hub::paintBell(int index) {
    const DayRow& r = rows_[static_cast<std::size_t>(index)];
    // A key that was never saved reads as 0, so the bell starts grey. White leaves the picture's
    // own colours, and half grey darkens them.
    const bool wanted = settings::loadNumber(*rt_, reminderKey(r.day), 0) == 1;
    r.bell->setFillColor(wanted ? pf::Color{1, 1, 1, 1} : pf::Color{0.5f, 0.5f, 0.5f, 1});
}

// Asks first and saves only in the answer's callback. The day is copied and the hub held weakly
// because the dialog may still be open when the hub is gone; the choice is then saved and logged
// all the same, and only the repaint is skipped.
void Hub::askReminder(int index) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    const std::string day = rows_[static_cast<std::size_t>(index)].day;
    std::weak_ptr<Hub*> hub = self_;
    (void)customalertyesno::create(
        rt, day + " Reminder?", "Want to get reminded about the Daily Event each " + day + "?",
        [&rt, hub, day, index](const std::string& answer) {
            // Any answer other than "yes" counts as a no and overwrites an earlier yes.
            const bool yes = answer == "yes";
            settings::saveVar(rt, reminderKey(day), yes ? 1 : 0);
            analytics::logEvent(rt, "Event_Notify", {{"day", day}, {"wantsIt", yes ? "yes" : "no"}});
            if (auto h = hub.lock()) (*h)->paintBell(index);
        });
}

// Counts down first and then shows the result, since build has already shown the starting value.
// At 0 it stays at "00h 00m 00s".
void Hub::tick() {
    if (secondsLeft_ > 0) --secondsLeft_;
    countdown_->setText(countdownText(secondsLeft_));
}

// Called after the rows and the header exist, because the answers write to them. Each callback
// first checks that the hub still exists, and then that its screen is not leaving.
void Hub::startRequests() {
    Runtime& rt = *rt_;
    std::weak_ptr<Hub*> hub = self_;
    eventmanager::downloadServerTime(rt, [&rt, hub](bool ok) {
        auto h = hub.lock();
        if (!h || !(*h)->listening()) return;
        Hub& self = **h;
        // On failure currentDay_ stays empty, so no weekday is marked active, in line with what
        // the alert says.
        if (!ok) {
            customalert::show(rt, "Can't Connect",
                              "None of the Events below will be active until you have an internet connection.");
            return;
        }
        // The weekday is stored before refreshRows, which compares each row's day with it.
        self.currentDay_ = eventmanager::getDayOfWeek(rt);
        self.special_->setText("Server Date - " + self.currentDay_ + " " + eventmanager::getServerTime(rt));
        self.refreshRows();
    });
    // A failure here raises no alert; the rows simply keep the lines they have.
    eventmanager::downloadEvents(rt, [&rt, hub](bool ok) {
        auto h = hub.lock();
        if (!h || !(*h)->listening() || !ok) return;
        (*h)->events_ = eventmanager::getEvents(rt);
        (*h)->refreshRows();
    });
    // Called directly, not from either callback above, so it does not depend on their answers or
    // on the hub still being there.
    eventmanager::setEventBoosts(rt);
}

// The group takes ownership of the hub, so the returned reference is good only as long as the
// screen's group. The hub is built before show, so that the screen comes in with its rows in
// place.
Hub& create(Runtime& rt, const std::string& side) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "eventsscreen", .side = screens::parseSide(side), .onBack = [&rt] {
                 // Runs on Back, when the bell answers given so far are already in the settings.
                 // The VIEW buttons leave without this call.
                 game::setAllEventNotifications(rt);
                 (void)screens::open(rt, "upgradesscreennew", screens::Side::Left);
             }});
    Hub& hub = s.group()->attach(std::make_unique<Hub>(rt, s));
    hub.build();
    s.show();
    return hub;
}

Hub* current(Runtime& rt) { return rt.get<State>().hub; }

}  // namespace dd::eventsscreen
