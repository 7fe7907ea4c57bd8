// The achievement card (`achievementinfo`): one achievement on a small card over a dim layer, its
// picture in grey while it is not found. It fades and pops in, and the close button or a touch
// on the dim layer fades it out.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::achievementinfo {

struct Options {
    int entryNum = 1;  // the record's position in the catalogue, from 1
    int found = 0;     // 0 or 1
};

inline constexpr double kFadeMs = 100;

class Card : public screens::Screen {
public:
    Card(Runtime& rt, pf::Group* group) : Screen(rt, group) {}
    // The dim layer fades in from 0 to 0.7 and the card pops; touches count once the pop ends.
    void open();
    // "click" is the caller's; the whole card fades out and is removed. Once only.
    void close();
    bool closing() const { return closing_; }
    pf::DisplayObject* dim = nullptr;
    pf::Group* card = nullptr;

private:
    bool closing_ = false;
};

// `new` ({entryNum, found}): builds and opens the card. Nothing for a position outside the
// catalogue.
Card* create(Runtime& rt, Options options);

}  // namespace dd::achievementinfo
