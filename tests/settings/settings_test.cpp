// The Settings list played as a player meets it: the statuses a save shows, each TOGGLE's key
// and restyle, the press that shuts input for a moment, drags that only scroll, the info
// popups, the feedback mail, the support code copied, import and support, the kept scroll
// position, and the ways back. Each test reads the screen, the save and the stand-ins' records.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "core/currencymanager.h"
#include "core/numberformat.h"
#include "menus/customalertsettings.h"
#include "menus/rowlists.h"
#include "platform/standins/device.h"
#include "scene/game.h"
#include "settingsworld.h"

using namespace dd;
using namespace dd::settingstest;

namespace {

// Titles in the order of the list. They serve both to find a row and to check its place, so their
// order matters. The first two arrays are the switches; the rows of the third open something
// instead.
const char* const kGeneral[] = {"Falling Snow", "Music",     "Sounds",       "Animations",         "Finger Trail",
                                "Cookie Numbers", "Show CpS", "'NEW' Badges", "Auto Collect Ovens", "Night Mode"};
const char* const kGameUpgrades[] = {"Auto Collector",      "Screen Wipe",       "Spatula Splat",   "Clockwork",
                                     "Finger Magnet",       "Finger Trail Length", "Full Measurements",
                                     "Unstable Energy",     "Hammer",            "Crazy Hand",      "Flash Forward"};
const char* const kOther[] = {"Feedback", "Export Save", "Import Save", "Support Request"};

const pf::Color kGreyIcon = pf::Color::rgb255(90, 90, 90);
// A row that is off tints its icon with the darker grey and its background with this lighter one;
// a row that is on shows both in white.
const pf::Color kGreyBackground = pf::Color::rgb255(200, 200, 200);
const pf::Color kWhite{1, 1, 1, 1};

// Points at the log's own records instead of copying them.
std::vector<const pf::ModalRecord*> mails(MenuWorld& w) {
    std::vector<const pf::ModalRecord*> out;
    for (const pf::ModalRecord& m : w.ui().modalLog())
        if (m.kind == "mail") out.push_back(&m);
    return out;
}

// A tap at an offset from the object's centre.
void tapAt(MenuWorld& w, const pf::DisplayObject* o, double dx, double dy) {
    const pf::Point c = pf::Driver::centre(*o);
    w.driver().tap(c.x + dx, c.y + dy);
}

// Down on `o`, then moved by (dx, dy) in four steps, and up there.
void dragInSteps(MenuWorld& w, const pf::DisplayObject* o, double dx, double dy) {
    // The positions are worked out from the start, so a dy of -60 gives -15, -30, -45 and -60.
    // Time passes between the steps, and the lift comes at the last position 20 ms after reaching
    // it.
    const pf::Point c = pf::Driver::centre(*o);
    w.driver().press(c.x, c.y);
    w.advance(20);
    for (int i = 1; i <= 4; ++i) {
        w.driver().move(c.x + dx * i / 4, c.y + dy * i / 4);
        w.advance(20);
    }
    w.driver().release(c.x + dx, c.y + dy);
    w.advance(20);
}

std::string label(MenuWorld& w, const std::string& title) {
    auto* t = dynamic_cast<pf::Text*>(partOf(w, title, "rowButtonLabel"));
    // A missing row or label gives a text no row carries, so the comparison fails with a readable
    // value and nothing null is read.
    return t ? t->text() : "<none>";
}

// ---- what the list shows -------------------------------------------------------------------

TEST(SettingsRows, ThreeSectionsInOrderUnderTheirHeadingsWithTheFooterLast) {
    MenuWorld w;
    (void)openSettings(w);
    std::vector<std::string> headings;
    std::vector<double> headingY;
    for (pf::DisplayObject* o : w.driver().findByName("sectionHeading")) {
        headings.push_back(static_cast<pf::Text*>(o)->text());
        headingY.push_back(o->y);
    }
    ASSERT_EQ(headings, (std::vector<std::string>{"General Settings", "Game Upgrades", "Other"}));
    EXPECT_EQ(headingY[0], 20);

    // Rows 83 apart, the first of a section 83 / 1.5 under its heading, a heading 83 under the
    // row before it.
    double y = 20 + 83 / 1.5;
    for (const char* t : kGeneral) {
        ASSERT_NE(rowOf(w, t), nullptr) << t;
        EXPECT_DOUBLE_EQ(rowOf(w, t)->y, y) << t;
        EXPECT_EQ(label(w, t), settingsscreen::kToggleText);
        y += 83;
    }
    // The loop has stepped once past the last row, which is where the next heading belongs.
    EXPECT_DOUBLE_EQ(headingY[1], y);
    y += 83 / 1.5;
    for (const char* t : kGameUpgrades) {
        ASSERT_NE(rowOf(w, t), nullptr) << t;
        EXPECT_DOUBLE_EQ(rowOf(w, t)->y, y) << t;
        y += 83;
    }
    EXPECT_DOUBLE_EQ(headingY[2], y);
    y += 83 / 1.5;
    // Runs parallel to kOther, one status line for each title in the same order.
    const char* lines[] = {"What do you think?", "Keep it in a safe place!", "Import a save you previously exported.",
                           "If you've contacted support, go here."};
    for (std::size_t i = 0; i < std::size(kOther); ++i) {
        ASSERT_NE(rowOf(w, kOther[i]), nullptr) << kOther[i];
        EXPECT_DOUBLE_EQ(rowOf(w, kOther[i])->y, y);
        EXPECT_EQ(statusOf(w, kOther[i]), lines[i]);
        EXPECT_EQ(label(w, kOther[i]), "       VIEW       ");
        EXPECT_EQ(partOf(w, kOther[i], "infoIcon"), nullptr) << "no info title, no icon";
        y += 83;
    }
    // Takes back the loop's last step: 1929 + 3 * 83 = 2178. The version text has to lie more than
    // 34 below that, clear of the row.
    const double lastRow = y - 83;
    auto* version = dynamic_cast<pf::Text*>(w.named("versionText"));
    auto* code = dynamic_cast<pf::Text*>(w.named("supportCode"));
    ASSERT_TRUE(version && code);
    EXPECT_EQ(version->text(), "Version: 1.0");
    EXPECT_GT(version->y, lastRow + 34);
    EXPECT_EQ(code->y, version->y + 20);
    EXPECT_EQ(code->text(), w.savedText("SupportCode").value_or("?"));
    EXPECT_EQ(code->text().size(), 20u);
}

// One start of the game: the play count found in the save and whether that start shows NEW badges.
struct Launch {
    double playCountBefore;  // start-up adds one
    bool badges;
};
// The test framework finds this by the argument's type and prints the words instead of the raw
// bytes of the struct.
void PrintTo(const Launch& l, std::ostream* os) {
    *os << "launch " << l.playCountBefore + 1 << (l.badges ? ", with badges" : ", no badges");
}

class SettingsFreshSave : public ::testing::TestWithParam<Launch> {};

TEST_P(SettingsFreshSave, StatusesAndTheNewBadgeFollowTheirSources) {
    const Launch p = GetParam();
    nlohmann::json save = nlohmann::json::object();
    // For the first launch the key is left out entirely, as in a save that has never been played.
    if (p.playCountBefore > 0) save["PlayCount"] = p.playCountBefore;
    MenuWorld w({.save = save});
    (void)openSettings(w);
    // Rows that are off in a fresh save. The badge switch is not among them, because its state
    // depends on the launch and is worked out in the loop below.
    const std::set<std::string> disabled = {"Falling Snow", "Show CpS",    "Auto Collect Ovens", "Night Mode",
                                            "Auto Collector", "Screen Wipe", "Spatula Splat",      "Hammer",
                                            "Crazy Hand"};
    std::vector<std::string> toggles(std::begin(kGeneral), std::end(kGeneral));
    toggles.insert(toggles.end(), std::begin(kGameUpgrades), std::end(kGameUpgrades));
    for (const std::string& t : toggles) {
        const bool off = disabled.count(t) != 0 || (t == "'NEW' Badges" && !p.badges);
        EXPECT_EQ(statusOf(w, t), off ? "Disabled" : "Enabled") << t;
        // The off look: icon at 90 grey, background at 200 grey; untinted when on.
        auto* icon = dynamic_cast<pf::Image*>(partOf(w, t, "rowIcon"));
        auto* tab = dynamic_cast<pf::Image*>(partOf(w, t, "rowBackground"));
        ASSERT_TRUE(icon && tab) << t;
        EXPECT_EQ(icon->fill, off ? kGreyIcon : kWhite) << t;
        EXPECT_EQ(tab->fill, off ? kGreyBackground : kWhite) << t;
        EXPECT_NE(partOf(w, t, "infoIcon"), nullptr) << t;
    }
    EXPECT_EQ(partOf(w, "Falling Snow", "newBadge") != nullptr, p.badges);
    // Counted over the whole screen, so a badge on any other row would show here although the line
    // above looks at one row.
    EXPECT_EQ(w.driver().findByName("newBadge").size(), p.badges ? 1u : 0u) << "only Falling Snow is new";
}

// The change lies between a stored count of 2 and 3, the third and the fourth launch, so both
// neighbours are tried along with one late start.
INSTANTIATE_TEST_SUITE_P(Launches, SettingsFreshSave,
                         ::testing::Values(Launch{0, false}, Launch{1, false}, Launch{2, false}, Launch{3, true},
                                           Launch{40, true}),
                         [](const auto& info) {
                             // Test names may not hold a decimal point, so the number is made
                             // whole first: a stored 3 gives "Launch4".
                             return "Launch" + std::to_string(static_cast<int>(info.param.playCountBefore) + 1);
                         });

// ---- the toggles ---------------------------------------------------------------------------

TEST(SettingsToggles, EachToggleWritesItsKeyRestylesItselfAndClicks) {
    // The keys do not follow the row titles: "Full Measurements" switches DinoBoostEnabled. The
    // value before the press is always 1 - after, which the second round relies on.
    struct Case {
        const char* row;
        const char* key;
        double after;  // the key, and the status, after one press on a fresh save
    };
    const Case cases[] = {
        {"Falling Snow", "IsSnowFalling", 1},          {"Music", "ShouldPlayBGM", 0},
        {"Sounds", "ShouldPlaySFX", 0},                {"Animations", "AnimationsActive", 0},
        {"Finger Trail", "FingerParticles", 0},        {"Cookie Numbers", "ShowCookieNumbers", 0},
        {"Show CpS", "IncludeCookieCpS", 1},           {"'NEW' Badges", "ShowNewBadges", 1},
        {"Auto Collect Ovens", "QuickCollectOvens", 1}, {"Night Mode", "NightModeEnabled", 1},
        {"Auto Collector", "AutoCollectEnabled", 1},   {"Screen Wipe", "ScreenWipeEnabled", 1},
        {"Spatula Splat", "SpatulaSlapEnabled", 1},    {"Clockwork", "ClockworkEnabled", 0},
        {"Finger Magnet", "FingerMagnetEnabled", 0},   {"Finger Trail Length", "ShouldUseFingerTrailLength", 0},
        {"Full Measurements", "DinoBoostEnabled", 0},  {"Unstable Energy", "UnstableEnergyEnabled", 0},
        {"Hammer", "HammerEnabled", 1},                {"Crazy Hand", "CrazyHandEnabled", 1},
        {"Flash Forward", "FlashForwardEnabled", 0},
    };
    MenuWorld w;
    (void)openSettings(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Taken anew for each row, as every press raises the count.
        const double clicks = w.savedNumber("StatButtonsClicked");
        pressRow(w, c.row);
        EXPECT_EQ(w.savedNumber(c.key), c.after);
        EXPECT_EQ(statusOf(w, c.row), c.after == 1 ? "Enabled" : "Disabled");
        auto* icon = dynamic_cast<pf::Image*>(partOf(w, c.row, "rowIcon"));
        EXPECT_EQ(icon->fill, c.after == 1 ? kWhite : kGreyIcon);
        EXPECT_EQ(w.savedNumber("StatButtonsClicked"), clicks + 1) << "one click, sounds on or off";
        // A press shuts input for about a hundred milliseconds; without this wait the next row's
        // press could be lost.
        w.advance(150);
    }
    // The switches the game reads in memory moved with their keys.
    EXPECT_EQ(w.gl().snowSetting, 1);
    EXPECT_TRUE(w.gl().showNewBadges);
    EXPECT_EQ(game::getCookieCpSShown(w.rt()), 1);
    EXPECT_EQ(game::getFlashForwardEnabled(w.rt()), 0);

    // A second press turns each back.
    for (const Case& c : cases) {
        // The same world goes on, so each row starts from the state its first press left: Music
        // went from 1 to 0 and has to return to 1.
        pressRow(w, c.row);
        EXPECT_EQ(w.savedNumber(c.key), 1 - c.after) << c.row;
        EXPECT_EQ(statusOf(w, c.row), c.after == 1 ? "Disabled" : "Enabled") << c.row;
        w.advance(150);
    }
}

TEST(SettingsToggles, TheOvenAndNightRowsReadAnyOtherSavedValueAsOn) {
    // Neither value is 0 or 1. The rows show them as on, and a press has to write a plain 0; a
    // switch that worked by 1 - value would leave -6 for the 7.
    MenuWorld w({.save = {{"QuickCollectOvens", 7}, {"NightModeEnabled", -1}}});
    (void)openSettings(w);
    EXPECT_EQ(statusOf(w, "Auto Collect Ovens"), "Enabled");
    EXPECT_EQ(statusOf(w, "Night Mode"), "Enabled");
    pressRow(w, "Auto Collect Ovens");
    w.advance(150);
    pressRow(w, "Night Mode");
    EXPECT_EQ(w.savedNumber("QuickCollectOvens"), 0);
    EXPECT_EQ(w.savedNumber("NightModeEnabled"), 0);
}

TEST(SettingsToggles, FullMeasurementsAndUnstableEnergyRecomputeIncomeTheOthersDoNot) {
    for (const char* row : {"Full Measurements", "Unstable Energy", "Hammer", "Clockwork"}) {
        SCOPED_TRACE(row);
        const bool recomputes = std::string(row) == "Full Measurements" || std::string(row) == "Unstable Energy";
        MenuWorld w;
        (void)openSettings(w);
        // Works as a marker: a recomputation overwrites it, and a row that leaves income alone
        // leaves it standing.
        w.setCps(12345);  // a figure no recomputation of a fresh bakery gives
        pressRow(w, row);
        EXPECT_EQ(game::getCookieCps(w.rt()) != 12345, recomputes);
    }
}

TEST(SettingsToggles, TwoPressesWithinAHundredMillisecondsActOnce) {
    MenuWorld w;
    (void)openSettings(w);
    // The offset taps below go to screen positions, so the row has to be in sight first.
    scrollTo(w, "Show CpS");
    pf::DisplayObject* button = partOf(w, "Show CpS", "rowButton");
    pf::DisplayObject* text = partOf(w, "Show CpS", "rowButtonLabel");
    w.tap(text);
    EXPECT_GT(text->xScale, 1) << "the label pops";
    EXPECT_GT(button->xScale, 1) << "and the picture";
    w.advance(30);
    // Aimed at the picture because the first tap hit the label: both parts have to ignore input
    // during the pop, not just the one that was pressed.
    tapAt(w, button, 0, 14);  // the picture's lower edge, below its label
    EXPECT_EQ(w.savedNumber("IncludeCookieCpS"), 1);
    EXPECT_EQ(statusOf(w, "Show CpS"), "Enabled");
    // Now 110 ms after the first tap, just past the shut time, so the next press counts and turns
    // the value back.
    w.advance(80);
    EXPECT_NEAR(text->xScale, 1, 1e-9);
    tapAt(w, button, 0, 14);
    // Zero means two presses took effect in all; had the middle one counted as well, the value
    // would be 1.
    EXPECT_EQ(w.savedNumber("IncludeCookieCpS"), 0) << "once the pop is over, presses count again";
}

TEST(SettingsToggles, ADragOverTenPointsScrollsAndTogglesNothingAndTenPointsIsNoTap) {
    MenuWorld w;
    (void)openSettings(w);
    pf::DisplayObject* text = partOf(w, "Sounds", "rowButtonLabel");
    dragInSteps(w, text, 0, -60);
    EXPECT_LT(settingsList(w)->scrollPosition().y, -20) << "the list scrolled";
    // Lets the movement from the drag die down before the list is put back to the top, so it
    // cannot carry the row away from the touches that follow.
    w.advance(600);
    settingsList(w)->setScrollPosition(0, 0);
    w.advance(20);
    // Sideways, where this list does not scroll, so the row itself has to refuse the tap. Exactly
    // 10 points is already too far.
    menutest::drag(w, text, 11, 0);
    menutest::drag(w, text, 10, 0);
    // The info icon keeps to the same limit; a tap let through would open an alert, which is
    // checked below.
    menutest::drag(w, partOf(w, "Sounds", "infoIcon"), 0, 11);
    w.advance(300);
    EXPECT_EQ(statusOf(w, "Sounds"), "Enabled");
    EXPECT_EQ(w.savedNumber("ShouldPlaySFX"), 1);
    EXPECT_TRUE(w.alerts().empty());
    // A small wobble still acts.
    menutest::drag(w, text, 6, 6);
    // Six points each way is about 8.5 in a straight line, still under ten. The value changes here
    // for the first time, so none of the longer drags had acted.
    EXPECT_EQ(w.savedNumber("ShouldPlaySFX"), 0);
}

TEST(SettingsToggles, NothingActsWhileTheListSlidesIn) {
    MenuWorld w;
    (void)settingsscreen::open(w.rt());
    // The slide has just begun when the tap comes. The wait after it runs past the end of the
    // slide, so a tap that was put off rather than dropped would show too.
    w.advance(20);
    w.tap(partOf(w, "Falling Snow", "rowButtonLabel"));
    w.advance(200);
    EXPECT_EQ(w.savedNumber("IsSnowFalling"), 0);
    EXPECT_EQ(statusOf(w, "Falling Snow"), "Disabled");
}

// ---- info icons ------------------------------------------------------------------------------

TEST(SettingsInfo, TheIconClicksAndExplainsItsRow) {
    // The popup's title is given apart from the row's, since they can differ: the Finger Magnet
    // row explains itself as "Magnet".
    struct Case {
        const char* row;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"Falling Snow", "Falling Snow", "Toggles the snowfall on/off."},
        {"Show CpS", "Show CpS",
         "When enabled, you'll be able to see your Cookies per Second at the top of the gameplay screen.\n\nThe CpS "
         "amount will also include all cookies collected on the screen (not just Structures)."},
        {"Finger Magnet", "Magnet", "Toggles the Finger Magnet upgrade on/off (if you've purchased it)."},
        {"Hammer", "Hammer", "Toggles the Hammer upgrade on/off (if you've purchased it)."},
    };
    MenuWorld w;
    (void)openSettings(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        scrollTo(w, c.row);
        const double clicks = w.savedNumber("StatButtonsClicked");
        w.tap(partOf(w, c.row, "infoIcon"));
        ASSERT_FALSE(w.alerts().empty());
        EXPECT_EQ(w.alerts().back().title, c.title);
        EXPECT_EQ(w.alerts().back().message, c.message);
        EXPECT_EQ(w.savedNumber("StatButtonsClicked"), clicks + 1);
        // The popup has to be gone before the next row's icon is tapped.
        w.closeAlert();
    }
    EXPECT_EQ(statusOf(w, "Hammer"), "Disabled") << "the icon toggles nothing";
}

