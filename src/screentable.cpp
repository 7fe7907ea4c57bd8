// The game's screen table, put together from the parts that each folder keeps
// (openers_<folder>.cpp).
#include "screentable.h"

#include "openers_kit.h"

namespace dd::screentable {
namespace {

std::vector<Opener> build() {
    std::vector<Opener> t;
    addCoreOpeners(t);
    addDailyOpeners(t);
    addMenusOpeners(t);
    addShopsOpeners(t);
    addOnlineOpeners(t);
    addPrestigeOpeners(t);
    addSceneOpeners(t);
    addTieredOpeners(t);
    addCollectionsOpeners(t);
    return t;
}

}  // namespace

const std::vector<Opener>& openers() {
    static const std::vector<Opener> table = build();
    return table;
}

const Opener* findOpener(std::string_view name) {
    for (const Opener& o : openers())
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace dd::screentable
