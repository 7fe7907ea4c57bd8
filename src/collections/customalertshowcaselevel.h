// The showcase card with star levels, an older form of the showcase item card that nothing in the
// game opens: one item's name and picture among turning glows, starbursts, sparkles and snow, its
// star level (0 to 3, `ShowcaseLevel<name>`) as three stars, and, where its opener allows it, an
// upgrade to the next level for Boost Tokens (10,000, 25,000, then 50,000), asked first.
//
// The close button and the dim layer close it on touch-down; every touch is blocked while it
// opens and closes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/showcaselist.h"
#include "core/blockers.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::helper {
class SparkleGroup;
}

namespace dd::customalertshowcaselevel {

inline constexpr int kMaxLevel = 3;
inline constexpr double kBoxW = 223, kBoxH = 270;
// The Boost Tokens that take an item from level L to L + 1, for L = 0, 1, 2.
inline constexpr std::array<double, 3> kLevelPrices = {10000, 25000, 50000};

// "Increase the boost of this Showcase Item from 3x to 4x for 10,000 Boost Tokens?..."
[[nodiscard]] std::string upgradeQuestion(Runtime& rt, const showcaseList::ShowcaseItem& item);

class Card : public pf::Attachment {
public:
    Card(Runtime& rt, screens::Popup& popup, showcaseList::ShowcaseItem& item, bool canUpgrade);
    ~Card() override;
    void build();
    void open();
    void close();
    bool isOpen() const { return popup_->isOpen() && !closing_; }
    pf::Group* group() const { return popup_->group(); }
    pf::DisplayObject* closeButton() const { return no_; }
    pf::DisplayObject* upgradeButton() const { return upgrade_; }
    pf::DisplayObject* star(int i) const { return stars_[static_cast<std::size_t>(i)]; }
    // One Boost Token purchase of the next level, as a "yes" to the question makes it.
    void buyLevel();

private:
    void relightStars();
    void askUpgrade();
    void turn();
    void snow();

    Runtime* rt_;
    screens::Popup* popup_;
    showcaseList::ShowcaseItem* item_;
    bool canUpgrade_;
    pf::DisplayObject* dim_ = nullptr;
    pf::Group* glows_ = nullptr;
    std::array<pf::DisplayObject*, 6> turning_{};
    std::array<pf::DisplayObject*, 3> stars_{};
    pf::DisplayObject* picture_ = nullptr;
    pf::DisplayObject* no_ = nullptr;
    pf::DisplayObject* upgrade_ = nullptr;
    helper::SparkleGroup* sparkles_ = nullptr;
    pf::ListenerId frames_ = 0;
    int frameCount_ = 0;
    bool closing_ = false;
    std::optional<blockers::MoveBlock> blocking_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the question's answer checks it
};

// `new` (item, whether it may be upgraded): builds the card and opens it.
Card& create(Runtime& rt, showcaseList::ShowcaseItem& item, bool canUpgrade = false);

}  // namespace dd::customalertshowcaselevel
