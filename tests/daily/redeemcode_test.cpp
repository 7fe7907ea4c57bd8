// Reward codes from links of the game's own scheme, against a reward-code service the test
// answers by hand: the credit, the two popups, every way a reply can fail, the code's
// encoding, and links opened twice or side by side.
#include <gtest/gtest.h>

#include "core/currencymanager.h"
#include "daily/redeemcodemanager.h"
#include "daily/rewardsgame.h"
#include "support/hud.h"

using namespace dd;
using rewardstest::reply;
using rewardstest::RewardsGame;
using rewardstest::transportError;

namespace {

// Start of the addresses requested under the default settings. Tests append Get/ or Delete/ and
// then the code in its encoded form.
constexpr const char* kBase = "https://codes.doughdynasty.example/Codes/";

// The balance that can be spent. It is kept apart from the lifetime total below, and a credit must
// raise both.
double rainbow(RewardsGame& g) { return currencymanager::getCurrencyAvailableHard(g.rt()); }
double rainbowLifetime(RewardsGame& g) { return currencymanager::getLifetimeCurrencyHard(g.rt()); }

// rfind with start position 0 can match only at the very beginning of the key, which makes it a
// prefix test. It catches a pack saved under whatever name, including one a test did not foresee.
bool anyStickerPack(RewardsGame& g) {
    for (const auto& [key, value] : settings::saveTable(g.rt()).items())
        if (key.rfind("StickerPack", 0) == 0) return true;
    return false;
}

// Follows one redemption step by step. Since replies are given by hand, the state can be checked
// between the two requests: after the Get reply the credit is made, one popup is up and the delete
// is waiting.
TEST(RewardCodes, AGoodCodeCreditsRecordsThePackTellsThePlayerThenDeletesTheCode) {
    RewardsGame g;
    // Setting the balance directly does not count as earning. After a reward of 1500 the balance
    // is 1600 but the lifetime total is 1500, which tells the two figures apart.
    currencymanager::setCurrencyAvailableHard(g.rt(), 100);
    g.openUrl("doughdynasty://SPRING25");
    EXPECT_EQ(g.requested("/Codes/"), (std::vector<std::string>{std::string(kBase) + "Get/SPRING25"}));

    ASSERT_TRUE(g.answer("/Codes/Get/", reply(200, R"({"magicCookies": 1500, "packType": "Winter"})")));
    EXPECT_EQ(rainbow(g), 1600);
    EXPECT_EQ(rainbowLifetime(g), 1500);
    EXPECT_EQ(g.number("StickerPackWinter"), 1);
    EXPECT_EQ(test::hudRainbowFigure(g.rt()), "1,600");
    // Only the reward popup so far; the second one has to wait for the reply to the delete.
    ASSERT_EQ(g.alerts().size(), 1u);
    EXPECT_EQ(g.alerts()[0].title, "Bonus Cookies!");
    EXPECT_EQ(g.alerts()[0].message, "You got 1,500 Magic Cookies!");
    // The delete goes out only after the credit, with the same code.
    EXPECT_EQ(g.requested("/Codes/"),
              (std::vector<std::string>{std::string(kBase) + "Get/SPRING25", std::string(kBase) + "Delete/SPRING25"}));

    ASSERT_TRUE(g.answer("/Codes/Delete/", reply(200, "Code SPRING25 deleted")));
    EXPECT_EQ(g.alertTitles(), (std::vector<std::string>{"Bonus Cookies!", "Delete Response"}));
    EXPECT_EQ(g.alerts()[1].message, "Code SPRING25 deleted");
    // Both popups stand, the reply's on top.
    g.advance(400);
    EXPECT_EQ(g.driver().findByText("Delete Response").size(), 1u);
    EXPECT_EQ(g.driver().findByText("Bonus Cookies!").size(), 1u);

    // The credit reaches the save file at the next save.
    settings::forceSave(g.rt());
    // A second game started on the first one's documents sees just what was saved, so the balance
    // and the pack must both have reached storage.
    test::TestGame second(test::TestGameOptions{.documents = g.game().documents()});
    runMain(second.rt());
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(second.rt()), 1600);
    EXPECT_EQ(settings::loadNumber(second.rt(), "StickerPackWinter", 0), 1);
}

