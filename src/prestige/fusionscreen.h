// The Boost Fusion screen (`fusionscreen`), which turns six boost cookies into Cupcakes for a
// price in Rainbow Cookies. The player fills six slots around a centre, sees what the fusion
// gives and costs, may watch a video once for 25 % more, and fuses all six at once. Its back
// opens again the screen named in `goingToFusionFrom`, which the opener sets first.
//
// Its timed variant (`fusionscreentimed`, opened by nothing in the game) fuses for half the
// price, but the Cupcakes come only when the fusion's time is up, or at once for a few more
// Rainbow Cookies ("Finish It?").
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::helper {
class SparkleGroup;
class Turner;
}  // namespace dd::helper

namespace dd::fusionscreen {

inline constexpr const char* kModuleName = "fusionscreen";
inline constexpr const char* kTimedModuleName = "fusionscreentimed";
inline constexpr double kVideoFactor = 1.25;
inline constexpr double kVideoDelayMs = 1000;
// The timed variant's fusion under way: when it ends and what it will pay.
inline constexpr const char* kFinishTimeKey = "FusionFinishTime";
inline constexpr const char* kPendingCupcakesKey = "FusionPendingCupcakes";
inline constexpr const char* kPendingPointsKey = "FusionPendingPoints";

// "%02dh %02dm %02ds" of a whole number of seconds (a part is rounded up; below 0 reads 0).
[[nodiscard]] std::string durationText(double seconds);

// What the timed variant asks of six kinds: half the product of their costs and twice it in
// seconds, each rounded up; 0 when a slot is empty.
struct TimedFigures {
    double price = 0;
    double seconds = 0;
};
[[nodiscard]] TimedFigures timedFigures(Runtime& rt, const std::vector<std::string>& kinds);

class FusionScreen : public pf::Attachment {
public:
    FusionScreen(Runtime& rt, screens::FullScreen& screen, bool timed);
    ~FusionScreen() override;
    void build();

    // The controls act only while this is true (the screen rests, no move, no video).
    bool acting() const { return screen_->input() && !busy_ && !waitingForVideo_; }
    bool timed() const { return timed_; }
    bool pickerOpen() const { return pickerOpen_; }
    bool rewarded() const { return rewarded_; }
    bool fused() const { return fused_; }
    bool full() const;
    // What this screen's picker holds of a kind now.
    int count(const std::string& kind) const;
    // The slot's kind (1..6), "none" while empty.
    const std::string& slotKind(int slot) const { return slots_[static_cast<std::size_t>(slot - 1)].boost; }
    double cupcakes() const;
    double price() const;
    double fusionPoints() const;

    screens::FullScreen& screen() { return *screen_; }
    pf::Group* slotControl(int slot) const { return slots_[static_cast<std::size_t>(slot - 1)].group; }
    pf::Group* pickerControl(const std::string& kind) const;
    pf::Group* fuseButton() const { return fuseButton_; }
    pf::Group* fuseGroup() const { return fuseGroup_; }
    pf::Text* priceText() const { return priceText_; }
    pf::Text* resultText() const { return resultText_; }
    pf::Text* subtitle() const { return subtitle_; }
    pf::Group* videoControl() const { return video_; }
    pf::Group* newFusionControl() const { return newFusion_; }
    pf::DisplayObject* backButton() const { return back_; }
    pf::DisplayObject* infoButton() const { return info_; }

private:
    struct Slot {
        std::string boost = "none";
        double value = 0, cost = 0, fusionPointValue = 0;
        pf::Group* group = nullptr;
        pf::Image* frame = nullptr;
        pf::Text* plus = nullptr;
        pf::DisplayObject* picture = nullptr;
        double homeX = 0, homeY = 0;
    };
    struct PickerKind {
        std::string kind;
        int count = 0;
        pf::Group* group = nullptr;
        pf::Text* countText = nullptr;
    };

    void buildPanel();
    void buildRing();
    void buildPicker();
    void buildFuse();
    void buildNewFusion();
    void buildVideo();
    std::vector<std::string> kinds() const;

    void chooseSlot(int slot);
    void place(const std::string& kind);
    void openPicker();
    void closePicker();
    void moveFor(double ms);
    void showResult();
    void pressFuse();
    bool payFusion(double price);
    void playAnimation(double won);
    void spawnCupcake();
    void pressNewFusion();
    void pressVideo();
    void watchVideo();
    void pressBack();
    void refreshPicker();

    // The timed variant's own steps.
    double secondsLeft() const;
    bool running() const;
    void startTimed();
    void askFinish();
    void tickTimed();

    Runtime* rt_;
    screens::FullScreen* screen_;
    bool timed_;
    bool busy_ = false;
    bool waitingForVideo_ = false;
    bool pickerOpen_ = false;
    bool rewarded_ = false;
    bool fused_ = false;
    double multiplier_ = 1;
    double savedPoints_ = 0;
    int selected_ = 0;
    std::array<Slot, 6> slots_{};
    std::vector<PickerKind> picker_;

    double panelY_ = 0, ringY_ = 0;
    pf::Text* title_ = nullptr;
    pf::Text* subtitle_ = nullptr;
    pf::DisplayObject* info_ = nullptr;
    pf::DisplayObject* back_ = nullptr;
    pf::Group* ring_ = nullptr;
    pf::Image* middle_ = nullptr;
    pf::Image* cupcake_ = nullptr;
    pf::Text* resultText_ = nullptr;
    helper::SparkleGroup* sparkle_ = nullptr;
    helper::Turner* turner_ = nullptr;
    std::array<pf::Image*, 2> starbursts_{};
    pf::Group* pickerGroup_ = nullptr;
    pf::Group* fuseGroup_ = nullptr;
    pf::Text* fuseLabel_ = nullptr;
    pf::Group* fuseButton_ = nullptr;
    pf::Text* priceText_ = nullptr;
    pf::Image* priceIcon_ = nullptr;
    pf::Group* newFusion_ = nullptr;
    pf::Group* video_ = nullptr;
    pf::Text* tapMe_ = nullptr;
    pf::Group* flyers_ = nullptr;
    int keyListener_ = 0;
    int cupcakesLeftToShow_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// `new`: builds the screen and slides it in from the right.
FusionScreen& create(Runtime& rt);
// The timed variant; a fusion whose time is up pays its Cupcakes as the screen is built.
FusionScreen& createTimed(Runtime& rt);

}  // namespace dd::fusionscreen
