// What a screenshot test holds its picture to: the layout audit over the objects the test put on
// the stage itself (what start-up showed before is not the test's), with the real fonts and
// pictures of the drawing backend. A picture written for review is then also a check.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/sdl/backend.h"
#include "support/layoutaudit.h"

namespace dd::test {

class StageSince {
public:
    explicit StageSince(pf::Engine& engine) : engine_(&engine) {
        pf::Group& stage = engine.stage();
        for (int i = 0; i < stage.numChildren(); ++i) before_.insert(stage.child(i)->id());
    }
    // The stage's children that came after the mark.
    std::vector<const pf::DisplayObject*> added() const {
        std::vector<const pf::DisplayObject*> out;
        pf::Group& stage = engine_->stage();
        for (int i = 0; i < stage.numChildren(); ++i)
            if (!before_.count(stage.child(i)->id())) out.push_back(stage.child(i));
        return out;
    }

private:
    pf::Engine* engine_;
    std::set<pf::ObjectId> before_;
};

// Each problem the audit finds in what came on the stage since the mark is a failure named
// `what`; so is a stage that nothing came onto.
inline void expectSoundLayout(pf::Engine& engine, pf::sdl::Backend& backend, const std::string& what,
                              const StageSince& since) {
    const AuditOptions audit{.roots = since.added(), .images = &backend.imageInfo(),
                             .fonts = &backend.textMeasurer().fonts()};
    if (audit.roots.empty()) ADD_FAILURE() << what << ": nothing was put on the stage";
    for (const std::string& problem : auditLayout(engine, audit)) ADD_FAILURE() << what << ": " << problem;
}

}  // namespace dd::test
