// An older welcome-back design, which nothing in the game opens: the player taps each of ten
// ovens to collect its share of what they could have baked. Once every oven is tapped, the
// close button and what was lost show. With the option `QuickCollectOvens` the ovens pay at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "scene/customalertovens.h"

namespace dd::customalertovenstap {

inline constexpr const char* kHint = "TAP EACH OVEN TO GET YOUR COOKIES!";
inline constexpr const char* kAlready = "Already Collected!";

// The greeting of the local hour: morning up to 11 o'clock, afternoon up to 16, then evening.
[[nodiscard]] std::string greeting(int hour);

struct TapDef {
    double baked = 0;     // what the ovens baked (shown)
    double possible = 0;  // what they could have baked; each oven pays a tenth of it
    int ownedOvens = 10;  // given by the caller; every oven counts as owned
    // Pay every oven at once; when absent, the option `QuickCollectOvens` decides.
    std::optional<bool> quickCollect;
};

class TapPopup : public pf::Attachment {
public:
    TapPopup(Runtime& rt, screens::Popup& popup);

    void build(const TapDef& def);
    void open();
    void close();

    double share() const { return share_; }
    int owned() const { return owned_; }
    int tapped() const;
    bool isTapped(int oven) const { return tapped_[static_cast<std::size_t>(oven)]; }
    bool finished() const { return tapped() >= owned_; }
    const std::vector<pf::Image*>& ovens() const { return ovens_; }
    pf::Group* closeButton() const { return close_; }
    pf::Text* hint() const { return hint_; }
    pf::Text* lostText() const { return lost_; }
    pf::Group* group() const { return popup_->group(); }

private:
    void tapOven(int oven);
    void collect(int oven, bool quietly);
    void showEnd(bool pop);

    Runtime* rt_;
    screens::Popup* popup_;
    pf::DisplayObject* dim_ = nullptr;
    double share_ = 0;
    int owned_ = 10;
    std::vector<pf::Image*> ovens_;
    std::vector<bool> tapped_;
    pf::Text* hint_ = nullptr;
    pf::Group* close_ = nullptr;
    std::vector<pf::DisplayObject*> endLines_;
    pf::Text* lost_ = nullptr;
    customalertovens::OvenSpray spray_{1 << 20, 0.05};
    bool closing_ = false;
};

// `new`: builds the popup above everything and opens it.
TapPopup& create(Runtime& rt, const TapDef& def);

}  // namespace dd::customalertovenstap
