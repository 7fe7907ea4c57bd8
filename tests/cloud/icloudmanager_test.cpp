// The automatic cloud copy on a phone: the read a second after start, the offer of a copy that
// is ahead with its two questions, the upload every minute while this save is ahead, and the
// read on a resume after more than a minute away.
#include <gtest/gtest.h>

#include "cloudgame.h"
#include "core/icloudmanager.h"
#include "platform/display.h"
#include "platform/files.h"

using namespace dd;
using cloudtest::CloudGame;
using cloudtest::saveText;
using cloudtest::tableWith;

namespace {

// Plays the automatic cloud copy through on simulated time, with the save and the cloud text
// prepared before start-up. The read at 1000 ms compares the MasterLifetimeCurrency of both: a
// larger cloud total leads to an offer and a second question, a smaller one to an upload each
// minute. The cloud is looked at again before an upload, so lastCloudTotal follows what other
// devices store. iCloudScreenOpen is set while the offer is open, and importingSave once an import
// has replaced the save, after which this phone writes nothing more.
constexpr const char* kOfferMessage =
    "A better save from June 02, 2026 at 09:41PM was found.\n\nDo you want to use your iCloud save? You CANNOT undo this!!!";

// A phone whose save has `local` lifetime cookies, and whose cloud holds `cloud` (none when
// negative) before the game starts.
struct Phone : CloudGame {
    Phone(double local, double cloud, std::optional<std::string> date = "June 02, 2026 at 09:41PM",
          std::string platform = "ios")
        : CloudGame(std::move(platform)) {
        saveBeforeStart("MasterLifetimeCurrency", local);
        // The parameter hides the accessor of the same name, hence this->. A total of 0 still
        // stores a copy; only a negative one leaves the cloud empty.
        if (cloud >= 0) this->cloud().set(icloudmanager::kCloudKey, saveText(tableWith(cloud, date)));
    }
    // Gives nullopt when the cloud holds no copy and -1 when a copy has no lifetime entry, so
    // neither can pass for a total of 0.
    std::optional<double> cloudTotal() {
        auto text = cloud().get(icloudmanager::kCloudKey);
        if (!text) return std::nullopt;
        return settings::decodeSaveText(*text).value("MasterLifetimeCurrency", -1.0);
    }
};

TEST(CloudCopy, ACopyAheadIsOfferedAndTwoYesesMakeItTheSave) {
    Phone p(1000, 5000);
    p.start();
    p.advance(900);
    EXPECT_EQ(p.lastAsked(), nullptr);  // not before the read at 1000 ms
    p.advance(100);
    ASSERT_NE(p.lastAsked(), nullptr);
    EXPECT_EQ(p.lastAsked()->title, "iCloud");
    EXPECT_EQ(p.lastAsked()->message, kOfferMessage);
    EXPECT_TRUE(p.rt().globals().iCloudScreenOpen);
    EXPECT_EQ(icloudmanager::lastCloudTotal(p.rt()), 5000);

    // The first yes only leads to the second question; the save stays at 1000 until that one is
    // answered too.
    p.answer("yes");
    ASSERT_EQ(saveimport::questionsAsked(p.rt()).size(), 2u);
    EXPECT_EQ(p.lastAsked()->title, "Confirm");
    EXPECT_EQ(p.lastAsked()->message, "Please confirm below by tapping YES.\n\nYou cannot undo this!");
    EXPECT_EQ(p.lifetime(), 1000);  // nothing yet
    p.answer("yes");

    EXPECT_FALSE(p.rt().globals().iCloudScreenOpen);
    EXPECT_EQ(p.lifetime(), 5000);
    // The 5 comes from tableWith, which shows that the import takes over the other entries as well
    // as the lifetime total.
    EXPECT_EQ(settings::loadNumber(p.rt(), "Currency", 0), 5);
    // The file holds the cloud copy too, so the next start loads it.
    auto onDisk = p.game().files().readWhole(p.game().files().documentPath(settings::kSaveFileName));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(settings::decodeSaveText(*onDisk).value("MasterLifetimeCurrency", 0.0), 5000);

    EXPECT_TRUE(p.rt().globals().importingSave);
    ASSERT_NE(saveimport::cover(p.rt()), nullptr);
    EXPECT_NE(p.driver().firstByText(icloudmanager::kImportedMessage), nullptr);
    EXPECT_EQ(p.seamCount("analytics:Import_or_Export name=import"), 1);
    EXPECT_TRUE(p.fieldStopped());
}

TEST(CloudCopy, AfterTheImportNothingBehindTheCoverActs) {
    Phone p(1000, 5000);
    p.start();
    p.advance(1000);
    p.answer("yes");
    p.answer("yes");
    pf::Engine& e = p.game().engine();
    // Something made later (a timer's popup) still sits below the cover.
    pf::Shape* later = e.newRect(nullptr, 160, 240, 50, 50);
    // The listener makes the rectangle a touch target, so it would be the first hit if it lay
    // above the cover.
    later->addTouchListener([](const pf::TouchEvent&) { return true; });
    p.advance(20);
    auto hits = e.hitTest(160, 240);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->name, "importPanel");
    EXPECT_TRUE(p.driver().key("back"));
    const pf::DisplayObject* panel = hits.front();
    EXPECT_NEAR(panel->alpha, 0.95, 1e-9);
    // Wider than the visible screen, so no strip at the sides is left uncovered.
    EXPECT_GT(panel->contentBounds().width(), e.maxVisibleX() - e.minVisibleX());
    const pf::Text* text = p.driver().firstByText(icloudmanager::kImportedMessage);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->style().fontSize, 24);
    EXPECT_EQ(text->style().wrapWidth, 200);
}

