// The progress bar: a coloured bar over a back bar, filled to a percent of a fixed length,
// growing in from its left end when made and flashing whenever its value changes.
#pragma once

#include <optional>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "platform/tweens.h"

namespace dd::progressbar {

struct ProgressBarDef {
    double barW = 100;
    double barH = 20;
    double barCurrentProgress = 0;  // percent
    pf::Gradient backGradient{pf::Color::rgb255(50, 50, 50), pf::Color::rgb255(50, 50, 50)};
    double animateTime = 30;  // timer ticks of the grow-in
    double cornerRadius = 2;
    double borderThickness = 0;
    // The bar's colour, each 0..255; a bar cannot be built without all three.
    std::optional<double> colorR, colorG, colorB;
    // Accepted for the callers' sake; the bar always grows in and always flashes, and a
    // percent is always out of 100.
    bool animate = true;
    bool flashOnUpdate = true;
    double barTotalProgress = 100;
    double barUpgradeProgress = 0;
    std::optional<pf::Color> bottomColour, topColour;
};

class ProgressBar : public pf::Attachment {
public:
    ProgressBar(Runtime& rt, const ProgressBarDef& def, pf::Group* parent);

    // The bar's group: its position is the centre of the back bar.
    pf::Group* group() const { return group_; }
    pf::Shape* backBar() const { return back_; }
    pf::Shape* colouredBar() const { return bar_; }
    pf::Shape* flashLayer() const { return flash_; }

    double getProgress() const { return percent_; }
    // No clamping: above 100 the bar runs past the back bar.
    void setProgress(double percent);
    // Stops a running grow-in; the bar keeps the scale it has reached.
    void cancelAnimation();
    bool growing() const;
    // Components 0..1.
    void setNewBarColour(pf::Color colour);
    void setNewBarColourGradient(pf::Gradient gradient);

private:
    void growTick();
    void applyWidth();

    Runtime* rt_;
    pf::Group* group_;
    pf::Shape* back_;
    pf::Shape* bar_;
    pf::Shape* flash_;
    pf::ObjectId groupId_;
    double barW_;
    double step_;
    double percent_;
    pf::TimerHandle growTimer_;
    pf::TweenHandle flashFade_;
};

// Builds a bar under `parent` (the stage when null). Throws std::invalid_argument when a
// colour component is missing.
[[nodiscard]] ProgressBar& create(Runtime& rt, const ProgressBarDef& def, pf::Group* parent = nullptr);

// The "<owned>/<total> Unlocked" bar the full-screen lists open with: the frame
// "GenericProgressBar.png" (named "barFrame"), the bar filled to the share owned, and the label
// over it (named "barLabel"), all centred on (x, y) of `parent`.
struct UnlockedBar {
    ProgressBar* bar = nullptr;
    pf::Text* label = nullptr;
};
UnlockedBar newUnlockedBar(Runtime& rt, pf::Group* parent, double x, double y, int owned, int total);

}  // namespace dd::progressbar