// Each row is one reply to the Get request. Whatever is wrong with it, the outcome is one popup,
// no credit, no pack and no delete, so a code is not used up by a reply that paid nothing.
TEST(RewardCodes, EveryFailedOrUndecodableReplyCreditsNothingAndDeletesNothing) {
    struct Case {
        const char* what;
        pf::HttpResponse reply;
        const char* title;
    };
    // Only the exact body null means an unknown code; with blanks, a line break or a capital it is
    // a URL error. The amounts probe the limits: 1e400 does not fit a double, while
    // 1000000000000001 is still held exactly and is refused for being one too many. The least
    // double, 5e-324, is above zero but not whole.
    const Case cases[] = {
        {"no connection", transportError(), "URL ERROR"},
        {"server error", reply(500, R"({"magicCookies": 10})"), "URL ERROR"},
        {"not found", reply(404, "null"), "URL ERROR"},
        {"xml error page", reply(200, "<?xml version=\"1.0\"?><error/>"), "URL ERROR"},
        {"html page", reply(200, "<!DOCTYPE html><html></html>"), "URL ERROR"},
        {"not JSON", reply(200, "magicCookies=10"), "URL ERROR"},
        {"a list", reply(200, "[10]"), "URL ERROR"},
        {"a bare number", reply(200, "10"), "URL ERROR"},
        {"null with blanks", reply(200, " null "), "URL ERROR"},
        {"null with a line break", reply(200, "null\n"), "URL ERROR"},
        {"Null in capitals", reply(200, "Null"), "URL ERROR"},
        {"no magicCookies", reply(200, R"({"packType": "Winter"})"), "URL ERROR"},
        {"magicCookies as text", reply(200, R"({"magicCookies": "10", "packType": "Winter"})"), "URL ERROR"},
        {"magicCookies null", reply(200, R"({"magicCookies": null, "packType": "Winter"})"), "URL ERROR"},
        {"magicCookies out of range", reply(200, R"({"magicCookies": 1e400, "packType": "Winter"})"), "URL ERROR"},
        // An amount is a whole number from 0 to 10^15.
        {"magicCookies negative", reply(200, R"({"magicCookies": -1e308})"), "URL ERROR"},
        {"magicCookies huge", reply(200, R"({"magicCookies": 1.7e308})"), "URL ERROR"},
        {"magicCookies just past 10^15", reply(200, R"({"magicCookies": 1000000000000001})"), "URL ERROR"},
        {"magicCookies a fraction", reply(200, R"({"magicCookies": 2.5})"), "URL ERROR"},
        {"magicCookies the least double", reply(200, R"({"magicCookies": 5e-324})"), "URL ERROR"},
        {"magicCookies minus one", reply(200, R"({"magicCookies": -1})"), "URL ERROR"},
        {"unknown code", reply(200, "null"), "Invalid Link"},
    };
    for (const Case& c : cases) {
        // Each row starts with nothing credited or saved, so the zero checks below speak for this
        // reply alone.
        RewardsGame g;
        g.openUrl("doughdynasty://CODE1");
        ASSERT_TRUE(g.answer("/Codes/Get/", c.reply)) << c.what;
        ASSERT_EQ(g.alerts().size(), 1u) << c.what;
        EXPECT_EQ(g.alerts()[0].title, c.title) << c.what;
        // The message follows from the title, so the table lists just the title: one text for URL
        // errors, another for the unknown code.
        EXPECT_EQ(g.alerts()[0].message,
                  std::string(c.title) == "URL ERROR" ? "Error with URL" : "The link you tapped is not valid.")
            << c.what;
        EXPECT_EQ(rainbow(g), 0) << c.what;
        EXPECT_FALSE(anyStickerPack(g)) << c.what;
        EXPECT_EQ(test::hudRainbowFigure(g.rt()), "0") << c.what;
        EXPECT_TRUE(g.requested("/Codes/Delete/").empty()) << c.what;
    }
}

// Replies that do pay, checked for the text shown, the lifetime total and the key the pack is
// saved under.
TEST(RewardCodes, FiguresAndPacksOfTheRecord) {
    struct Case {
        const char* body;
        const char* message;
        double lifetime;
        const char* packKey;  // null: no pack saved
    };
    // The amount may be 0 or the full 10^15, which is shown shortened as "1 d". A pack given as
    // text or as a number is appended to StickerPack, so 3 becomes StickerPack3. A missing pack or
    // a true saves none but still pays, and a line break in the name becomes a space in the key.
    const Case cases[] = {
        {R"({"magicCookies": 0, "packType": "Zero"})", "You got 0 Magic Cookies!", 0, "StickerPackZero"},
        {R"({"magicCookies": 1234567, "packType": 3})", "You got 1,234,567 Magic Cookies!", 1234567, "StickerPack3"},
        {R"({"magicCookies": 1e15})", "You got 1 d Magic Cookies!", 1e15, nullptr},
        {R"({"magicCookies": 25})", "You got 25 Magic Cookies!", 25, nullptr},
        {R"({"magicCookies": 25, "packType": true})", "You got 25 Magic Cookies!", 25, nullptr},
        {R"({"magicCookies": 25, "packType": "Two\nLines"})", "You got 25 Magic Cookies!", 25, "StickerPackTwo Lines"},
    };
    for (const Case& c : cases) {
        RewardsGame g;
        g.openUrl("doughdynasty://FIG");
        ASSERT_TRUE(g.answer("/Codes/Get/", reply(200, c.body))) << c.body;
        ASSERT_EQ(g.alerts().size(), 1u) << c.body;
        EXPECT_EQ(g.alerts()[0].message, c.message);
        // The game is new, so the lifetime total equals this one reward.
        EXPECT_EQ(rainbowLifetime(g), c.lifetime) << c.body;
        // A null key in the table turns the check around: no sticker pack of whatever name may
        // have been saved.
        if (c.packKey) {
            EXPECT_EQ(g.number(c.packKey), 1) << c.body;
        } else {
            EXPECT_FALSE(anyStickerPack(g)) << c.body;
        }
        // However small the reward, the code is spent.
        EXPECT_EQ(g.requested("/Codes/Delete/").size(), 1u) << c.body;
    }
}