TEST(CloudCopy, ADeclinedOfferChangesNothingAndThisSaveIsNotUploadedOverTheCopy) {
    // Round 1 says no to the offer itself; round 2 says yes to it and no to the confirmation.
    for (int declineAt : {1, 2}) {
        SCOPED_TRACE(declineAt);
        Phone p(1000, 5000);
        p.start();
        p.advance(1000);
        if (declineAt == 2) p.answer("yes");
        p.answer("no");
        EXPECT_FALSE(p.rt().globals().iCloudScreenOpen);
        EXPECT_EQ(p.lifetime(), 1000);
        EXPECT_FALSE(p.rt().globals().importingSave);
        EXPECT_EQ(saveimport::cover(p.rt()), nullptr);
        // Long enough for two uploads. This save's 1000 is behind the copy's 5000, so declining
        // must not turn into overwriting.
        p.advance(2 * 60000);
        EXPECT_EQ(p.cloudTotal(), 5000);
    }
}

TEST(CloudCopy, ACopyBehindIsNotOfferedAndThisSaveIsUploadedEveryMinute) {
    Phone p(8000, 3000);
    p.start();
    p.advance(1000);
    EXPECT_TRUE(saveimport::questionsAsked(p.rt()).empty());
    EXPECT_EQ(icloudmanager::lastCloudTotal(p.rt()), 3000);
    // 1000 + 58000 = 59000 ms, just short of the minute; the 1100 ms further down bring it to
    // 60100, just past it.
    p.advance(58000);
    EXPECT_EQ(p.cloudTotal(), 3000);  // the first upload comes a minute after the scene
    p.advance(1100);
    EXPECT_EQ(p.cloudTotal(), 8000);
    auto uploaded = settings::decodeSaveText(*p.cloud().get(icloudmanager::kCloudKey));
    EXPECT_EQ(uploaded.value("DateString", ""), "December 27, 2026 at 12:01PM");
    // The upload stamps the date into this phone's own save too, so both sides carry the same one.
    EXPECT_EQ(uploaded.value("DateString", ""), settings::loadString(p.rt(), "DateString", ""));

    p.setLifetime(9000);
    p.advance(60000);
    EXPECT_EQ(p.cloudTotal(), 9000);
}