// ---- the Other rows ------------------------------------------------------------------------------

TEST(SettingsOther, TheFeedbackMailCarriesTheDeviceTheSaveAndTheCupcakesARestartWouldLeave) {
    MenuWorld w({.save = {{"SupportCode", "AbCdEfGhJkMnPqRsTuVw"},
                          {"PlayerCurrencyPrestige", 40},
                          {"PlayerCurrencyVIP", 3}},
                 .game = {.platform = "android"}});
    w.rt().services().system->setDeviceInfo({.platformVersion = "14", .model = "Handset 7"});
    // The address is read from the game's configuration, so the expected recipient below is the
    // one set here.
    w.game().config().set(customalertsettings::kFeedbackSetting, "ideas@bakery.example");
    w.gl().AB = "B";
    // The mail gives this amount as its natural logarithm without the fraction, so e to the 30.5
    // appears as 30 in the last line.
    currencymanager::modifyMasterLifetimeCurrency(w.rt(), std::exp(30.5));
    currencymanager::modifyCurrentPrestigeCurrency(w.rt(), 500000000.0 * 40);
    const double chips = currencymanager::calculateTotalPossibleChips(w.rt());
    // Makes sure the total differs from the 40 already held. Otherwise a mail that repeated the
    // held number in its last field would pass as well.
    ASSERT_GT(chips, 40);

    (void)openSettings(w);
    const double clicks = w.savedNumber("StatButtonsClicked");
    pressRow(w, "Feedback");
    auto sent = mails(w);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->content["to"], nlohmann::json::array({"ideas@bakery.example"}));
    EXPECT_EQ(sent[0]->content["subject"], "My Dough Dynasty Ideas");
    // The last line joins five values with colons: AB, the logarithm 30, the VIP currency 3, the
    // prestige currency 40 and the total worked out above.
    EXPECT_EQ(sent[0]->content["body"],
              "In the next update, I'd like to see: \n\n\n\n\n\n\n"
              "Platform: Android \n Platform Version: 14\n Model: Handset 7\n Game Version: 1.0\n"
              " ID: AbCdEfGhJkMnPqRsTuVw\nB:30:3:40:" +
                  numberformat::numberText(chips));
    EXPECT_EQ(w.savedNumber("StatButtonsClicked"), clicks + 1);
}