// The credit is already made when the delete is answered, so the reply only decides what the
// second popup says. Even an error status or an HTML page is shown as it came, and a failed
// connection shows the transport's own error text.
TEST(RewardCodes, TheDeleteReplyIsShownAsPlainTextWhateverBecameOfTheRequest) {
    struct Case {
        const char* what;
        pf::HttpResponse reply;
        std::string shown;
    };
    // Two bytes per character make a wrong cut visible. The 300 bytes must come back as 200,
    // exactly 100 whole characters, with no half character at the end.
    std::string accents;  // 300 bytes: "é" 150 times
    for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";
    std::string first100Accents;
    for (int i = 0; i < 100; ++i) first100Accents += "\xC3\xA9";
    // Bytes that are not valid UTF-8 turn into the replacement character EF BF BD, both for a
    // character cut off at the end and for a stray byte in the middle. The literal "A\xFF" is kept
    // apart from "B" because B is a hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"deleted", reply(200, "OK"), "OK"},
        {"error status", reply(404, "Not Found"), "Not Found"},
        {"error page", reply(200, "<!DOCTYPE html>"), "<!DOCTYPE html>"},
        {"no connection", transportError(), "Couldn't connect to server"},
        {"long text", reply(200, accents), first100Accents},
        {"odd ending", reply(200, "Ok" + std::string("\xC3", 1)), "Ok\xEF\xBF\xBD"},
        {"invalid bytes", reply(200, std::string("A\xFF" "B")), "A\xEF\xBF\xBD" "B"},
    };
    for (const Case& c : cases) {
        RewardsGame g;
        g.openUrl("doughdynasty://DEL");
        // The Get reply is the same good one in every row, so differences can come only from the
        // reply to the delete.
        ASSERT_TRUE(g.answer("/Codes/Get/", reply(200, R"({"magicCookies": 5, "packType": "P"})")));
        ASSERT_TRUE(g.answer("/Codes/Delete/", c.reply)) << c.what;
        ASSERT_EQ(g.alerts().size(), 2u) << c.what;
        EXPECT_EQ(g.alerts()[1].title, "Delete Response") << c.what;
        EXPECT_EQ(g.alerts()[1].message, c.shown) << c.what;
        // The limit applies to the bytes of the text finally shown, after replacement characters
        // have been put in.
        EXPECT_LE(g.alerts()[1].message.size(), redeemcodemanager::kMaxShownReply);
        EXPECT_EQ(rainbow(g), 5) << c.what;  // the credit stays
    }
}

// Everything after the scheme is the code, including what would normally be a path, query or
// fragment. Letters, digits and - _ . ~ pass unchanged and other bytes are escaped one by one, so
// é, two bytes in UTF-8, becomes %C3%A9. An empty code is still asked for, with an address ending
// in Get/.
TEST(RewardCodes, ACodeReachesTheServiceAsOnePercentEncodedSegment) {
    struct Case {
        const char* url;
        const char* segment;
    };
    const Case cases[] = {
        {"doughdynasty://a/b", "a%2Fb"},
        {"doughdynasty://a?b=1", "a%3Fb%3D1"},
        {"doughdynasty://a#b", "a%23b"},
        {"doughdynasty://100%", "100%25"},
        {"doughdynasty://two words", "two%20words"},
        {"doughdynasty://Caf\xC3\xA9-_.~", "Caf%C3%A9-_.~"},
        {"doughdynasty://", ""},
    };
    for (const Case& c : cases) {
        RewardsGame g;
        g.openUrl(c.url);
        const std::string get = std::string(kBase) + "Get/" + c.segment;
        ASSERT_EQ(g.requested("/Codes/"), std::vector<std::string>{get}) << c.url;
        ASSERT_TRUE(g.answer("/Codes/Get/", reply(200, R"({"magicCookies": 1})")));
        // The delete must carry the same segment as the Get. For 100% that is 100%25 both times;
        // encoding the already encoded text again would give 100%2525 and name another code.
        EXPECT_EQ(g.requested("/Codes/Delete/"), std::vector<std::string>{std::string(kBase) + "Delete/" + c.segment})
            << c.url;
    }
}

