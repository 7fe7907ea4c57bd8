// The Team Chat screen (`teamchatscreen`): the last 50 messages of the player's team, asked
// of the multiplayer service when the screen opens and every 3 seconds while it lives, and the
// CHAT button that opens the chat dialog. The community hub's Team Chat row opens it, having
// set where the chat's back button leads; the back button builds the hub anew from the left.
//
// Other players' words are drawn as plain text: a name of at most 20 bytes on one line, set
// smaller when it would run into the message's age, and a message of at most 100 bytes on one
// line of text wrapped in its box, set smaller when it would need more than the box's two
// lines. A failed answer (no value, a message of the wrong shape, or no team saved when the
// screen was built) shows "Oops!", dims CHAT and stops the polls for good; the rows keep what
// they show. Answers that come after the screen has gone change nothing on it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "online/multiplayerclient.h"
#include "platform/fwd.h"
#include "platform/timers.h"

namespace dd::teamchatscreen {

// `goingToTeamChatFrom`: the screen the chat's back button returns to ("community": the hub).
struct Origin {
    std::string goingToTeamChatFrom;
};
inline std::string& goingToTeamChatFrom(Runtime& rt) { return rt.get<Origin>().goingToTeamChatFrom; }

inline constexpr int kRows = 50;
inline constexpr double kPollMs = 3000;
inline constexpr double kScrollMs = 500;
inline constexpr const char* kFailedTitle = "Oops!";
inline constexpr const char* kFailedMessage =
    "Something went wrong with Team chat.\n\nPlease make sure you're on a Team, check your internet connection and "
    "try again.";
inline constexpr const char* kDimmedMessage =
    "Something went wrong with Team chat.\n\nPlease check your connection and try again.";

// How old a message is, from the seconds since it was sent: "00s" up to 5 seconds (and for a
// time to come), "42s" under a minute, "07m" under an hour, else "03h 05m".
[[nodiscard]] std::string ageText(double seconds);
// How far the list scrolls to show the newest of `entries` messages: 58 points a message, at
// most 2,900; less than 400 stays at the top (0).
[[nodiscard]] double scrollDepth(std::size_t entries);

// One message row: hidden until it is first filled.
struct Row {
    pf::Group* group = nullptr;
    pf::Text* sender = nullptr;
    pf::Text* age = nullptr;
    pf::Text* message = nullptr;
    std::optional<long long> shownId;  // the message it shows
};

class ChatScreen : public pf::Attachment {
public:
    ChatScreen(Runtime& rt, screens::FullScreen& screen);
    ~ChatScreen() override;
    void build();
    // The first request and the poll timer.
    void start();

    // What an answer does: a list fills the rows from the top and raises the highest id shown;
    // no value (or no team at build) is the failure.
    void update(const std::optional<std::vector<multiplayerManager::ChatMessage>>& chat);
    // The rows filled from a list (the update of a good answer).
    void showList(const std::vector<multiplayerManager::ChatMessage>& chat);
    // Moves the list to the newest of the last list shown, over 500 ms.
    void scrollToNewest();
    // CHAT: the chat dialog, or "notenough" and "Oops!" once the chat has failed.
    void pressChat();
    // The chat dialog, whose Yes sends through this screen (`typed`: a sample typed into it).
    void openDialog(const std::string& typed = {});
    // The slide-out has started: no more polls, the loading panel stops.
    void leaving();

    screens::FullScreen& screen() const { return *screen_; }
    pf::ScrollView* list() const { return list_; }
    const std::array<Row, kRows>& rows() const { return rows_; }
    pf::Group* chatButton() const { return chat_; }
    helper::LoadingPanel* loading() const { return loading_; }
    bool polling() const { return static_cast<bool>(pollTimer_); }
    bool failed() const { return life_->failed; }
    long long highestShown() const { return highest_; }
    std::size_t lastCount() const { return lastCount_; }

private:
    // What the service's callbacks reach the screen through; it outlives the screen.
    struct Life {
        ChatScreen* screen = nullptr;  // null once the screen is gone or leaving
        bool failed = false;
    };
    using Answer = std::optional<std::vector<multiplayerManager::ChatMessage>>;
    // Asks for the chat; the answer runs the update (and the scroll when `thenScroll`).
    void poll(bool thenScroll);
    static void answered(Runtime& rt, const std::shared_ptr<Life>& life, const Answer& chat, bool thenScroll);
    void fill(Row& row, const multiplayerManager::ChatMessage& m, double now);
    void fail();

    Runtime* rt_;
    screens::FullScreen* screen_;
    std::shared_ptr<Life> life_;
    std::string teamName_;
    long long highest_ = 0;
    std::size_t lastCount_ = 0;
    pf::ScrollView* list_ = nullptr;
    std::array<Row, kRows> rows_{};
    pf::Group* chat_ = nullptr;
    helper::LoadingPanel* loading_ = nullptr;
    pf::TimerHandle pollTimer_;
};

// `new` (side): slides in from the left with Side::Left, else from the right; the first
// request and the polls start at once.
ChatScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

// A made-up chat of a few players, timed from now: the audit and the screenshots fill the
// screen with it (the widest name and the longest message among them).
[[nodiscard]] std::vector<multiplayerManager::ChatMessage> sampleChat(Runtime& rt);

}  // namespace dd::teamchatscreen
