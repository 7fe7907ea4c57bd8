/*
 * Shows the team chat in a fixed set of rows that are built once and refilled from each answer.
 * start() polls at once and then on a timer; an answer passes through answered() to update(),
 * which either fills the rows or ends the timer and dims the chat button. Callbacks that may come
 * late hold the shared Life and not the screen: its pointer is cleared when the screen leaves, and
 * its failed flag keeps the failure alert to one. The highest message id shown is saved as
 * `LatestChatMessage`.
 */
#include "online/teamchatscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "online/teamchattextfield.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/utf8.h"
#include "platform/widgets/scroll_view.h"

namespace dd::teamchatscreen {
namespace {

namespace mm = multiplayerManager;

// The list grows with the visible area beyond 560 points.
constexpr double kListHeightFrom = 560;
// Rows are 65 high and 66 apart, which leaves a one point gap between them.
constexpr double kFirstRowY = 48, kRowStep = 66;
constexpr double kRowWidth = 310, kRowHeight = 65;
// Text runs from -135 to 142 around the row's middle, exactly the 277 points of kMessageWidth. The
// message box starts at -6.5 and is 32 high, so it ends 7 points above the row's lower edge.
constexpr double kTextLeft = -kRowWidth / 2 + 20;
constexpr double kAgeRight = kRowWidth / 2 - 13;
constexpr double kSenderY = -kRowHeight / 2 + 16;
constexpr double kMessageTop = kSenderY + 10;
constexpr double kMessageWidth = 277, kMessageHeight = 32;
constexpr double kSenderSize = 16, kAgeSize = 12, kMessageSize = 13;
constexpr double kSmallestMessageSize = 6, kMessageSizeStep = 0.5;
constexpr double kWrapUse = 0.9;  // of a line's width that wrapped words fill, at the least
constexpr double kNameGap = 8;  // kept between a name and the message's age
constexpr double kChatSize = 56, kChatAboveBottom = 40;
constexpr double kBannerWidth = 65, kBannerHeight = 18, kBannerY = 20;
constexpr double kDimmed = 0.5;
constexpr double kLoadingBelowCentre = 5;
constexpr double kDepthPerEntry = 58, kDeepest = 2900, kShallowest = 400;
constexpr double kOldestAgeSeconds = 999999.0 * 3600 + 3599;  // "999999h 59m"
const pf::Color kAgeColour = pf::Color::rgb255(202, 174, 139);

// `LatestChatMessage` as a message id (a whole number from 0 below 2^31); anything else counts
// as none.
long long savedLatest(Runtime& rt) {
    const double v = settings::loadNumber(rt, "LatestChatMessage", 0);
    // The range is tested before the cast, because converting a double that the integer type
    // cannot hold is undefined.
    return std::isfinite(v) && v == std::floor(v) && v >= 0 && v < 2147483648.0 ? static_cast<long long>(v) : 0;
}

// anchorX decides which end stays fixed as the text changes: 0 keeps the left edge at o.x, 1 the
// right edge, as the age needs.
pf::Text* rowText(Runtime& rt, pf::Group* row, const display::TextOptions& o, double anchorX, const char* name) {
    pf::Text* t = display::newText(rt, row, o);
    t->anchorX = anchorX;
    t->name = name;
    return t;
}

double rowY(std::size_t n) { return kFirstRowY + kRowStep * static_cast<double>(n); }

// A message set smaller, half a point at a time, until its wrapped lines fit the box. Laying
// text out is dear, so the size is first worked out from the width of the message on one line
// (widths and line heights grow with the size; a wrap leaves some room at each line's end).
void fitMessage(Runtime& rt, pf::Text* message) {
    // Rows are reused, so the size goes back to the full one first; otherwise a short message
    // would keep the small size of the long one before it.
    message->setFontSize(kMessageSize);
    if (message->height() <= kMessageHeight) return;
    // A copy of the style is measured without a wrap width, so the text on screen is not touched.
    pf::TextStyle oneLine = message->style();
    oneLine.wrapWidth = 0;
    const pf::TextLayout one = rt.engine().textMeasurer().layout(message->text(), oneLine);
    // Estimates the line count at a size, then the height. A message 600 wide with 16 point lines
    // needs 3 lines at size 13, which is 48 high and too much. At 10.5 it is about 485 wide, which
    // makes 2 lines of 12.9, and that fits in 32.
    auto fitsByWidth = [&](double size) {
        const double k = size / kMessageSize;
        return std::ceil(one.width * k / (kMessageWidth * kWrapUse)) * one.lineHeight * k <= kMessageHeight;
    };
    double size = kMessageSize - kMessageSizeStep;
    while (size > kSmallestMessageSize && !fitsByWidth(size)) size -= kMessageSizeStep;
    message->setFontSize(size);
    // The estimate can be too hopeful, for instance with long words that wrap badly, so the real
    // layout has the last word. The loop ends at size 6 even if the message is still too high.
    while (message->height() > kMessageHeight && size > kSmallestMessageSize) {
        size -= kMessageSizeStep;
        message->setFontSize(size);
    }
}

}  // namespace

std::string ageText(double seconds) {
    // Written as a negation so that a NaN ends here too, along with negative ages from a sender's
    // clock that runs ahead. An age of 5 gives "00s", 6 gives "06s".
    if (!(seconds > 5)) return "00s";
    // The cap comes before the casts below and keeps the hours to six digits.
    const double s = std::floor(std::min(seconds, kOldestAgeSeconds));
    char buf[32];
    if (s < 60) {
        std::snprintf(buf, sizeof buf, "%02ds", static_cast<int>(s));
    } else if (s < 3600) {
        std::snprintf(buf, sizeof buf, "%02dm", static_cast<int>(s / 60));
    } else {
        const auto hours = static_cast<long long>(s / 3600);
        // The minutes are what the whole hours leave over: 9000 seconds are 2 hours and 1800
        // seconds, shown as "02h 30m".
        const auto minutes = static_cast<int>((s - static_cast<double>(hours) * 3600) / 60);
        std::snprintf(buf, sizeof buf, "%02lldh %02dm", hours, minutes);
    }
    return buf;
}

double scrollDepth(std::size_t entries) {
    // Six entries make 348, below kShallowest, so the list stays at the top; seven make 406 and
    // scroll by that. From 50 entries on the depth stays at 2900.
    const double depth = std::min(kDeepest, kDepthPerEntry * static_cast<double>(entries));
    return depth < kShallowest ? 0 : depth;
}

ChatScreen::ChatScreen(Runtime& rt, screens::FullScreen& screen)
    : rt_(&rt), screen_(&screen), life_(std::make_shared<Life>()) {
    // Callbacks reach the screen through this pointer alone, so clearing it in one place cuts them
    // all off.
    life_->screen = this;
}

// Covers a screen that is destroyed without leaving() having run.
ChatScreen::~ChatScreen() { life_->screen = nullptr; }

void ChatScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();
    // Read once for the whole visit. If it is empty, update() treats even a good answer as a
    // failure.
    teamName_ = settings::loadString(rt, "TeamName", "");
    highest_ = savedLatest(rt);
    listkit::coverField(rt, group);

