/*
 * Builds the Extras screen: a bakery points header over a list of rows leading to other screens,
 * with a feedback row that asks questions first. `create` makes the screen and its list, puts the
 * header into the list's scrolling content, then adds rows downwards, advancing `y` for each.
 * Counts and points are worked out during the build, except that a tap on the header recalculates
 * the points and an accepted feedback question refreshes its own row. Whether feedback was given
 * is saved under a key containing the game version, so a new version asks again.
 */
#include "menus/extrasscreen.h"

#include <string>

#include "catalogue/achievementmanager.h"
#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "menus/customalertsettings.h"
#include "menus/viewrows.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "platform/standins/device.h"

namespace dd::extrasscreen {
namespace {

constexpr double kHeaderSize = 24, kPointsSize = 18, kMedalSize = 64;
const pf::Color kGold = pf::Color::rgb255(191, 141, 0);

constexpr const char* kBakeryPointsMessage =
    "An overall rating for all the progress you've made in Dough Dynasty! Keep playing to increase it!";

// A missing config and an empty value are treated alike: both give the fallback.
std::string setting(Runtime& rt, const char* name, std::string_view fallback) {
    const pf::Config* config = rt.services().config;
    std::string value = config ? config->get(name) : std::string();
    return value.empty() ? std::string(fallback) : value;
}

// Reads the count from the save each time, so it serves both for building the row and for
// refreshing it after a new answer.
std::string feedbackLine(Runtime& rt) {
    return "Feedback: " + numberformat::numberText(settings::loadNumber(rt, "RateCount", 0)) + " times";
}

bool ratedThisVersion(Runtime& rt) { return settings::loadNumber(rt, ratedKey(rt), 0) != 0; }

// Secrets are counted over the seven keys but shown over six.
int secretsFound(Runtime& rt) {
    int n = 0;
    for (int i = 1; i <= 7; ++i)
        if (settings::loadNumber(rt, "SecretFound" + std::to_string(i), 0) != 0) ++n;
    return n;
}

// Agreed to rate or to write: counted, and the row shows it.
void countFeedback(Runtime& rt, viewrows::Row row) {
    // The new count must be saved before `setText`, because `feedbackLine` reads it back from the
    // save. Clearing the dimming gives the row the look it will have when the screen is next built
    // for this version.
    const double times = settings::loadNumber(rt, "RateCount", 0) + 1;
    settings::saveVar(rt, "RateCount", times);
    analytics::logEvent(rt, "Player_Rate_Count", {{"times", numberformat::numberText(times)}});
    row.setText(feedbackLine(rt));
    row.setImgDim(false);
}

void openRatingPage(Runtime& rt) {
    if (pf::SystemUi* sys = rt.services().system) sys->showStoreRating(storeId(rt));
}

void openFeedbackMail(Runtime& rt) {
    // Shares its address setting with the Profile popup, but the body is this screen's own longer
    // one.
    if (pf::NativeUi* ui = rt.services().nativeUi)
        (void)ui->showMail(pf::MailDef{.to = {setting(rt, customalertsettings::kFeedbackSetting,
                                                      customalertsettings::kDefaultFeedback)},
                                       .subject = kFeedbackSubject,
                                       .body = feedbackBody(rt)});
}

// The rating and feedback row: two questions, then the store or a mail; "Thanks!" once this
// version has its answer.
void rate(Runtime& rt, const viewrows::Row& row) {
    // The dialogs answer through callbacks, after this function has returned. The callbacks
    // therefore hold a copy of `row` and a pointer to the runtime, not the reference passed in.
    soundmanager::playSound(rt, "click");
    if (ratedThisVersion(rt)) {
        customalert::show(rt, "Thanks!",
                          "You've already provided feedback for this version.\n\nYou can give more feedback in the "
                          "next update! :)");
        return;
    }
    Runtime* r = &rt;
    customalertyesno::create(rt, "Like Dough Dynasty?", "Do you like Dough Dynasty?", [r, row](const std::string& a) {
        Runtime& rt = *r;
        // Anything but "yes" counts as not liking the game, including any other string the dialog
        // may pass on closing.
        if (a == "yes") {
            analytics::logEvent(rt, "Extras_Feedback_Like");
            customalertyesno::create(
                rt, "Awesome!", "Please support us by rating & reviewing the game. We read through all reviews!",
                [r, row](const std::string& answer) {
                    // Declining saves nothing, so the row stays dimmed and the next tap starts
                    // again from the first question.
                    if (answer != "yes") return;
                    // The answer is saved and counted before the store page is requested, so the
                    // record does not depend on what happens there. It notes that the player
                    // agreed, not that a rating was left.
                    settings::saveVar(*r, ratedKey(*r), 1);
                    countFeedback(*r, row);
                    openRatingPage(*r);
                });
            return;
        }
        analytics::logEvent(rt, "Extras_Feedback_DoesntLike");
        customalertyesno::create(rt, "What to Improve?",
                                 "What can we do to make you like Dough Dynasty? Would you like to give us some quick "
                                 "feedback about what to improve?\n\nWe read all feedback!",
                                 [r, row](const std::string& answer) {
                                     if (answer != "yes") return;
                                     // As with the store, the count and the version mark are
                                     // written whether or not a mail is sent in the end.
                                     countFeedback(*r, row);
                                     settings::saveVar(*r, ratedKey(*r), 1);
                                     openFeedbackMail(*r);
                                 });
    });
}

// The header: the words, the medal in their gap and the points on the medal; a tap on the words
// or the medal submits the points and explains them.
void buildHeader(Runtime& rt, screens::FullScreen& s, viewrows::List& list) {
    const Globals& g = rt.globals();
    pf::Group* content = &list.view()->content();
    const double middle = list.view()->viewWidth() / 2;
    auto text = [&](const std::string& words, double x, double size, pf::Color colour) {
        return display::newText(rt, content, display::TextOptions{.text = words, .x = x, .y = kHeaderY, .font = g.FONT,
                                                                  .fontSize = size, .align = pf::TextAlign::Center,
                                                                  .color = colour});
    };
    // The two words stand where they would in the one line "Bakery", twelve blanks, "Points",
    // and the medal stands in the middle of the blanks.
    pf::Text* line = text(kHeaderText, middle, kHeaderSize, pf::Color{1, 1, 1, 1});
    const double lineW = line->width();
    line->removeSelf();
    const double left = middle - lineW / 2;
    pf::Text* first = text("Bakery", 0, kHeaderSize, pf::Color{1, 1, 1, 1});
    pf::Text* last = text("Points", 0, kHeaderSize, pf::Color{1, 1, 1, 1});
    first->name = "bakeryPointsWord";
    last->name = "bakeryPointsWord";
    first->x = left + first->width() / 2;
    last->x = left + lineW - last->width() / 2;
    screens::plateUnder(rt, first);
    screens::plateUnder(rt, last);
    const double gapMiddle = left + first->width() + (lineW - first->width() - last->width()) / 2;

    pf::Image* medal = display::newImageRect(rt, content, "Medals_BP.png", kMedalSize, kMedalSize);
    medal->name = "bakeryPointsMedal";
    medal->x = gapMiddle;
    medal->y = kHeaderY;
    pf::Text* points = text(numberformat::numberText(currencymanager::calculateBakeryPoints(rt)), gapMiddle,
                            kPointsSize, kGold);
    points->name = "bakeryPoints";
    points->y = kHeaderY + kMedalSize * 0.06;  // the medal's face sits below its ribbon
    // Keeps a long number within 48 of the medal's 64, so that it does not run over the rim.
    display::shrinkToFit(points, kMedalSize - 16);

    // Worked out afresh at each tap, so the submitted score can be newer than the figure drawn on
    // the medal. Kindle skips the leaderboard but still gets the explanation.
    auto tapped = [&rt] {
        soundmanager::playSound(rt, "click");
        const double value = currencymanager::calculateBakeryPoints(rt);
        if (!rt.globals().KINDLE)
            gnmanager::submitLeaderboardScore(rt, gnmanager::leaderboardId(rt, gnmanager::Leaderboard::BakeryPoints),
                                              value);
        customalertimage::show(rt, "Bakery Points", kBakeryPointsMessage,
                               {.frame = "Medals_BP", .width = 90, .height = 90});
    };
    // The casts give the list one common type, which a braced list in a range `for` needs. The
    // points text is not in it and gets no tap handler of its own.
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(first), static_cast<pf::DisplayObject*>(last),
                                 static_cast<pf::DisplayObject*>(medal)})
        s.onTap(o, tapped);
}

