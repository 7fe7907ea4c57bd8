// The menu hub's full banner (`tipjarbanner`): a 310 x 70 row that invites the player to open
// the full piggy bank. It takes no touches of its own; the hub listens on its group.
#pragma once

#include "core/runtime.h"
#include "platform/display.h"

namespace dd::tipjarbanner {

class Banner : public pf::Attachment {
public:
    explicit Banner(pf::Group* group) : group_(group) {}
    pf::Group* group() const { return group_; }
    // Stops the sparkles; the owner calls it before removing the banner.
    virtual void willRemove() {}

private:
    pf::Group* group_;
};

// `new`: the banner in `parent`, centred on (0, 0) of its group.
Banner& create(Runtime& rt, pf::Group* parent);

}  // namespace dd::tipjarbanner
