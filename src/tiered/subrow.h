// What every row that opens under a structure's row shares: its gold version, its levelled
// upgrade or its timed boost. A sub-row module's `new` takes the structure's key, the host's
// change callback and the host's list, and returns the row: a group centred on its position
// (x = WIDTH / 2 - 2 until the host places it), with `reloadData` and `reloadItemBackground`.
// The row calls the change callback after it has changed the game, so the host can refresh its
// own rows; a drag that starts on one of its controls scrolls the list it stands in.
//
// The rows are 310 x 68 on the shop rows' backgrounds; the positions below are from the row's
// centre. A row's repeating work (the upgrade row's 500 ms refresh, the boost row's refresh and
// frame listener) ends itself at its first run after the row has left the display.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "platform/widgets/scroll_view.h"

namespace dd::tieredsubrow {

inline constexpr double kWidth = 310, kHeight = 68;
// Where the parts of a row stand, from its centre.
inline constexpr double kPictureX = -117;
inline constexpr double kTitleX = -75, kTitleY = -16, kTitleWidth = 195;
inline constexpr double kPriceIconX = -67, kPriceY = 12, kPriceX = -55;
inline constexpr double kBuyX = 95, kBuyY = 12;
inline constexpr double kInfoX = 139, kInfoY = -18;
// A title set in the middle of the row once nothing is left to buy: 22 pt, centred between the
// picture and the info icon.
inline constexpr double kDoneTitleSize = 22;
inline constexpr double kDoneTitleX = 22, kDoneTitleWidth = 200;

using OnChange = std::function<void()>;

// A sub-row: the attachment of the group a sub-row module's `new` returns.
class SubRow : public pf::Attachment {
public:
    SubRow(Runtime& rt, pf::Group* group, std::string structureName, OnChange onChange, pf::ScrollView* list);

    pf::Group* group() const { return group_; }
    const std::string& structureName() const { return structureName_; }
    pf::ScrollView* list() const { return list_; }
    pf::Image* background() const { return background_; }
    pf::Text* title() const { return title_; }
    pf::Image* infoButton() const { return info_; }
    pf::Image* priceIcon() const { return priceIcon_; }
    pf::Text* priceText() const { return priceText_; }
    // The BUY control: the wide BUY's group (none on the boost row) and the text that takes taps.
    pf::Group* buy() const { return buy_; }
    pf::Text* buyLabel() const { return buyLabel_; }

    // Recomputes the row's figures and redraws them.
    virtual void reloadData() = 0;
    // Recolours the row by whether its purchase can be made.
    virtual void reloadItemBackground() = 0;
    // The upgrade row re-reads the buy quantity and reprices; the others have nothing to do.
    virtual void reloadPrice() {}
    // What a host calls as it takes the row away: ends the row's repeating work (the upgrade
    // row's stopReloadBackground, the boost row's goingOff). Rows that run nothing ignore it.
    virtual void stop() {}

    // False once the row (or the list around it) has left the display.
    [[nodiscard]] bool onDisplay() const;

protected:
    // The background, the title (16 pt, priText) and the info icon, the parts every row has.
    void buildFrame(const std::string& title);
    // The title at its place left of centre in `size`, or centred in the row's free middle.
    void setTitle(const std::string& text, double size, bool centred);
    // The price: a currency icon (17 x 17) with the price text beside it (12 pt, secText), at `y`.
    void buildPrice(const std::string& iconFile, double y);
    // The wide BUY ("       BUY       " over its button) at its place, named `name`.
    void buildWideBuy(const std::string& name);
    // The wide BUY in white, or grey (150, 150, 150) on a dim row.
    void tintWideBuy(bool dim);
    // `act` runs on a tap of `control` (the tap-or-drag rule of a control in a list).
    void onTap(pf::DisplayObject* control, std::function<void()> act);
    void changed() const;

    Runtime* rt_;
    pf::Group* group_;
    std::string structureName_;
    OnChange onChange_;
    pf::ScrollView* list_;
    pf::Image* background_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Image* info_ = nullptr;
    pf::Image* priceIcon_ = nullptr;
    pf::Text* priceText_ = nullptr;
    pf::Group* buy_ = nullptr;  // the wide BUY's group, its button and label
    pf::Image* buyButton_ = nullptr;
    pf::Text* buyLabel_ = nullptr;
};

// The group a sub-row is built in: under the stage until a host or page adopts it, at
// x = WIDTH / 2 - 2, named `name`.
[[nodiscard]] pf::Group* newRowGroup(Runtime& rt, const std::string& name);

// Builds a row of kind RowT in a new row group named `groupName`; a row that cannot be built
// (a key without the record it needs) takes its group away with it.
template <class RowT, class... Args>
RowT& makeRow(Runtime& rt, const std::string& groupName, Args&&... args) {
    pf::Group* g = newRowGroup(rt, groupName);
    try {
        return g->attach(std::make_unique<RowT>(rt, g, std::forward<Args>(args)...));
    } catch (...) {
        g->removeSelf();
        throw;
    }
}

// What builds a sub-row for a structure's key.
using Factory = std::function<SubRow&(Runtime&, const std::string& structureName, OnChange, pf::ScrollView*)>;

// A repeating piece of a row's work that ends itself at its first run after `row` has left the
// display (and can be ended before). `count` is raised while it runs, so a test can tell that
// nothing is left running.
class Repeating {
public:
    Repeating(Runtime& rt, const SubRow& row, double everyMs, std::function<void()> fn, int& count);
    Repeating(const Repeating&) = delete;
    Repeating& operator=(const Repeating&) = delete;
    ~Repeating();
    void stop();
    [[nodiscard]] bool running() const { return static_cast<bool>(timer_); }

private:
    Runtime* rt_;
    pf::TimerHandle timer_;
    int* count_;
};

}  // namespace dd::tieredsubrow
