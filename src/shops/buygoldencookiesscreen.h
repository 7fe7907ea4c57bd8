// The tabbed shop's Golden Cookie pane (`buygoldencookiesscreen`): the Golden Cookie balance and
// the free boost row, whose video (through the scene's free-boost call) earns a random boost
// and then redraws the balance.
#pragma once

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::buygoldencookiesscreen {

inline constexpr const char* kRecord = "GoldenCookiesSpotreel";

// The golden cookie's picture: the frame "Cookie_gold" of the dessert sheet that holds it
// (`goldenCookieSheet`), or, as no dessert sheet does, the picture file of that name.
pf::Image* newGoldenCookie(Runtime& rt, pf::Group* parent, double size);

class Pane : public pf::Attachment {
public:
    Pane(Runtime& rt, pf::Group* group);
    ~Pane() override;
    pf::Group* group() const { return group_; }
    pf::ScrollView* list() const { return list_; }
    pf::Group* balance() const { return balance_; }
    pf::DisplayObject* packPicture() const { return packPicture_; }
    pf::DisplayObject* buyLabel() const { return buy_; }
    pf::DisplayObject* infoButton() const { return info_; }
    // false while the shop holding the pane moves or closes.
    void setTakesInput(bool on) { takesInput_ = on; }

    void build();
    // The header's balance group rebuilt from the current Golden Cookie balance.
    void reloadAllData();
    // A release on the pack's picture or its "BUY": the free video, then the balance redrawn.
    void watchForBoost();
    void showInfo();

private:
    void buildHeader();
    void buildPack(double y);
    Runtime* rt_;
    pf::Group* group_;
    pf::ScrollView* list_ = nullptr;
    pf::Group* header_ = nullptr;
    pf::Group* balance_ = nullptr;
    pf::DisplayObject* packPicture_ = nullptr;
    pf::DisplayObject* buy_ = nullptr;
    pf::DisplayObject* info_ = nullptr;
    bool takesInput_ = true;
};

// `new`: the pane group (under `parent`).
Pane& create(Runtime& rt, pf::Group* parent = nullptr);
// The module's `reloadAllData`: the newest pane's balance redrawn (nothing without a pane).
void reloadAllData(Runtime& rt);

}  // namespace dd::buygoldencookiesscreen
