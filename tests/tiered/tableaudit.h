// One view of the screen table played in a fresh game from a prepared save, through the layout
// audit, its picture kept under build/screenshots/tiered/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/screentable.h"
#include "core/settings.h"
#include "support/layoutaudit.h"

namespace dd::tieredtest {

inline void auditTableView(const std::string& nameAndArg, const settings::Value& save, const std::string& shot) {
    auto problems = test::auditScreen(
        {.open = [nameAndArg](Runtime& rt) { return screentable::open(rt, nameAndArg); },
         .prepare =
             [&](const std::filesystem::path& docs) {
                 std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(save);
             },
         .screenshot =
             (std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "tiered" / (shot + ".png"))
                 .string()});
    for (const std::string& p : problems) ADD_FAILURE() << nameAndArg << ": " << p;
}

}  // namespace dd::tieredtest
