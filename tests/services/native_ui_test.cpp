// Native dialogs drawn in-game, driven the way the harness drives them.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/nativeui/text_field.h"
#include "platform/nativeui/web_view.h"
#include "platform/services.h"

namespace {

using pf::Phase;
using InputPhase = pf::TextInputEvent::Phase;

// Drives the in-game dialogs, text fields and web popup as a player would, either through direct
// calls such as answer and type or through engine touches aimed at what is drawn. Each test gets
// its own engine, config and NativeUi, so no dialog, focus or log carries over. Callbacks write
// into locals of the test, which are then compared with what the NativeUi reports. Frames pass
// only when a test advances the engine, which lets it tell immediate effects from those looked for
// a frame later.
class NativeUiTest : public ::testing::Test {
protected:
    pf::Engine engine;
    pf::Config config;
    // Must stay declared after engine and config: members are built in this order and destroyed in
    // reverse, so ui never outlives the engine it refers to.
    pf::NativeUi ui{engine, &config};

    // Display objects named `name` under the native layer, in draw order.
    std::vector<pf::DisplayObject*> named(const std::string& name) {
        std::vector<pf::DisplayObject*> out;
        ui.layer()->forEach([&](pf::DisplayObject& o) {
            // Skips objects already marked removed, so a dialog that has been taken down is not
            // counted even if the walk still reaches its parts.
            if (o.name == name && !o.removed()) out.push_back(&o);
        });
        return out;
    }
    // Goes through the engine's touch input instead of calling the object, so whatever lies on top
    // at that point gets the touch. With bounds 10 to 50 across, x is 30.
    void tapCentre(pf::DisplayObject* o) {
        pf::Bounds b = o->contentBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        engine.touch(Phase::Began, x, y);
        engine.touch(Phase::Ended, x, y);
    }
};

TEST_F(NativeUiTest, AnswerPressesAButtonOnceWithItsIndex) {
    std::vector<int> answers;
    ui.showAlert({.title = "Are You Sure?", .message = "Your save is ready.", .buttons = {"Yes", "No", "Later"},
                  .onComplete = [&](int i) { answers.push_back(i); }});
    ASSERT_TRUE(ui.hasOpenModal());
    EXPECT_EQ(ui.topModal()->title, "Are You Sure?");
    EXPECT_EQ(named("alertButton").size(), 3u);
    // Button numbers start at 1, so with three buttons 0 and 4 are both out of range. A refused
    // answer leaves the dialog open.
    EXPECT_FALSE(ui.answer(0));
    EXPECT_FALSE(ui.answer(4));
    EXPECT_TRUE(ui.hasOpenModal());
    EXPECT_TRUE(ui.answer(2));
    // The first answer closed the dialog, so the same call now finds nothing to press and the
    // callback is not run twice.
    EXPECT_FALSE(ui.answer(2));
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_FALSE(ui.hasOpenModal());
    engine.advanceFrame();
    EXPECT_TRUE(named("alertTitle").empty());
    // The log outlives the dialog: its last entry still holds the chosen button after the drawn
    // parts are gone.
    EXPECT_EQ(ui.modalLog().back().answer, 2);
}

TEST_F(NativeUiTest, TappingAButtonAnswersAndTheDimLayerSwallowsTouches) {
    int answer = 0;
    bool behind = false;
    pf::Shape* field = engine.newRect(nullptr, 160, 240, 320, 480);
    // The assignment doubles as the return value: the listener notes the touch and returns true,
    // reporting it as handled.
    field->addTouchListener([&](const pf::TouchEvent&) { return behind = true; });
    ui.showAlert({.title = "Oops!", .message = "Something went wrong.", .buttons = {"OK", "Retry"},
                  .onComplete = [&](int i) { answer = i; }});
    engine.advanceFrame();  // the layer is kept above what the game added since
    // This point is inside the field and away from the buttons. The same point is touched again
    // after the answer, which proves that only the dialog kept this touch from the field.
    engine.touch(Phase::Began, 5, 5);
    engine.touch(Phase::Ended, 5, 5);
    EXPECT_FALSE(behind);
    EXPECT_EQ(answer, 0);
    // The list counts from 0 and answers count from 1, so the object at [1] is the second button
    // and gives answer 2.
    tapCentre(named("alertButton")[1]);
    EXPECT_EQ(answer, 2);
    // No frame is advanced after the tap, so the dim layer must stop taking touches as soon as the
    // dialog is answered.
    engine.touch(Phase::Began, 5, 5);
    EXPECT_TRUE(behind);
}

TEST_F(NativeUiTest, TheTopmostAlertAnswersFirstAndCallbacksMayOpenMore) {
    std::vector<std::string> heard;
    // No buttons are given here, yet answer(1) is accepted for this alert at the end of the test.
    ui.showAlert({.title = "First", .onComplete = [&](int i) { heard.push_back("first " + std::to_string(i)); }});
    ui.showAlert({.title = "Second", .buttons = {"yes", "no"}, .onComplete = [&](int i) {
                      heard.push_back("second " + std::to_string(i));
                      ui.showAlert({.title = "Confirm", .buttons = {"yes", "no"},
                                    .onComplete = [&](int j) { heard.push_back("confirm " + std::to_string(j)); }});
                  }});
    // Presses "yes" on Second, the newest alert. Its callback runs inside this call, so Confirm is
    // already on top when it returns, with First still waiting below.
    EXPECT_TRUE(ui.answer(1));
    EXPECT_EQ(ui.topModal()->title, "Confirm");
    EXPECT_TRUE(ui.answer(2));
    EXPECT_TRUE(ui.answer(1));
    EXPECT_FALSE(ui.answer(1));
    // Answers run from the top of the stack down: Second, then the Confirm it opened, then First,
    // which was shown before both.
    EXPECT_EQ(heard, (std::vector<std::string>{"second 1", "confirm 2", "first 1"}));
}

TEST_F(NativeUiTest, CancelledAlertNeverCallsBack) {
    int calls = 0;
    int id = ui.showAlert({.title = "Gone", .onComplete = [&](int) { ++calls; }});
    EXPECT_TRUE(ui.cancelAlert(id));
    // The id is spent after one cancel, so a second cancel reports that nothing was closed.
    EXPECT_FALSE(ui.cancelAlert(id));
    EXPECT_FALSE(ui.answer(1));
    EXPECT_EQ(calls, 0);
    // In the log, -1 marks a dialog that went away without a button being pressed.
    EXPECT_EQ(ui.modalLog().back().answer, -1);
}

TEST_F(NativeUiTest, ACallbackThatThrowsIsContained) {
    ui.showAlert({.title = "Boom", .onComplete = [](int) { throw std::runtime_error("bad handler"); }});
    // The press counts as answered even though its callback throws. The exception does not reach
    // the caller; it shows up in the engine's error count, and the dialog still closes.
    EXPECT_TRUE(ui.answer(1));
    EXPECT_EQ(engine.unhandledErrors(), 1);
    EXPECT_FALSE(ui.hasOpenModal());
}

TEST_F(NativeUiTest, TypingGoesToTheFocusedFieldWithItsEvents) {
    std::vector<std::string> events;
    pf::TextFieldDef def;
    def.x = 160;
    def.y = 260;
    def.width = 175;
    def.height = 20;
    def.placeholder = "Paste save code";
    def.onInput = [&](const pf::TextInputEvent& e) {
        // Records the text before the cut below, so the expected list shows the overlong version.
        // The setText call adds no event of its own, which keeps this callback from running again
        // for its own change.
        events.push_back(std::string(pf::inputPhaseName(e.phase)) + ":" + e.text);
        // The bakery name is at most 20 bytes, cut back on a whole character.
        if (e.phase == InputPhase::Editing && e.text.size() > 20) e.target->setText(e.text.substr(0, 20));
    };
    pf::TextField* field = ui.newTextField(nullptr, def);
    EXPECT_FALSE(ui.typeText("x"));  // no focus yet

    // A tap on the field gives it the keyboard.
    engine.touch(Phase::Began, 160, 260);
    engine.touch(Phase::Ended, 160, 260);
    EXPECT_EQ(ui.keyboardFocus(), field);
    EXPECT_TRUE(ui.wantsKeyboard());
    // A single-line field drops the line break, and the whole string arrives as one editing event,
    // not one per character.
    EXPECT_TRUE(ui.typeText("Sweet\nBuns"));
    EXPECT_EQ(field->text(), "SweetBuns");
    EXPECT_TRUE(ui.keyBackspace());
    EXPECT_TRUE(ui.typeText(" Bakery of Dreams!!!"));
    // "SweetBun" is 8 bytes and the typed text 20, making 28. The callback cuts that to the first
    // 20, which end at the "D" of "Dreams".
    EXPECT_EQ(field->text(), "SweetBun Bakery of D");
    EXPECT_TRUE(ui.keySubmit());
    ui.setKeyboardFocus(nullptr);
    EXPECT_FALSE(field->hasFocus());
    // Editing events carry the full text after each change, backspace included. The submitted and
    // ended events carry the shortened text, so the cut made in the callback is what the field
    // kept.
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:SweetBuns", "editing:SweetBun",
                                                "editing:SweetBun Bakery of Dreams!!!",
                                                "submitted:SweetBun Bakery of D", "ended:SweetBun Bakery of D"}));
}