    const double top = g.contentTopOfScreenOffset + g.scrollViewTopOfScreenOffset;
    const double visibleHeight = g.maxVisibleY - g.minVisibleY;
    // Of the visible height only the part beyond 560 is added: 568 gives 8 points more than
    // listkit's height. On a lower screen the list gets shorter, but never below 0.
    list_ = listkit::newList(rt, {.parent = group,
                                  .top = top,
                                  .height = std::max(0.0, listkit::kListHeight + visibleHeight - kListHeightFrom),
                                  .name = "chatList"});
    // All rows are made now and kept at alpha 0. showList() only fills them, so a row that has had
    // no message stays unseen.
    for (int n = 0; n < kRows; ++n) {
        Row& r = rows_[static_cast<std::size_t>(n)];
        r.group = display::newGroup(rt, &list_->content());
        r.group->name = "chatRow";
        r.group->x = listkit::kMiddle;
        r.group->y = rowY(static_cast<std::size_t>(n));
        r.group->alpha = 0;
        listkit::newRowTab(rt, r.group,
                           {.x = 0, .width = kRowWidth, .height = kRowHeight, .name = "chatRowBackground"});
        r.sender = rowText(rt, r.group, {.x = kTextLeft, .y = kSenderY, .font = g.FONT, .fontSize = kSenderSize}, 0,
                           "chatSender");
        r.age = rowText(rt, r.group,
                        {.x = kAgeRight, .y = kSenderY, .font = g.FONT, .fontSize = kAgeSize,
                         .align = pf::TextAlign::Right, .color = kAgeColour},
                        1, "chatAge");
        r.message = rowText(rt, r.group,
                            {.x = kTextLeft, .y = kMessageTop, .width = kMessageWidth, .font = g.FONT,
                             .fontSize = kMessageSize, .color = g.secText},
                            0, "chatMessage");
        // Hung from its top edge, the message keeps its distance from the sender's name whatever
        // size fitMessage() picks.
        r.message->anchorY = 0;
    }
    // The height counts every row, filled or not, so it need not change as messages come in.
    list_->setScrollHeight(kFirstRowY + kRowStep * (kRows - 1) + kRowHeight / 2 + listkit::kListBottomPadding);