TEST(CloudCopy, EqualTotalsNeitherOfferNorUpload) {
    Phone p(4000, 4000);
    // The whole text is kept, not just the total: uploading this save would leave 4000 as it is
    // but change other entries, such as the date.
    const std::string before = *p.cloud().get(icloudmanager::kCloudKey);
    p.start();
    p.advance(3 * 60000);
    EXPECT_TRUE(saveimport::questionsAsked(p.rt()).empty());
    EXPECT_EQ(*p.cloud().get(icloudmanager::kCloudKey), before);
}

TEST(CloudCopy, AnEmptyCloudGetsTheFirstSaveThatHasEarnedAnything) {
    // Nothing earned and no copy in the cloud: 0 is not ahead of an empty cloud, so the first
    // minute uploads nothing. With 12 cookies the next minute does.
    Phone fresh(0, -1);
    fresh.start();
    fresh.advance(60000 + 100);
    EXPECT_FALSE(fresh.cloud().get(icloudmanager::kCloudKey));
    fresh.setLifetime(12);
    fresh.advance(60000);
    EXPECT_EQ(fresh.cloudTotal(), 12);
    EXPECT_TRUE(saveimport::questionsAsked(fresh.rt()).empty());
}

TEST(CloudCopy, AnotherDeviceThatGotFurtherIsNeverOverwritten) {
    Phone p(8000, 3000);
    p.start();
    p.advance(60000 + 100);
    ASSERT_EQ(p.cloudTotal(), 8000);
    // Meanwhile another phone gets further and uploads its save.
    p.cloud().changeFromElsewhere(icloudmanager::kCloudKey, saveText(tableWith(20000)));
    // 9000 is ahead of the 8000 this phone uploaded last but behind the 20000 now stored.
    // Comparing with the remembered total would overwrite the better save, so the cloud has to be
    // read again first.
    p.setLifetime(9000);
    p.advance(60000);
    EXPECT_EQ(p.cloudTotal(), 20000);
    EXPECT_EQ(icloudmanager::lastCloudTotal(p.rt()), 20000);
    // This phone uploads again only once it is ahead of that copy.
    p.setLifetime(25000);
    p.advance(60000);
    EXPECT_EQ(p.cloudTotal(), 25000);
}

TEST(CloudCopy, ACopyThatDoesNotDecodeIsIgnored) {
    for (const char* junk : {"short", "@@@@ not base64 at all @@@@", "WzEsMiwzLDQsNV0="}) {  // the last: [1,2,3,4,5]
        SCOPED_TRACE(junk);
        Phone p(500, -1);
        p.cloud().set(icloudmanager::kCloudKey, junk);
        p.start();
        p.advance(1000);
        // The text counts as no copy at all: no question, a cloud total of 0 and no save text held
        // ready for an import.
        EXPECT_TRUE(saveimport::questionsAsked(p.rt()).empty());
        EXPECT_EQ(icloudmanager::lastCloudTotal(p.rt()), 0);
        EXPECT_TRUE(icloudmanager::newerSaveString(p.rt()).empty());
    }
}

TEST(CloudCopy, ACopyWithoutADateIsOfferedWithDashes) {
    // With nullopt, tableWith leaves DateString out of the table altogether.
    Phone p(10, 20, std::nullopt);
    p.start();
    p.advance(1000);
    ASSERT_NE(p.lastAsked(), nullptr);
    EXPECT_EQ(p.lastAsked()->message, icloudmanager::offerMessage("----"));
}

TEST(CloudCopy, AResumeAfterMoreThanAMinuteAwayReadsTheCloudAgain) {
    Phone p(1000, -1);
    p.start();
    p.advance(1000);
    pf::Engine& e = p.game().engine();
    // Moves the clock in seconds between the two events, where advance() takes milliseconds and
    // runs the game.
    auto awayFor = [&](double seconds) {
        e.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationSuspend});
        p.game().clock().jump(seconds);
        e.systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationResume});
    };
    // Another phone uploads a better save while this one sleeps.
    p.cloud().changeFromElsewhere(icloudmanager::kCloudKey, saveText(tableWith(7000, "May 01, 2026 at 08:00AM")));
    // Exactly 60 seconds is not yet more than a minute, so nothing is read; 61 is enough. The
    // offer then appears during the resume itself, with no further time passing.
    awayFor(60);
    EXPECT_TRUE(saveimport::questionsAsked(p.rt()).empty());
    awayFor(61);
    ASSERT_EQ(saveimport::questionsAsked(p.rt()).size(), 1u);
    EXPECT_EQ(p.lastAsked()->message, icloudmanager::offerMessage("May 01, 2026 at 08:00AM"));
    awayFor(300);  // the offer is still open: no second one
    EXPECT_EQ(saveimport::questionsAsked(p.rt()).size(), 1u);
}

