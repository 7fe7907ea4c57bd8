// The menu hub's full banner (`tipjarbanner`): a 310 x 70 row that invites the player to open
// the full piggy bank. It takes no touches of its own; the hub listens on its group.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::helper {
class SparkleGroup;
}

namespace dd::tipjarbanner {

class Banner : public pf::Attachment {
public:
    Banner(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}
    pf::Group* group() const { return group_; }
    helper::SparkleGroup* sparkles() const { return sparkles_; }
    // Stops the sparkles; the owner calls it before removing the banner.
    void willRemove();
    void build();

private:
    Runtime* rt_;
    pf::Group* group_;
    helper::SparkleGroup* sparkles_ = nullptr;
};

// `new`: the banner in `parent` (the stage when null), centred on (0, 0) of its group.
Banner& create(Runtime& rt, pf::Group* parent = nullptr);

}  // namespace dd::tipjarbanner
