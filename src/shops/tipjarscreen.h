// The Piggy Bank screen (`tipjarscreen`): the jar's level, what an opening pays, "Later" and
// "Open it!" (or "Free!" for a member's free opening, once every 30 days). Opened by the HUD's
// piggy-bank button, the jar button, the UI kit's full-piggy-bank banner, the hub's full banner
// (`tipjarbanner`, below) and the store hub. The only place that opens the jar.
#pragma once

#include <functional>
#include <vector>

#include "core/helper.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"

namespace dd::tipjarscreen {

class TipJarScreen : public pf::Attachment {
public:
    TipJarScreen(Runtime& rt, screens::BottomSheet& sheet);
    void build();
    void animateOn();
    void animateOff();
    // One opening, as the open button (with its label's kind) or the picture makes it.
    void openJar();
    bool ready() const { return sheet_->input(); }

    pf::Group* group() const { return sheet_->group(); }

private:
    struct Particle {
        pf::ObjectId object = 0;
        double dx = 0, dy = 0, turn = 0, gravity = 0;
        int age = 0, life = 0;
    };
    struct Burst {
        pf::ObjectId object = 0;
        double step = 0, low = 0, high = 0, turn = 0;
        double direction = -1;
    };
    void buildButtons(double y);
    void workOutFreeState();
    void showLevel();
    void showAmount();
    void burst();
    void stepFrame();
    void stopAnimations();

    Runtime* rt_;
    screens::BottomSheet* sheet_;
    pf::Text* level_ = nullptr;
    pf::Group* amountLine_ = nullptr;
    pf::Image* amountIcon_ = nullptr;
    pf::Text* amount_ = nullptr;
    pf::Text* openLabel_ = nullptr;
    pf::Text* freeLine_ = nullptr;
    pf::DisplayObject* picture_ = nullptr;
    helper::SparkleGroup* sparkles_ = nullptr;
    std::vector<Burst> starbursts_;
    std::vector<Particle> particles_;
    bool animating_ = false;
};

// `new`: builds the screen, slides it up and logs "Show_Screen" {name "TipJar"}. onClose, when
// given, runs as the screen starts to close.
TipJarScreen& open(Runtime& rt, std::function<void()> onClose = {});

}  // namespace dd::tipjarscreen

namespace dd::tipjarbanner {

// The hub's full banner, 310 x 70, inviting the player to open the full jar. It takes no touches:
// its owner places it and listens, and calls willRemove before removing it.
class TipJarHubBanner : public pf::Attachment {
public:
    TipJarHubBanner(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}
    void build();
    void willRemove();
    pf::Group* group() const { return group_; }
    helper::SparkleGroup* sparkles() const { return sparkles_; }

private:
    Runtime* rt_;
    pf::Group* group_;
    helper::SparkleGroup* sparkles_ = nullptr;
};

// `new` (arguments are ignored): the banner, centred on the origin of its group.
TipJarHubBanner& create(Runtime& rt, pf::Group* parent = nullptr);

}  // namespace dd::tipjarbanner