    chat_ = display::newGroup(rt, group);
    chat_->name = "chatButton";
    chat_->x = (g.minVisibleX + g.maxVisibleX) / 2;
    chat_->y = g.maxVisibleY - kChatAboveBottom;
    display::newImageRect(rt, chat_, "GameButtons_teamchat.png", kChatSize, kChatSize)->name = "chatButtonPicture";
    display::newImageRect(rt, chat_, "ButtonBlackBanner.png", kBannerWidth, kBannerHeight)->y = kBannerY;
    pf::Text* label = display::newText(rt, chat_, display::TextOptions{.text = "CHAT", .y = kBannerY, .font = g.FONT,
                                                                        .fontSize = 14, .align = pf::TextAlign::Center,
                                                                        .color = g.bannerText});
    label->name = "chatLabel";
    // The press is on the group, so picture, banner and label act as one button, and pressChat()
    // can read its state from the group's alpha.
    screen_->onPress(chat_, [this] { pressChat(); });

    loading_ = &helper::makeLoadingGroup(rt, group);
    loading_->group()->y += kLoadingBelowCentre;
    loading_->startLoading();
}

void ChatScreen::start() {
    // Only this first poll scrolls. The timed ones leave the list where the player has moved it.
    poll(true);
    pollTimer_ = screen_->startTimer(kPollMs, [this] { poll(false); }, 0);
}

void ChatScreen::poll(bool thenScroll) {
    Runtime& rt = *rt_;
    // The callback captures life_ and the runtime but not `this`, as the answer may come after the
    // screen has been destroyed.
    multiplayerManager::getChatMessages(rt, [&rt, life = life_, thenScroll](const Answer& chat) {
        answered(rt, life, chat, thenScroll);
    });
}

void ChatScreen::answered(Runtime& rt, const std::shared_ptr<Life>& life, const Answer& chat, bool thenScroll) {
    ChatScreen* s = life->screen;
    if (!s) {
        // The screen has gone: a good answer changes nothing, a failed one is still told.
        if (!chat && !life->failed) {
            // The flag is shared with fail(), so several polls that fail after the screen has gone
            // still give a single alert.
            life->failed = true;
            customalert::show(rt, kFailedTitle, kFailedMessage);
        }
        return;
    }
    s->update(chat);
    // The pointer is looked up again, since update() may have shown an alert in between.
    if (thenScroll && life->screen) s->scrollToNewest();
}

void ChatScreen::update(const Answer& chat) {
    if (!chat || teamName_.empty()) {
        fail();
        return;
    }
    showList(*chat);
}

