// The Import Save popup as the player uses it: copy the code from the mail, tap IMPORT, and the
// backup service's answer ends in one popup, or, after two checks and a "yes", in the import.
#include <gtest/gtest.h>

#include "cloudgame.h"
#include "core/importsavescreen.h"
#include "platform/http.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/device.h"

using namespace dd;
using cloudtest::saveText;

namespace {

// Builds the decoded save that tests turn into a save code with saveText. A null version leaves
// the SaveFileVersion key out altogether rather than storing a null, and because the parameter is
// json a case can pass the text "1.0" or the number 1.0. The name "Crumbs" differs from the
// fixture's "Mine", so reading the bakery name back tells whether an import took place.
nlohmann::json importedTable(nlohmann::json version) {
    nlohmann::json t = {{"DummyEntry", "1"}, {"MasterLifetimeCurrency", 777}, {"BakeryName", "Crumbs"}};
    if (!version.is_null()) t["SaveFileVersion"] = version;
    return t;
}

// Gives each test a started game with the bakery named "Mine", an empty request log and the popup
// already open. Tests drive it through copy, tapImport and one of the reply helpers, then read the
// alerts, the questions or the save.
struct ImportScreen : ::testing::Test {
    cloudtest::CloudGame g{"ios"};
    importsavescreen::ImportSavePopup* popup = nullptr;

    void SetUp() override {
        // The configuration and the saved name are put in place before start(), so the game comes
        // up with the service switched on and a save to protect.
        g.game().config().set("multiplayerEnabled", "1");
        g.game().config().set("multiplayerDomain", "https://backup.test");
        g.saveBeforeStart("BakeryName", "Mine");
        g.start();
        g.advance(100);
        // Start-up's rename registers the player with the service and the scene fetches the
        // bakery offers; only the import's requests count below.
        http().requests().clear();
        popup = &importsavescreen::create(g.rt());
        // Lets the popup finish opening, so that the tests begin from a settled screen. The two
        // tests about the opening itself close this popup and create another.
        g.advance(320);
    }
    pf::FakeHttp& http() { return *g.game().fakeHttp(); }
    pf::NativeUi& ui() { return *g.game().services().nativeUi; }
    void copy(const std::string& text) { g.game().services().clipboard->copy(text); }
    void tapImport() { g.tap(popup->importButton); }
    // The backup service answers the latest request.
    void reply(int status, const std::string& body) {
        // A fatal assertion in a helper returns from the helper only. The test goes on, and its
        // own checks on the alert then fail as well.
        ASSERT_TRUE(http().answer("/Backup/Load/", status, body));
    }
    // Wraps the encoded table as the service does for a code it holds: a JSON object with the save
    // text under "data".
    void replyWithSave(const nlohmann::json& table) { reply(200, nlohmann::json{{"data", saveText(table)}}.dump()); }
    // The question waits under the activity indicator until it goes.
    void answer(const std::string& yesOrNo) {
        g.advance(importsavescreen::kIndicatorMs);
        g.answer(yesOrNo);
    }
    std::string bakery() { return settings::loadString(g.rt(), "BakeryName", ""); }
    // Looks the popup up by name in the scene, so the question can be put after closing without
    // going through the popup pointer.
    bool popupOnScreen() { return g.driver().firstByName("importsavescreen") != nullptr; }
};

// The slash, the space and the question mark become %2F, %20 and %3F. Left as they are, the slash
// would split the code into two path segments and the question mark would begin a query.
TEST_F(ImportScreen, TheCodeOnTheClipboardIsFetchedAsOnePathSegment) {
    copy("ab/12 ?x");
    tapImport();
    // Fatal on purpose, because the next check indexes the first request.
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].request.url, "https://backup.test/Backup/Load/ab%2F12%20%3Fx");
    EXPECT_TRUE(ui().activityIndicator());
}

TEST_F(ImportScreen, AClipboardWithoutTextSaysNoCodeAtOnceWithoutTheIndicator) {
    tapImport();  // nothing copied yet
    ASSERT_NE(g.lastAlert(), nullptr);
    EXPECT_EQ(g.lastAlert()->title, "No Code");
    EXPECT_EQ(g.lastAlert()->message, importsavescreen::kNoCodeMessage);
    EXPECT_EQ(g.game().timesPlayed("notenough"), 1);
    // Counts showings rather than asking whether the indicator is up now, so one that appeared and
    // vanished within the tap would be noticed too.
    EXPECT_EQ(ui().activityShownCount(), 0);
    EXPECT_TRUE(http().requests().empty());
}

