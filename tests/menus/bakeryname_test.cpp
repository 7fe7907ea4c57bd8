// The bakery-name dialog as the player uses it from the menu hub's bakery label: typing (the
// 20-byte cut, a fresh start on each edit, the field raised above the keyboard), yes with and
// without a name, no, the count of names, the upload to the old bakery-name page, and what the
// hub does with every close (the label, secret 5 once, the secret bakery words).
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <thread>

#include "core/customalert.h"
#include "menus/changebakeryname.h"
#include "menuworld.h"
#include "platform/http.h"

using namespace dd;
using namespace dd::menutest;

namespace {

// Holds the dialog steps the tests share. hub stays null until openDialog() runs, so a test that
// opens the hub itself must not use it.
struct Named : MenuWorld {
    explicit Named(WorldOptions o = {}) : MenuWorld(std::move(o)) {}

    upgradesscreennew::Hub* hub = nullptr;
    // The hub settled, then its bakery label pressed and the dialog open.
    void openDialog() {
        hub = &openHub(0);
        press(hub->bakeryLabel());
        // The wait lets the dialog finish opening, since no is ignored until then.
        advance(350);
    }
    // Gives the newest text field, or null when there is none, which is how the tests see that the
    // dialog's field has gone.
    pf::TextField* field() {
        auto fields = ui().textFields();
        return fields.empty() ? nullptr : fields.back();
    }
    void type(const std::string& text) {
        ui().type(text);
        advance(20);
    }
    void yes() { press(named("yes")); }
    void no() { press(named("no")); }
};

// The limit counts bytes, but a UTF-8 character is kept or dropped whole. After the 19 bytes of
// "Bakery of Nineteen " one byte is still free, yet é needs two and is left out, because half of
// it would be invalid text. The saved name must match what the field shows.
TEST(BakeryName, AnOverlongNameIsCutBeforeTheCharacterThatWouldNotFit) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},                 // a 21st byte
        {"Bakery of Nineteen \xC3\xA9", "Bakery of Nineteen "},            // the two-byte é would end at 21
        {"Eighteen bytes ok \xE2\x82\xAC", "Eighteen bytes ok "},          // the three-byte € would end at 21
        {"Exactly twenty byt\xC3\xA9", "Exactly twenty byt\xC3\xA9"},      // ends on byte 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Named w;
        w.openDialog();
        w.type(c.typed);
        ASSERT_NE(w.field(), nullptr);
        EXPECT_EQ(w.field()->text(), c.kept);
        w.yes();
        EXPECT_EQ(*w.savedText("BakeryName"), c.kept);
    }
}

TEST(BakeryName, YesSavesAndCountsAnyNameEvenOfSpacesAndEditingAgainStartsAfresh) {
    Named w;
    w.openDialog();
    w.type("Old Idea");
    // Taking the focus away and giving it back is what makes a new edit. The text typed before
    // must not survive it.
    w.ui().setKeyboardFocus(nullptr);
    w.ui().setKeyboardFocus(w.field());
    EXPECT_EQ(w.field()->text(), "") << "a new edit clears what was typed";
    w.type("   ");
    // Clicks were possible while the dialog was being opened, so only the difference made by yes
    // is checked.
    const int clicks = w.played("click");
    w.yes();
    EXPECT_EQ(*w.savedText("BakeryName"), "   ");
    EXPECT_EQ(w.savedNumber("StatBakeryNames"), 1);
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_EQ(w.field(), nullptr) << "the field goes at once";
    EXPECT_EQ(w.hub->bakeryLabel()->text(), "   ");
    // The field and the label change at once, but the dialog itself needs these 300 ms to close.
    w.advance(300);
    EXPECT_EQ(w.named("changebakeryname"), nullptr);

    // A second name counts again.
    w.press(w.hub->bakeryLabel());
    w.advance(350);
    w.type("Crumb Castle");
    w.yes();
    EXPECT_EQ(w.savedNumber("StatBakeryNames"), 2);
    EXPECT_EQ(w.hub->bakeryLabel()->text(), "Crumb Castle");
}