// Holds literals and a plain function pointer, so a copy stays valid after the table it came from
// is gone.
struct Entry {
    const char* name;  // the row's name, and what its screen logs as shown
    const char* imgName;
    bool isNew;
    void (*open)(Runtime&);
};

// These small functions exist to fit `Entry::open`, which takes just the runtime; each opens its
// screen with the default side.
void openSettings(Runtime& rt) { (void)screens::open(rt, "settingsscreen"); }
void openAchievements(Runtime& rt) { (void)screens::open(rt, "achievementsscreen"); }
void openSecrets(Runtime& rt) { (void)screens::open(rt, "secretsscreen"); }
void openStats(Runtime& rt) { (void)screens::open(rt, "statsscreen"); }

}  // namespace

// For version "1.2" the key is "RatedVersion1.2", so answers for earlier versions stay in the save
// without counting for this one.
std::string ratedKey(Runtime& rt) { return "RatedVersion" + rt.globals().gameVersion; }

std::string storeId(Runtime& rt) {
    const Globals& g = rt.globals();
    // KINDLE is tested before falling back to Android, so a Kindle gets its own store id even if
    // it also has the ANDROID flag. The config can override each id.
    const StoreId& id = g.IOS ? kIosStoreId : g.KINDLE ? kKindleStoreId : kAndroidStoreId;
    return setting(rt, id.setting, id.fallback);
}

