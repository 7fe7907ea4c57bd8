// Structure rows that open: in a host list, a tap on a row's expand control inserts the
// structure's sub-rows (its levelled upgrade, gold version or timed boost, subrow.h) under the
// row and pushes everything below further down; a second tap fades them out and pulls the rows
// below back up. Several rows may be open at once, and opening then closing puts every row
// exactly where it was.
//
// One Host serves one host screen's list. The host rows stand in the list's content centred on
// their position (as the sub-rows do), one row pitch (85 points) apart. What differs from host
// to host is data, a HostForm of the table hostForms(): the sub-rows and their order, their y
// offsets, how many pitches the rows below move, the pop-in and fade delays, whether the sub-rows
// are stopped as they go, and how the control takes a touch.
//
// The steps, as each toggle runs them:
//   open:  "click"; the list locks for 250 ms; the control turns to 180 degrees over 200 ms; every
//          child of the list below the row that is not fading out moves down k pitches (200 ms,
//          quadratic ease-out); then each sub-row is built, placed under the row (or the sub-row
//          before it), scaled to 0.95 and hidden, and pops in after its delay.
//   close: "click"; the lock; the control turns back; each sub-row, marked as fading, fades out
//          over 50 ms after its delay; when the first fade ends the sub-rows are stopped (where
//          the form says so) and removed; the rows below move up k pitches at once.
//   250 ms after either, the lock clears and the scrolled height becomes the greatest y of the
//   list's children plus 70.
//
// The control's touch: while the list is locked or the screen not ready, the control does not
// take the touch-down (it is the list's). A move of more than 10 points along x or y hands the
// finger to the list; a release less than 10 points from the touch-down, in a straight line, with
// the lock off, toggles. One host form acts on the touch-down instead, whenever the lock is off.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "platform/widgets/scroll_view.h"
#include "tiered/subrow.h"

namespace dd::tieredhost {

inline constexpr double kRowPitch = 85;
inline constexpr double kLockMs = 250;
inline constexpr double kTurnMs = 200;
inline constexpr double kShiftMs = 200;
inline constexpr double kFadeMs = 50;
inline constexpr double kPopAmount = 0.1;
inline constexpr double kSubRowScale = 0.95;
inline constexpr double kRefitSpace = 70;
inline constexpr int kMaxSubRows = 3;

// The sub-row modules a host can open.
enum class SubRowKind {
    Upgrade,    // structupgradesscreen
    Gold,       // goldbuildingupgradesscreen
    SuperGold,  // goldsuperstructupgrades
    Boost,      // boostbuildingupgradesscreen
};
// The module name of a sub-row kind.
[[nodiscard]] std::string_view moduleOf(SubRowKind kind);
// Builds one sub-row of a kind through its module's `new`.
tieredsubrow::SubRow& makeSubRow(Runtime& rt, SubRowKind kind, const std::string& structureName,
                                 tieredsubrow::OnChange onChange, pf::ScrollView* list);

struct SubRowSlot {
    SubRowKind kind;
    double yOffset;    // from the host row (the first) or the sub-row before it
    double popInMs;    // after the tap
    double fadeDelay;  // after the closing tap
};

// How a host's expand control takes a touch.
enum class ControlGate {
    TapWhenReady,  // the tap-or-drag rule, only while the screen is ready and the lock is off
    TouchDown,     // acts on the touch-down while the lock is off, ready or not, with no drag test
};

struct HostForm {
    std::string_view host;  // the host screen's module name
    std::vector<SubRowSlot> subRows;
    double shift;  // pitches the rows below move
    bool stopsSubRows;  // closing stops the sub-rows' repeating work before they go
    ControlGate gate = ControlGate::TapWhenReady;
    bool passesList = true;  // false: the sub-rows are given no list
};

// The host table: friendbuildingupgradesscreen, tieredbuildingscreen2015, tieredbuildingscreen47,
// tieredbuildingscreenold and candyupgradesscreen.
[[nodiscard]] const std::vector<HostForm>& hostForms();
[[nodiscard]] const HostForm* findHostForm(std::string_view host);

struct HostDef {
    const HostForm* form = nullptr;
    pf::ScrollView* list = nullptr;
    std::function<bool()> ready;     // the screen's ready flag (no answer: always ready)
    std::function<void()> onChange;  // the host's refresh of its rows, handed to every sub-row
};

class Host;

// A host row's expand control: whether the row is open, the row it belongs to and its open
// sub-rows, and where the last touch it took came down.
class ExpandControl : public pf::Attachment {
public:
    ExpandControl(Host& host, pf::DisplayObject* control, pf::Group* mainGroup)
        : host_(&host), control_(control), mainGroup_(mainGroup) {}

    bool isExpanded() const { return isExpanded_; }
    pf::DisplayObject* control() const { return control_; }
    pf::Group* mainGroup() const { return mainGroup_; }
    // The first, second and third sub-row while the row is open (null past the form's count and
    // while closed).
    tieredsubrow::SubRow* upgrades(int i) const;
    int openCount() const;

private:
    friend class Host;
    Host* host_;
    pf::DisplayObject* control_;
    pf::Group* mainGroup_;
    bool isExpanded_ = false;
    std::array<tieredsubrow::SubRow*, kMaxSubRows> upgrades_{};
    std::array<pf::ObjectId, kMaxSubRows> ids_{};
};

// The host side of one list; it lives on the list and goes with it.
class Host : public pf::Attachment {
public:
    static Host& create(Runtime& rt, HostDef def);
    Host(Runtime& rt, HostDef def);

    const HostForm& form() const { return *def_.form; }
    pf::ScrollView* list() const { return def_.list; }
    bool locked() const { return locked_; }
    const std::vector<ExpandControl*>& controls() const { return controls_; }
    // The control of the row named `structure`, or null.
    ExpandControl* controlOf(std::string_view structure) const;

    // Makes `control` (an object of the host row `row`, whose name is the structure's key) the
    // row's expand control.
    ExpandControl& addExpandControl(pf::DisplayObject* control, pf::Group* row);
    // What a tap on the control does: opens a closed row, closes an open one.
    void toggle(ExpandControl& c);
    // Whether a child of the list is a sub-row fading out (left where it is by every shift).
    [[nodiscard]] bool isAnimating(const pf::DisplayObject* child) const;
    // The scrolled height becomes the greatest y among the list's children plus 70.
    void refit();
    // The open sub-rows of `structure` reprice (a host whose buy quantity changed).
    void reloadPrices(std::string_view structure);

private:
    void expand(ExpandControl& c);
    void collapse(ExpandControl& c);
    void shiftBelow(double rowY, double pitches);
    void lockFor250ms();
    bool takesTouch() const;

    Runtime* rt_;
    HostDef def_;
    pf::ObjectId listId_;
    bool locked_ = false;
    std::vector<ExpandControl*> controls_;
    std::vector<pf::ObjectId> fading_;
};

}  // namespace dd::tieredhost