// Unlike a name of spaces, an empty one is neither saved nor counted. The field still exists while
// the warning is up and is merely hidden, so closing the alert can show it again.
TEST(BakeryName, AnEmptyNameIsRefusedAndTheFieldHidesUntilTheWarningCloses) {
    Named w;
    w.openDialog();
    w.yes();
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(w.lastAlertTitle(), "Invalid");
    EXPECT_EQ(w.alerts().back().message, "Please enter a name for your Bakery.");
    ASSERT_NE(w.field(), nullptr);
    EXPECT_FALSE(w.field()->isVisible);
    w.closeAlert();
    EXPECT_TRUE(w.field()->isVisible);
    EXPECT_FALSE(w.savedText("BakeryName").has_value());
    EXPECT_EQ(w.savedNumber("StatBakeryNames"), 0);
    EXPECT_NE(w.named("changebakeryname"), nullptr) << "the dialog stays";
}

TEST(BakeryName, YesActsWhileTheDialogOpensNoOnlyOnceItHasOpened) {
    {
        Named w;
        (void)w.openHub(0);
        teamdialog::Dialog& d = changebakeryname::create(w.rt());
        // 50 ms is well inside the opening, which is the moment this test is about. The dialog is
        // made directly because openDialog() would wait until it had opened.
        w.advance(50);
        w.ui().setKeyboardFocus(d.field());
        w.ui().typeText("Early Bird");
        w.advance(20);
        w.yes();
        EXPECT_EQ(*w.savedText("BakeryName"), "Early Bird");
    }
    {
        Named w;
        (void)w.openHub(0);
        // Each close is recorded, so the single entry at the end shows that the early no was
        // dropped and not kept for later.
        std::vector<std::optional<std::string>> heard;
        changebakeryname::create(w.rt(), {.onClose = [&](const std::optional<std::string>& a) { heard.push_back(a); }});
        w.advance(50);
        w.no();
        EXPECT_TRUE(heard.empty()) << "no does nothing while the dialog opens";
        w.advance(300);
        w.no();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], std::optional<std::string>("no"));
        EXPECT_FALSE(w.savedText("BakeryName").has_value());
        EXPECT_EQ(w.savedNumber("StatBakeryNames"), 0);
        w.advance(300);
        EXPECT_EQ(w.named("changebakeryname"), nullptr);
    }
}

TEST(BakeryName, EditingRaisesThePanelBelowTheTopAndYesBringsItBack) {
    Named w;
    w.openDialog();
    pf::DisplayObject* panel = w.named("teamDialogPanel");
    ASSERT_NE(panel, nullptr);
    const double restY = panel->y;
    w.type("Lifted");
    w.advance(150);
    // The panel is 320 high at a scale of 0.7, so 224 on screen, and y is its centre: the top lies
    // 112 above it. With a visible top of 0 the panel would rest at y = 122 during the edit.
    EXPECT_NEAR(panel->y - 320 * 0.7 / 2, w.gl().minVisibleY + 10, 0.01) << "its top 10 points below the top";
    EXPECT_NEAR(w.field()->y, panel->y + 20, 0.01) << "the field moves with it";
    // The keyboard's submit key ends the edit here, and 150 ms later the panel is back where it
    // began.
    w.ui().keySubmit();
    w.advance(150);
    EXPECT_NEAR(panel->y, restY, 0.01);
}

TEST(BakeryName, TheNoButtonStillRunsTheHubsCallbackOnTheSavedName) {
    // The secret name is in the save from the start and nothing is typed, so the secret can only
    // come from what the hub does when the dialog closes.
    Named w({.save = {{"BakeryName", "Tap here to name."}}});
    w.openDialog();
    w.advance(100);
    w.no();
    EXPECT_EQ(w.hub->bakeryLabel()->text(), "Tap here to name.");
    EXPECT_EQ(w.savedNumber("SecretFound5"), 1) << "the saved name finds secret 5";
}

