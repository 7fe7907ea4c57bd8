// The milk screen `fridgescreen`: the 13 milks of the milk catalogue, each raised from level 1
// to 7 with Milkshakes. A milk unlocks when enough achievements are found (Banana Milk by the
// shake secret instead), as they stand when the screen is built; the header sums the boosts
// of the unlocked milks. Short of Milkshakes, BUY offers to top them up with Rainbow Cookies
// (1,000 a Milkshake), after which a second BUY buys the level. No income reads milk levels.
// It carries the tab bar NORMAL / DARK / MILK with MILK current; Back leads to the menu hub.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/milklist.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "prestige/upgradetabbar.h"

namespace dd::fridgescreen {

inline constexpr double kPiggyBankDeposit = 25;
inline constexpr double kTopUpDeposit = 1;
inline constexpr double kRainbowPerMilkshake = 1000;

// "+<boost x 100>%", the figure with at most 14 significant digits and no trailing zeros.
[[nodiscard]] std::string boostText(double boost);

struct Row {
    milkList::MilkRecord* record = nullptr;
    bool unlocked = false;  // fixed when the screen is built
    upgradetabbar::RowFrame frame;
    pf::Image* pictureFrame = nullptr;
    pf::Image* picture = nullptr;
    pf::Image* badge = nullptr;  // Goat Milk's NEW badge
    pf::Text* title = nullptr;
    pf::Text* boost = nullptr;
    pf::Image* milkshakeIcon = nullptr;
    pf::Text* price = nullptr;
};

class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, screens::FullScreen& screen, upgradetabbar::Frame frame, int achievementsFound,
           bool secretFound);
    ~Screen() override;

    // Reports to the hidden-word hunt and slides in from the right.
    void animateOn();
    // Side::None keeps the list's position for the run and goes at once; any other side slides
    // out to the right and keeps nothing.
    void animateOff(screens::Side side);
    // The header: "Total Boost +<n>%".
    void reloadTopText();
    // Every unlocked row's level, boost and price.
    void refreshRows();

    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
    [[nodiscard]] const Row* row(std::string_view name) const;
    [[nodiscard]] pf::Text* header() const { return header_; }
    [[nodiscard]] pf::ScrollView* list() const { return frame_.list; }
    [[nodiscard]] const upgradetabbar::Bar& bar() const { return frame_.bar; }
    [[nodiscard]] screens::FullScreen& screen() const { return *screen_; }

    // Builds the header and rows; `create` runs it.
    void build();

private:
    void buildRow(int n, milkList::MilkRecord& milk);
    void lockRow(Row& r);
    void refreshRow(Row& r);
    void buy(Row& r);
    void offerTopUp(Row& r, double missing);

    Runtime* rt_;
    screens::FullScreen* screen_;
    upgradetabbar::Frame frame_;
    int achievementsFound_;
    bool secretFound_;
    pf::Text* header_ = nullptr;
    std::vector<Row> rows_;
    // Held weakly by the top-up question's answer, which may come after the screen is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// `new`: builds the screen where it stands and returns it.
Screen& create(Runtime& rt);

// Where the list was left by the last tab switch this run (`lastMilkUpgradeScrollY`).
[[nodiscard]] std::optional<double> lastScrollY(Runtime& rt);

}  // namespace dd::fridgescreen
