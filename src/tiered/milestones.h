// The milestone pieces of the tiered lists: a milestone button (the tier picture with the count
// it needs on a small banner), lit once every structure of its tier is owned that often, whose
// tap opens a picture popup telling the boost; and the tier row that carries a banner title and
// one button for each milestone of a tier.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::tieredmilestones {

inline constexpr double kButtonSpacing = 42;
inline constexpr double kTierRowHeight = 82;

// What a milestone's popup says: the message for a milestone needing `needed` of each
// structure for an extra `boost`. The title is always "<boost>x Boost".
using MilestoneMessage = std::function<std::string(const std::string& needed, const std::string& boost)>;

// "Get at least <needed> of each Tier <n> Structure and then all Tier <n> Structures will get an
// extra <boost>x boost!"
[[nodiscard]] MilestoneMessage tierMessage(int tier);
// "Get at least <needed> of each Super Structure and then all Super Structures will get an extra
// <boost>x boost!"
[[nodiscard]] MilestoneMessage superMessage();

class MilestoneButton : public pf::Attachment {
public:
    MilestoneButton(Runtime& rt, pf::Group* group, buildingList::Milestone milestone, MilestoneMessage message,
                    std::function<bool()> takesInput);
    pf::Group* group() const { return group_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* label() const { return label_; }
    const buildingList::Milestone& milestone() const { return milestone_; }
    // Lit: the picture white and the label in the banner colour; else the picture grey (0.4) and
    // the label grey (0.5).
    void setButtonColour(bool lit);
    bool lit() const { return lit_; }

private:
    void showPopup();
    Runtime* rt_;
    pf::Group* group_;
    buildingList::Milestone milestone_;
    MilestoneMessage message_;
    pf::Image* picture_ = nullptr;
    pf::Text* label_ = nullptr;
    bool lit_ = true;
};

MilestoneButton& makeMilestoneButton(Runtime& rt, pf::Group* parent, buildingList::Milestone milestone,
                                     MilestoneMessage message, std::function<bool()> takesInput);

// The milestones a tier row shows: the first `count` entries of a milestone table.
[[nodiscard]] std::vector<buildingList::Milestone> firstMilestones(std::span<const buildingList::Milestone> table,
                                                                   std::size_t count = 7);

struct TierRowDef {
    std::string title;  // the banner's text ("TIER 3 STRUCTS", "TIER SUPER STRUCTS")
    std::vector<buildingList::Milestone> milestones;
    MilestoneMessage message;
    std::function<double()> tierQuantity;  // the count the milestones are measured against
    std::function<bool()> takesInput{};
    double width = 310;
};

// A list row of `kTierRowHeight` whose top-left corner is at its group's origin: a tab
// background, the banner with the title and the milestone buttons side by side, 42 apart.
class TierRow : public pf::Attachment {
public:
    TierRow(Runtime& rt, pf::Group* group, TierRowDef def);
    pf::Group* group() const { return group_; }
    pf::Text* title() const { return title_; }
    const std::vector<MilestoneButton*>& buttons() const { return buttons_; }
    // Re-colours every button against the tier quantity of now.
    void reloadData();

private:
    pf::Group* group_;
    TierRowDef def_;
    pf::Text* title_ = nullptr;
    std::vector<MilestoneButton*> buttons_;
};

TierRow& makeTierRow(Runtime& rt, pf::Group* parent, TierRowDef def);

}  // namespace dd::tieredmilestones
