// The anniversary tokens list: its one row, the info popup, the way in from the right and the
// way back to the Extras list with the list fading as it slides out.
#include <gtest/gtest.h>

#include "collections/anniversarytokensscreen.h"
#include "recordworld.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

TEST(AnniversaryTokens, OneRowItsInfoAndBackToTheExtrasListFadingOut) {
    RecordWorld w({}, true);
    screens::FullScreen& s = anniversarytokensscreen::create(w->rt());
    w->advance(40);
    EXPECT_GT(s.group()->x, 0) << "in from the right";
    w->advance(300);
    EXPECT_EQ(w.textIn("token2015", "tokenTitle"), anniversarytokensscreen::kTokenTitle);
    EXPECT_EQ(w.textIn("token2015", "tokenLine"), anniversarytokensscreen::kTokenLine);
    w.shoot("collections_tokens");

    w.tap(w.partOf("token2015", "infoIcon"));
    w->advance(400);
    EXPECT_EQ(w->lastAlertTitle(), anniversarytokensscreen::kTokenTitle);

    RecordWorld back;
    screens::FullScreen& t = anniversarytokensscreen::create(back->rt());
    back->advance(300);
    const pf::ObjectId id = t.group()->id();
    EXPECT_TRUE(back->driver().key("back"));
    pf::DisplayObject* extras = back->named("extrasscreen");
    ASSERT_NE(extras, nullptr);
    back->advance(60);
    EXPECT_LT(extras->x, 0) << "the Extras list in from the left";
    pf::DisplayObject* leaving = back->rt().engine().findById(id);
    ASSERT_NE(leaving, nullptr);
    EXPECT_GT(leaving->x, 0) << "out to the right";
    EXPECT_LT(leaving->alpha, 1) << "fading as it goes";
    back->advance(300);
    EXPECT_EQ(back->rt().engine().findById(id), nullptr);
}

}  // namespace
