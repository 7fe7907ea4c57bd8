// The Extras list played as a player meets it: the Bakery Points header and its leaderboard, the
// rows and their counts, the rating flow's two questions with the store page or the feedback
// mail, the rows that open other screens, Kindle's shorter list, and the ways back. Each test
// reads the screen, the save and the stand-ins' records (analytics, game network, store, mail).
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/achievementmanager.h"
#include "core/currencymanager.h"
#include "core/gnmanager.h"
#include "core/numberformat.h"
#include "menus/customalertsettings.h"
#include "platform/standins/device.h"
#include "platform/standins/game_network.h"
#include "rowlists.h"
#include "support/menuhub.h"

using namespace dd;
using namespace dd::menutest;

namespace {

// Answers the newest yes/no question once it has popped in.
void answer(MenuWorld& w, const std::string& yesOrNo) {
    // The wait outlasts the question's pop-in, so the tap lands on a button at rest. After a first
    // answer a second question uses the same button names, so the last match is the one taken.
    w.advance(350);
    auto buttons = w.driver().findByName(yesOrNo);
    // An ASSERT in a helper returns only from the helper, so a missing button fails the test but
    // lets the caller run on. Expect follow-up failures after this message.
    ASSERT_FALSE(buttons.empty()) << "no " << yesOrNo << " button";
    w.tap(buttons.back());
    w.advance(300);
}

// Collects the titles in the order of the names below, not by position on the screen. A row that
// was not built is skipped without a failure, which is how a shorter list shows up as a shorter
// vector.
std::vector<std::string> titlesOfRows(MenuWorld& w) {
    std::vector<std::string> titles;
    for (const char* row : {"Feedback", "Settings", "Achievements", "Secrets", "Stats", "MoreGames"})
        if (w.named(row)) titles.push_back(textIn(w, row, "rowTitle"));
    return titles;
}

const std::vector<pf::StoreRequest>& storeRequests(MenuWorld& w) { return w.rt().services().system->storeRequests(); }

// The pointers lead into the modal log itself. Read them before another modal can be recorded and
// before the world goes out of scope.
std::vector<const pf::ModalRecord*> mails(MenuWorld& w) {
    std::vector<const pf::ModalRecord*> out;
    for (const pf::ModalRecord& m : w.ui().modalLog())
        if (m.kind == "mail") out.push_back(&m);
    return out;
}

// The list scrolled so that the row stands in the middle of it.
void scrollTo(MenuWorld& w, const std::string& row) {
    auto* list = dynamic_cast<pf::ScrollView*>(w.named("extrasList"));
    // Positions are negative when the content has moved up. With a view 400 high and a row at y
    // 500 this gives 200 - 500 = -300, which brings the row to 200, half way down the view.
    list->setScrollPosition(0, list->viewHeight() / 2 - w.named(row)->y);
    w.advance(20);
}

// Dimmed means exactly this grey fill; any other tint, however dark, counts as lit. A change of
// the dimming colour in the list has to be made here too.
bool feedbackIconDimmed(MenuWorld& w) {
    return imageIn(w, "Feedback", "rowPicture")->fill == pf::Color::rgb255(90, 90, 90);
}

// ---- what the list shows ----------------------------------------------------------------------

TEST(ExtrasList, AFreshSaveShowsNoPointsNothingFoundAndTheRatingRowDimmed) {
    MenuWorld w;
    (void)openExtras(w);
    EXPECT_EQ(static_cast<pf::Text*>(w.named("bakeryPoints"))->text(), "0");
    // The comparison covers wording, order and the counts in brackets together, so a seventh row
    // or a renamed one fails here as well as a wrong number.
    EXPECT_EQ(titlesOfRows(w),
              (std::vector<std::string>{"What do you Think?", "Settings", "Achievements (0/432)", "Secrets (0/6)",
                                        "Stats", "More Mossgrove Games"}));
    EXPECT_EQ(textIn(w, "Feedback", "rowSubtitle"), "Feedback: 0 times");
    EXPECT_EQ(textIn(w, "MoreGames", "rowSubtitle"), "Tons of fun!");
    EXPECT_TRUE(feedbackIconDimmed(w));
}

// All the state is put in place before openExtras, because the rows take their numbers while they
// are built.
TEST(ExtrasList, CountsAndPointsComeFromTheSaveAsTheListIsBuilt) {
    // Seven found flags stand against a shown total of six. The title counts the flags without
    // capping them at the total, so it reads 7/6. RatedVersion1.0 matches the running version 1.0
    // and is what lights the rating icon; RateCount alone would leave it dimmed.
    MenuWorld w({.save = {{"SecretFound1", 1}, {"SecretFound2", 1}, {"SecretFound3", 1}, {"SecretFound4", 1},
                          {"SecretFound5", 1}, {"SecretFound6", 1}, {"SecretFound7", 1}, {"RateCount", 4},
                          {"RatedVersion1.0", 1}}});
    // Two achievements from different places in the catalogue, looked up by index so that the test
    // does not depend on their names. They make the 2 in 2/432.
    for (std::size_t k : {0u, 9u})
        achievementmanager::unlockAchievement(w.rt(), achievementList::list(w.rt())[k].name);
    // floor(ln(all cookies ever earned)): e^12.5 gives 12.
    currencymanager::modifyMasterLifetimeCurrency(w.rt(), std::exp(12.5));
    (void)openExtras(w);
    EXPECT_EQ(static_cast<pf::Text*>(w.named("bakeryPoints"))->text(), "12");
    EXPECT_EQ(textIn(w, "Secrets", "rowTitle"), "Secrets (7/6)");
    EXPECT_EQ(textIn(w, "Feedback", "rowSubtitle"), "Feedback: 4 times");
    EXPECT_FALSE(feedbackIconDimmed(w));
    EXPECT_EQ(textIn(w, "Achievements", "rowTitle"), "Achievements (2/432)");
}

// A badge needs both conditions: the row must be one of the two flagged ones, and badges must be
// switched on. The second pass shows that the switch alone removes them.
TEST(ExtrasList, TheNewBadgesStandOnSettingsAndAchievementsWhileBadgesAreShown) {
    for (const bool shown : {true, false}) {
        MenuWorld w;
        w.gl().showNewBadges = shown;
        (void)openExtras(w);
        for (const char* row : {"Feedback", "Settings", "Achievements", "Secrets", "Stats", "MoreGames"}) {
            const bool badged = MenuWorld::child(w.named(row), "newBadge") != nullptr;
            // The row name is a plain character pointer, so one side is made a std::string;
            // comparing two pointers would compare addresses and not the text.
            const bool flagged = std::string(row) == "Settings" || std::string(row) == "Achievements";
            EXPECT_EQ(badged, shown && flagged) << row << " " << shown;
        }
    }
}

// ---- the Bakery Points header ---------------------------------------------------------------------

TEST(ExtrasHeader, ATapSubmitsThePointsOnIosAndExplainsThemKindleSubmitsNothing) {
    for (const char* platform : {"ios", "kindle"}) {
        SCOPED_TRACE(platform);
        MenuWorld w({.game = {.platform = platform}});
        // The game network is started on both platforms before the tap, so Kindle's empty score
        // record comes from the platform and not from a missing start.
        gnmanager::init(w.rt());
        w.advance(50);
        // The points are the floor of the natural logarithm of the lifetime total: e^7.2 is about
        // 1339, its logarithm is 7.2, and 7 is submitted.
        currencymanager::modifyMasterLifetimeCurrency(w.rt(), std::exp(7.2));
        (void)openExtras(w);
        // Counted just before the tap and compared as a difference, so a click sound played while
        // the screen was being opened does not matter.
        const int clicks = w.played("click");
        w.tap(w.named("bakeryPointsMedal"));
        EXPECT_EQ(w.played("click"), clicks + 1);
        const auto& scores = w.rt().services().gameNetwork->scores();
        if (std::string(platform) == "ios") {
            ASSERT_EQ(scores.size(), 1u);
            EXPECT_EQ(scores[0].leaderboard, gnmanager::leaderboardId(w.rt(), gnmanager::Leaderboard::BakeryPoints));
            EXPECT_EQ(scores[0].value, 7);
        } else {
            EXPECT_TRUE(scores.empty());
        }
        // Checked outside the platform branch: the explanation appears on Kindle too, where no
        // score is sent.
        const auto& shown = w.rt().get<customalertimage::Log>().shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Bakery Points");
        EXPECT_EQ(shown[0].message,
                  "An overall rating for all the progress you've made in Dough Dynasty! Keep playing to increase it!");
        EXPECT_EQ(shown[0].picture.frame, "Medals_BP");
        EXPECT_EQ(shown[0].picture.width, 90);
    }
}

TEST(ExtrasHeader, BothWordsTakeTheTapAndADragFromTheHeaderOnlyScrolls) {
    MenuWorld w({.game = {.platform = "ios"}});
    gnmanager::init(w.rt());
    w.advance(50);
    (void)openExtras(w);
    auto words = w.driver().findByName("bakeryPointsWord");
    ASSERT_EQ(words.size(), 2u);
    // The finger goes down on the first word and moves 30 points up. The list has to take the
    // gesture over from the header, which shows as a scroll of -30, and the release must then not
    // count as a tap.
    const pf::Point c = pf::Driver::centre(*words[0]);
    w.driver().press(c.x, c.y);
    w.advance(20);
    w.driver().move(c.x, c.y - 30);
    w.advance(20);
    EXPECT_NEAR(scrolled(w, "extrasList"), -30, 0.01);
    w.driver().release(c.x, c.y - 30);
    // Time for any motion left by the release to end before the list is put back at the top, so
    // that the medal is where the next drag aims.
    w.advance(500);
    dynamic_cast<pf::ScrollView*>(w.named("extrasList"))->scrollToTop();
    // Sideways movement cannot scroll this vertical list, yet 11 points are enough to turn the tap
    // into a drag, so the header still stays silent.
    drag(w, w.named("bakeryPointsMedal"), 11, 0);
    w.advance(300);
    EXPECT_TRUE(w.rt().get<customalertimage::Log>().shown.empty());
    EXPECT_TRUE(w.rt().services().gameNetwork->scores().empty());

    w.tap(words[1]);
    // A total of one after the tap also confirms that neither earlier gesture had opened the
    // explanation.
    EXPECT_EQ(w.rt().get<customalertimage::Log>().shown.size(), 1u);
}

// ---- the rating flow -------------------------------------------------------------------------------

TEST(ExtrasRating, TheTwoQuestionsLeadToTheStorePageTheMailOrNothing) {
    // The first answer picks the event and the second question's title; the second decides whether
    // anything happens. Only a yes there counts as a rating, and it leads to the store after a
    // first yes or to the mail after a first no. A null store means that no store request may be
    // made.
    struct Case {
        const char* platform;
        const char* first;
        const char* second;
        bool counted;
        const char* secondTitle;
        const char* event;
        const char* store;  // the store id asked for, if any
        bool mail;
    } cases[] = {
        {"ios", "yes", "yes", true, "Awesome!", "Extras_Feedback_Like", "6450012345", false},
        {"android", "yes", "yes", true, "Awesome!", "Extras_Feedback_Like", "com.mossgrove.doughdynasty", false},
        {"kindle", "yes", "yes", true, "Awesome!", "Extras_Feedback_Like", "B0DOUGHDYN", false},
        {"ios", "no", "yes", true, "What to Improve?", "Extras_Feedback_DoesntLike", nullptr, true},
        {"ios", "no", "no", false, "What to Improve?", "Extras_Feedback_DoesntLike", nullptr, false},
        {"ios", "yes", "no", false, "Awesome!", "Extras_Feedback_Like", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.first + " then " + c.second);
        // Starting from 2 makes a counted rating visible as 3 and an uncounted one as an unchanged
        // 2, so a reset to 1 would be caught.
        MenuWorld w({.save = {{"RateCount", 2}}, .game = {.platform = c.platform}});
        (void)openExtras(w);
        const int clicks = w.played("click");
        w.tap(viewOf(w, "Feedback"));
        EXPECT_EQ(w.played("click"), clicks + 1);
        answer(w, c.first);
        EXPECT_EQ(w.events(c.event), 1);
        // The sum being 1 proves that the event for the opposite answer was not logged as well.
        EXPECT_EQ(w.events("Extras_Feedback_Like") + w.events("Extras_Feedback_DoesntLike"), 1);
        const pf::DisplayObject* title = w.driver().firstByText(c.secondTitle);
        EXPECT_NE(title, nullptr) << "the second question";
        answer(w, c.second);

        EXPECT_EQ(w.savedNumber("RateCount"), c.counted ? 3 : 2);
        EXPECT_EQ(w.savedNumber("RatedVersion1.0"), c.counted ? 1 : 0);
        // The row is read without opening the list again: subtitle and icon have to change in
        // place on the screen the player is looking at.
        EXPECT_EQ(textIn(w, "Feedback", "rowSubtitle"), c.counted ? "Feedback: 3 times" : "Feedback: 2 times");
        EXPECT_EQ(feedbackIconDimmed(w), !c.counted);
        EXPECT_EQ(w.events("Player_Rate_Count"), c.counted ? 1 : 0);
        if (c.counted) {
            // The count is sent as text, so the expected value is the string 3 and not the number.
            EXPECT_EQ(w.lastEvent("Player_Rate_Count")->params.value("times", ""), "3");
        }
        // This has to be an ASSERT, since the lines below index the first request.
        ASSERT_EQ(storeRequests(w).size(), c.store ? 1u : 0u);
        if (c.store) {
            EXPECT_EQ(storeRequests(w)[0].kind, "rating");
            EXPECT_EQ(storeRequests(w)[0].id, c.store);
        }
        EXPECT_EQ(mails(w).size(), c.mail ? 1u : 0u);

        // The next tap thanks a rated version and asks again otherwise.
        w.advance(300);
        // A modal that is still open, such as the mail, has to be answered before the tap below
        // can reach the row.
        if (w.ui().hasOpenModal()) w.ui().answer(2);
        w.tap(viewOf(w, "Feedback"));
        w.advance(350);
        if (c.counted) {
            EXPECT_EQ(w.lastAlertTitle(), "Thanks!");
            EXPECT_EQ(w.alerts().back().message,
                      "You've already provided feedback for this version.\n\nYou can give more feedback in the next "
                      "update! :)");
        } else {
            // The questions are not recorded as alerts, so an empty alert list together with the
            // first question's text tells asking again apart from thanking.
            EXPECT_TRUE(w.alerts().empty());
            EXPECT_NE(w.driver().firstByText("Like Dough Dynasty?"), nullptr);
        }
    }
}

TEST(ExtrasRating, ARatingOfThisVersionAsksAgainOnceTheGameVersionChanges) {
    MenuWorld w({.save = {{"RatedVersion1.0", 1}, {"RateCount", 1}}});
    w.gl().gameVersion = "1.1";
    (void)openExtras(w);
    EXPECT_TRUE(feedbackIconDimmed(w));
    w.tap(viewOf(w, "Feedback"));
    w.advance(350);
    EXPECT_TRUE(w.alerts().empty());
    answer(w, "yes");
    answer(w, "yes");
    EXPECT_EQ(w.savedNumber("RatedVersion1.1"), 1);
    EXPECT_EQ(w.savedNumber("RateCount"), 2);
}

TEST(ExtrasRating, TheFeedbackMailCarriesTheDeviceTheSaveAndTheCupcakesARestartWouldLeave) {
    // Each value differs from the others, so two figures swapped in the mail's last line would
    // show.
    MenuWorld w({.save = {{"SupportCode", "AbCdEfGhJkMnPqRsTuVw"},
                          {"PlayerCurrencyPrestige", 40},
                          {"PlayerCurrencyVIP", 3}},
                 .game = {.platform = "android"}});
    w.rt().services().system->setDeviceInfo({.platformVersion = "14", .model = "Handset 7"});
    w.game().config().set(customalertsettings::kFeedbackSetting, "ideas@bakery.example");
    w.gl().AB = "B";
    currencymanager::modifyMasterLifetimeCurrency(w.rt(), std::exp(30.5));
    // A prestige now would give floor(total x the earn rate) Cupcakes on top of the 40 held.
    const double canEarn = currencymanager::calculateCurrentCupcakesCanEarn(w.rt());
    currencymanager::modifyCurrentPrestigeCurrency(w.rt(), 500000000.0 * 40);
    const double more = currencymanager::calculateCurrentCupcakesCanEarn(w.rt());
    // Without a gain here the last figure of the mail might be just the Cupcakes held, and the
    // test could not tell whether the possible ones were added.
    ASSERT_GT(more, canEarn) << "the sample bakery would earn Cupcakes";
    EXPECT_EQ(currencymanager::calculateTotalPossibleChips(w.rt()), 40 + more);

    (void)openExtras(w);
    w.tap(viewOf(w, "Feedback"));
    answer(w, "no");
    answer(w, "yes");
    auto sent = mails(w);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->content["to"], nlohmann::json::array({"ideas@bakery.example"}));
    EXPECT_EQ(sent[0]->content["subject"], "What I Think of Dough Dynasty");
    // The last line joins five values with colons: the AB group B, the Bakery Points 30 from
    // floor(30.5), 3 VIP, the 40 Cupcakes held, and the 40 plus what a restart would give.
    EXPECT_EQ(sent[0]->content["body"],
              "What I like:\n\n\n\nWhat I don't like:\n\n\n\nOther notes I have:\n\n\n\n\n"
              "Platform: Android\nPlatform Version: 14\nModel: Handset 7\nGame Version: 1.0\n"
              " ID: AbCdEfGhJkMnPqRsTuVw\nB:30:3:40:" +
                  numberformat::numberText(40 + more));
}