// The configured base ends in a slash here, and the joined address must still have a single slash
// before Codes. It also keeps its own path, /rewards.
TEST(RewardCodes, TheServiceBaseIsASetting) {
    RewardsGame g;
    g.game().config().set("rewardCodeDomain", "http://127.0.0.1:9/rewards/");
    g.openUrl("doughdynasty://X1");
    EXPECT_EQ(g.requested("/Codes/"), std::vector<std::string>{"http://127.0.0.1:9/rewards/Codes/Get/X1"});
}

// A code counts as in progress from the Get request until its delete is answered, and opening its
// link again during that time asks nothing. Different codes do not hold each other up.
TEST(RewardCodes, ALinkOpenedTwiceQuicklyPaysOnceAndTwoCodesRunSideBySide) {
    RewardsGame g;
    g.openUrl("doughdynasty://TWICE");
    g.openUrl("doughdynasty://TWICE");
    g.openUrl("doughdynasty://OTHER");
    // Two openings of TWICE, but one request, as the second came while the first was still
    // unanswered.
    EXPECT_EQ(g.requested("/Codes/Get/TWICE").size(), 1u);
    EXPECT_EQ(g.requested("/Codes/Get/OTHER").size(), 1u);

    // Replies in any order: the later code's first.
    ASSERT_TRUE(g.answer("/Codes/Get/OTHER", reply(200, R"({"magicCookies": 7, "packType": "B"})")));
    ASSERT_TRUE(g.answer("/Codes/Get/TWICE", reply(200, R"({"magicCookies": 100, "packType": "A"})")));
    // 7 from OTHER and 100 from TWICE: a second payment for TWICE would make it 207.
    EXPECT_EQ(rainbow(g), 107);
    // Opened again while its delete is still out: still the same redemption.
    g.openUrl("doughdynasty://TWICE");
    // The reward is paid but the service may still hold the code at this point. A new Get now
    // could return the record again and pay twice, which is why the code stays blocked until the
    // delete reply.
    EXPECT_EQ(g.requested("/Codes/Get/TWICE").size(), 1u);
    ASSERT_TRUE(g.answer("/Codes/Delete/TWICE", reply(200, "gone")));
    ASSERT_TRUE(g.answer("/Codes/Delete/OTHER", reply(200, "gone")));
    // Popups follow the order of the replies: both Gets were answered before either delete.
    EXPECT_EQ(g.alertTitles(),
              (std::vector<std::string>{"Bonus Cookies!", "Bonus Cookies!", "Delete Response", "Delete Response"}));

    // Once its redemption is over, the link asks the service again, which now knows no such code.
    g.openUrl("doughdynasty://TWICE");
    // The list keeps requests that were already answered, so two entries mean that exactly one new
    // request was made.
    ASSERT_EQ(g.requested("/Codes/Get/TWICE").size(), 2u);
    ASSERT_TRUE(g.answer("/Codes/Get/TWICE", reply(200, "null")));
    EXPECT_EQ(g.alerts().back().title, "Invalid Link");
    EXPECT_EQ(rainbow(g), 107);
}

// A failed Get must also end the code's time in progress. If it stayed blocked, a player who was
// offline once could not use the link again in that session.
TEST(RewardCodes, AFailedRedemptionCanBeTriedAgain) {
    RewardsGame g;
    g.openUrl("doughdynasty://RETRY");
    ASSERT_TRUE(g.answer("/Codes/Get/", transportError()));
    g.openUrl("doughdynasty://RETRY");
    // The first, failed request stays in the list, so the second try makes it two.
    EXPECT_EQ(g.requested("/Codes/Get/RETRY").size(), 2u);
}

// Neither a foreign scheme nor a web address with the game's name in its host counts as a code.
// The last event carries a proper code link but has the resume type, so the kind of event matters
// as well as the text.
TEST(RewardCodes, LinksOfOtherSchemesAndOtherEventsAskNothing) {
    RewardsGame g;
    g.openUrl("othergame://ABC");
    g.openUrl("https://doughdynasty.example/ABC");
    g.game().engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationResume, "doughdynasty://ABC"});
    EXPECT_TRUE(g.requested("/Codes/").empty());
}

}  // namespace
