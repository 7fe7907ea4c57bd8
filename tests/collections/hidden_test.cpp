// The hidden reveal cards played as a player meets them: each card opened by its module name,
// its texts and its close control tapped; the share alert and sheet through the native-UI
// stand-in and the picture it leaves in the temporary folder; the phone shaken under the
// Easter egg; and the shadow cookie's switch read back from the save and the income.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/screentable.h"
#include "collections/hiddenegganimation1.h"
#include "collections/hiddensecretanimation.h"
#include "collections/hiddenshadow.h"
#include "core/globals.h"
#include "menus/popupworld.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/accelerometer.h"
#include "scene/balance.h"
#include "scene/game_state.h"

namespace dd {
namespace {

using popuptest::PopupWorld;

class CardWorld : public PopupWorld {
public:
    explicit CardWorld(const onscreen::SaveKeys& save = {}, test::TestGameOptions options = {})
        : PopupWorld(save, std::move(options)) {}
    // The assertion ends only this helper, not the calling test, and prints the module name on
    // failure. The 50 ms afterwards let the card be built and drawn before the caller looks at it.
    void open(const std::string& name) {
        ASSERT_TRUE(screentable::open(rt(), name)) << name;
        advance(50);
    }
    pf::NativeUi& ui() { return *game().services().nativeUi; }
    const pf::ModalRecord* top() { return ui().topModal(); }
    // Counts over the whole modal log rather than the top modal, so a sheet that has already gone
    // would still be found. Each comparison adds 0 or 1.
    int socialSheets() {
        int n = 0;
        for (const pf::ModalRecord& m : ui().modalLog()) n += m.kind == "social";
        return n;
    }
    // Runs the game for 20 ms after the shake, so that whatever the listeners start has happened
    // when the caller checks.
    void shake() {
        game().services().accelerometer->shake();
        advance(20);
    }
    // Judges the tint by the red channel alone, with anything under one half counting as tinted.
    // The card must be open, because the picture is used without a null check.
    bool pictureTinted() {
        const pf::Color& c = named("cardPicture")->fill;
        return c.r < 0.5f;
    }
    // Creates the folder before writing, as the screenshot needs it to exist. A name used twice
    // overwrites the earlier picture.
    void cardShot(const std::string& name) {
        const auto dir = onscreen::shotDir().parent_path() / "collections";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png")));
    }
};

// One card and what it must show. The module name serves three times: to open the card, to find it
// in the tree and to name its screenshot. bandCloses says whether a tap in the top band, away from
// the close picture, is expected to close it.
struct CardCase {
    const char* module;
    const char* title;
    const char* first;
    const char* second;
    bool bandCloses;
};

const CardCase kCards[] = {
    {"hiddenegganimation1", "EASTER EGG!", "I wonder what", "it does...", true},
    {"hiddensecretanimation1", "SECRET FOUND!", "The SMALL OVEN", "is now available!", false},
    {"hiddensecretanimation2", "SECRET FOUND!", "The FUNKY COOKIE", "is now available!", false},
    {"hiddensecretanimation3", "SECRET FOUND!", "The PIXEL THEME is toggled", "by tapping the top left corner!", false},
    {"hiddensecretanimation4", "SECRET FOUND!", "The ALIEN THEME", "is now available!", false},
    {"hiddenshadow", "SHADOW COOKIE!", "Gives a DOUBLE", "cookie boost to everything!", true},
};

// A new world per card keeps a card that stays open from covering the next one.
TEST(HiddenCards, EachShowsItsTextsAtOnceAndClosesOnlyOnItsOwnControl) {
    for (const CardCase& c : kCards) {
        SCOPED_TRACE(c.module);
        CardWorld w;
        w.open(c.module);
        // At once: no fade.
        ASSERT_NE(w.named(c.module), nullptr);
        EXPECT_DOUBLE_EQ(w.named(c.module)->alpha, 1);
        EXPECT_EQ(w.textOf("cardTitle"), c.title);
        EXPECT_EQ(w.textOf("cardFirstLine"), c.first);
        EXPECT_EQ(w.textOf("cardSecondLine"), c.second);
        EXPECT_NE(w.named("cardPicture"), nullptr);
        EXPECT_NE(w.named("closeButton"), nullptr);
        // The starburst turns a whole turn in 50 s.
        const double before = w.named("starburst")->rotation;
        w.advance(25000);
        // 25 s is half of the 50 s turn, so 360 / 2 = 180 degrees. The 2 degrees of slack absorb
        // frame stepping.
        EXPECT_NEAR(w.named("starburst")->rotation - before, 180, 2);
        w.cardShot(c.module);

        // Touches on the dim layer do nothing; the band beside the close picture closes only the
        // cards whose band is their close control.
        w.driver().tap(160, 460);
        w.driver().tap(40, 30);
        // For the four secret cards this checks both taps at once: the card must still be there
        // after the dim layer and the band were touched. The egg and the shadow card must be gone.
        EXPECT_EQ(w.named(c.module) == nullptr, c.bandCloses);
        if (!c.bandCloses) {
            // Clicks are compared as a difference, so sounds played earlier do not matter.
            const int clicks = w.game().timesPlayed("click");
            w.tapNamed("closeButton");
            EXPECT_EQ(w.named(c.module), nullptr);
            EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
        }
    }
}

// Builds both cards directly, because opening by name offers no place for a callback. The shadow
// card is created last and so lies on top of the egg.
TEST(HiddenCards, TheEggAndTheShadowCallTheirCloseCallbackOnce) {
    CardWorld w;
    int eggClosed = 0, shadowClosed = 0;
    hiddenegganimation1::create(w.rt(), [&] { ++eggClosed; });
    hiddenshadow::create(w.rt(), [&] { ++shadowClosed; });
    w.advance(20);
    // The same point lies in the band of both cards, yet one tap may close only the upper one:
    // shadow 1, egg 0.
    w.driver().tap(100, 20);
    EXPECT_EQ(shadowClosed, 1);
    EXPECT_EQ(eggClosed, 0);
    EXPECT_NE(w.named("hiddenegganimation1"), nullptr);
    w.driver().tap(100, 20);
    // By now no card is left, so this extra tap would show a callback that fires twice.
    w.driver().tap(100, 20);
    EXPECT_EQ(eggClosed, 1);
    EXPECT_EQ(shadowClosed, 1);
    EXPECT_EQ(w.named("hiddenegganimation1"), nullptr);
}

TEST(HiddenCardShare, TheWootAlertAsksWithTheCardsQuestionAndLaterSharesNothing) {
    struct Case {
        const char* module;
        const char* question;
    };
    // The question depends on the kind of find: an egg, a structure or a theme.
    const Case cases[] = {{"hiddenegganimation1", "You found a hidden easter egg! Show it off!"},
                          {"hiddensecretanimation3", "You found a hidden structure! Show it off!"},
                          {"hiddensecretanimation4", "You found a secret theme! Show it off!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        CardWorld w;
        w.open(c.module);
        w.tapNamed("shareButton");
        ASSERT_NE(w.top(), nullptr);
        EXPECT_EQ(w.top()->title, "Woot!");
        EXPECT_EQ(w.top()->message, c.question);
        EXPECT_EQ(w.top()->buttons, (std::vector<std::string>{"Tweet it", "Post to Facebook", "Later"}));
        // Answers count from 1 in the order of the button list, so 3 is "Later".
        ASSERT_TRUE(w.ui().answer(3));
        w.advance(20);
        EXPECT_EQ(w.top(), nullptr);
        EXPECT_EQ(w.socialSheets(), 0);
        // Declining the share dismisses the alert but leaves the card itself open.
        EXPECT_NE(w.named(c.module), nullptr);
    }
}

TEST(HiddenCardShare, TweetItWhereTwitterIsNotSetUpSaysSoAndSharesNothing) {
    CardWorld w;
    // The setting goes in before the card is opened and stands for a phone without a Twitter
    // account.
    w.game().config().set("share.twitter", "0");
    w.open("hiddensecretanimation1");
    w.tapNamed("shareButton");
    w.ui().answer(1);
    w.advance(20);
    ASSERT_NE(w.top(), nullptr);
    EXPECT_EQ(w.top()->title, "Not Working");
    EXPECT_EQ(w.top()->message, "Make sure your twitter account is set up and try again.");
    EXPECT_EQ(w.top()->buttons, (std::vector<std::string>{"Dismiss"}));
    EXPECT_EQ(w.socialSheets(), 0);
    // The picture must not be written either when the service is unavailable, so a refused share
    // leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(w.game().files().temporaryDir() / "doughdynasty.jpg"));
}

TEST(HiddenCardShare, ASharedCardCarriesItsTextThePictureAndTheStorePage) {
    struct Case {
        const char* platform;
        int button;
        const char* service;
        const char* link;
    };
    // Between them the two rows cover both services: button 2 leads to facebook and button 1 to
    // twitter. They also cover both sources of the link, the one already configured and one set by
    // the test.
    const Case cases[] = {{"ios", 2, "facebook", "https://apps.example/ios/dough-dynasty"},
                          {"simulator", 1, "twitter", "https://store.example/bakehouse"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        CardWorld w({}, popuptest::on(c.platform));
        w.game().config().set("socialHandle", "@BakeHouse");
        // Only the simulator row overrides the store page. The ios row expects its link without
        // any override.
        if (std::string(c.platform) == "simulator") w.game().config().set("storePageIos", c.link);
        w.open("hiddensecretanimation2");
        w.tapNamed("shareButton");
        w.ui().answer(c.button);
        w.advance(20);
        ASSERT_NE(w.top(), nullptr);
        EXPECT_EQ(w.top()->kind, "social");
        const nlohmann::json& sent = w.top()->content;
        EXPECT_EQ(sent["service"], c.service);
        // The handle set above must appear inside the message, which shows that the text is put
        // together from the configuration.
        EXPECT_EQ(sent["message"], "I found a hidden cookie in @BakeHouse! AWESOME!");
        EXPECT_EQ(sent["urls"], nlohmann::json::array({c.link}));
        const std::filesystem::path picture = w.game().files().temporaryDir() / "doughdynasty.jpg";
        EXPECT_EQ(sent["images"], nlohmann::json::array({picture.string()}));
        // A whole JPEG of the card, and no temporary file left beside it.
        std::ifstream in(picture, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 1000u);
        // A JPEG starts with the bytes FF D8. The cast is needed because a plain char may be
        // signed, and 0xFF would then compare as -1.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
        int files = 0;
        // Counts every regular file in the folder, so a leftover from writing the picture would
        // make it 2.
        for (const auto& entry : std::filesystem::directory_iterator(picture.parent_path())) files += entry.is_regular_file();
        EXPECT_EQ(files, 1);
        if (std::string(c.platform) == "ios") w.cardShot("share_sheet");
    }
}

TEST(HiddenCardShare, AndroidShowsNoShareButtonAndATouchThereDoesNothing) {
    CardWorld w({}, popuptest::on("android"));
    w.open("hiddenegganimation1");
    pf::DisplayObject* share = w.named("shareButton");
    // The dump lists only what shows.
    EXPECT_EQ(share, nullptr);
    // Taps the card where the button would otherwise be. Neither an alert may appear nor the card
    // close.
    w.driver().tap(160, 380);
    w.advance(20);
    EXPECT_EQ(w.top(), nullptr);
    EXPECT_NE(w.named("hiddenegganimation1"), nullptr);
}

TEST(EasterEgg, TwoShakesOpenOneShadowCardAndTheEggStopsListening) {
    CardWorld w;
    w.open("hiddenegganimation1");
    pf::Accelerometer& a = *w.game().services().accelerometer;
    // Taken after the card has opened, so the egg's own listener is included and the count must
    // later fall by one.
    const int listeners = a.listenerCount();
    const int clicks = w.game().timesPlayed("click");
    w.shake();
    w.shake();
    int shadows = 0;
    // Walks the whole stage, since a lookup by name returns a single object and could not reveal a
    // second shadow card.
    w.engine().stage().forEach([&](pf::DisplayObject& o) { shadows += o.name == "hiddenshadow"; });
    EXPECT_EQ(shadows, 1);
    // Two shakes, one click: the second shake must not be handled at all.
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
    EXPECT_EQ(a.listenerCount(), listeners - 1);
    EXPECT_EQ(w.textOf("cardTitle"), "SHADOW COOKIE!");
    w.cardShot("hiddenegganimation1_shaken");

    // Closing the shadow card shows the egg again, which no longer hears shakes.
    w.driver().tap(100, 20);
    EXPECT_EQ(w.named("hiddenshadow"), nullptr);
    EXPECT_EQ(w.textOf("cardTitle"), "EASTER EGG!");
    w.shake();
    EXPECT_EQ(w.named("hiddenshadow"), nullptr);
}

TEST(EasterEgg, ClosingBeforeAnyShakeStopsTheListening) {
    CardWorld w;
    pf::Accelerometer& a = *w.game().services().accelerometer;
    // Taken before the card opens, unlike in the test above, so the count goes up by one and then
    // returns to this value.
    const int listeners = a.listenerCount();
    w.open("hiddenegganimation1");
    EXPECT_EQ(a.listenerCount(), listeners + 1);
    w.driver().tap(100, 20);
    EXPECT_EQ(a.listenerCount(), listeners);
    w.shake();
    EXPECT_EQ(w.named("hiddenshadow"), nullptr);
}

// A bakery with income, so the shadow cookie's x2 shows in the cookies per second.
const onscreen::SaveKeys kBaking = {{"Owneds1", 20}, {"Owneds2", 5}};

// Follows the switch through opening, off and on. Opening writes 1 to the save but leaves the
// income as it was; only switching on by a tap doubles it.
TEST(ShadowCookie, OnASaveWithoutTheKeyItIsActiveSavedAndTheIncomeWaitsForAToggle) {
    CardWorld w(kBaking);
    game::recalculateCps(w.rt());
    const double cps = game::getCookieCps(w.rt());
    ASSERT_GT(cps, 0);
    w.open("hiddenshadow");
    EXPECT_EQ(w.textOf("shadowStatus"), "Active");
    EXPECT_EQ(w.textOf("shadowHint"), "Tap the cookie to toggle it off/on");
    EXPECT_FALSE(w.pictureTinted());
    EXPECT_EQ(w.number("ShadowActive"), 1);
    game::recalculateCps(w.rt());
    EXPECT_DOUBLE_EQ(game::getCookieCps(w.rt()), cps) << "the saved 1 waits for the next start";

    w.tapNamed("cardPicture");
    EXPECT_EQ(w.textOf("shadowStatus"), "Disabled");
    EXPECT_TRUE(w.pictureTinted());
    EXPECT_EQ(w.number("ShadowActive"), 0);
    // Switching off changes nothing here, because the doubling had not been applied yet.
    EXPECT_DOUBLE_EQ(game::getCookieCps(w.rt()), cps);
    w.tapNamed("cardPicture");
    EXPECT_EQ(w.textOf("shadowStatus"), "Active");
    EXPECT_FALSE(w.pictureTinted());
    EXPECT_EQ(w.number("ShadowActive"), 1);
    // No recalculation is called in the test after the taps, so the toggle itself must bring the
    // income up to date.
    EXPECT_DOUBLE_EQ(game::getCookieCps(w.rt()), cps * 2);
    // The edge glow came with the switch on.
    w.advance(1100);
    // The glow is given 1.1 s to build up before its alpha is read.
    ASSERT_NE(w.named("outerglow"), nullptr);
    EXPECT_GT(w.named("outerglow")->alpha, 0.2);
}

// The card shows the state from before it opened, while the save already holds 1. Text and save
// therefore disagree until the tap, which turns the cookie on and leaves the save at 1.
TEST(ShadowCookie, OpenedWhileOffItShowsDisabledYetSavesOnAndOneTapDoubles) {
    CardWorld w(onscreen::SaveKeys{{"Owneds1", 20}, {"ShadowActive", 0}});
    game::recalculateCps(w.rt());
    // The income with the cookie off, and so the base for the doubling checked at the end.
    const double cps = game::getCookieCps(w.rt());
    w.open("hiddenshadow");
    EXPECT_EQ(w.textOf("shadowStatus"), "Disabled");
    EXPECT_TRUE(w.pictureTinted());
    EXPECT_EQ(w.number("ShadowActive"), 1);
    w.cardShot("hiddenshadow_disabled");
    const int clicks = w.game().timesPlayed("click");
    w.tapNamed("cardPicture");
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
    EXPECT_EQ(w.textOf("shadowStatus"), "Active");
    EXPECT_EQ(w.number("ShadowActive"), 1);
    EXPECT_DOUBLE_EQ(game::getCookieCps(w.rt()), cps * 2);
}

}  // namespace
}  // namespace dd