// ---- rows that open screens, and the ways back ------------------------------------------------------

TEST(ExtrasRows, RowsTwoToFiveOpenTheirScreensFromTheRightAsTheListLeavesLeft) {
    struct Case {
        const char* row;
        const char* module;
    } cases[] = {{"Settings", "settingsscreen"},
                 {"Achievements", "achievementsscreen"},
                 {"Secrets", "secretsscreen"},
                 {"Stats", "statsscreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        MenuWorld w;
        screens::FullScreen& s = openExtras(w);
        // The lower rows may lie outside the view when the list opens, so the row is brought to
        // the middle before its button is tapped.
        scrollTo(w, c.row);
        pf::Group* group = s.group();
        w.tap(viewOf(w, c.row));
        // The row's screen is on the stage under its module name.
        EXPECT_NE(w.named(c.module), nullptr) << c.module;
        ASSERT_NE(w.lastEvent("Show_Screen"), nullptr);
        EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), c.row);
        // At 40 ms the slide is still running and the group can be read. After the next 300 ms the
        // screen has been removed, so group and s must not be used from there on.
        w.advance(40);
        EXPECT_LT(group->x, 0) << "the list leaves to the left";
        w.advance(300);
        EXPECT_EQ(w.named("extrasscreen"), nullptr);
        // Their back builds the list again, in from the left.
        w.press(w.named("backButton"));
        pf::DisplayObject* again = w.named("extrasscreen");
        ASSERT_NE(again, nullptr);
        // Read straight after the press, before any time passes, so the new list is still at its
        // starting place to the left of the screen.
        EXPECT_LT(again->x, 0);
    }
}

