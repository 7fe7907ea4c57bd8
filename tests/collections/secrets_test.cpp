// The Secrets list played headless: the hint bars of a fresh save and their answer, drags that
// scroll instead, the rows of found secrets, the Unstable Cookies switch as the field then
// spawns, Old School's sepia on this screen, on later pictures and across a restart and off
// again, the icons that only click or do nothing, the info popups, and the way back.
#include <gtest/gtest.h>

#include "collections/secretsscreen.h"
#include "core/displayoverrides.h"
#include "core/outerglow.h"
#include "core/shake.h"
#include "recordworld.h"
#include "scene/field.h"
#include "scene/game_state.h"
#include "scene/secrets_look.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

// Seeds a save, opens the list through openSecrets and reaches each row by the name "secret" plus
// the secret's own name. Small readers return a row's state text, the icon's grey fill and the
// alpha of the glow, so that a test can press an icon and compare the row with the save, the field
// and the scene. expectOldSchool gathers those checks for the sepia switch, which reaches
// furthest. The restart test runs two worlds over one documents directory, and the first must save
// and be destroyed before the second starts.
screens::FullScreen& openSecrets(RecordWorld& w) {
    return w.open([](Runtime& rt) -> screens::FullScreen& { return secretsscreen::create(rt); });
}

std::string row(const std::string& name) { return "secret" + name; }
std::string state(RecordWorld& w, const std::string& name) { return w.textIn(row(name), "secretState"); }
// False also when the row has no icon, so a false result does not by itself prove a coloured icon.
// The tests that expect false read the state text as well.
bool grey(RecordWorld& w, const std::string& name) {
    const auto* icon = dynamic_cast<pf::Image*>(w.partOf(row(name), "secretIcon"));
    return icon && icon->fill == pf::Color::rgb255(90, 90, 90);
}
pf::DisplayObject* icon(RecordWorld& w, const std::string& name) { return w.partOf(row(name), "secretIcon"); }

// The overlay is looked up by id on each call. When it is missing the result is -1, which lies
// outside the range of an alpha, so neither the "shown" nor the "faded to 0" check can pass for
// want of an overlay.
double glowAlpha(RecordWorld& w) {
    pf::DisplayObject* glow = w->rt().engine().findById(w->rt().get<outerglow::State>().overlayId);
    return glow ? glow->alpha : -1;
}

// Every picture and text under `group` carries `effect`.
void expectEffect(pf::Group* group, const std::string& effect) {
    int filled = 0;
    group->forEach([&](pf::DisplayObject& o) {
        // Groups and other shapes are passed over; the effect is compared on pictures and texts
        // alone.
        if (!dynamic_cast<pf::Image*>(&o) && !dynamic_cast<pf::Text*>(&o)) return;
        ++filled;
        EXPECT_EQ(o.fillEffect, effect) << o.name;
    });
    // A group with no picture or text would satisfy the loop without a single comparison, so at
    // least one must have been counted.
    EXPECT_GT(filled, 0);
}

// What Old School shows and changes, on or off: the row, the save, the default effect, this
// screen and the scene.
void expectOldSchool(RecordWorld& w, screens::FullScreen& s, bool on) {
    const std::string effect = on ? game::kSepiaEffect : "";
    EXPECT_EQ(state(w, "OldSchool"), on ? "Enabled" : "Disabled");
    EXPECT_EQ(grey(w, "OldSchool"), !on);
    EXPECT_EQ(w->savedNumber("SepiaActive"), on ? 1 : 0);
    EXPECT_EQ(display::defaultFillEffect(w->rt()), effect);
    expectEffect(s.group(), effect);
    expectEffect(game::state(w->rt()).display.sceneGroup, effect);
}

// Sets SecretFound1 to SecretFound7 to 1, which covers the six rows of the list.
nlohmann::json allFound() {
    nlohmann::json save = nlohmann::json::object();
    for (int i = 1; i <= 7; ++i) save["SecretFound" + std::to_string(i)] = 1;
    return save;
}

}  // namespace

