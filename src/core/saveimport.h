// What every way of replacing the save with another one shares: the yes/no questions asked
// before it, and the one ending of an import. Once an imported save is in place the running
// game still holds the old catalogues in memory, so the player is asked to reopen the app and
// nothing on screen may act until then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/customalert.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::saveimport {

using Answer = std::function<void(const std::string&)>;

// A yes/no question (the yes/no popup); the answer ("yes" or "no") reaches `answer`.
void ask(Runtime& rt, const std::string& title, const std::string& message, Answer answer);
// The popup of the latest question while it is on screen, or null.
customalert::AlertPopup* openQuestion(Runtime& rt);

// Every question asked, in order, for tests and the harness.
struct Question {
    std::string title, message;
    double atMs = 0;
};
struct Log {
    std::vector<Question> asked;
};
const std::vector<Question>& questionsAsked(Runtime& rt);

struct FinishDef {
    std::string saveText;                   // replaces the save table and the save file
    std::string message;                    // the white text on the cover
    std::string analyticsEvent = "Import_or_Export";
};

// Replaces the save with `saveText`; then covers the screen with a grey panel that swallows
// every touch and key, sets importingSave, shows `message`, logs the event (name "import") and
// stops the scene's loop. False, with nothing changed or shown, when the save store refused
// the text or could not write it.
bool finishImport(Runtime& rt, const FinishDef& def);

// Shown when the save store refused an import, so the player is never told to reopen the game
// for an import that did not happen.
void showImportFailed(Runtime& rt);
inline constexpr const char* kImportFailedTitle = "Import Failed";
inline constexpr const char* kImportFailedMessage =
    "Your save could not be replaced, so nothing has changed. Please try again.";

// The cover of a finished import, or null.
pf::Group* cover(Runtime& rt);

// The button both save popups use: "GenericButton.png" 108 x 42 at (0, y) of `parent` with a
// white 19-point label padded by five blanks a side; `onPress` runs when a touch begins on it.
pf::Group* newPopupButton(Runtime& rt, pf::Group* parent, const std::string& label, double y,
                          std::function<void()> onPress);
// What both save popups keep beside their group: the popup that moves them and the controls
// their tests and callers reach.
class SavePopup : public pf::Attachment {
public:
    explicit SavePopup(screens::Popup& popup) : popup_(&popup) {}

    // Pops in (300 ms); the buttons act once it has.
    void open() { popup_->open(); }
    void close() { popup_->close(); }
    bool input() const { return popup_->input(); }

    pf::Group* group() const { return popup_->group(); }
    pf::Group* panel() const { return popup_->content(); }
    pf::Text* title = nullptr;
    pf::DisplayObject* importButton = nullptr;
    pf::DisplayObject* closeButton = nullptr;

private:
    screens::Popup* popup_;
};

// The card of both: "Upgrade_background.png" at 0.7 behind a 20-point title 100 points above
// the centre; gives the title.
pf::Text* newPanel(Runtime& rt, pf::Group* panel, const std::string& title);
// The close button of both: "GameButtons_no.png" 50 x 50, 130 points below the centre.
pf::Group* newCloseButton(Runtime& rt, pf::Group* parent, std::function<void()> onPress);

}  // namespace dd::saveimport