// Unlike the four rows above it in the list, this one logs no Show_Screen event and does not move
// the list: it keeps its input and its x of 0 under the page.
TEST(ExtrasRows, MoreGamesOpensTheirPageOverTheListThatStaysAndKindleHasNoSuchRow) {
    {
        MenuWorld w;
        screens::FullScreen& s = openExtras(w);
        scrollTo(w, "MoreGames");
        const int clicks = w.played("click");
        w.tap(viewOf(w, "MoreGames"));
        EXPECT_EQ(w.played("click"), clicks + 1);
        EXPECT_NE(w.named("moregames"), nullptr) << "the games page";
        EXPECT_EQ(w.events("Show_Screen"), 0);
        w.advance(300);
        EXPECT_TRUE(s.input()) << "the list stays where it is";
        EXPECT_EQ(s.group()->x, 0);
    }
    {
        MenuWorld w({.game = {.platform = "kindle"}});
        (void)openExtras(w);
        EXPECT_EQ(w.named("MoreGames"), nullptr);
        EXPECT_EQ(titlesOfRows(w).back(), "Stats");
    }
}

TEST(ExtrasRows, TheBackButtonAndTheBackKeyLeadToTheHubAndNotWhileTheListSlidesIn) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        MenuWorld w;
        // Built directly and not through openExtras, so that the test can act 20 ms into the
        // slide.
        screens::FullScreen& s = extrasscreen::create(w.rt());
        w.advance(20);
        const int hubs = test::menuHubsBuilt(w.rt());
        // The key is reported as handled even while the list ignores it, so the press is swallowed
        // and not passed on.
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.press(s.backButton());
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs) << "nothing while it slides in";
        w.advance(200);
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.press(s.backButton());
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), hubs + 1);
        EXPECT_TRUE(test::menuHubComingFromLeft(w.driver()));
        w.advance(300);
        EXPECT_EQ(w.named("extrasscreen"), nullptr);
    }
}

// Eleven points in either direction, along the list or across it, cancel the tap. The 400 ms
// afterwards are longer than the 350 that a question needs to pop in, so one opened by mistake
// would be there to find.
TEST(ExtrasRows, ADragFromAViewButtonOpensNothing) {
    for (const double dy : {11.0, -11.0}) {
        MenuWorld w;
        screens::FullScreen& s = openExtras(w);
        drag(w, viewOf(w, "Settings"), 0, dy);
        drag(w, viewOf(w, "Feedback"), 11, 0);
        w.advance(400);
        EXPECT_EQ(w.named("settingsscreen"), nullptr);
        EXPECT_EQ(w.driver().firstByText("Like Dough Dynasty?"), nullptr);
        EXPECT_TRUE(s.input());
    }
}

}  // namespace
