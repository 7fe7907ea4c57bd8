// The list every shop tab is (COMMON and EPIC of the Structures, Upgrades and Desserts panels):
// the kit's scroll list of chunk rows, and what the tabs share of buying from it.
//
// - Rows stand centred in the list, the first 32 points below its top, each next one 72 lower
//   (a list that opens with a note bar starts its rows 36 points lower still).
// - The shown tab is the list whose alpha is exactly 1. The affordability refresh runs once as
//   the panel opens and every 500 ms until it closes, and recolours this list's own rows only
//   while it is the shown tab.
// - A purchase attempt runs the tab's purchase steps when the row's price is within the balance
//   of the tab's currency, and the shortage feedback otherwise: a red "Not enough cookies!" (or
//   "Not enough rainbow cookies!") at the centre of the screen, one per refused attempt, that
//   pops, waits, rises and fades; the sound "notenough"; and a shake of the row, not restarted
//   while one runs.
// - Buying is either hold-to-buy (a press starts a 600 ms delay, then a repeat every
//   holdToBuySpeed / divisor ms, each repeat an attempt; the release makes one more attempt) or
//   on release only. The two hold timers are the list's: a press on a second button ends the
//   first one's hold. A finger that moves more than 10 points from where it went down, along x
//   or y, hands the touch to the list (the hold ends, nothing is bought); a release 10 points or
//   more away buys nothing; nothing is bought while the panel moves.
// - A list that gates its effects counts its attempts 1 to 7 and round again: the purchase
//   effects and the closing vibration come with attempts 1, 8, 15 ... only.
// - A list may open with a header in the first row's slot; its rows follow in the next slots.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/listkit.h"
#include "core/screens.h"
#include "platform/timers.h"
#include "platform/widgets/scroll_view.h"
#include "shops/chunkrow.h"

namespace dd::shops {

enum class Currency { Cookies, Rainbow };

using listkit::kListWidth;
inline constexpr double kFirstRowY = 32, kRowStep = 72, kNoteBarRoom = 36, kSpaceBelowRows = 20;
inline constexpr double kAttemptCycle = 7;
inline constexpr const char* kNotEnoughCookies = "Not enough cookies!";
inline constexpr const char* kNotEnoughRainbow = "Not enough rainbow cookies!";

// The amount of a sale upgrade at its level ("EpicStructureSale", "EpicUpgradeSale",
// "EpicCookieSale"): 1 with no sale. The ladder steps by hundredths summed in doubles (its top
// comes out 0.7499999999999998), so it is read at a millionth: a price that is whole at 0.75
// is not floored a cookie short.
[[nodiscard]] double saleAmount(Runtime& rt, std::string_view saleKey);

struct ShopListDef {
    std::string name;
    pf::Group* parent = nullptr;
    double left = 0, top = 0;  // the list's top-left corner in the parent
    double height = 0;
    Currency currency = Currency::Cookies;
    // Hold-to-buy with the repeat period holdToBuySpeed / divisor; none: one purchase on release.
    std::optional<double> holdDivisor;
    bool gatedEffects = false;
    // The second vibration comes as the finger lets go, before the attempt, and none ends it.
    bool vibrateOnRelease = false;
    bool noteBar = false;
    // The panel's input flag: buying happens only while it is true.
    std::function<bool()> takesInput;
    // The tab's purchase steps, run when the row's price is within the balance.
    std::function<void(ChunkRow&)> purchase;
    // What an attempt on a finished row does (it is never bought); none: the shortage feedback.
    std::function<void(ChunkRow&)> finishedAttempt;
    // The tab's reloadItemBackground; none: the price coloured by the balance.
    std::function<void(ChunkRow&)> reloadItemBackground;
    // What an attempt short of the price does; none: the shortage feedback above.
    std::function<void(ChunkRow&)> shortage;
};

// Where a tab list goes in its panel, and when it buys.
struct ListPlace {
    pf::Group* body = nullptr;  // the panel's body
    double left = 0, top = 0;   // the list's top-left corner in it
    double height = 0;
    std::function<bool()> takesInput;  // the panel's input flag
};
// `def` with its parent, corner, height and input flag taken from `place`.
[[nodiscard]] ShopListDef placedAt(const ListPlace& place, ShopListDef def);

class ShopList : public pf::Attachment {
public:
    ShopList(Runtime& rt, ShopListDef def);
    ~ShopList() override;

