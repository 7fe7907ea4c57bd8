/*
 * Builds rows of milestone buttons and colours them by comparing a count with what each milestone
 * needs. makeTierRow attaches a TierRow to a new group, and its constructor makes the buttons
 * through makeMilestoneButton and spreads them around the row's centre. Buttons start out lit, so
 * reloadData must run after building and whenever the count changes. A tap opens the popup whether
 * the button is lit or dim, with text from the message function given at construction.
 */
#include "tiered/milestones.h"

#include <algorithm>
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/soundmanager.h"
#include "scene/rowparts.h"

namespace dd::tieredmilestones {
namespace {

constexpr double kPictureSize = 34;
constexpr double kBannerW = 38, kBannerH = 14;
constexpr const char* kPicture = "GameButtons_gameupgrades";
const pf::Color kDimPicture{0.4f, 0.4f, 0.4f, 1};
const pf::Color kDimLabel{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// The tier number is captured as text by value, so the returned function stands on its own.
// tierMessage(3) called with "25" and "2" gives "Get at least 25 of each Tier 3 Structure" and
// ends in "2x boost!".
MilestoneMessage tierMessage(int tier) {
    const std::string n = std::to_string(tier);
    return [n](const std::string& needed, const std::string& boost) {
        return "Get at least " + needed + " of each Tier " + n + " Structure and then all Tier " + n +
               " Structures will get an extra " + boost + "x boost!";
    };
}

MilestoneMessage superMessage() {
    return [](const std::string& needed, const std::string& boost) {
        return "Get at least " + needed + " of each Super Structure and then all Super Structures will get an extra " +
               boost + "x boost!";
    };
}

std::vector<buildingList::Milestone> firstMilestones(std::span<const buildingList::Milestone> table,
                                                     std::size_t count) {
    // A count beyond the table is cut to its size: 7 asked of 5 entries gives 5, and an empty
    // table gives none. The entries are copied, so the result doesn't depend on the table.
    return {table.begin(), table.begin() + static_cast<std::ptrdiff_t>(std::min(count, table.size()))};
}

// The group's origin is the picture's centre, so whoever places the button sets its centre and not
// a corner.
MilestoneButton::MilestoneButton(Runtime& rt, pf::Group* group, buildingList::Milestone milestone,
                                 MilestoneMessage message, std::function<bool()> takesInput)
    : rt_(&rt), group_(group), milestone_(milestone), message_(std::move(message)) {
    const Globals& gl = rt.globals();
    picture_ = display::newImageRect(rt, group_, std::string(kPicture) + ".png", kPictureSize, kPictureSize);
    picture_->name = "milestonePicture";
    pf::Image* banner = display::newImageRect(rt, group_, "ButtonBlackBanner.png", kBannerW, kBannerH);
    // This is 17 + 2 = 19, so the 14-high banner runs from 12 to 26 and overlaps the picture's
    // lower edge at 17.
    banner->y = kPictureSize / 2 + 2;
    banner->name = "milestoneBanner";
    label_ = display::newText(rt, group_,
                              display::TextOptions{.text = numberformat::numberText(milestone.needed),
                                                   .y = banner->y, .font = gl.FONT, .fontSize = 10,
                                                   .align = pf::TextAlign::Center, .color = gl.bannerText});
    label_->name = "milestoneLabel";
    // Long counts shrink to 32 wide, which keeps 3 free at each end of the banner.
    display::shrinkToFit(label_, kBannerW - 6);
    tieredrows::onTapOrDrag(group_, std::move(takesInput), [this] { showPopup(); });
}

// Only colours and the stored flag change; touch handling is left alone, so a dim button can still
// be tapped.
void MilestoneButton::setButtonColour(bool lit) {
    lit_ = lit;
    picture_->setFillColor(lit ? pf::Color{1, 1, 1, 1} : kDimPicture);
    label_->setFillColor(lit ? rt_->globals().bannerText : kDimLabel);
}

void MilestoneButton::showPopup() {
    soundmanager::playSound(*rt_, "click");
    const std::string boost = numberformat::numberText(milestone_.boost);
    // The title and the message share one boost text, so both show the same figure. message_ is
    // called unchecked and must hold a function.
    customalertimage::show(*rt_, boost + "x Boost", message_(numberformat::numberText(milestone_.needed), boost),
                           {.frame = kPicture, .width = 70, .height = 70});
}

MilestoneButton& makeMilestoneButton(Runtime& rt, pf::Group* parent, buildingList::Milestone milestone,
                                     MilestoneMessage message, std::function<bool()> takesInput) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "milestone";
    // The group owns the button, so the returned reference is good only as long as that group
    // lives.
    return g->attach(std::make_unique<MilestoneButton>(rt, g, milestone, std::move(message), std::move(takesInput)));
}

TierRow::TierRow(Runtime& rt, pf::Group* group, TierRowDef def) : group_(group), def_(std::move(def)) {
    const Globals& gl = rt.globals();
    // The background goes in first so that the banner, title and buttons are drawn over it.
    tieredrows::newRowBackground(rt, group_, def_.width, kTierRowHeight);
    pf::Image* banner = display::newImageRect(rt, group_, "ButtonBlackBannerLarge.png", 160, 24);
    banner->x = def_.width / 2;
    banner->y = 17;
    banner->name = "tierBanner";
    title_ = display::newText(rt, group_,
                              display::TextOptions{.text = def_.title, .x = banner->x, .y = banner->y,
                                                   .font = gl.FONT, .fontSize = gl.chunkTitleSize - 1,
                                                   .align = pf::TextAlign::Center, .color = gl.bannerText});
    title_->name = "tierTitle";
    display::shrinkToFit(title_, 150);
    const double count = static_cast<double>(def_.milestones.size());
    for (std::size_t k = 0; k < def_.milestones.size(); ++k) {
        MilestoneButton& b = makeMilestoneButton(rt, group_, def_.milestones[k], def_.message, def_.takesInput);
        // The offset is counted from the middle button, which centres any number of them. In a
        // 310-wide row, seven stand at 29, 71 and so on to 281, with the fourth at 155; two stand
        // at 134 and 176.
        b.group()->x = def_.width / 2 + (static_cast<double>(k) - (count - 1) / 2) * kButtonSpacing;
        b.group()->y = 48;
        b.group()->name = "milestone" + std::to_string(k + 1);
        // These pointers don't own the buttons, which belong to child groups of this row.
        buttons_.push_back(&b);
    }
}

void TierRow::reloadData() {
    // The quantity is read once, so the whole row is judged against the same count. Without a
    // tierQuantity function it is 0, which dims every milestone that needs more than 0.
    const double quantity = def_.tierQuantity ? def_.tierQuantity() : 0;
    // Reaching the count exactly is enough: 25 owned lights a milestone that needs 25.
    for (MilestoneButton* b : buttons_) b->setButtonColour(quantity >= b->milestone().needed);
}

TierRow& makeTierRow(Runtime& rt, pf::Group* parent, TierRowDef def) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "tierRow";
    return g->attach(std::make_unique<TierRow>(rt, g, std::move(def)));
}

}  // namespace dd::tieredmilestones
