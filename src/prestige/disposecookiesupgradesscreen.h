// The DARK upgrades screen `disposecookiesupgradesscreen`: the 25 priced dark upgrades of the
// upgrade catalogue, one level per BUY, paid in dark cookies. A row unlocks when the Mystic
// Portal level (read once, when the screen is built) reaches its record's unlockLevel. The rows'
// looks follow the dark-cookie balance every 500 ms and after each tap. It carries the tab bar
// NORMAL / DARK / MILK with DARK current; Back leads to the menu hub. Its openers show it where
// it stands: it takes taps as soon as it is built.
#pragma once

#include <optional>
#include <vector>

#include "catalogue/gamelist.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "prestige/upgradetabbar.h"

namespace dd::disposecookiesupgradesscreen {

// The piggy-bank deposit of one level.
inline constexpr double kPiggyBankDeposit = 100;

// The Mystic Portal level of the cookie sink's units: floor(TotalDisposed / 1000) + 1, an unset
// or unreadable TotalDisposed counting as 0.
[[nodiscard]] int portalLevel(Runtime& rt);

// The four looks of a row (and none before the first evaluation).
enum class Look { Unset, Locked, Short, Affordable, Top };

struct Row {
    gameList::UpgradeRecord* record = nullptr;
    Look look = Look::Unset;
    upgradetabbar::RowFrame frame;
    pf::Image* picture = nullptr;
    pf::Text* title = nullptr;
    pf::Image* darkIcon = nullptr;
    pf::Text* price = nullptr;
    pf::Image* info = nullptr;
};

class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, screens::FullScreen& screen, upgradetabbar::Frame frame, int portalLevel);

    // Slides in from the side `new` was given, the list at the position it was left at.
    void animateOn();
    // Leaves: keeps the list's position for the run; Side::None goes at once, else it slides out.
    void animateOff(screens::Side side);
    // Every row's level text and price.
    void reloadData();
    // Every row's look: locked, short of dark cookies, affordable, or at the top. A row whose
    // look stays as it was is left alone.
    void reloadBackgroundImageData();

    [[nodiscard]] int portalLevel() const { return portalLevel_; }
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
    [[nodiscard]] const Row* row(std::string_view name) const;
    [[nodiscard]] pf::ScrollView* list() const { return frame_.list; }
    [[nodiscard]] const upgradetabbar::Bar& bar() const { return frame_.bar; }
    [[nodiscard]] screens::FullScreen& screen() const { return *screen_; }
    [[nodiscard]] bool locked(const Row& r) const;
    [[nodiscard]] Look lookOf(const Row& r) const;

    // Builds the rows and starts the refresh; `create` runs it.
    void build();
    // Keeps the list's position for the run (every way of leaving does).
    void keepScroll();

private:
    void buildRow(int n, gameList::UpgradeRecord& record);
    void reloadItemBackground(Row& r);
    void buy(Row& r);

    Runtime* rt_;
    screens::FullScreen* screen_;
    upgradetabbar::Frame frame_;
    int portalLevel_;
    std::vector<Row> rows_;
};

// `new`: builds the screen where it stands and returns it.
Screen& create(Runtime& rt, screens::Side side = screens::Side::Right);

// Where the list was left this run (`lastDarkUpgradeScrollY`); nothing before the first leave.
[[nodiscard]] std::optional<double> lastScrollY(Runtime& rt);

}  // namespace dd::disposecookiesupgradesscreen