// A copied empty text is not the same as a clipboard with nothing on it: here the indicator runs
// its full time first, and the popup comes only when it ends.
TEST_F(ImportScreen, ACopiedEmptyTextSaysNoCodeWhenTheIndicatorEnds) {
    copy("");
    tapImport();
    EXPECT_TRUE(ui().activityIndicator());
    EXPECT_TRUE(g.alerts().empty());
    // Goes 20 ms past the indicator's end, so the check does not hang on the exact frame in which
    // it goes.
    g.advance(importsavescreen::kIndicatorMs + 20);
    EXPECT_FALSE(ui().activityIndicator());
    ASSERT_NE(g.lastAlert(), nullptr);
    EXPECT_EQ(g.lastAlert()->title, "No Code");
}

TEST_F(ImportScreen, WithoutTheMultiplayerServiceTheIndicatorShowsThreeSecondsAndNothingElseHappens) {
    // SetUp has already started the game with the service on, so it is switched off in the running
    // game's globals instead of in the configuration.
    g.rt().globals().multiplayerEnabled = false;
    copy("CODE1234");
    tapImport();
    EXPECT_TRUE(ui().activityIndicator());
    // The two steps bracket the three seconds: still showing at 2900 ms, gone by 3100 ms.
    g.advance(2900);
    EXPECT_TRUE(ui().activityIndicator());
    g.advance(200);
    EXPECT_FALSE(ui().activityIndicator());
    // Ten more seconds give a late popup, question or request time to turn up before the checks
    // that there was none.
    g.advance(10000);
    EXPECT_TRUE(g.alerts().empty());
    EXPECT_TRUE(saveimport::questionsAsked(g.rt()).empty());
    EXPECT_TRUE(http().requests().empty());
}

// What divides the two popups is whether a usable answer came. A missing answer, status 500 or a
// body that is not JSON gives "Can't Connect". A 200 with valid JSON but no text under "data"
// gives "Code Not Found", and the number 12345678901 counts as no text.
TEST_F(ImportScreen, AFailedRequestCannotConnectButACodeTheServiceDoesNotHoldSaysSo) {
    struct Case {
        int status;
        const char* body;
        const char* title;
    } cases[] = {
        {0, "", "Can't Connect"},                        // no answer at all
        {500, "oops", "Can't Connect"},
        {200, "<!DOCTYPE html><html></html>", "Can't Connect"},
        {200, "null", "Code Not Found"},
        {200, "{}", "Code Not Found"},
        {200, "{\"error\":\"unknown code\"}", "Code Not Found"},
        {200, "{\"data\":12345678901}", "Code Not Found"},
    };
    // The cases share one popup and run one after another, so each failure must also leave the
    // screen ready for the next tap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        copy("CODE1234");
        tapImport();
        // Status 0 marks the case without any answer. It needs a response with isError set, which
        // reply() cannot express, as it passes only a status and a body.
        if (c.status == 0) {
            pf::HttpResponse failed;
            failed.isError = true;
            ASSERT_TRUE(http().answer("/Backup/Load/", failed));
        } else {
            reply(c.status, c.body);
        }
        ASSERT_NE(g.lastAlert(), nullptr);
        EXPECT_EQ(g.lastAlert()->title, c.title);
        EXPECT_EQ(g.lastAlert()->message, std::string(c.title) == "Can't Connect" ? importsavescreen::kCantConnectMessage
                                                                                   : importsavescreen::kNotHeldMessage);
        EXPECT_EQ(bakery(), "Mine");
        g.advance(importsavescreen::kIndicatorMs);  // the indicator lets touches through again
        g.dismissAlert();
    }
    // Checked once after the loop, since the questions asked add up over the cases: not one of
    // these answers got as far as asking.
    EXPECT_TRUE(saveimport::questionsAsked(g.rt()).empty());
}

