/*
 * Pins down that a game's module state is built by get and not by find, and that two games alive
 * together hold separate copies.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "support/testgame.h"

namespace {

struct Counter {
    int value = 7;
};

TEST(Runtime, ModuleStateIsBuiltOnceAndFreshPerGame) {
    dd::test::TestGame a;
    EXPECT_EQ(a.rt().find<Counter>(), nullptr);
    a.rt().get<Counter>().value = 9;
    EXPECT_EQ(a.rt().get<Counter>().value, 9);
    dd::test::TestGame b;
    EXPECT_EQ(b.rt().get<Counter>().value, 7);
}

TEST(Runtime, SaveTableStartsWithTheDummyEntry) {
    dd::test::TestGame g;
    EXPECT_EQ(dd::settings::loadString(g.rt(), "DummyEntry"), "1");
    // A saved false reads back as null, not as false.
    dd::settings::saveVar(g.rt(), "Flag", false);
    EXPECT_TRUE(dd::settings::loadVar(g.rt(), "Flag").is_null());
}

}  // namespace