void ChatScreen::showList(const std::vector<multiplayerManager::ChatMessage>& chat) {
    Runtime& rt = *rt_;
    loading_->group()->alpha = 0;
    loading_->stopLoading();
    lastCount_ = chat.size();
    // One reading of the clock serves all rows, so their ages agree with each other.
    const double now = static_cast<double>(rt.services().clock->epochSeconds());
    // A message already on a row further down moves up with its row (the kept chat shifts as
    // new messages come): only rows of messages not yet shown are laid out anew.
    std::unordered_map<long long, std::size_t> shownAt;
    // With rows showing 1, 2, 3 and a new chat of 2, 3, 4, the row of 2 is swapped to the top and
    // the row of 3 to the middle. The row of 1 ends up last and is the only one to get a new text,
    // that of 4.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].shownId) shownAt[*rows_[i].shownId] = i;
    for (std::size_t n = 0; n < rows_.size() && n < chat.size(); ++n) {
        const mm::ChatMessage& m = chat[n];
        // Only a row further down is fetched. One at n is already in place, and those above n have
        // been settled by earlier rounds.
        if (auto it = shownAt.find(m.messageId); it != shownAt.end() && it->second > n) {
            const std::size_t k = it->second;
            std::swap(rows_[n], rows_[k]);
            // The height on screen belongs to the place and not to the row, so both swapped rows
            // need theirs set again.
            rows_[n].group->y = rowY(n);
            rows_[k].group->y = rowY(k);
            // The displaced row's message may still be wanted further down, so the map has to know
            // its new place.
            if (rows_[k].shownId) shownAt[*rows_[k].shownId] = k;
            shownAt[m.messageId] = n;
        }
        // Moved rows are filled as well, because their age has changed even though their text has
        // not.
        fill(rows_[n], m, now);
        // The id only ever rises, and it is saved only when it does, so a poll without new
        // messages writes no setting.
        if (m.messageId > highest_) {
            highest_ = m.messageId;
            settings::saveVar(rt, "LatestChatMessage", highest_);
        }
    }
}

void ChatScreen::fill(Row& row, const multiplayerManager::ChatMessage& m, double now) {
    row.group->alpha = 1;
    row.shownId = m.messageId;
    // The age is set before the name, whose room depends on the width of this text.
    row.age->setText(ageText(now - m.time));

    // The name keeps clear of the age on its line.
    const std::string name = pf::utf8::plainText(m.sender, mm::kNameBytes, true);
    // With an age 40 points wide the name gets 142 - 40 - 8 + 135 = 229 points.
    const double room = kAgeRight - row.age->width() - kNameGap - kTextLeft;
    const bool newName = row.sender->text() != name;
    if (newName) {
        row.sender->setText(name);
        row.sender->setFontSize(kSenderSize);
    }
    // A name that stays is shrunk again only if a longer age has reached it. Its size goes back to
    // the full one only when the name changes.
    if (newName || row.sender->width() > room) display::shrinkToFit(row.sender, room);
    row.sender->setFillColor(mm::getPlayerNameColour(m.senderColor));

    const std::string text = pf::utf8::plainText(m.message, mm::kChatBytes, true);
    // Compared after cleaning, in the form the row holds, so an unchanged message skips the costly
    // fitting at each poll.
    if (row.message->text() != text) {
        row.message->setText(text);
        fitMessage(*rt_, row.message);
    }
}

void ChatScreen::fail() {
    loading_->group()->alpha = 0;
    loading_->stopLoading();
    if (!life_->failed) {
        life_->failed = true;
        customalert::show(*rt_, kFailedTitle, kFailedMessage);
    }
    // The dimmed alpha is also the button's state: pressChat() refuses while it is below 1.
    chat_->alpha = kDimmed;
    // The timer ends with the first failure, so no further timed polls are made during this visit.
    if (pollTimer_) rt_->engine().cancelTimer(pollTimer_);
    pollTimer_ = {};
}

// The position is negative because the content moves up to show what lies further down.
void ChatScreen::scrollToNewest() { list_->setScrollPosition(0, -scrollDepth(lastCount_), kScrollMs); }