TEST(SettingsOther, ThePlatformWordOfTheMail) {
    // The first entry names the pair type and the others take it over. The simulator is reported
    // as iOS.
    for (const auto& [platform, word] : {std::pair{"ios", "iOS"}, {"kindle", "Kindle"}, {"simulator", "iOS"}}) {
        MenuWorld w({.game = {.platform = platform}});
        // The space and line break after the word are part of the search, so a longer word that
        // only begins the same way would not match.
        EXPECT_NE(settingsscreen::feedbackBody(w.rt()).find("Platform: " + std::string(word) + " \n"),
                  std::string::npos)
            << platform;
    }
}

TEST(SettingsOther, ImportOpensItsPopupOverTheListThatStays) {
    MenuWorld w;
    screens::FullScreen& s = openSettings(w);
    pressRow(w, "Import Save");
    EXPECT_NE(w.named("importsavescreen"), nullptr);
    // Long enough for a screen change to finish: had the list been on its way out, it would be
    // gone or off its place by now.
    w.advance(400);
    EXPECT_TRUE(s.alive());
    EXPECT_EQ(s.group()->x, 0);
}

TEST(SettingsOther, SupportRequestLeavesLeftForTheSupportGiftsWhoseBackBringsTheListAgain) {
    MenuWorld w;
    screens::FullScreen& s = openSettings(w);
    // Fetched before the press, so the leaving list can still be measured in the middle of the
    // slide, 40 ms in.
    pf::Group* group = s.group();
    pressRow(w, "Support Request");
    ASSERT_NE(w.named("supportgiftscreen"), nullptr);
    w.advance(40);
    EXPECT_LT(group->x, 0) << "the list leaves to the left";
    EXPECT_GT(w.named("supportgiftscreen")->x, 0) << "the gifts come from the right";
    w.advance(300);
    // The old list has to be gone before the way back is tried, or the search below could find it
    // instead of the new one.
    ASSERT_EQ(w.driver().findByName("settingsscreen").size(), 0u);
    w.press(w.named("backButton"));
    pf::DisplayObject* again = w.named("settingsscreen");
    ASSERT_NE(again, nullptr);
    EXPECT_LT(again->x, 0) << "in from the left";
}