TEST_F(NativeUiTest, HarnessTypeFindsTheNewestFieldAndBackspaceKeepsWholeCharacters) {
    pf::TextFieldDef def;
    def.width = 100;
    pf::TextField* older = ui.newTextField(nullptr, def);
    pf::TextField* newer = ui.newTextField(nullptr, def);
    // Unlike typeText, type needs no focus beforehand: it picks the newest field and focuses it.
    // The last character here takes two bytes, C3 A9.
    EXPECT_TRUE(ui.type("caf\xC3\xA9"));
    EXPECT_EQ(ui.keyboardFocus(), newer);
    EXPECT_EQ(older->text(), "");
    EXPECT_TRUE(ui.keyBackspace());
    // One backspace takes both bytes of the accented letter. Removing a single byte would leave a
    // broken character behind "caf".
    EXPECT_EQ(newer->text(), "caf");
    newer->removeSelf();
    engine.advanceFrame();
    // A removed field must give up the focus, or later typing would go to a field that is gone.
    // After that typeText has no target, while type falls back to the older field.
    EXPECT_EQ(ui.keyboardFocus(), nullptr);
    EXPECT_FALSE(ui.typeText("x"));
    EXPECT_TRUE(ui.type("ok"));
    EXPECT_EQ(older->text(), "ok");
    older->removeSelf();
    engine.advanceFrame();
    // With both fields removed there is nothing to fall back to, so type reports failure.
    EXPECT_FALSE(ui.type("nobody"));
}

