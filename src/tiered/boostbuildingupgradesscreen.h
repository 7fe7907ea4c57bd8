// `boostbuildingupgradesscreen`: the row that sells a timed boost of one named structure's
// production for Rainbow Cookies, opened under the structure's row. While no boost runs it shows
// the price over the structure's darkened picture; while one runs it shows the time left
// ("hh:mm:ss", refreshed every second), and the picture glows, its glow turning a degree a frame
// and the picture pulsing once a second; BUY then answers "Already Active!". The refresh and the
// frame listener end themselves once the row has left the display, or at `goingOff`.
//
// The boost itself is boostmanager's: startStructBoost starts it and doStructBoost counts it down
// while the game runs.
#pragma once

#include <optional>
#include <string>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "tiered/subrow.h"

namespace dd::boostbuildingupgradesscreen {

inline constexpr const char* kAlreadyActive = "Already Active!";
inline const pf::Color kBuyGreen = pf::Color::rgb255(17, 193, 17);
inline const pf::Color kIdlePicture = pf::Color::rgb255(51, 51, 51);

// "<boostMult x weekendPromoBoost>x CpS for <boostTimeStart / 60> minutes" ("2x CpS for 30 minutes").
[[nodiscard]] std::string effectLine(Runtime& rt, const buildingList::StructureRecord& r);
// The info popup's message.
[[nodiscard]] std::string infoMessage(Runtime& rt, const buildingList::StructureRecord& r);
// The countdown of a running boost: its time left rounded up, as "hh:mm:ss".
[[nodiscard]] std::string countdown(const buildingList::StructureRecord& r);

class Row : public tieredsubrow::SubRow {
public:
    Row(Runtime& rt, pf::Group* group, std::string structureName, tieredsubrow::OnChange onChange,
        pf::ScrollView* list);
    ~Row() override;

    buildingList::StructureRecord& record() const { return *record_; }
    bool boostRuns() const { return record_->boostTime >= 1; }
    pf::Image* picture() const { return picture_; }
    pf::Image* glow() const { return glow_; }
    pf::Text* effect() const { return effect_; }
    pf::Text* countdownText() const { return countdown_; }
    bool refreshing() const { return refresh_ && refresh_->running(); }
    bool listening() const { return frameListener_ != 0; }

    void reloadData() override;
    void reloadItemBackground() override;
    void stop() override { goingOff(); }
    // Ends the 1000 ms refresh and the frame listener.
    void goingOff();

    void tapBuy();
    void tapInfo();

private:
    void onFrame();

    buildingList::StructureRecord* record_;
    pf::Image* glow_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Text* effect_ = nullptr;
    pf::Text* countdown_ = nullptr;
    std::optional<tieredsubrow::Repeating> refresh_;
    pf::ListenerId frameListener_ = 0;
};

// `new`: the row for the named structure `structureName` (std::out_of_range for another key).
Row& create(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange, pf::ScrollView* list);

// How many boost rows still run their refresh, and their frame listener.
[[nodiscard]] int refreshingRows(Runtime& rt);
[[nodiscard]] int listeningRows(Runtime& rt);

}  // namespace dd::boostbuildingupgradesscreen
