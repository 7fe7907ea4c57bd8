// The showcase restart screen (`showcaselevelscreen`), "Showcase Items": the showcase level
// reached, the showcase boost, and the Cupcakes the next restart needs. RESTART asks twice and
// then starts the whole game over for one more showcase level. Back leads to the showcase hub.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::showcaselevelscreen {

class Restart : public pf::Attachment {
public:
    Restart(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}
    void build();
    void refresh();
    // The Cupcakes the next restart needs; 0 at the highest level.
    double nextPrice() const { return price_; }
    bool atMax() const { return max_; }

private:
    void pressRestart();
    void confirmed();
    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::Text* items_ = nullptr;
    pf::Text* boost_ = nullptr;
    pf::Text* maxText_ = nullptr;
    pf::Group* priceGroup_ = nullptr;
    pf::Group* restart_ = nullptr;
    double price_ = 0;
    bool max_ = false;
};

// `new`: saves the cookies, redraws the HUD figures, builds the screen and slides it in.
Restart& create(Runtime& rt);

}  // namespace dd::showcaselevelscreen
