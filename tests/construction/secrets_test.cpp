// Finding a secret, whoever finds it, and the shake of the phone that finds secret 4 while a
// disco listens: once, with its sound, key, picture popup and showcase item.
#include <string>

#include "app/app.h"
#include "catalogue/showcaselist.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "onscreen.h"
#include "platform/standins/accelerometer.h"
#include "scene/secrets.h"

namespace {

using namespace dd;
using onscreen::Field;

// The log belongs to the runtime, so it holds the popups of one Field and grows as secrets are
// found. What comes back is a reference to the live vector: a popup added later can move its
// elements, so a reference to an entry is good only until the next find.
const std::vector<customalertimage::Shown>& picturePopups(Runtime& rt) {
    return rt.get<customalertimage::Log>().shown;
}

TEST(SecretFinder, EachSecretIsFoundOnceWithItsPopupAndTheFirstFourWithTheirShowcaseItem) {
    Field f;
    // One Field serves all five turns, so popups and sounds add up: after turn n there must be
    // exactly n of each.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const std::string item = "Secret" + std::to_string(n);
        // Read before the find, which may raise the boost. The later check allows equality.
        const double showcaseBefore = f.rt().globals().showcaseBoost;
        EXPECT_TRUE(secrets::findSecret(f.rt(), n));
        EXPECT_EQ(settings::loadNumber(f.rt(), "SecretFound" + std::to_string(n), 0), 1);
        // Fatal on a mismatch, because back() on an empty vector is undefined.
        ASSERT_EQ(picturePopups(f.rt()).size(), static_cast<std::size_t>(n));
        const auto& shown = picturePopups(f.rt()).back();
        EXPECT_EQ(shown.title, "Secret Found!");
        EXPECT_EQ(shown.picture.frame, "GameButtonsRound_secrets");
        EXPECT_EQ(shown.picture.width, 60);
        // Secret 5 has a catalogue record like the others, but finding it must leave that record
        // locked and its saved key unset.
        const bool hasItem = n <= 4;
        EXPECT_EQ(shown.message, hasItem
                                     ? "You've found a secret! See all secrets by going to Main Menu > Profile > Secrets"
                                     : "You've found a secret! Visit the SECRETS page in the PROFILE menu to see what it does!");
        EXPECT_EQ(settings::loadNumber(f.rt(), "UnlockedShowcase" + item, 0), hasItem ? 1 : 0);
        const auto* record = showcaseList::find(f.rt(), item);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->hasUnlocked, hasItem ? 1 : 0);
        EXPECT_GE(f.rt().globals().showcaseBoost, showcaseBefore);
        EXPECT_EQ(f.game().timesPlayed("secretfound"), n);
        // A second find changes nothing.
        EXPECT_FALSE(secrets::findSecret(f.rt(), n));
        EXPECT_EQ(picturePopups(f.rt()).size(), static_cast<std::size_t>(n));
    }
    // The numbers just outside 1 to 5 are refused without a sound, so the count stays at five.
    EXPECT_FALSE(secrets::findSecret(f.rt(), 0));
    EXPECT_FALSE(secrets::findSecret(f.rt(), 6));
    EXPECT_EQ(f.game().timesPlayed("secretfound"), 5);
}

// The saved flag alone decides: the find is refused and the missing showcase key is not made up
// for afterwards.
TEST(SecretFinder, ASecretSavedAsFoundStaysFound) {
    Field f({{"SecretFound3", 1}});
    EXPECT_FALSE(secrets::findSecret(f.rt(), 3));
    EXPECT_TRUE(picturePopups(f.rt()).empty());
    EXPECT_EQ(settings::loadNumber(f.rt(), "UnlockedShowcaseSecret3", 0), 0);
}

TEST(ShakeSecret, AShakeOutsideADiscoRevealsNothingAndDuringOneRevealsSecretFourOnce) {
    Field f;
    pf::Accelerometer& phone = *f.game().services().accelerometer;
    EXPECT_EQ(phone.interval(), 10);  // the scene asks for ten samples a second
    // Nobody listens yet, so this shake must not be kept and counted once the listening starts.
    phone.shake();
    f.advance(500);
    EXPECT_EQ(settings::loadNumber(f.rt(), "SecretFound4", 0), 0);

    // A disco listens while it runs.
    secrets::startShakeListening(f.rt());
    f.advance(1000);
    EXPECT_GE(phone.samplesSent(), 10);  // still samples: nothing is found
    EXPECT_EQ(settings::loadNumber(f.rt(), "SecretFound4", 0), 0);
    phone.shake();
    EXPECT_EQ(settings::loadNumber(f.rt(), "SecretFound4", 0), 1);
    EXPECT_EQ(settings::loadNumber(f.rt(), "UnlockedShowcaseSecret4", 0), 1);
    // Still listening, so it is the found flag that keeps this second shake from adding a popup or
    // a sound.
    phone.shake();
    EXPECT_EQ(picturePopups(f.rt()).size(), 1u);
    EXPECT_EQ(f.game().timesPlayed("secretfound"), 1);
    secrets::stopShakeListening(f.rt());
    EXPECT_FALSE(secrets::listeningForShakes(f.rt()));
    EXPECT_EQ(phone.listenerCount(), 0);
}

// Runs the whole app instead of a Field, to prove that the script line reaches the same
// accelerometer the secret listens to.
TEST(ShakeSecret, TheHarnessShakesThePhoneWithItsScriptCommand) {
    test::TempDir dir;
    app::Options o = onscreen::headlessRun(dir);
    app::App a(o);
    a.boot();
    secrets::startShakeListening(a.rt());
    std::string error;
    ASSERT_TRUE(a.runScriptLine("shake", error)) << error;
    EXPECT_EQ(settings::loadNumber(a.rt(), "SecretFound4", 0), 1);
    EXPECT_EQ(a.services().accelerometer->shakes(), 1);
}

}  // namespace