TEST(CloudCopy, OffThePhoneNothingIsReadOfferedOrUploaded) {
    for (const char* platform : {"simulator", "android", "kindle"}) {
        SCOPED_TRACE(platform);
        // One phone is ahead of its cloud and would upload, the other is behind and would get an
        // offer, so both directions are tried on each platform.
        Phone p(8000, 5000, "June 02, 2026 at 09:41PM", platform);
        Phone q(1000, 5000, "June 02, 2026 at 09:41PM", platform);
        for (Phone* phone : {&p, &q}) {
            phone->start();
            phone->advance(2 * 60000 + 100);
            EXPECT_TRUE(saveimport::questionsAsked(phone->rt()).empty());
            EXPECT_EQ(phone->cloudTotal(), 5000);
            // A copy is there, as cloudTotal has just shown, but getSave does not hand it out
            // here, and deleteSave leaves it in place.
            EXPECT_FALSE(icloudmanager::getSave(phone->rt()));
            icloudmanager::deleteSave(phone->rt());
            EXPECT_TRUE(phone->cloud().get(icloudmanager::kCloudKey));
        }
    }
}

TEST(CloudCopy, DeleteSaveRemovesTheCopyAndSynchronises) {
    // This save is ahead of its copy, so no offer gets in the way, and no time passes that could
    // bring an upload.
    Phone p(10, 5);
    p.start();
    ASSERT_TRUE(icloudmanager::getSave(p.rt()));
    const int syncs = p.cloud().syncCount();
    icloudmanager::deleteSave(p.rt());
    EXPECT_FALSE(icloudmanager::getSave(p.rt()));
    EXPECT_EQ(p.cloud().syncCount(), syncs + 1);
}

TEST(CloudCopy, NothingIsUploadedOnceAnImportHasReplacedTheSave) {
    Phone p(1000, 5000);
    p.start();
    p.advance(1000);
    p.answer("yes");
    p.answer("yes");
    // Another phone moves on; this one, waiting to be reopened, must not touch the cloud or the file.
    p.cloud().changeFromElsewhere(icloudmanager::kCloudKey, saveText(tableWith(100)));
    const auto file = p.game().files().documentPath(settings::kSaveFileName);
    const auto before = p.game().files().readWhole(file);
    // The imported 5000 is well ahead of the 100 now in the cloud, so in normal play either of
    // these two minutes would upload. Only the finished import holds it back.
    p.advance(2 * 60000);
    EXPECT_EQ(p.cloudTotal(), 100);
    EXPECT_EQ(p.game().files().readWhole(file), before);
}

TEST(CloudCopy, TheDateStampReadsAsTheGameWritesIt) {
    // The cases sit at the edges of the twelve-hour clock: hour 0 reads as 12 AM, hour 12 as 12
    // PM, and 13 as 13 - 12 = 1, padded to 01.
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {{0, 5, "March 04, 2026 at 12:05AM"},
                 {9, 41, "March 04, 2026 at 09:41AM"},
                 {12, 0, "March 04, 2026 at 12:00PM"},
                 {13, 7, "March 04, 2026 at 01:07PM"},
                 {23, 59, "March 04, 2026 at 11:59PM"}};
    for (const Case& c : cases) {
        pf::LocalTime t;
        t.year = 2026;
        // Months count from 1, so 3 reads as March, and the day 4 is padded to 04.
        t.month = 3;
        t.day = 4;
        t.hour = c.hour;
        t.minute = c.minute;
        EXPECT_EQ(icloudmanager::dateStamp(t), c.text);
    }
}

}  // namespace
