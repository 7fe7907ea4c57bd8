// Giving cookies away: the offered balance and its one-percent steps, the arrows with their
// wrap, and a send by mail or text message read back from the native-UI stand-in, the balance
// and the save.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "online/sharecookiesscreen.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "scene/game.h"
#include "support/testgame.h"

using namespace dd;
namespace sc = sharecookiesscreen;

namespace {

// Boots the game, sets the balance and opens the popup, so each test starts with an offer already
// worked out from the cookies it names.
struct ShareWorld {
    explicit ShareWorld(double balance) {
        runMain(game.rt());
        game::stopGameLoop(game.rt());
        game.advance(100);
        // modifyCookieCount takes a change and not a new total, so the difference is passed:
        // whatever the start-up left, the count lands on balance. The loop is stopped first, and
        // the tests then compare balances exactly.
        game::modifyCookieCount(game.rt(), balance - game::getCookieCount(game.rt()));
        popup = &sc::create(game.rt());
        id = popup->group()->id();
    }
    void press(const std::string& name) {
        pf::DisplayObject* o = driver.firstByName(name);
        // A failed assertion ends only this helper, not the test that called it: the missing
        // button is recorded and the tap is skipped.
        ASSERT_NE(o, nullptr) << name;
        pf::Point c = pf::Driver::centre(*o);
        driver.tap(c.x, c.y);
    }
    std::string text(const std::string& name) {
        auto* t = dynamic_cast<pf::Text*>(driver.firstByName(name));
        return t ? t->text() : "<none>";
    }
    pf::NativeUi& ui() { return *game.rt().services().nativeUi; }
    // Asks the engine by the id kept at creation, because the raw popup pointer cannot tell
    // whether the popup still exists.
    bool open() { return game.engine().findById(id) != nullptr; }
    // The save's keys that begin with "Received"; rfind at position 0 matches a prefix only.
    std::vector<std::string> receivedKeys() {
        std::vector<std::string> out;
        for (const auto& [key, value] : settings::saveTable(game.rt()).items())
            if (key.rfind("Received", 0) == 0) out.push_back(key);
        return out;
    }
    // Must stay declared before driver, which is initialised from this game's engine.
    test::TestGame game;
    pf::Driver driver{game.engine()};
    sc::SharePopup* popup = nullptr;
    pf::ObjectId id = 0;
};

TEST(ShareCookies, TheOfferIsCappedAndSplitIntoWholeSteps) {
    // The offer is the balance up to 1e14, a step is one percent of it rounded down, and all is a
    // hundred steps. 12345 gives steps of 123, so 100% is 12300 and 45 cookies stay behind; 99
    // gives steps of 0, so even 100% sends nothing.
    struct Case {
        double balance, offered, step, all;
    } cases[] = {
        {250e12, 1e14, 1e12, 1e14},
        {12345, 12345, 123, 12300},
        {99, 99, 0, 0},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        ShareWorld w(c.balance);
        EXPECT_EQ(w.popup->offered(), c.offered);
        EXPECT_EQ(w.popup->step(), c.step);
        EXPECT_EQ(w.text("shareAmount"), "0");
        EXPECT_EQ(w.text("sharePercent"), "( 0% )");
        w.press("arrowLeft");
        EXPECT_EQ(w.popup->percent(), 100) << "below 0 wraps to 100";
        EXPECT_EQ(w.popup->amount(), c.all);
        w.press("arrowRight");
        EXPECT_EQ(w.popup->percent(), 0) << "past 100 wraps to 0";
        EXPECT_EQ(w.popup->amount(), 0);
    }
    ShareWorld w(12345);
    // Counted as a difference, since earlier presses may have clicked too. One press and then nine
    // more make ten steps of 123, which is 1,230.
    const int clicks = w.game.timesPlayed("click");
    w.press("arrowRight");
    EXPECT_EQ(w.text("shareAmount"), "123");
    EXPECT_EQ(w.text("sharePercent"), "( 1% )");
    for (int i = 0; i < 9; ++i) w.press("arrowRight");
    EXPECT_EQ(w.text("shareAmount"), "1,230");
    EXPECT_EQ(w.text("sharePercent"), "( 10% )");
    EXPECT_EQ(w.game.timesPlayed("click"), clicks + 10);
}

TEST(ShareCookies, YesSendsTheLinkAndTakesTheCookiesNoDoesNothing) {
    ShareWorld w(12345);
    for (int i = 0; i < 10; ++i) w.press("arrowRight");

    w.press("mailButton");
    const pf::ModalRecord* alert = w.ui().topModal();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Confirm");
    EXPECT_EQ(alert->message, sc::kConfirmMessage);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"No", "Yes!"}));
    // Answers count the buttons from 1, so 1 is "No" and 2 is "Yes!".
    ASSERT_TRUE(w.ui().answer(1));
    EXPECT_EQ(game::getCookieCount(w.game.rt()), 12345) << "No takes nothing";
    EXPECT_TRUE(w.receivedKeys().empty());
    EXPECT_EQ(w.popup->percent(), 10);

    w.press("mailButton");
    ASSERT_TRUE(w.ui().answer(2));
    // The time passed in is the number between "n" and "s" in the link, so the expected link
    // matches only if the popup used the game clock's time when it sent.
    const std::string link = sc::shareLink(w.game.rt(), 1230, 1798372800);
    EXPECT_EQ(link, "dynastybakers://170n1798372800s8918");
    EXPECT_EQ(w.receivedKeys(), (std::vector<std::string>{"Received" + link}));
    EXPECT_EQ(settings::loadNumber(w.game.rt(), "Received" + link, 0), 1);
    const pf::ModalRecord* mail = w.ui().topModal();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->kind, "mail");
    EXPECT_EQ(mail->content.at("subject"), "Have some cookies!");
    const std::string body = mail->content.at("body");
    EXPECT_NE(body.find("<a href=\"" + link + "\"><img src=\""), std::string::npos) << body;
    EXPECT_NE(body.find("width=\"72\" height=\"72\" alt=\"Dough Dynasty\""), std::string::npos);
    EXPECT_NE(body.find("Don't have the game? Get it for FREE!"), std::string::npos);
    EXPECT_NE(body.find("Enjoy your cookies! :)"), std::string::npos);
    // Taken at once, whatever becomes of the mail; the popup starts again from the new balance.
    EXPECT_EQ(game::getCookieCount(w.game.rt()), 12345 - 1230);
    EXPECT_EQ(w.popup->percent(), 0);
    // The step is worked out afresh from what is left: one percent of 11115 is 111.15, rounded
    // down to 111.
    EXPECT_EQ(w.popup->step(), 111);
    EXPECT_EQ(w.text("shareAmount"), "0");
    EXPECT_EQ(w.text("sharePercent"), "( 0% )");
    ASSERT_TRUE(w.ui().answer(2)) << "the mail sheet cancelled";
    EXPECT_EQ(game::getCookieCount(w.game.rt()), 11115);

    // By text message, at 0%: a link for nothing, which takes nothing.
    w.game.clock().jump(60);
    w.press("smsButton");
    ASSERT_TRUE(w.ui().answer(2));
    const pf::ModalRecord* sms = w.ui().topModal();
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->kind, "sms");
    EXPECT_EQ(sms->content.at("body"), "Here are some cookies I made for you! \n\ndynastybakers://0n1798372860s0\n\nEnjoy :)");
    EXPECT_EQ(game::getCookieCount(w.game.rt()), 11115);
    EXPECT_EQ(w.receivedKeys().size(), 2u);
    EXPECT_TRUE(w.open());
}

TEST(ShareCookies, LinkNumbersAreWrittenInPlainDigitsAndTheTopStripCloses) {
    ShareWorld w(250e12);
    // Amounts this large are where default formatting of a double would switch to an exponent,
    // which would break the link's digits.
    EXPECT_EQ(sc::shareLink(w.game.rt(), 1e14, 1798372800),
              "dynastybakers://13793103448276n1798372800s725000000000000");
    // The dim layer takes a touch and does nothing; the top strip closes with "click".
    w.driver.tap(160, 440);
    EXPECT_TRUE(w.open());
    const int clicks = w.game.timesPlayed("click");
    w.driver.tap(60, 20);
    EXPECT_FALSE(w.open());
    EXPECT_EQ(w.game.timesPlayed("click"), clicks + 1);
    EXPECT_EQ(game::getCookieCount(w.game.rt()), 250e12);
}

}  // namespace