// The match is exact: a small first letter or a second full stop is enough to miss it.
TEST(BakeryName, SecretFiveIsFoundOnceForEitherSpellingAndNotForOthers) {
    struct Case {
        const char* name;
        bool finds;
    } cases[] = {{"Tap here to name", true}, {"Tap here to name.", true}, {"tap here to name", false},
                 {"Tap here to name..", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Named w;
        w.openDialog();
        w.type(c.name);
        w.yes();
        // This refers to the live log, so the check at the end also sees any alert added by the
        // second naming.
        const auto& shown = w.rt().get<customalertimage::Log>().shown;
        EXPECT_EQ(w.savedNumber("SecretFound5"), c.finds ? 1 : 0);
        EXPECT_EQ(w.played("secretfound"), c.finds ? 1 : 0);
        if (!c.finds) continue;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Secret Found!");
        // Named so again later: nothing more.
        w.advance(400);
        // The secret's alert must be closed before the label can be pressed for the second round.
        w.closeAlert();
        w.press(w.hub->bakeryLabel());
        w.advance(350);
        w.type(c.name);
        w.yes();
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(w.played("secretfound"), 1);
    }
}

// The typed word is in small letters while the theme's key has a capital, so the comparison
// ignores case. The name is saved as typed.
TEST(BakeryName, ASecretBakeryWordUnlocksItsThemeInAnyCase) {
    Named w;
    w.openDialog();
    w.type("ninja");
    w.yes();
    EXPECT_EQ(w.savedNumber("BoughtThemeNinja"), 1);
    EXPECT_EQ(*w.savedText("BakeryName"), "ninja") << "the name keeps its case";
}

// ---- the upload ----------------------------------------------------------------------------------

TEST(BakeryNameUpload, WithoutAServerCodeNothingIsSent) {
    Named w;
    w.openDialog();
    // Requests made while the world and the hub opened are skipped, and later ones are judged by
    // their address, since other traffic is allowed.
    const std::size_t before = w.game().fakeHttp()->requests().size();
    w.type("Quiet Kitchen");
    w.yes();
    for (std::size_t i = before; i < w.game().fakeHttp()->requests().size(); ++i)
        EXPECT_EQ(w.game().fakeHttp()->requests()[i].request.url.find("uploadplayerbakeryname"), std::string::npos);
    EXPECT_EQ(*w.savedText("BakeryName"), "Quiet Kitchen");
}

TEST(BakeryNameUpload, ALoopbackPageReceivesTheNameAsOneFormValue) {
    httplib::Server server;
    // The handler runs on the server's thread while the test reads the same strings, so both sides
    // take this lock.
    std::mutex m;
    std::string body, query, contentType;
    server.Post("/uploadplayerbakeryname.php", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m);
        body = req.body;
        query = req.get_param_value("timeStamp");
        contentType = req.get_header_value("Content-Type");
        res.set_content("success", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listening([&] { server.listen_after_bind(); });

    {
        // Both values hold characters with a meaning in form data, to show that they are escaped.
        // The inner scope ends the game before the server is stopped.
        Named w({.save = {{"PlayerServerCode", "PC 42&x"}}, .game = {.realHttp = true}});
        w.gl().serverDomain = "http://127.0.0.1:" + std::to_string(port);
        w.openDialog();
        w.type("Pie & Co=1");
        w.yes();
        EXPECT_EQ(*w.savedText("BakeryName"), "Pie & Co=1") << "kept before any reply";
        // The lock is held just for one look. Keeping it through the loop would block the handler
        // and the body would never arrive.
        auto received = [&] {
            std::lock_guard<std::mutex> lock(m);
            return !body.empty();
        };
        // Frames must keep running for the request to go through, and the 1 ms sleeps give the
        // server's thread real time to answer. After 5000 rounds the loop gives up and the checks
        // below fail.
        for (int i = 0; i < 5000 && !received(); ++i) {
            w.game().engine().advanceFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard<std::mutex> lock(m);
        // A space becomes +, & becomes %26 and = becomes %3D. Unescaped, the & in "Pie & Co=1"
        // would split the name and start another form value.
        EXPECT_EQ(body, "name=PC+42%26x&displayname=Pie+%26+Co%3D1");
        EXPECT_EQ(query, "1798372800");
        EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    }
    // The listening thread returns only once the server is stopped, so the join has to come
    // second.
    server.stop();
    listening.join();
}

}  // namespace
