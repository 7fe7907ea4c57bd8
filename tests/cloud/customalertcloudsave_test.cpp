// The cloud save popup: EXPORT copies this save into the cloud store by hand, IMPORT brings the
// copy back after a question, and every way it can fail ends in an "iCloud Error" popup.
#include <gtest/gtest.h>

#include "cloudgame.h"
#include "core/customalertcloudsave.h"
#include "core/icloudmanager.h"
#include "scene/game_state.h"

using namespace dd;
using cloudtest::saveText;

namespace {

// Drives the cloud save popup by tapping its buttons, then reads the result from the cloud store,
// the settings and the logs of popups shown. The fixture saves BakeryName as "Mine" before
// start-up, so reading that one name back tells which save is in force. Text set under kCloudKey
// plays the part of an earlier export. Yes/no questions are looked up in questionsAsked and
// one-button errors in alerts. The popup pointer is only used while the popup is open; after a
// close the tests look for it by name on the screen.
struct CloudSavePopup : ::testing::Test {
    cloudtest::CloudGame g{"ios"};
    customalertcloudsave::CloudSavePopup* popup = nullptr;

    void SetUp() override {
        g.saveBeforeStart("BakeryName", "Mine");
        g.start();
        g.advance(100);
        open();
    }
    void open() {
        popup = &customalertcloudsave::create(g.rt());
        // The popup needs this time to pop in before its buttons are tapped.
        g.advance(320);
    }
    std::optional<std::string> stored() { return g.cloud().get(customalertcloudsave::kCloudKey); }
    std::string bakery() { return settings::loadString(g.rt(), "BakeryName", ""); }
    bool onScreen() { return g.driver().firstByName("customalertcloudsave") != nullptr; }
};

TEST_F(CloudSavePopup, ImportBeforeAnyExportFindsNoSave) {
    // The store holds nothing under this key yet. No time passes after the tap, so the error has
    // to come from the tap itself.
    g.tap(popup->importButton);
    ASSERT_NE(g.lastAlert(), nullptr);
    EXPECT_EQ(g.lastAlert()->title, "iCloud Error");
    EXPECT_EQ(g.lastAlert()->message, "No save was found.\n\nYou must EXPORT a save before attempting to retrieve it.");
    EXPECT_TRUE(saveimport::questionsAsked(g.rt()).empty());
}

TEST_F(CloudSavePopup, ExportWritesThisSaveUnderItsOwnKeyAndAgainOverTheEarlierCopy) {
    // Counted from here because start-up may have synchronised too; only the one from the tap
    // matters.
    const int syncs = g.cloud().syncCount();
    // Stands for progress not yet written out. It must be back at 0 after the tap, which shows
    // that an export saves the game first.
    game::state(g.rt()).loop.unsavedCookies = 5;
    g.tap(popup->exportButton);
    ASSERT_TRUE(stored());
    EXPECT_EQ(settings::decodeSaveText(*stored()).value("BakeryName", ""), "Mine");
    EXPECT_EQ(g.cloud().syncCount(), syncs + 1);
    EXPECT_EQ(game::state(g.rt()).loop.unsavedCookies, 0);
    // The exported text is what the save file now holds.
    EXPECT_EQ(g.game().files().readWhole(g.game().files().documentPath(settings::kSaveFileName)), stored());
    EXPECT_FALSE(g.cloud().get(icloudmanager::kCloudKey));  // the automatic copy is apart

    // Changes the setting without forceSave, so the export itself has to pick up the new name.
    settings::saveVar(g.rt(), "BakeryName", "Renamed");
    g.tap(popup->exportButton);
    EXPECT_EQ(settings::decodeSaveText(*stored()).value("BakeryName", ""), "Renamed");
    EXPECT_TRUE(g.alerts().empty());
}

TEST_F(CloudSavePopup, AStoredTextThatDoesNotDecodeIsRefusedAndNothingIsReplaced) {
    for (const char* junk : {"short", "@@@@ not base64 @@@@", "WzEsMiwzLDQsNSw2LDcsOF0=", "bnVsbA=="}) {
        SCOPED_TRACE(junk);
        g.cloud().set(customalertcloudsave::kCloudKey, junk);
        g.tap(popup->importButton);
        ASSERT_NE(g.lastAlert(), nullptr);
        EXPECT_EQ(g.lastAlert()->title, "iCloud Error");
        EXPECT_EQ(g.lastAlert()->message, "The downloaded save was incomplete. Please try again.");
        // The popup keeps the raw text it read, even when it refuses it.
        EXPECT_EQ(popup->lastRead, junk);
        EXPECT_EQ(bakery(), "Mine");
        // One popup serves every round, so the error has to be closed before IMPORT is tapped
        // again.
        g.dismissAlert();
    }
    EXPECT_TRUE(saveimport::questionsAsked(g.rt()).empty());
}

TEST_F(CloudSavePopup, ImportAsksFirstAndNoLeavesEverythingAsItWas) {
    g.cloud().set(customalertcloudsave::kCloudKey, saveText({{"BakeryName", "Cloudy"}, {"DummyEntry", "1"}}));
    g.tap(popup->importButton);
    ASSERT_NE(g.lastAsked(), nullptr);
    EXPECT_EQ(g.lastAsked()->title, "Are You Sure?");
    EXPECT_EQ(g.lastAsked()->message, "Your save is ready to be imported. Are you sure you want to do this?");
    g.answer("no");
    g.advance(400);
    EXPECT_EQ(bakery(), "Mine");
    EXPECT_TRUE(onScreen());
    // Closing the question must leave the popup beneath it open and usable, not just visible.
    EXPECT_TRUE(popup->input());
    EXPECT_FALSE(g.rt().globals().importingSave);
}

TEST_F(CloudSavePopup, YesImportsTheCloudCopyAndEndsLikeEveryImport) {
    g.cloud().set(customalertcloudsave::kCloudKey, saveText({{"BakeryName", "Cloudy"}, {"DummyEntry", "1"}}));
    g.tap(popup->importButton);
    // One yes is enough here, while the offer of the automatic copy asks twice.
    g.answer("yes");
    EXPECT_EQ(bakery(), "Cloudy");
    EXPECT_TRUE(g.rt().globals().importingSave);
    ASSERT_NE(saveimport::cover(g.rt()), nullptr);
    EXPECT_NE(g.driver().firstByText(customalertcloudsave::kImportedMessage), nullptr);
    EXPECT_EQ(g.seamCount("analytics:Import_or_Export_Cloud name=import"), 1);
    // This check adds 12345 to the balance and lets 500 ms pass, so it comes after the imported
    // values have been read.
    EXPECT_TRUE(g.fieldStopped());
    EXPECT_TRUE(g.driver().key("back"));
    g.advance(400);
    EXPECT_FALSE(onScreen());
}

TEST_F(CloudSavePopup, StoreErrorsAreReportedEvenAfterThePopupHasClosed) {
    // Set after start-up, so the store begins to fail only with the popup already open.
    g.game().config().set("cloud.available", "0");
    g.tap(popup->exportButton);
    g.advance(20);
    ASSERT_NE(g.lastAlert(), nullptr);
    EXPECT_EQ(g.lastAlert()->title, "iCloud Error");
    EXPECT_EQ(g.lastAlert()->message, customalertcloudsave::kStoreErrorMessage);

    // Both errors carry the same message, so only the count can prove that a second popup
    // appeared.
    const size_t shown = g.alerts().size();
    popup->close();
    g.advance(400);
    ASSERT_FALSE(onScreen());
    // Called on the store directly: with the popup gone, the report must come from a listener that
    // outlives it.
    g.cloud().synchronize();
    g.advance(20);
    EXPECT_EQ(g.alerts().size(), shown + 1);
    EXPECT_EQ(g.lastAlert()->message, customalertcloudsave::kStoreErrorMessage);
}

TEST_F(CloudSavePopup, TheCloseButtonClicksAndClosesOnceOpen) {
    const int clicks = g.game().timesPlayed("click");
    g.tap(popup->closeButton);
    EXPECT_EQ(g.game().timesPlayed("click"), clicks + 1);
    g.advance(300);
    EXPECT_FALSE(onScreen());
}

}  // namespace
