// The older Boosts screen (`boostscreenold`), which nothing in the game opens: a full screen
// listing Boost Fusion, a free random boost for a video, and the six boost cookies to buy with
// Rainbow Cookies and to use at once. Also the free random boost itself, which the scene offers
// to old shop panes as `doPressSpotreelButton`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace pf {
class ScrollView;
}

namespace dd::boostscreenold {

// Cookies per second from which Boost Fusion opens.
inline constexpr double kFusionCps = 5e24;
inline constexpr double kFreeBoostDelayMs = 1000;
inline constexpr double kRowW = 320, kRowH = 84, kRowStep = 85;

// "Bronze: 2x boost for 10 sec." as the weekend and the day's event now stand.
[[nodiscard]] std::string boostTitle(Runtime& rt, std::string_view kind);

// A boost cookie kind, for the opener's callback.
using UsedBoost = std::function<void(const std::string& kind)>;

class OlderBoostScreen : public pf::Attachment {
public:
    OlderBoostScreen(Runtime& rt, screens::FullScreen& screen, UsedBoost onUse);
    ~OlderBoostScreen() override;

    void build();
    // Redraws every boost row: counts, greys and prices.
    void reloadRows();

    // True while the screen rests and no video is awaited.
    bool acting() const { return screen_->input() && !waitingForVideo_; }
    bool waitingForVideo() const { return waitingForVideo_; }
    bool fusionLocked() const { return fusionLocked_; }
    screens::FullScreen& screen() { return *screen_; }
    pf::DisplayObject* closeButton() const { return close_; }
    pf::Group* fusionRow() const { return fusionRow_; }
    pf::Group* viewButton() const { return view_; }
    pf::Group* freeBoostButton() const { return freeButton_; }
    pf::DisplayObject* infoButton() const { return info_; }

    struct BoostRow {
        std::string kind;
        pf::Group* row = nullptr;
        pf::Image* background = nullptr;
        pf::Text* title = nullptr;
        pf::Text* count = nullptr;
        pf::Group* buy = nullptr;
        pf::Group* use = nullptr;
    };
    const std::vector<BoostRow>& boostRows() const { return rows_; }
    const BoostRow* boostRow(std::string_view kind) const;

private:
    pf::Group* newRow(int index, const char* name, bool greyed, pf::Image** background = nullptr);
    pf::Group* rowButton(pf::Group* row, const char* base, const char* label, double x, double y, double w, double h,
                         std::function<void()> act);
    void buildFusionRow();
    void buildFreeBoostRow();
    void buildBoostRow(int index, std::string_view kind);
    void pressView();
    void pressFreeBoost();
    void buy(const std::string& kind);
    void use(const std::string& kind);
    void pressClose();
    // Gives the field back: ads, controls and the field's layers faded in, the dim cleared.
    void restoreScene();
    void leave(screens::Side side);

    Runtime* rt_;
    screens::FullScreen* screen_;
    UsedBoost onUse_;
    pf::ScrollView* list_ = nullptr;
    pf::DisplayObject* close_ = nullptr;
    pf::Group* fusionRow_ = nullptr;
    pf::Group* view_ = nullptr;
    pf::Group* freeButton_ = nullptr;
    pf::DisplayObject* info_ = nullptr;
    std::vector<BoostRow> rows_;
    bool fusionLocked_ = false;
    bool waitingForVideo_ = false;
    pf::ListenerId keyListener_ = 0;
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
};

// `new` with the callback that hears the kind of each boost used: slides in from the left.
OlderBoostScreen& create(Runtime& rt, UsedBoost onUse = {});

// The free random boost: a rewarded video 1000 ms from now, waited for to its end. Only a
// reward grants one of the first three boost cookies (the "buy" sound and "Awww Yeah!");
// whatever the end, `showingSpotreelPopup` clears and then `after` hears whether it granted.
// Callers check that a video is ready first.
void watchForFreeBoost(Runtime& rt, std::function<void(bool granted)> after);
// The kind a free boost grants, drawn uniformly among the first three; +1 of its stock.
std::string grantRandomBoost(Runtime& rt);

}  // namespace dd::boostscreenold