    pf::ScrollView* view() const { return view_; }
    const std::vector<ChunkRow*>& rows() const { return rows_; }
    // The next row, in build order; the list hears its buy button.
    ChunkRow& addRow(ChunkRowDef def);
    // A group centred in the next row's slot, for a header that is not a row (built before the
    // rows it heads).
    [[nodiscard]] pf::Group* addHeader(const std::string& name);
    // Once every row is in: the scrolled area ends 20 points under the last row.
    void finishRows();

    // The shown tab: the list at alpha exactly 1.
    bool shownTab() const;
    void prepareToShow();
    void prepareToUnload();
    bool refreshing() const { return tabList_.showing(); }
    // reloadBackgroundImageData: reloadItemBackground on every row while this is the shown tab.
    void reloadBackgroundImageData();

    // The balance of the tab's currency.
    [[nodiscard]] double balance() const;
    // The tab's steps, for a tab that builds its list before itself.
    void setPurchase(std::function<void(ChunkRow&)> fn) { def_.purchase = std::move(fn); }
    void setReloadItemBackground(std::function<void(ChunkRow&)> fn) { def_.reloadItemBackground = std::move(fn); }
    void setFinishedAttempt(std::function<void(ChunkRow&)> fn) { def_.finishedAttempt = std::move(fn); }
    // What the tab does at the end of every attempt, bought or refused.
    void setAfterAttempt(std::function<void(ChunkRow&)> fn) { afterAttempt_ = std::move(fn); }
    // What the tab adds to prepareToShow, after the first affordability refresh.
    void setOnShow(std::function<void()> fn) { onShow_ = std::move(fn); }
    // What the tab does in prepareToShow before the first affordability refresh.
    void setBeforeShow(std::function<void()> fn) { beforeShow_ = std::move(fn); }
    // One purchase attempt on a row, as a release or a repeat makes it.
    void attempt(ChunkRow& row);
    // Whether this attempt gives the purchase effects (always, on lists that do not gate them).
    [[nodiscard]] bool effectsOn() const { return !def_.gatedEffects || attemptCounter_ == 1; }
    // The purchase effects at the row's buy button: "buy" and a burst of the tab's kind.
    void purchaseEffects(ChunkRow& row);
    // The two halves, for a tab that gives them apart.
    void purchaseSound();
    void purchaseBurst(ChunkRow& row);
    int attemptCounter() const { return attemptCounter_; }
    bool holding() const { return static_cast<bool>(delayTimer_) || static_cast<bool>(repeatTimer_); }

private:
    friend ShopList& makeShopList(Runtime& rt, ShopListDef def);
    // The buy button's press under the tap-or-drag rule; the hold timers stay the list's.
    screens::TapOrDragDef buttonRule(ChunkRow*& row);
    void startHold(ChunkRow& row);
    void stopHold();
    void refuse(ChunkRow& row);
    bool takesInput() const { return !def_.takesInput || def_.takesInput(); }

    Runtime* rt_;
    ShopListDef def_;
    pf::ScrollView* view_ = nullptr;
    std::vector<ChunkRow*> rows_;
    int slots_ = 0;  // row slots taken, header included
    screens::TabList tabList_;
    pf::TimerHandle delayTimer_, repeatTimer_;
    ChunkRow* holdRow_ = nullptr;
    std::function<void()> onShow_, beforeShow_;
    std::function<void(ChunkRow&)> afterAttempt_;
    int attemptCounter_ = 1;
};

// A list in its parent, living as long as its scroll view.
[[nodiscard]] ShopList& makeShopList(Runtime& rt, ShopListDef def);

}  // namespace dd::shops
