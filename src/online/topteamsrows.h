// What Top Teams, the team page and its member card share: rows 83 points apart on the row picture in the
// online screens' list, the VIEW button of a row, the loading panel that stands over the list
// until the service answers, the popup of a failed answer, and the guard that lets an answer
// reach its screen only while the screen is still there, and their one-line centred texts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/helper.h"
#include "core/listkit.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::topteamsrows {

using listkit::kMiddle;
inline constexpr double kRowStep = 83;
inline constexpr double kFirstRowMiddle = 48;
inline constexpr double kTabW = listkit::kRowTabW, kTabH = listkit::kRowTabH;
// Where a row's texts may reach on the right.
inline constexpr double kTextRight = listkit::kViewRowTextRight;

// Both screens say the same when the service fails them.
inline constexpr const char* kOopsTitle = "Oops!";
inline constexpr const char* kOopsMessage =
    "Something went wrong when trying to get the Top Teams.\n\nPlease check your connection and try again.";

// A one-line text centred at (x, y) of `parent`, set smaller when wider than `width`.
pf::Text* centredLine(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                      pf::Color color, double width, const std::string& name);

// A row of the list: a group whose middle is at `y`, on the row tab.
pf::Group* newRow(Runtime& rt, pf::ScrollView* list, double y, const std::string& name);
// The list scrolls to just past the row whose middle is at `lastRowY`, and 50 points more.
void endListAfter(pf::ScrollView* list, double lastRowY);

// The row's VIEW button, 70 points right of the row's middle and 5 above its lower edge. It
// acts by the tap-or-drag rule, while the screen rests; `act` may be empty (a button that does
// nothing).
pf::Image* addViewButton(Runtime& rt, screens::Screen& screen, pf::Group* row, std::function<void()> act);

// The loading panel 5 points below the middle of the screen, turning; it swallows touches
// until it is hidden.
helper::LoadingPanel& addLoadingPanel(Runtime& rt, pf::Group* screenGroup);
void hideLoadingPanel(helper::LoadingPanel& panel);

// The popup of a failed answer.
void showOops(Runtime& rt);

// Held by a screen while it lives; an answer that arrives later finds out whether its screen
// is still there (and not on its way out) before touching it.
template <class Page>
class AnswerGuard {
public:
    explicit AnswerGuard(Page* page) : page_(std::make_shared<Page*>(page)) {}
    ~AnswerGuard() { *page_ = nullptr; }
    AnswerGuard(const AnswerGuard&) = delete;
    AnswerGuard& operator=(const AnswerGuard&) = delete;

    // Null once the screen is gone or leaving.
    struct Ticket {
        std::shared_ptr<Page*> page;
        Page* get() const { return *page && (*page)->screen().alive() ? *page : nullptr; }
    };
    Ticket ticket() const { return Ticket{page_}; }

private:
    std::shared_ptr<Page*> page_;
};

}  // namespace dd::topteamsrows