TEST(SettingsOther, ATouchOnTheSupportCodeCopiesItNeverTheServiceIdAndFloatsCopied) {
    // Both ids are saved with different values, so copying the wrong one cannot go unnoticed.
    MenuWorld w({.save = {{"SupportCode", "AbCdEfGhJkMnPqRsTuVw"}, {"ServerPlayerID", "u1001"}}});
    (void)openSettings(w);
    // Far beyond the end on purpose: the list clamps it to its lowest position, where the footer
    // is.
    settingsList(w)->setScrollPosition(0, -100000);
    w.advance(20);
    w.press(w.named("supportCode"));  // the touch-down is enough
    ASSERT_FALSE(w.rt().services().clipboard->copies().empty());
    EXPECT_EQ(w.rt().services().clipboard->copies().back(), "AbCdEfGhJkMnPqRsTuVw");
    pf::DisplayObject* copied = w.driver().firstByText("Copied!");
    ASSERT_NE(copied, nullptr);
    const double startY = copied->y;
    w.advance(1000);
    EXPECT_NE(w.driver().firstByText("Copied!"), nullptr) << "it waits a second";
    w.advance(700);
    // Asserted before the pointer is read again, since the text is removed when its time is over.
    // At 1700 ms it is still rising and fading; at 2300 ms it is gone.
    ASSERT_NE(w.driver().firstByText("Copied!"), nullptr);
    EXPECT_LT(copied->y, startY) << "then rises";
    EXPECT_LT(copied->alpha, 1) << "and fades";
    w.advance(600);
    EXPECT_EQ(w.driver().firstByText("Copied!"), nullptr) << "and is gone";
}