TEST(SecretsList, AFreshSaveShowsSixHintBarsAndEachAnswersNotFound) {
    // The second argument asks for the drawing backend; where that is built, shoot() fails in a
    // world made without it.
    RecordWorld w({}, true);
    openSecrets(w);
    w.shoot("secrets_fresh");
    // The loop below takes its names and hints from this same table, so a lost entry would go
    // unnoticed there. The fixed count catches it.
    ASSERT_EQ(secretsscreen::secrets().size(), 6u);
    for (const secretsscreen::Secret& s : secretsscreen::secrets()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(w.textIn(row(s.name), "rowHint"), s.hint);
        // An undiscovered secret has neither an icon to switch nor an info button, which leaves
        // the bar as the part to touch.
        EXPECT_EQ(icon(w, s.name), nullptr);
        EXPECT_EQ(w.partOf(row(s.name), "infoIcon"), nullptr);
        const auto* bar = dynamic_cast<pf::Image*>(w.partOf(row(s.name), "rowBackground"));
        EXPECT_DOUBLE_EQ(bar->alpha, 0.35);

        // Brings the row to the middle of the window, so that the tap lands on it and not on
        // something outside the visible part of the list.
        w.scrollTo("secretsList", row(s.name));
        // The sound and the title are counted before the tap and compared as a difference, so what
        // earlier rows left behind cannot satisfy the checks.
        const int refusals = w->played("notenough");
        const std::size_t popups = w->driver().findByText("Not Found!").size();
        w.tap(w.partOf(row(s.name), "rowBackground"));
        EXPECT_EQ(w->played("notenough"), refusals + 1);
        // Asked before any time passes, while the shake that the tap started is still running.
        EXPECT_TRUE(shake::isRunning(w->rt()));
        w->advance(350);
        EXPECT_EQ(w->driver().findByText("Not Found!").size(), popups + 1);
        EXPECT_NE(w->driver().firstByText("You haven't discovered this secret yet."), nullptr);
        w->closeAlert();
    }
    EXPECT_EQ(w->driver().firstByText("Not Found!"), nullptr);
}

TEST(SecretsList, ADragFromABarOrAnInfoButtonScrollsAndOpensNothing) {
    // The same drag is tried from both kinds of row: the first round has an empty save and starts
    // on a hint bar, the second has all secrets found and starts on an info button.
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found ? "info button" : "hint bar");
        RecordWorld w({.save = found ? allFound() : nlohmann::json::object()});
        openSecrets(w);
        pf::DisplayObject* from = found ? w.partOf(row("Silly"), "infoIcon") : w.partOf(row("Silly"), "rowBackground");
        menutest::drag(w.w(), from, 0, -30);
        // Longer than the 350 ms after which the fresh-save test finds its popup, so one opened by
        // mistake would be on screen by now.
        w->advance(400);
        EXPECT_LT(menutest::scrolled(w.w(), "secretsList"), 0) << "the list scrolled";
        EXPECT_EQ(w->played("notenough"), 0);
        EXPECT_TRUE(w->alerts().empty());
        EXPECT_EQ(w->driver().firstByText("Not Found!"), nullptr);
    }
}