TEST_F(NativeUiTest, InvisibleFieldWithFocusStillTakesTyping) {
    // The bitmap font types through a hidden field holding "--".
    pf::TextFieldDef def;
    def.width = 240;
    def.height = 24;
    def.text = "--";
    pf::TextField* f = ui.newTextField(nullptr, def);
    f->isVisible = false;
    ui.setKeyboardFocus(f);
    // Being hidden does not cost a field its focus, and typing is added after the text it already
    // holds, giving "--a".
    EXPECT_TRUE(ui.type("a"));
    EXPECT_EQ(f->text(), "--a");
}

TEST_F(NativeUiTest, TextBoxTakesLineBreaksAndSecureFieldsHideTheirText) {
    pf::TextFieldDef def;
    def.width = 175;
    def.height = 110;
    pf::TextField* box = ui.newTextBox(nullptr, def);
    ui.setKeyboardFocus(box);
    ui.typeText("Hello");
    // In a text box, submit adds a line break to the text, where the single-line field above
    // raised a submitted event.
    ui.keySubmit();
    ui.typeText("team");
    EXPECT_EQ(box->text(), "Hello\nteam");

    // The definition is reused from the box, so the width of 175 carries over and only the fields
    // set here change.
    def.isSecure = true;
    def.height = 30;
    def.text = "abc";
    pf::TextField* secret = ui.newTextField(nullptr, def);
    bool dotsOnly = false;
    secret->forEach([&](pf::DisplayObject& o) {
        // The kind is checked before the cast, since static_cast does no check itself. The bytes
        // are three bullets of three bytes each, one for each letter of "abc".
        if (o.kind() == pf::Kind::Text && static_cast<pf::Text&>(o).text() == "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2")
            dotsOnly = true;
    });
    EXPECT_TRUE(dotsOnly);
    EXPECT_EQ(secret->text(), "abc");
}