// ---- the scroll position and the ways back --------------------------------------------------

TEST(SettingsScroll, ThePositionIsKeptWithinARunAcrossTheSupportGiftsAndNotAcrossARestart) {
    // Lives outside the inner block, so the folder survives the first run. The block's end closes
    // that run before the second one opens the same save.
    test::TempDir documents;
    {
        MenuWorld w({.game = {.documents = documents.path()}});
        // Before the list has been opened in a run there is no kept position, which is told apart
        // from a kept position of 0.
        EXPECT_EQ(settingsscreen::lastScrollY(w.rt()), std::nullopt);
        screens::FullScreen& s = openSettings(w);
        settingsList(w)->setScrollPosition(0, -700);
        w.advance(20);
        s.back();
        w.advance(300);
        // The Extras list's Settings row brings it back where it was, at once.
        w.tap(menutest::viewOf(w, "Settings"));
        ASSERT_NE(settingsList(w), nullptr);
        // Read before any frame has run, so the list must be built at its old place and not scroll
        // there afterwards.
        EXPECT_EQ(settingsList(w)->scrollPosition().y, -700);
        w.advance(300);
        settingsList(w)->setScrollPosition(0, -1234);
        w.advance(20);
        pressRow(w, "Support Request");
        // Read after the press and not assumed to be -1234, because reaching the row may scroll
        // the list first.
        const double kept = *settingsscreen::lastScrollY(w.rt());
        w.advance(300);
        w.press(w.named("backButton"));
        ASSERT_NE(settingsList(w), nullptr);
        EXPECT_EQ(settingsList(w)->scrollPosition().y, kept);
        w.advance(300);
        EXPECT_EQ(settingsList(w)->scrollPosition().y, kept);
        // Written out now so that the second run really starts from this save.
        settings::forceSave(w.rt());
    }
    MenuWorld again({.game = {.documents = documents.path()}});
    // Without this, a second run on an empty save would also start at 0 and the check below would
    // prove nothing.
    EXPECT_GT(again.savedNumber("PlayCount"), 1) << "the same save, a new run";
    (void)openSettings(again);
    EXPECT_EQ(settingsList(again)->scrollPosition().y, 0);
}