const char* platformWord(Runtime& rt) {
    const Globals& g = rt.globals();
    return g.KINDLE ? "Kindle" : g.ANDROID ? "Android" : "iOS";
}

// Five fields joined by colons, without labels: the `AB` value, bakery points, VIP currency,
// prestige currency and possible chips. Whoever reads these mails relies on the order, so a new
// figure belongs at the end.
std::string feedbackFigures(Runtime& rt) {
    return rt.globals().AB + ":" + numberformat::numberText(currencymanager::calculateBakeryPoints(rt)) + ":" +
           numberformat::numberText(currencymanager::getCurrencyAvailableVIP(rt)) + ":" +
           numberformat::numberText(currencymanager::getCurrencyAvailablePrestige(rt)) + ":" +
           numberformat::numberText(currencymanager::calculateTotalPossibleChips(rt));
}

std::string feedbackBody(Runtime& rt) {
    const Globals& g = rt.globals();
    // May be null, in which case the version and model lines keep their labels with nothing after
    // them.
    const pf::SystemUi* sys = rt.services().system;
    std::string body = "What I like:\n\n\n\nWhat I don't like:\n\n\n\nOther notes I have:\n\n\n\n\n";
    body += "Platform: " + std::string(platformWord(rt)) + "\n";
    body += "Platform Version: " + (sys ? sys->platformVersion() : std::string()) + "\n";
    body += "Model: " + (sys ? sys->deviceModel() : std::string()) + "\n";
    body += "Game Version: " + g.gameVersion + "\n";
    body += " ID: " + settings::loadString(rt, "SupportCode", "") + "\n";
    return body + feedbackFigures(rt);
}

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "extrasscreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "upgradesscreennew", screens::Side::Left); }});
    // The list comes before the header because the header is drawn inside the list's content and
    // so scrolls with the rows.
    viewrows::List& list = viewrows::List::create(rt, s, "extrasList");
    buildHeader(rt, s, list);

    double y = kHeaderY + viewrows::kRowStep;
    // The picture is dimmed until this version has its answer, the reverse of marking it as done;
    // `countFeedback` lifts the dimming without rebuilding the list.
    list.addRow({.name = "Feedback",
                 .mainTitle = "What do you Think?",
                 .secondaryTitle = feedbackLine(rt),
                 .imgName = "GameButtonsRound_ratefeedback.png",
                 .yPosition = y,
                 .dimImage = !ratedThisVersion(rt),
                 .buttonFunction = [&rt](viewrows::Row& row) { rate(rt, row); }});

    const Entry entries[] = {
        {"Settings", "GameButtonsRound_settings.png", true, openSettings},
        {"Achievements", "GameButtonsRound_achievements.png", true, openAchievements},
        {"Secrets", "GameButtonsRound_secrets.png", false, openSecrets},
        {"Stats", "GameButtonsRound_stats.png", false, openStats},
    };
    // `entries`, `titles` and `subtitles` are matched by index, so an added or moved row must
    // change in all three. The counts in the titles are fixed here and do not follow later finds
    // while the screen is open.
    const std::string titles[] = {
        "Settings",
        "Achievements (" + std::to_string(achievementmanager::getTotalFound(rt)) + "/" +
            std::to_string(achievementmanager::getTotalAmount(rt)) + ")",
        "Secrets (" + std::to_string(secretsFound(rt)) + "/6)",
        "Stats",
    };
    const char* subtitles[] = {"Customize your experience!", "Get them all!", "Hidden really well!", "Cool info!"};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        y += viewrows::kRowStep;
        // Copied so that the button can keep it: `entries` is local and ends with this function,
        // while the row's handler runs later.
        const Entry e = entries[i];
        list.addRow({.name = e.name,
                     .mainTitle = titles[i],
                     .secondaryTitle = subtitles[i],
                     .imgName = e.imgName,
                     .yPosition = y,
                     .isNew = e.isNew,
                     .buttonFunction = [&rt, &s, e](viewrows::Row&) { s.goTo(e.name, [&rt, e] { e.open(rt); }); }});
    }
    // The step down happens inside the condition, so Kindle gets neither the row nor an empty
    // space for it.
    if (!rt.globals().KINDLE) {
        y += viewrows::kRowStep;
        list.addRow({.name = "MoreGames",
                     .mainTitle = "More Mossgrove Games",
                     .secondaryTitle = "Tons of fun!",
                     .imgName = "GameButtonsRound_moregames.png",
                     .yPosition = y,
                     .buttonFunction = [&rt](viewrows::Row&) {
                         soundmanager::playSound(rt, "click");
                         (void)screens::open(rt, "moregames");
                     }});
    }
    // Called once the last row is in, and before the screen is shown.
    list.finish();
    s.show();
    return s;
}

}  // namespace dd::extrasscreen