TEST_F(NativeUiTest, ShareSheetsShowWhatWouldBeSentAndReportSendOrCancel) {
    std::vector<bool> results;
    ui.showMail({.subject = "Have some cookies!", .body = "<html><body>Tap the icon<br>Enjoy &amp; share</body></html>",
                 .isBodyHtml = true},
                [&](bool sent) { results.push_back(sent); });
    ASSERT_TRUE(ui.topModal());
    EXPECT_EQ(ui.topModal()->kind, "mail");
    // The HTML body is turned into plain text for display: the br tag becomes a line break and
    // &amp; becomes &.
    EXPECT_NE(ui.topModal()->message.find("Tap the icon\nEnjoy & share"), std::string::npos);
    EXPECT_EQ(ui.topModal()->content["subject"], "Have some cookies!");
    EXPECT_TRUE(ui.answer(1));

    ui.showSms({.body = "Here are some cookies I made for you!"}, [&](bool sent) { results.push_back(sent); });
    // On a share sheet button 1 sends and button 2 cancels, which is why the results read true,
    // then false.
    EXPECT_TRUE(ui.answer(2));
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    config.set("share.twitter", "0");
    EXPECT_FALSE(ui.canShowSocial("twitter"));
    EXPECT_TRUE(ui.canShowSocial("facebook"));
    // An id of 0 means no sheet was opened. Facebook has no setting here and counts as available,
    // so its sheet gets an id above 0.
    EXPECT_EQ(ui.showSocial({.service = "twitter", .message = "hi"}), 0);
    EXPECT_GT(ui.showSocial({.service = "facebook", .message = "All my desserts!", .images = {"/tmp/doughdynasty.jpg"}}), 0);
    EXPECT_EQ(ui.topModal()->content["images"][0], "/tmp/doughdynasty.jpg");
}

TEST_F(NativeUiTest, WebViewLoadsOnlyWebAddressesTheCallerAllows) {
    std::vector<std::string> outside;
    bool closed = false;
    pf::WebView* v = ui.showWebPopup({.url = "https://games.example/list",
                                      .onUrlRequest = [&](const std::string& url) {
                                          // The callback is asked about the opening address too,
                                          // so it has to allow that one or the first page would
                                          // not load.
                                          if (url == "https://games.example/list") return true;
                                          outside.push_back(url);
                                          return false;
                                      },
                                      .onClose = [&] { closed = true; }});
    EXPECT_EQ(v->url(), "https://games.example/list");
    EXPECT_FALSE(v->request("https://store.example/app"));
    // The script address is refused without asking the callback, so only the store address ends up
    // in outside.
    EXPECT_FALSE(v->request("javascript:alert(1)"));
    EXPECT_EQ(v->url(), "https://games.example/list");
    EXPECT_EQ(outside, std::vector<std::string>{"https://store.example/app"});
    // Refused requests are logged as well: the opening page, the store address and the script
    // address make three.
    ASSERT_EQ(v->requests().size(), 3u);
    EXPECT_EQ(v->requests()[2].outcome, "refused");

    engine.advanceFrame();
    pf::DisplayObject* close = nullptr;
    v->forEach([&](pf::DisplayObject& o) {
        if (o.name == "webClose") close = &o;
    });
    ASSERT_NE(close, nullptr);
    tapCentre(close);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ui.webPopup(), nullptr);
}

TEST_F(NativeUiTest, ActivityIndicatorBlocksTouchesWhileOn) {
    bool behind = false;
    pf::Shape* field = engine.newRect(nullptr, 160, 240, 320, 480);
    field->addTouchListener([&](const pf::TouchEvent&) { return behind = true; });
    ui.setActivityIndicator(true);
    // Switching on twice counts as one showing, and the single switch-off below is enough to end
    // it. The calls are not nested.
    ui.setActivityIndicator(true);
    engine.advance(200);
    engine.touch(Phase::Began, 100, 100);
    EXPECT_FALSE(behind);
    ui.setActivityIndicator(false);
    // Touches pass again straight after switching off, with no frame in between.
    engine.touch(Phase::Began, 100, 100);
    EXPECT_TRUE(behind);
    EXPECT_EQ(ui.activityShownCount(), 1);
    EXPECT_FALSE(ui.activityIndicator());
}

}  // namespace