TEST(SettingsBack, TheBackButtonAndTheBackKeyLeadToTheExtrasListAndNotWhileTheListSlidesIn) {
    // Both ways back have to behave alike, so each gets a fresh world and the same steps.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        MenuWorld w;
        screens::FullScreen& s = settingsscreen::open(w.rt());
        w.advance(20);
        // The key is reported as handled even while the list slides in, although it leads nowhere
        // yet.
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.press(s.backButton());
        EXPECT_EQ(w.named("extrasscreen"), nullptr) << "nothing while it slides in";
        w.advance(200);
        // Counted after the ignored attempt, so the expected rise of one belongs to the second
        // press alone.
        const double clicks = w.savedNumber("StatButtonsClicked");
        if (key) EXPECT_TRUE(w.driver().key("back"));
        else w.press(s.backButton());
        pf::DisplayObject* extras = w.named("extrasscreen");
        ASSERT_NE(extras, nullptr);
        EXPECT_LT(extras->x, 0) << "in from the left";
        EXPECT_EQ(w.savedNumber("StatButtonsClicked"), clicks + 1);
        // The list is still on its way out at 40 ms and can be measured; 300 ms later it has been
        // removed.
        w.advance(40);
        EXPECT_GT(s.group()->x, 0) << "the list leaves to the right";
        w.advance(300);
        EXPECT_EQ(w.named("settingsscreen"), nullptr);
    }
}

}  // namespace
