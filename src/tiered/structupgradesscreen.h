// `structupgradesscreen`: the row that sells the levels of one named structure's levelled
// upgrade (the record "<structure>Upgrades" of the structure-upgrade catalogue) for cookies,
// opened under the structure's row. 80 levels, a name that changes every ten, a coloured disc
// that changes with it, and as many levels a tap on BUY as the saved buy quantity allows (x1,
// x10, x100); each level bought feeds the piggy bank. The row recolours itself every 500 ms for
// as long as it is on the display.
//
// Called without a structure, `new` gives a whole page: the upgrade rows of every named
// structure in tier order, in a list of their own (subrowpage.h).
#pragma once

#include <optional>
#include <string>

#include "catalogue/structlist.h"
#include "core/runtime.h"
#include "tiered/subrow.h"
#include "tiered/subrowpage.h"

namespace dd::structupgradesscreen {

inline constexpr const char* kMaxLevelNotice = "Max Level!";
inline constexpr double kDiscSize = 60;
inline constexpr double kPictureDy = -3;

// The label of level `level` (1 to 80): the name of its ten levels and " V" with its place among
// them. Level L reads the name at index ceil(L / 10) with L - 10 x (index - 1), so level 10 reads
// the first name with " V10" and level 80 the eighth with " V10": every record's names suffice.
[[nodiscard]] std::string levelLabel(const structList::StructUpgradeRecord& r, int level);
// The colour of a level's disc ("sapphire" for 1 to 10 ... "orange" for 71 to 80).
[[nodiscard]] std::string discColour(const structList::StructUpgradeRecord& r, int level);
// "Increase the cookies per second of all <infoName> by 30%."
[[nodiscard]] std::string infoMessage(const structList::StructUpgradeRecord& r);

class Row : public tieredsubrow::SubRow {
public:
    Row(Runtime& rt, pf::Group* group, std::string structureName, tieredsubrow::OnChange onChange,
        pf::ScrollView* list);

    structList::StructUpgradeRecord& record() const { return *record_; }
    int buyQuantity() const { return quantity_; }
    // The price of the next level and of the next N levels: none once every level is bought.
    std::optional<double> unitPrice() const { return unitPrice_; }
    std::optional<double> quantityPrice() const { return quantityPrice_; }
    const std::string& label() const { return label_; }
    pf::Image* disc() const { return disc_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* banner() const { return bannerText_; }
    bool refreshing() const { return refresh_ && refresh_->running(); }

    void reloadPrice() override;
    void reloadData() override;
    void reloadItemBackground() override;
    void stop() override { stopReloadBackground(); }
    void stopReloadBackground();

    // Taps on BUY: N attempts, feedback on the last only, then the game and the host refreshed.
    void tapBuy();
    void tapInfo();

private:
    bool atMax() const { return record_->level >= record_->maxLevel; }

    structList::StructUpgradeRecord* record_;
    int quantity_ = 1;
    std::optional<double> unitPrice_, quantityPrice_;
    std::string label_;
    pf::Group* discHolder_ = nullptr;
    pf::Image* disc_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Image* bannerImage_ = nullptr;
    pf::Text* bannerText_ = nullptr;
    std::optional<tieredsubrow::Repeating> refresh_;
};

// `new` with a structure: the row for "<structure>Upgrades" (std::out_of_range for a structure
// without one), built, refreshed and recolouring every 500 ms.
Row& create(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange, pf::ScrollView* list);
// `new` for a structure that has no upgrade record (the Cookie Cutter): the row stands at
// 0/80 under the structure's name, with no price and no BUY.
tieredsubrow::SubRow& createBare(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange,
                                 pf::ScrollView* list);
// `new` without one: the page of every named structure's upgrade row.
tieredpage::Page& createPage(Runtime& rt, pf::Group* parent = nullptr, tieredpage::PageDef def = {});

// How many upgrade rows still run their 500 ms refresh.
[[nodiscard]] int refreshingRows(Runtime& rt);

}  // namespace dd::structupgradesscreen