// The request succeeds in each case and only the text under "data" varies. Length comes first: ""
// and "e30=", with 0 and 4 characters, are "No Code". Text that does not decode to a table is
// "Invalid", even when it is valid JSON such as a list. Then the version decides: up to 1.0, or
// none at all, leads to the question, while 1.0.1 and above, and the unreadable "beta", are
// refused.
TEST_F(ImportScreen, EachSaveTextEndsInItsOwnAnswer) {
    struct Case {
        std::string data;
        const char* title;  // the popup, or "?" for the question
    } cases[] = {
        {"", "No Code"},
        {"e30=", "No Code"},  // shorter than 10 characters
        {"@@@@ not a save code at all @@@@", "Invalid"},
        {"WzEsMiwzLDQsNSw2LDcsOF0=", "Invalid"},  // [1,2,3,4,5,6,7,8]
        {saveText(importedTable("1.0")), "?"},
        {saveText(importedTable("0.9")), "?"},
        {saveText(importedTable("1")), "?"},
        {saveText(importedTable(1.0)), "?"},
        {saveText(importedTable(nullptr)), "?"},  // from before versions were saved
        {saveText(importedTable("1.1")), "Wrong Version"},
        {saveText(importedTable("1.0.1")), "Wrong Version"},
        {saveText(importedTable("2.0")), "Wrong Version"},
        {saveText(importedTable("beta")), "Wrong Version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Alerts, questions and sounds add up over the cases, so each case notes the counts
        // beforehand and checks the difference.
        const size_t alertsBefore = g.alerts().size(), asked = saveimport::questionsAsked(g.rt()).size();
        const int refusals = g.game().timesPlayed("notenough"), clicks = g.game().timesPlayed("click");
        copy("CODE1234");
        tapImport();
        reply(200, nlohmann::json{{"data", c.data}}.dump());
        // An accepted save plays "click" and asks, without any alert. A refused one plays
        // "notenough" and alerts, without asking. Each branch checks that the other's popup did
        // not appear.
        if (std::string(c.title) == "?") {
            EXPECT_EQ(g.alerts().size(), alertsBefore);
            ASSERT_EQ(saveimport::questionsAsked(g.rt()).size(), asked + 1);
            EXPECT_EQ(g.lastAsked()->title, "Are You Sure?");
            EXPECT_EQ(g.lastAsked()->message, "Your save is ready to be imported. Are you sure you want to do this?");
            EXPECT_EQ(g.game().timesPlayed("click"), clicks + 1);
            // Saying no clears the question without importing, so the next case starts from the
            // same save.
            answer("no");
        } else {
            ASSERT_EQ(g.alerts().size(), alertsBefore + 1);
            EXPECT_EQ(g.lastAlert()->title, c.title);
            EXPECT_EQ(g.game().timesPlayed("notenough"), refusals + 1);
            EXPECT_EQ(saveimport::questionsAsked(g.rt()).size(), asked);
            g.advance(importsavescreen::kIndicatorMs);
            g.dismissAlert();
        }
        EXPECT_EQ(bakery(), "Mine");
        g.advance(importsavescreen::kIndicatorMs);
    }
    // The table above compares titles only, so the wording of this message is pinned here.
    EXPECT_EQ(importsavescreen::kWrongVersionMessage,
              std::string("The save code is from a newer version of the game. You can check your version number at the "
                          "bottom of the settings screen."));
}

TEST_F(ImportScreen, SayingNoLeavesThePopupOpenAndTheSaveAsItWas) {
    copy("CODE1234");
    tapImport();
    replyWithSave(importedTable("1.0"));
    answer("no");
    // The same 400 ms in which the popup is gone after a "yes", so finding it still there means it
    // was not closing.
    g.advance(400);
    EXPECT_TRUE(popupOnScreen());
    EXPECT_TRUE(popup->input());
    EXPECT_EQ(bakery(), "Mine");
    EXPECT_FALSE(g.rt().globals().importingSave);
}

TEST_F(ImportScreen, SayingYesImportsTheSaveCoversTheGameAndClosesThePopup) {
    copy("CODE1234");
    tapImport();
    replyWithSave(importedTable("1.0"));
    answer("yes");
    EXPECT_EQ(bakery(), "Crumbs");
    EXPECT_EQ(settings::loadNumber(g.rt(), "MasterLifetimeCurrency", 0), 777);
    // Reads the save file itself, because the two checks above would also pass if the import had
    // changed only the values in memory.
    auto onDisk = g.game().files().readWhole(g.game().files().documentPath(settings::kSaveFileName));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(settings::decodeSaveText(*onDisk).value("BakeryName", ""), "Crumbs");
    // The flag stays set after the import has finished, together with the cover and the stopped
    // field. The game does not resume play by itself.
    EXPECT_TRUE(g.rt().globals().importingSave);
    ASSERT_NE(saveimport::cover(g.rt()), nullptr);
    EXPECT_NE(g.driver().firstByText(importsavescreen::kImportedMessage), nullptr);
    EXPECT_EQ(g.seamCount("analytics:Import_or_Export name=import"), 1);
    EXPECT_TRUE(g.fieldStopped());
    // The back key is still reported as handled while the cover is up.
    EXPECT_TRUE(g.driver().key("back"));
    g.advance(400);
    EXPECT_FALSE(popupOnScreen());
}

// A second check neither cancels nor replaces the first. Both requests stay open, and each answer
// is matched by the code in its address, so "{}" for FIRST123 and status 500 for SECOND12 give two
// different popups in the order of the answers.
TEST_F(ImportScreen, TwoTapsStartTwoChecksThatEachEndInTheirOwnPopup) {
    copy("FIRST123");
    tapImport();
    g.advance(importsavescreen::kIndicatorMs);  // the spinning indicator takes no touches
    copy("SECOND12");
    tapImport();
    ASSERT_EQ(http().requests().size(), 2u);
    ASSERT_TRUE(http().answer("FIRST123", 200, "{}"));
    ASSERT_TRUE(http().answer("SECOND12", 500, ""));
    ASSERT_EQ(g.alerts().size(), 2u);
    EXPECT_EQ(g.alerts()[0].title, "Code Not Found");
    EXPECT_EQ(g.alerts()[1].title, "Can't Connect");
}

TEST_F(ImportScreen, TheCloseButtonActsOnlyOnceThePopupHasOpened) {
    // The fixture's popup has already opened, so it is closed and a new one is caught in the
    // middle of its opening.
    popup->close();
    g.advance(400);
    auto& fresh = importsavescreen::create(g.rt());
    g.advance(100);  // still popping in
    const int clicks = g.game().timesPlayed("click");
    g.tap(fresh.closeButton);
    EXPECT_EQ(g.game().timesPlayed("click"), clicks);
    // Now 400 ms after creation, the same button takes the tap that it ignored at 100 ms.
    g.advance(300);
    g.tap(fresh.closeButton);
    EXPECT_EQ(g.game().timesPlayed("click"), clicks + 1);
    g.advance(300);
    EXPECT_FALSE(popupOnScreen());
}

// Unlike the close button, IMPORT does not wait for the opening to end. With nothing on the
// clipboard the "No Code" alert comes at once, which makes it a quick proof that the tap at 150 ms
// got through.
TEST_F(ImportScreen, TheImportButtonActsWhileThePopupIsStillOpening) {
    popup->close();
    g.advance(400);
    auto& fresh = importsavescreen::create(g.rt());
    g.advance(150);
    g.tap(fresh.importButton);
    ASSERT_NE(g.lastAlert(), nullptr);
    EXPECT_EQ(g.lastAlert()->title, "No Code");
}

// Calls finishImport directly, without the popup's checks in front of it, to show that it refuses
// unusable text by itself. It returns false and leaves the save, the flag, the cover and the field
// untouched.
TEST(ImportEnding, ARefusedSaveTextReplacesNothingAndCoversNothing) {
    cloudtest::CloudGame g("ios");
    g.saveBeforeStart("BakeryName", "Mine");
    g.start();
    for (const char* text : {"", "short", "@@@@ not base64 @@@@", "WzEsMiwzLDQsNSw2LDcsOF0="}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(saveimport::finishImport(g.rt(), saveimport::FinishDef{.saveText = text, .message = "reopen"}));
        EXPECT_EQ(settings::loadString(g.rt(), "BakeryName", ""), "Mine");
        EXPECT_FALSE(g.rt().globals().importingSave);
        EXPECT_EQ(saveimport::cover(g.rt()), nullptr);
        EXPECT_FALSE(g.fieldStopped());
    }
}

// Parts are compared as numbers, so 1.9 comes before 1.10, although plain text order would say the
// opposite. A missing part counts as zero, which makes "1.0" equal to "1" and less than "1.0.1".
// An empty text, a letter or an empty part between two dots gives no order at all.
TEST(ImportEnding, VersionsCompareNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    } cases[] = {{"1.0", "1.0", 0},    {"1.0", "1", 0},       {"1.9", "1.10", -1}, {"1.10", "1.9", 1},
                 {"1.0", "1.0.1", -1}, {"2", "1.99", 1},      {"1.0", "", std::nullopt},
                 {"1.0", "1.x", std::nullopt}, {"1..0", "1", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // Both sides are optionals. An empty one equals only another empty one, so a result of 0
        // could not pass for "no order".
        EXPECT_EQ(importsavescreen::compareVersions(c.a, c.b), c.order);
    }
}

}  // namespace