TEST(SecretsList, FoundRowsShowTheirStateAndTheirInfo) {
    RecordWorld w({.save = allFound()}, true);
    openSecrets(w);
    // On this save the first two rows read "Disabled" because their switches have not been turned
    // on; the other four read "Enabled" from the start.
    struct Case {
        const char* name;
        const char* title;
        const char* state;
    } cases[] = {{"OldSchool", "Old School", "Disabled"},   {"Unstable", "Unstable Cookies", "Disabled"},
                 {"Silly", "Silly Theme", "Enabled"},       {"BananaMilk", "Banana Milk", "Enabled"},
                 {"SpecialCat", "Special Cat", "Enabled"},  {"BottleOfAir", "Bottle of Air", "Enabled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w.textIn(row(c.name), "secretTitle"), c.title);
        EXPECT_EQ(state(w, c.name), c.state);
        // The icon's colour must agree with the text: grey exactly where the row reads "Disabled".
        EXPECT_EQ(grey(w, c.name), std::string(c.state) == "Disabled");
        EXPECT_EQ(w.partOf(row(c.name), "rowHint"), nullptr);
    }
    w.shoot("secrets_found");

    // Each info button tells its secret, with a click.
    for (const secretsscreen::Secret& s : secretsscreen::secrets()) {
        SCOPED_TRACE(s.name);
        w.scrollTo("secretsList", row(s.name));
        const int clicks = w.clicks();
        w.tap(w.partOf(row(s.name), "infoIcon"));
        EXPECT_EQ(w.clicks(), clicks + 1);
        EXPECT_EQ(w->lastAlertTitle(), s.infoTitle);
        EXPECT_EQ(w->alerts().back().message, s.infoMessage);
        w->closeAlert();
    }

    // Row 3's icon only clicks; rows 4 to 6 do nothing, and row 4 stays "Enabled".
    int clicks = w.clicks();
    w.scrollTo("secretsList", row("Silly"));
    w.press(icon(w, "Silly"));
    EXPECT_EQ(w.clicks(), clicks + 1);
    for (const char* name : {"BananaMilk", "SpecialCat", "BottleOfAir"}) {
        w.scrollTo("secretsList", row(name));
        // Read again for each row, so that a click is charged to the icon that was pressed.
        clicks = w.clicks();
        w.press(icon(w, name));
        w->advance(300);
        EXPECT_EQ(w.clicks(), clicks) << name;
        // The row's own title accounts for one match; a popup with the same title would make it
        // two.
        EXPECT_TRUE(w->driver().findByText("Banana Milk").size() == 1) << "no popup";
    }
    EXPECT_EQ(state(w, "BananaMilk"), "Enabled");
}

TEST(SecretsList, TheUnstableSwitchIsSavedBeforeTheFieldReadsItAndLaterDessertsAreUnstable) {
    // SecretFound2 is the flag behind the Unstable row, so that row alone needs to be found here.
    RecordWorld w({.save = {{"SecretFound2", 1}}});
    openSecrets(w);
    EXPECT_EQ(state(w, "Unstable"), "Disabled");
    EXPECT_TRUE(grey(w, "Unstable"));
    const int clicks = w.clicks();
    w.press(icon(w, "Unstable"));
    EXPECT_EQ(w.clicks(), clicks + 1);
    EXPECT_EQ(state(w, "Unstable"), "Enabled");
    EXPECT_FALSE(grey(w, "Unstable"));
    EXPECT_EQ(w->savedNumber("SecretUnstableActive"), 1);
    game::Field& field = game::state(w->rt()).field;
    // Reading the field right after the press, with no time advanced, proves the order: had the
    // field been refreshed before the save was written, it would still hold the old value.
    EXPECT_EQ(field.secretUnstableActive, 1) << "the field read the saved flag";
    game::makeCookie(w->rt(), true);
    ASSERT_FALSE(field.fieldDesserts.empty());
    // The newest dessert's id stands last in fieldDesserts, so back() is the cookie just made.
    EXPECT_TRUE(field.desserts.at(field.fieldDesserts.back()).isBlurred);

    // And off again: desserts spawned afterwards are plain.
    w.press(icon(w, "Unstable"));
    EXPECT_EQ(state(w, "Unstable"), "Disabled");
    EXPECT_EQ(w->savedNumber("SecretUnstableActive"), 0);
    EXPECT_EQ(field.secretUnstableActive, 0);
    game::makeCookie(w->rt(), true);
    // Looks at the newly made cookie alone; what becomes of the blurred one already on the field
    // is not tested.
    EXPECT_FALSE(field.desserts.at(field.fieldDesserts.back()).isBlurred);

    // A flag that holds something else than 1 reads as off and flips to on.
    settings::saveVar(w->rt(), "SecretUnstableActive", 7);
    w.press(icon(w, "Unstable"));
    EXPECT_EQ(w->savedNumber("SecretUnstableActive"), 1);
}

TEST(SecretsList, OldSchoolTurnsEverythingSepiaSurvivesARestartAndFadesItsGlowWhenOff) {
    // Declared ahead of both worlds, so the directory outlives them and is removed last.
    test::TempDir documents;
    {
        RecordWorld w({.save = {{"SecretFound1", 1}}, .game = {.documents = documents.path()}}, true);
        screens::FullScreen& s = openSecrets(w);
        EXPECT_EQ(state(w, "OldSchool"), "Disabled");
        w.press(icon(w, "OldSchool"));
        expectOldSchool(w, s, true);
        // The glow takes about a second, so 1100 ms leaves it at its full alpha.
        w->advance(1100);
        EXPECT_NEAR(glowAlpha(w), outerglow::kShownAlpha, 1e-9);
        // What is made later is sepia too: the Extras list the back button builds.
        w->press(w->named("backButton"));
        w->advance(300);
        ASSERT_NE(w->named("extrasscreen"), nullptr);
        expectEffect(dynamic_cast<pf::Group*>(w->named("extrasscreen")), game::kSepiaEffect);
        w.shoot("sepia");
        // Writes the save out while the first world still lives; the second is given no save of
        // its own and depends on these files.
        settings::forceSave(w->rt());
    }
    // The next start puts the look back by itself; switching it off takes it away at once.
    RecordWorld w({.game = {.documents = documents.path()}});
    EXPECT_EQ(game::state(w->rt()).display.sepiaActive, 1);
    EXPECT_EQ(display::defaultFillEffect(w->rt()), game::kSepiaEffect);
    // Waits until the glow is fully shown, so that the fade measured below starts from
    // kShownAlpha.
    w->advance(1100);
    EXPECT_NEAR(glowAlpha(w), outerglow::kShownAlpha, 1e-9);
    screens::FullScreen& s = openSecrets(w);
    EXPECT_EQ(state(w, "OldSchool"), "Enabled");
    w.press(icon(w, "OldSchool"));
    expectOldSchool(w, s, false);
    w->advance(500);
    const double midway = glowAlpha(w);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, outerglow::kShownAlpha) << "the glow fades over a second";
    // 500 + 600 = 1100 ms, past the end of the one-second fade. The overlay must still exist with
    // alpha 0, as a missing one would read -1.
    w->advance(600);
    EXPECT_DOUBLE_EQ(glowAlpha(w), 0);
}

TEST(SecretsList, SwitchesIgnoreTouchesWhileTheListSlidesInAndBackLeadsToExtras) {
    RecordWorld w({.save = allFound()});
    // Built directly and not through openSecrets, which would wait 200 ms and so let the slide
    // finish.
    secretsscreen::create(w->rt());
    w->advance(20);
    w.press(icon(w, "Unstable"));
    // The key counts as handled during the slide although it leads nowhere yet: no Extras list is
    // built and the switch stays off.
    EXPECT_TRUE(w->driver().key("back"));
    EXPECT_EQ(w->savedNumber("SecretUnstableActive"), 0);
    EXPECT_EQ(w->named("extrasscreen"), nullptr);
    w->advance(200);
    const int clicks = w.clicks();
    EXPECT_TRUE(w->driver().key("back"));
    EXPECT_EQ(w.clicks(), clicks + 1);
    pf::DisplayObject* extras = w->named("extrasscreen");
    ASSERT_NE(extras, nullptr);
    // Checked before time advances, while the Extras list still stands at its starting place to
    // the left.
    EXPECT_LT(extras->x, 0) << "in from the left";
    w->advance(300);
    EXPECT_EQ(w->named("secretsscreen"), nullptr);
}