void ChatScreen::pressChat() {
    Runtime& rt = *rt_;
    helper::buttonHaptics(rt);
    if (chat_->alpha < 1) {
        soundmanager::playSound(rt, "notenough");
        customalert::show(rt, kFailedTitle, kDimmedMessage);
        return;
    }
    soundmanager::playSound(rt, "click");
    openDialog();
}

void ChatScreen::openDialog(const std::string& typed) {
    Runtime& rt = *rt_;
    // The dialog may stay open after the screen has gone. Sending needs only the runtime, so it
    // still works then, and just the refresh afterwards is skipped.
    auto send = [&rt, life = life_](const std::string& text) {
        multiplayerManager::sendChatMessage(rt, text, [life] {
            // Once the service has the message, the newest are asked for at once.
            if (ChatScreen* s = life->screen) {
                s->poll(false);
                s->scrollToNewest();
            }
        });
    };
    (void)teamchattextfield::create(rt, std::move(send), typed);
}

void ChatScreen::leaving() {
    // Cleared first, so an answer that arrives while the screen slides away no longer touches its
    // rows.
    life_->screen = nullptr;
    loading_->stopLoading();
    if (pollTimer_) rt_->engine().cancelTimer(pollTimer_);
    pollTimer_ = {};
}

ChatScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "teamchatscreen",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "communityscreen",
                                                                                      screens::Side::Left);
                                                              },
                                                              .reportsToHiddenWord = false});
    // The full screen owns the chat screen and calls leaving() through this hook. start() has to
    // come after build(), because an answer uses the rows, the loading group and the chat button.
    ChatScreen& c = s.own(std::make_unique<ChatScreen>(rt, s), [](ChatScreen& own) { own.leaving(); });
    c.build();
    s.show();
    c.start();
    return c;
}

std::vector<multiplayerManager::ChatMessage> sampleChat(Runtime& rt) {
    // Times are set back from the present, so the ages look the same whenever the sample is made.
    const double now = static_cast<double>(rt.services().clock->epochSeconds());
    struct Line {
        const char* sender;
        int colour;
        double ago;
        const char* text;
    };
    // Oldest first, with ages for every form of ageText(): 100 hours give "100h 00m", 75 seconds
    // "01m", 42 "42s" and 3 "00s". The line of wide letters puts the shrinking of names and
    // messages to the test.
    const Line lines[] = {
        {"Crumb Queen", 3, 100 * 3600.0, "Morning, bakers! Who is pushing for the next league tier this season?"},
        {"Sir Sprinkles", 5, 3 * 3600.0 + 300, "Me! I just bought my fourth factory and the ovens never stop."},
        {"WWWWWWWWWWWWWWWWWWWW", 7, 2.5 * 3600.0,
         "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
        {"Crumb Queen", 3, 2.2 * 3600.0, "Ha! Someone found the biggest letters on the keyboard."},
        {"Dough Boy", 2, 2 * 3600.0, "My cousin joined us last night, so there is a team gift waiting for all of you."},
        {"Nana Ganache", 6, 5400, "Welcome to the team! Remember to open your daily gift too."},
        {"Batter Up", 8, 1500,
         "Open team gifts from the hub, then spend your Boost Tokens on showcase items. They add up so fast!"},
        {"Muffin Top", 4, 125, "Does anyone know where the third secret is hidden?"},
        {"Sir Sprinkles", 5, 75, "No spoilers in team chat, please!"},
        {"Sugar Rush", 1, 42, "Three golden cookies in a row just now"},
        {"Muffin Top", 4, 12, "Fine, fine. I'll keep looking."},
        {"Dough Boy", 2, 3, "Back to baking!"},
    };
    std::vector<multiplayerManager::ChatMessage> out;
    long long id = 1;
    for (const Line& l : lines)
        out.push_back({.messageId = id++, .sender = l.sender, .senderColor = l.colour, .time = now - l.ago,
                       .message = l.text});
    return out;
}

}  // namespace dd::teamchatscreen
