// Friend Points as a player with a friend code meets them: the screen downloads the count,
// the code field takes a friend's code, the answers pop up, the shares open the phone's
// sheets. The old form pages are answered by hand, so each reply and failure is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/screentable.h"
#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/legacyform.h"
#include "core/settings.h"
#include "online/friendbonusmanager.h"
#include "online/friendbonusscreen.h"
#include "online/renamefriendcode.h"
#include "online/teamdialog.h"
#include "online/teammemberinfo.h"
#include "online/teammembersscreen.h"
#include "platform/base64.h"
#include "platform/driver.h"
#include "platform/http.h"
#include "platform/nativeui/native_ui.h"
#include "platform/nativeui/text_field.h"
#include "platform/net/url.h"
#include "support/testgame.h"

using namespace dd;
namespace fbm = dd::friendbonusmanager;
namespace fbs = dd::friendbonusscreen;

namespace {

// The base of the other fixtures below as well. The game is declared first because the runtime,
// the driver and the fake HTTP are all taken from it while the fixture is built.
struct FriendCodes : ::testing::Test {
    test::TestGame game;
    Runtime& rt = game.rt();
    pf::Driver driver{game.engine()};
    pf::FakeHttp& http = *game.fakeHttp();

    // The domain is set for each test, but the player's code is left to withCode(), because having
    // no code is itself a tested case.
    void SetUp() override { rt.globals().serverDomain = "http://legacy.test"; }
    void withCode(const std::string& code = "BAKE42") { settings::saveVar(rt, "PlayerServerCode", code); }
    // Counts requests whose URL contains the page name, answered or not. A part of the name is
    // enough, and the time stamp after it doesn't disturb the match.
    int sentTo(const std::string& page) {
        int n = 0;
        for (auto& p : http.requests()) n += p.request.url.find(page) != std::string::npos;
        return n;
    }
    // Decodes the body of the first request that matches, even when later ones went to the same
    // page. An empty list means that none was sent.
    std::vector<std::pair<std::string, std::string>> form(const std::string& page) {
        for (auto& p : http.requests())
            if (p.request.url.find(page) != std::string::npos) return pf::parseForm(p.request.body).value();
        return {};
    }
    fbs::FriendBonus& open() {
        fbs::FriendBonus& s = fbs::create(rt);
        game.advance(600);
        return s;
    }
    bool shows(const std::string& text) { return driver.firstByText(text) != nullptr; }
    void tap(const std::string& name) {
        pf::DisplayObject* o = driver.firstByName(name);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and later checks may fail as well.
        ASSERT_NE(o, nullptr) << name;
        const pf::Point c = pf::Driver::centre(*o);
        driver.press(c.x, c.y);
        driver.release(c.x, c.y);
        game.advance(20);
    }
    void closePopup() {
        // The popup gets time to finish opening before Close is tapped, and time to go away
        // afterwards, so the next tap meets the screen beneath it.
        game.advance(320);
        ASSERT_TRUE(driver.tapText("Close"));
        game.advance(300);
    }
    void typeCode(const std::string& text) {
        pf::NativeUi& ui = *game.services().nativeUi;
        // Dropping the focus and giving it back makes the new text replace the old. The six-letter
        // test needs this: "ABCD" typed after "ABCDEF" must leave four characters and a disabled
        // submit.
        ui.setKeyboardFocus(nullptr);
        game.advance(10);
        // If the field isn't on screen, the cast gives null and nothing gets the focus.
        ui.setKeyboardFocus(dynamic_cast<pf::TextField*>(driver.firstByName("friendCodeField")));
        game.advance(10);
        ASSERT_TRUE(ui.type(text));
        game.advance(10);
    }
};

TEST_F(FriendCodes, EveryFormGoesToItsPageWithATimeStampAndEncodedValues) {
    // The values hold the characters that have a meaning in a form body: an ampersand, a space, an
    // equals sign and a plus. Sent raw, they would split or change the fields.
    legacyform::post(rt, "http://legacy.test", "/referNewFriend.php", {{"name", "A&B C"}, {"enteredName", "x=1+2"}});
    ASSERT_EQ(http.requests().size(), 1u);
    const auto& r = http.requests()[0].request;
    EXPECT_EQ(r.method, "POST");
    // rfind from position 0 compares the start of the URL alone, so the time stamp's value doesn't
    // matter.
    EXPECT_EQ(r.url.rfind("http://legacy.test/referNewFriend.php?timeStamp=", 0), 0u);
    EXPECT_EQ(r.body.find(' '), std::string::npos);
    // Two fields need one separator. The ampersand inside "A&B C" would make it two if it weren't
    // encoded.
    EXPECT_EQ(std::count(r.body.begin(), r.body.end(), '&'), 1) << r.body;
    EXPECT_EQ(pf::parseForm(r.body).value(),
              (std::vector<std::pair<std::string, std::string>>{{"name", "A&B C"}, {"enteredName", "x=1+2"}}));

    // Starts with a value so that an empty result further down proves the callback ran. HTML sent
    // with status 200 reaches it as no reply.
    std::optional<std::string> got = "unset";
    legacyform::get(rt, "http://legacy.test", "/gettimeuntilweeklyreset.php", [&](auto reply) { got = reply; });
    EXPECT_EQ(http.requests()[1].request.method, "GET");
    EXPECT_TRUE(http.requests()[1].request.body.empty());
    http.answer("gettimeuntil", 200, "<!DOCTYPE html>");
    EXPECT_FALSE(got);

    // The length test: 400 characters pass, 401 fail.
    for (auto [size, ok] : {std::pair{400, true}, std::pair{401, false}}) {
        std::optional<std::string> medals;
        // The length test looks at the size of the reply and accepts text that means nothing, here
        // a run of the same letter.
        legacyform::post(rt, "http://legacy.test", "/downloadplayermedals.php", {{"name", "X"}},
                         [&](auto reply) { medals = reply; }, legacyform::Test::Length);
        http.answer("downloadplayermedals", 200, std::string(size, 'A'));
        EXPECT_EQ(medals.has_value(), ok) << size;
    }
}

TEST_F(FriendCodes, CountsAreWholeNumbersUpToABillion) {
    // Space around the number is allowed, but signs, fractions, exponents and trailing letters are
    // not. One billion is the last accepted value. The optional keeps a real 0 apart from a
    // refused text.
    struct Case {
        const char* text;
        std::optional<double> count;
    } cases[] = {{"4", 4}, {" 0\n", 0}, {"1000000000", 1e9}, {"1000000001", std::nullopt}, {"-1", std::nullopt},
                 {"2.5", std::nullopt}, {"", std::nullopt}, {"12abc", std::nullopt}, {"1e3", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(legacyform::readCount(c.text), c.count) << c.text;
}

TEST_F(FriendCodes, TheCountRisesFromTheServerAndNeverFalls) {
    withCode();
    // The kept count is the larger of the saved one and the reply plus one: 4 gives 5, but a saved
    // 9 stays 9. A failed or HTML reply reports false and keeps the 3. A reply that isn't a number
    // also keeps it, but the callback isn't called.
    struct Case {
        std::optional<double> saved;
        int status;
        const char* reply;
        double count;
        const char* done;  // "true", "false" or "none"
    } cases[] = {{std::nullopt, 200, "4", 5, "true"}, {9, 200, "4", 9, "true"}, {std::nullopt, 200, "0", 1, "true"},
                 {3, 200, "<!html>", 3, "false"}, {3, 500, "7", 3, "false"}, {3, 200, "lots", 3, "none"}};
    for (const Case& c : cases) {
        // A new game for each case, because a count saved by one case would be the starting point
        // of the next.
        test::TestGame g;
        g.rt().globals().serverDomain = "http://legacy.test";
        settings::saveVar(g.rt(), "PlayerServerCode", "BAKE42");
        if (c.saved) settings::saveVar(g.rt(), "FCCount", *c.saved);
        // Text and not a bool, so that a callback that never came can be told from one that said
        // false.
        std::string done = "none";
        fbm::downloadReferCount(g.rt(), [&](bool ok) { done = ok ? "true" : "false"; });
        ASSERT_TRUE(g.fakeHttp()->answer("/getReferCount.php?timeStamp=", c.status, c.reply));
        EXPECT_EQ(fbm::getReferCount(g.rt()), c.count) << c.reply;
        // The count must also have reached the settings, not just the manager's answer.
        EXPECT_EQ(settings::loadNumber(g.rt(), "FCCount", 1), c.count) << c.reply;
        EXPECT_EQ(done, c.done) << c.reply;
        EXPECT_EQ(pf::parseForm(g.fakeHttp()->requests()[0].request.body).value()[0].second, "BAKE42");
    }
    // No code: false at once, nothing sent.
    settings::saveVar(rt, "PlayerServerCode", "");
    // Starts as true, so the false below can come only from the callback, which runs before the
    // call returns.
    bool answered = true;
    fbm::downloadReferCount(rt, [&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(FriendCodes, EnteringACodeAnswersInTheOrderOfItsChecks) {
    std::vector<std::string> heard;
    auto hear = [&](const std::string& a) { heard.push_back(a); };
    // Called before withCode(), so the missing own code is found first. This refusal leaves no
    // mark on CRUMB7, which is entered again further down.
    fbm::submitNewFriend(rt, "CRUMB7", hear);
    withCode();
    settings::saveVar(rt, "ReferFriendSUGAR1", 1);
    fbm::submitNewFriend(rt, "SUGAR1", hear);
    EXPECT_EQ(sentTo("referNewFriend"), 0);
    for (const char* reply : {"success", "doesntexist", "maybe", "<!x"}) {
        // Each reply gets a code of its own. With one shared code, the first success would turn
        // the later calls into "alreadydone" before they reached the server.
        fbm::submitNewFriend(rt, std::string("C") + reply, hear);
        http.answer("referNewFriend", 200, reply);
    }
    fbm::submitNewFriend(rt, "CRUMB7", hear);
    // Status 0 with an empty body ends as "cantconnect", just like an unknown word or HTML that
    // arrives with status 200.
    http.answer("referNewFriend", 0, "");
    EXPECT_EQ(heard, (std::vector<std::string>{"noservercode", "alreadydone", "success", "invalidcode", "cantconnect",
                                               "cantconnect", "cantconnect"}));
    EXPECT_EQ(settings::loadNumber(rt, "ReferFriendCsuccess", 0), 1);
    EXPECT_EQ(settings::loadNumber(rt, "ReferFriendCdoesntexist", 0), 0) << "an unknown code may be tried again";
    EXPECT_EQ(form("referNewFriend"), (std::vector<std::pair<std::string, std::string>>{{"name", "BAKE42"},
                                                                                         {"enteredName", "Csuccess"}}));
}

TEST_F(FriendCodes, TheNextThresholdAndTheCountText) {
    std::vector<double> needs;
    // The thresholds are read from the rewards and sorted in a copy, so the test depends neither
    // on their values nor on the order of the list.
    for (const auto& r : fbs::rewards(rt)) needs.push_back(r.friendCount);
    ASSERT_EQ(needs.size(), 6u);
    std::vector<double> sorted = needs;
    std::sort(sorted.begin(), sorted.end());
    settings::saveVar(rt, "FCCount", sorted[0]);
    EXPECT_EQ(fbs::getNextFPAmountNeeded(rt), sorted[1]) << "a threshold equal to the points is reached";
    settings::saveVar(rt, "FCCount", sorted.back());
    // With the highest threshold reached there is no next one, and -1 says so. The progress bar
    // test below treats it as a full bar.
    EXPECT_EQ(fbs::getNextFPAmountNeeded(rt), -1);
    EXPECT_EQ(fbs::countText(1), "You have 1 Friend Point (FP)");
    EXPECT_EQ(fbs::countText(2), "You have 2 Friend Points (FP)");
}

TEST_F(FriendCodes, WithoutACodeTheScreenSaysCantAccessAndGoesBack) {
    open();
    EXPECT_TRUE(shows("Can't Access"));
    EXPECT_EQ(sentTo("getReferCount"), 0);
    // Closing the popup is what sends the player back. The field's absence afterwards shows that
    // the screen itself has gone.
    closePopup();
    game.advance(600);
    EXPECT_EQ(driver.firstByName("friendCodeField"), nullptr);
}

TEST_F(FriendCodes, TheScreenShowsTheDownloadedCountBarAndCells) {
    withCode();
    settings::saveVar(rt, "FCCount", 1);
    fbs::FriendBonus& s = open();
    EXPECT_EQ(s.count()->text(), "You have 1 Friend Point (FP)");
    // The bar is the points as a share of the next threshold, so 20 percent at 1 point means that
    // the next one is 5.
    EXPECT_DOUBLE_EQ(s.barPercent(), 20);
    ASSERT_TRUE(http.answer("getReferCount", 200, "7"));
    game.advance(100);
    // Seven referrals plus one make 8, and the open screen redraws its text, bar and cells without
    // being opened again.
    EXPECT_EQ(s.count()->text(), "You have 8 Friend Points (FP)");
    const double next = fbs::getNextFPAmountNeeded(rt);
    EXPECT_DOUBLE_EQ(s.barPercent(), next < 0 ? 100 : 8 / next * 100);
    const auto rewards = fbs::rewards(rt);
    // The cells stand in the order of the rewards. A full red part in a cell's second child marks
    // a reward as reached, and a threshold equal to the points counts as reached.
    for (std::size_t i = 0; i < rewards.size(); ++i)
        EXPECT_EQ(s.cells()[i]->child(1)->fill.r == 1.f, 8 >= rewards[i].friendCount) << rewards[i].prizeName;
}

TEST_F(FriendCodes, TheCodeFieldKeepsSixAndSubmitsFiveOrSix) {
    withCode();
    fbs::FriendBonus& s = open();
    typeCode("ABCDEFG");
    EXPECT_EQ(s.field()->text(), "ABCDEF");
    EXPECT_TRUE(s.submitEnabled());
    typeCode("ABCD");
    EXPECT_FALSE(s.submitEnabled());
    // The disabled button still reacts to a tap, but with the "Invalid" popup and not with a
    // request.
    tap("friendCodeSubmit");
    EXPECT_TRUE(shows("Invalid"));
    EXPECT_EQ(s.field()->alpha, 0) << "hidden under the popup";
    closePopup();
    EXPECT_EQ(s.field()->alpha, 1);
    // The player's own code has a valid length, so it passes the first check and is caught by the
    // next. The zero requests cover both refusals.
    typeCode("BAKE42");
    tap("friendCodeSubmit");
    EXPECT_TRUE(shows("Nice Try ;)"));
    EXPECT_EQ(sentTo("referNewFriend"), 0);
}

TEST_F(FriendCodes, EachAnswerHasItsPopupAndSuccessPaysAHundred) {
    withCode();
    fbs::FriendBonus& s = open();
    pf::NativeUi& ui = *game.services().nativeUi;
    // Success comes last because it marks CRUMB7 as entered. The two failures before it must leave
    // the code free, or the next pass would send nothing to answer.
    struct Case {
        const char* reply;
        const char* title;
    } cases[] = {{"doesntexist", "It Can't Be!"}, {"oops", "Can't Connect"}, {"success", "Success!"}};
    const double before = currencymanager::getCurrencyAvailableHard(rt);
    for (const Case& c : cases) {
        typeCode("CRUMB7");
        tap("friendCodeSubmit");
        // The activity indicator stays up from the tap until the answer, whatever the answer is.
        EXPECT_TRUE(ui.activityIndicator());
        ASSERT_TRUE(http.answer("referNewFriend", 200, c.reply));
        EXPECT_FALSE(ui.activityIndicator()) << c.reply;
        EXPECT_TRUE(shows(c.title)) << c.reply;
        closePopup();
        EXPECT_EQ(s.field()->alpha, 1) << "back after " << c.title;
    }
    // Compared after all three answers, so it shows that success pays once and that the failures
    // pay nothing.
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(rt), before + 100);
    typeCode("CRUMB7");
    tap("friendCodeSubmit");
    EXPECT_TRUE(shows("Already Entered!"));
}

TEST_F(FriendCodes, SharesOpenTheSheetsWithTheirTexts) {
    withCode();
    open();
    pf::NativeUi& ui = *game.services().nativeUi;
    for (const char* method : {"mail", "sms", "facebook", "twitter"}) {
        tap(std::string("share_") + method);
        ASSERT_TRUE(ui.hasOpenModal()) << method;
        // The sheet has to be answered before the next share button is tapped. The log keeps the
        // sheets in the order of the loop, which the indexes below rely on.
        ui.answer(2);
        game.advance(20);
    }
    const auto& log = ui.modalLog();
    ASSERT_EQ(log.size(), 4u);
    const fbs::ShareTexts t = fbs::shareTexts(rt, "BAKE42");
    EXPECT_EQ(log[0].kind, "mail");
    // Searches the whole content of the sheet as text, so the code may stand in any of its parts.
    EXPECT_NE(log[0].content.dump().find("BAKE42"), std::string::npos);
    EXPECT_EQ(log[1].kind, "sms");
    EXPECT_EQ(log[2].kind, "social");
    // Without its scheme the link must still carry the part that names where it was shared.
    EXPECT_NE(log[3].content.dump().find("doughdynasty.example/get/android?via=twitter"), std::string::npos);
    EXPECT_EQ(t.twitter.find("http"), std::string::npos) << "the scheme goes, whatever its length";
    EXPECT_NE(t.facebook.find("https://"), std::string::npos);
}

TEST_F(FriendCodes, AnUnavailableServiceSaysNotWorking) {
    // The service is switched off before the screen opens. The notice is then the game's own
    // popup, so no native sheet may be open.
    game.config().set("share.twitter", "0");
    withCode();
    open();
    tap("share_twitter");
    EXPECT_TRUE(shows("Not Working"));
    EXPECT_FALSE(game.services().nativeUi->hasOpenModal());
}

TEST_F(FriendCodes, RewardCellsTellWhatIsLeft) {
    withCode();
    settings::saveVar(rt, "FCCount", 1);
    open();
    const auto rewards = fbs::rewards(rt);
    tap("rewardCell_" + rewards[0].prizeName);
    // The cast to int matters: std::to_string of a double would write six decimals. The single
    // point the player has is taken off the threshold.
    EXPECT_TRUE(shows("You need " + std::to_string(static_cast<int>(rewards[0].friendCount - 1)) +
                      " more Friend Points to unlock this reward!"));
}

TEST_F(FriendCodes, TheSchemeGoesWhateverItsLength) {
    // The two schemes are 7 and 8 characters long, so cutting a fixed number would spoil one of
    // them. An address without a scheme comes back unchanged.
    EXPECT_EQ(fbs::withoutScheme("http://a.example/x"), "a.example/x");
    EXPECT_EQ(fbs::withoutScheme("https://a.example/x"), "a.example/x");
    EXPECT_EQ(fbs::withoutScheme("a.example/x"), "a.example/x");
}

}  // namespace

namespace {

struct Nicknames : FriendCodes {
    std::vector<std::string> heard;
    teamdialog::Dialog& openFor(const std::string& code) {
        teamdialog::Dialog& d = renamefriendcode::create(
            rt, [this](const std::optional<std::string>& a) { heard.push_back(a.value_or("saved")); }, code);
        game.advance(320);
        return d;
    }
};

TEST_F(Nicknames, ANicknameIsCutToTwentyAndSaved) {
    teamdialog::Dialog& d = openFor("CRUMB7");
    EXPECT_EQ(d.message()->text(), "Give a name to CRUMB7!\n20 characters max.");
    game.services().nativeUi->setKeyboardFocus(d.field());
    game.advance(10);
    // The typed name has 26 characters. The cut after the 20th falls right behind "The", so no
    // space is left at the end.
    ASSERT_TRUE(game.services().nativeUi->type("Grandma Crumbles The Great"));
    game.advance(10);
    EXPECT_EQ(d.field()->text(), "Grandma Crumbles The");
    tap("yes");
    // The nickname is saved under "FC" followed by the friend's code, the same key the team list
    // reads.
    EXPECT_EQ(settings::loadString(rt, "FCCRUMB7", ""), "Grandma Crumbles The");
    EXPECT_EQ(settings::loadNumber(rt, "StatFriendRename", 0), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"saved"});
}

TEST_F(Nicknames, AnEmptyNameIsRefusedAndNoSavesNothing) {
    openFor("SUGAR1");
    tap("yes");
    EXPECT_TRUE(shows("Please enter a name for SUGAR1."));
    // Loaded without a default, so an empty result means that nothing was saved, not even an empty
    // name.
    EXPECT_FALSE(settings::loadString(rt, "FCSUGAR1"));
    closePopup();
    tap("no");
    // One entry alone: the refused "yes" reported nothing and left the dialog open for the "no".
    EXPECT_EQ(heard, std::vector<std::string>{"no"});
    EXPECT_EQ(settings::loadNumber(rt, "StatFriendRename", 0), 0);
}

}  // namespace

namespace {

using TeamList = FriendCodes;

TEST_F(TeamList, SeasonEndsInDaysHoursAndMinutes) {
    // 273600 seconds are 3 days (259200) and 4 hours (14400). Seconds left over are dropped, so 59
    // shows as no minutes. Hours and minutes have two digits, days don't.
    EXPECT_EQ(teammembersscreen::seasonEnds(273600), "3d 04h 00m");
    EXPECT_EQ(teammembersscreen::seasonEnds(59), "0d 00h 00m");
    EXPECT_EQ(teammembersscreen::seasonEnds(90061), "1d 01h 01m");
}

TEST_F(TeamList, RowsAreNeverTrusted) {
    // A number may come as text, a code is cut to six characters, and a line break becomes a
    // space. A field of the wrong type falls back to empty or 0 by itself, and a row that isn't an
    // object does so for all three.
    struct Case {
        const char* row;
        std::string code;
        double current;
        int colour;
    } cases[] = {{R"({"bakeryname":"ABCDEFGH","currentgiven":"12","textcolor":1})", "ABCDEF", 12, 1},
                 {R"({"bakeryname":5,"currentgiven":"lots","textcolor":"x"})", "", 0, 0},
                 {R"({"bakeryname":"A\nB","currentgiven":[1]})", "A B", 0, 0},
                 {R"([1,2])", "", 0, 0}};
    for (const Case& c : cases) {
        const auto m = teammembersscreen::readMember(nlohmann::json::parse(c.row));
        EXPECT_EQ(m.code, c.code) << c.row;
        EXPECT_EQ(m.currentgiven, c.current) << c.row;
        EXPECT_EQ(m.textcolor, c.colour) << c.row;
    }
}

TEST_F(TeamList, TheListFillsSortedAndMarksThePlayer) {
    withCode("BAKE42");
    settings::saveVar(rt, "TeamName", "Whisk Takers");
    // Saved under the six-character code. The server's "SUGAR1XY" is cut to that length before the
    // nickname is looked up, which is why the row shows "Auntie".
    settings::saveVar(rt, "FCSUGAR1", "Auntie");
    auto& list = teammembersscreen::create(rt);
    game.advance(600);
    EXPECT_EQ(sentTo("getteamplayers"), 1);
    EXPECT_EQ(form("getteaminfo"), (std::vector<std::pair<std::string, std::string>>{{"name", "Whisk Takers"}}));
    ASSERT_TRUE(http.answer("gettimeuntilweeklyreset", 200, "273600"));
    // A reply that isn't a number leaves the total at "N/A" and doesn't stop the other two answers
    // from being shown.
    ASSERT_TRUE(http.answer("getteaminfo", 200, "no"));
    // The rows arrive as 5, 12 and 7 and are shown from the highest down: 12, 7, 5. The "12" sent
    // as text must be sorted as a number.
    ASSERT_TRUE(http.answer("getteamplayers", 200,
                            R"([{"bakeryname":"BAKE42","currentgiven":5},{"bakeryname":"SUGAR1XY","currentgiven":"12"},
                                {"bakeryname":"CRUMB7","currentgiven":7,"textcolor":1}])"));
    EXPECT_EQ(list.ends()->text(), "3d 04h 00m");
    EXPECT_EQ(list.total()->text(), "N/A");
    EXPECT_EQ(list.members()->text(), "3/50");
    EXPECT_EQ(list.shownName(0), "Auntie");
    EXPECT_EQ(list.shownName(1), "CRUMB7");
    EXPECT_EQ(list.shownName(2), "BAKE42 (YOU)");
    EXPECT_FALSE(list.loading()->isVisible);
}

TEST_F(TeamList, FailuresShowCantConnectAndKeepTheLoadingPanel) {
    withCode("BAKE42");
    settings::saveVar(rt, "TeamName", "Whisk Takers");
    auto& list = teammembersscreen::create(rt);
    game.advance(600);
    ASSERT_TRUE(http.answer("getteamplayers", 200, "<!DOCTYPE html>"));
    EXPECT_TRUE(shows("Can't Connect"));
    // The body is a usable number, but the status decides, so the countdown stays at "N/A".
    ASSERT_TRUE(http.answer("gettimeuntilweeklyreset", 500, "1"));
    EXPECT_EQ(list.ends()->text(), "N/A");
    EXPECT_TRUE(list.loading()->isVisible);
}

TEST_F(TeamList, WithoutATeamNameOnlyTheCountdownIsAsked) {
    withCode("BAKE42");
    teammembersscreen::create(rt);
    game.advance(600);
    EXPECT_EQ(sentTo("gettimeuntilweeklyreset"), 1);
    // A player's code isn't enough for these two requests. The team name is missing too, and they
    // need it.
    EXPECT_EQ(sentTo("getteamplayers") + sentTo("getteaminfo"), 0);
    EXPECT_TRUE(shows("Can't Access"));
}

}  // namespace

namespace {

struct LegacyMemberCard : FriendCodes {
    // The callback keeps a reference to the caller's list, so that list must live at least as long
    // as the card.
    teammemberinfo::Card& openCard(std::vector<std::pair<bool, std::string>>& closed) {
        teammembersscreen::Member m{.code = "CRUMB7", .currentgiven = 300'000, .totalgiven = 9'000'000, .textcolor = 1};
        auto& c = teammemberinfo::create(rt, "CRUMB7", m,
                                         [&closed](bool changed, const std::string& code) { closed.push_back({changed, code}); });
        game.advance(320);
        return c;
    }
};

TEST_F(LegacyMemberCard, MedalsArriveOrFailAndCancellingStillCountsAsChanged) {
    std::vector<std::pair<bool, std::string>> closed;
    auto& card = openCard(closed);
    EXPECT_EQ(card.name()->text(), "Tap here to name player");
    EXPECT_EQ(form("downloadplayermedals"), (std::vector<std::pair<std::string, std::string>>{{"name", "CRUMB7"}}));
    ASSERT_TRUE(http.answer("downloadplayermedals", 200, pf::base64Encode(R"({"Boost":1,"Lifetime":0})")));
    // Boost with 1 turns on the second medal. Lifetime is sent as 0 and stays off, just like the
    // medals that the reply doesn't name.
    EXPECT_EQ(card.unlocked(), (std::vector<bool>{false, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(card.grid()->alpha, 0);
    // Tapping the name opens the nickname dialog. It is answered with "no", yet the card still
    // reports a change when it closes.
    tap("memberCardName");
    game.advance(320);
    tap("no");
    game.advance(300);
    tap("memberCardClose");
    EXPECT_EQ(closed, (std::vector<std::pair<bool, std::string>>{{true, "CRUMB7"}}));

    openCard(closed);
    // One character over the 400 that the length test accepts, so the reply fails although its
    // status is 200.
    ASSERT_TRUE(http.answer("downloadplayermedals", 200, std::string(401, 'A')));
    EXPECT_TRUE(shows("Unable to connect to the server and get the medals for CRUMB7."));
}

}  // namespace
