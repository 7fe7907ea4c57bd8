// The update-notes popup (`customalertnews`): the notes of the running game version, kept by
// the content server as up to five plain-text parts, fetched one after another and stacked in
// a scrolling text area.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::customalertnews {

inline constexpr const char* kGetting = "Getting update notes...";
inline constexpr const char* kNoNotes = "No update notes available.\n\nPlease check back later.";
inline constexpr int kParts = 5;
// The scroll area is at least this tall, and grows with the notes.
inline constexpr double kMinScrollHeight = 900;
// Each part is shown as plain text, at most this many bytes.
inline constexpr std::size_t kMaxPartBytes = 4000;

class NewsPopup : public pf::Attachment {
public:
    explicit NewsPopup(screens::Popup& popup) : popup_(&popup) {}
    ~NewsPopup() override { *self_ = nullptr; }
    // Null once the popup is gone, for replies that arrive later.
    std::shared_ptr<NewsPopup*> handle() const { return self_; }
    void open();
    void close();
    // True once the popup has opened, until it starts closing.
    bool input() const { return popup_->input(); }
    pf::Group* group() const { return popup_->group(); }
    pf::ScrollView* scrollView() const { return scroll; }
    pf::Text* block(int k) const { return blocks[static_cast<std::size_t>(k - 1)]; }

    pf::ScrollView* scroll = nullptr;
    std::array<pf::Text*, kParts> blocks{};
    pf::Shape* fade = nullptr;  // along the frame's lower edge while more notes wait below
    pf::Shape* dim = nullptr;

private:
    screens::Popup* popup_;
    std::shared_ptr<NewsPopup*> self_ = std::make_shared<NewsPopup*>(this);
};

// `new` (title, initial text): only the initial text is used, shown in the first block until
// part 1 arrives ("Getting update notes..." when none is given). Opens at once.
NewsPopup& create(Runtime& rt, const std::string& title = {}, const std::optional<std::string>& initialText = {});

// "<serverDomain>/UpdateNotes/<gameVersion>/p<k>.txt?timeStamp=<epoch seconds>".
std::string partUrl(Runtime& rt, int k);

}  // namespace dd::customalertnews
