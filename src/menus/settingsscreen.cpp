/*
 * Builds a scrolling list of settings in three sections and carries out what its rows do. open
 * turns tables and lambdas into RowDefs, and a List lays each one out and keeps it for as long as
 * the screen lives. A press runs the row's change or act at once, and a toggle is then restyled
 * from its status function, so the look follows the setting itself and not a copy. The scroll
 * position is shared through Memory: the back button and the support row store it on leaving, and
 * open restores it at the end. The feedback and save mails are also written here.
 */
#include "menus/settingsscreen.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "menus/customalertsettings.h"
#include "menus/extrasscreen.h"
#include "menus/viewrows.h"
#include "online/multiplayerclient.h"
#include "platform/display.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "platform/standins/device.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"

namespace dd::settingsscreen {
namespace {

// Row geometry, in the row group's frame (its middle at the list's middle, y = 0).
using listkit::kMiddle;
constexpr double kTabW = listkit::kRowTabW, kTabH = listkit::kRowTabH;
constexpr double kIconSize = 65;
constexpr double kButtonW = listkit::kViewButtonW;
constexpr double kInfoSize = 24;
// The icon's middle is 6 + 12 = 18 points in from the tab's right edge and 18 below its top, which
// leaves a margin of 6 around the 24-point picture.
constexpr double kInfoX = kMiddle + kTabW / 2 - 6 - kInfoSize / 2, kInfoY = -kTabH / 2 + 6 + kInfoSize / 2;
constexpr double kPopAmount = 0.1, kPopMs = 50;

constexpr double kFirstHeadingY = 20;
constexpr double kVersionBelowRow = 62, kSupportBelowVersion = 20;
constexpr double kVersionSize = 16, kSupportSize = 14;
constexpr double kSpaceBelowContent = 20;

constexpr double kCopiedSize = 24, kCopiedWaitMs = 1000, kCopiedRise = 50, kCopiedFadeMs = 1000;

const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kIconOff = pf::Color::rgb255(90, 90, 90);
const pf::Color kBackgroundOff = pf::Color::rgb255(200, 200, 200);
const pf::Color kCopiedRed = pf::Color::rgb255(255, 0, 0);

// Fetched with rt.get, so every list built in one run finds the same record. The position is empty
// until a way out has stored one.
struct Memory {
    std::optional<double> lastSettingsScrollY;  // kept for the run, never saved
};

// What a row is built from. A toggle row has `status` (read when the row is built and after its
// change) and `change`; an action row has `act` and a fixed status line.
struct RowDef {
    std::string icon;  // a frame of the game-upgrade sheet, or a picture file ("….png")
    std::string mainTitle;
    // An empty infoTitle means the row has no info icon.
    std::string infoTitle, infoMessage;
    bool isNew = false;
    std::function<double()> status;
    std::function<void()> change;
    bool soundFirst = false;  // the click comes before the change
    std::string secondaryTitle;
    std::function<void()> act;
};

// A row's parts, reached by id so nothing holds a pointer into the display tree.
struct Row {
    RowDef def;
    // All are 0 until addRow has built the parts. restyle looks them up afresh each time and
    // passes over any it cannot find.
    pf::ObjectId icon = 0, background = 0, status = 0;
};

// Tries three sources in turn: a name with its ending is loaded as a file, a name known to the
// sheet becomes a frame of it, and anything else gets ".png" added. "GameUpgrades_hammer" is thus
// a sheet frame, or the file "GameUpgrades_hammer.png" if the sheet has no such frame.
pf::Image* iconPicture(Runtime& rt, pf::Group* parent, const std::string& name) {
    namespace sm = spritemanager;
    if (name.size() > 4 && name.ends_with(".png"))
        return display::newImageRect(rt, parent, name, kIconSize, kIconSize);
    // The test is whether a frame was found, not its number, so a frame 0 counts too.
    if (const std::optional<int> frame = sm::getGameUpgradesSheetImage(rt, name))
        return sm::newFrameImage(rt, parent, sm::getGameUpgradesSheet(rt), frame, kIconSize, kIconSize);
    return display::newImageRect(rt, parent, name + ".png", kIconSize, kIconSize);
}

// The fallback answers both for an absent config service and for an empty value, so a setting left
// blank acts like one never made.
std::string setting(Runtime& rt, const char* name, std::string_view fallback) {
    const pf::Config* config = rt.services().config;
    std::string value = config ? config->get(name) : std::string();
    return value.empty() ? std::string(fallback) : value;
}

void rememberScroll(Runtime& rt, pf::ObjectId view) {
    // An id of 0 or a view already removed gives a null cast, and the stored position stays as it
    // was.
    if (auto* v = dynamic_cast<pf::ScrollView*>(rt.engine().findById(view)))
        listkit::keepScroll(v, rt.get<Memory>().lastSettingsScrollY);
}

// 1 when the saved flag is 0 or unset, else 0.
void flipSaved(Runtime& rt, const char* key) {
    settings::saveVar(rt, key, settings::loadNumber(rt, key, 0) == 0 ? 1 : 0);
}

// The list and its rows; lives as long as the screen.
class List : public pf::Attachment {
public:
    List(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {
        // Only the scroll view is taken from viewrows; the rows are added to its content by this
        // class, because toggles need a status line that can change.
        view_ = viewrows::List::create(rt, screen, "settingsList").view();
    }

    pf::ScrollView* view() const { return view_; }
    // ready_ is shared by the whole list, so while one button pops, taps on every other row, info
    // icon and the support code are ignored as well.
    bool takesInput() const { return screen_->input() && screen_->alive() && ready_; }

    void heading(const std::string& text, double y) {
        pf::Text* t = text_(text, kMiddle, y, kHeadingSize);
        t->name = "sectionHeading";
        screens::plateUnder(*rt_, t);
    }

    void addRow(RowDef def, double y);
    void footer(double lastRowY);

private:
    // These texts are children of the scroll content and move with the rows, unlike the copied
    // note, which goes into the screen's own group and stays put.
    pf::Text* text_(const std::string& words, double x, double y, double size) {
        return display::newText(*rt_, &view_->content(),
                                display::TextOptions{.text = words, .x = x, .y = y, .font = rt_->globals().FONT,
                                                     .fontSize = size, .align = pf::TextAlign::Center,
                                                     .color = kWhite});
    }
    void press(Row& row, pf::ObjectId label, pf::ObjectId button);
    void restyle(const Row& row);
    void showCopied();

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* view_ = nullptr;
    std::deque<Row> rows_;  // rows stay where they are as more come
    bool ready_ = true;     // clear while a pressed button pops
};

void List::addRow(RowDef def, double y) {
    Runtime& rt = *rt_;
    // The touch handlers below keep a reference to this Row; adding to the end of a deque leaves
    // references to earlier elements valid, where a vector could move them. The definition is
    // moved in first, so d must refer to the stored one and not to the emptied parameter.
    Row& row = rows_.emplace_back(Row{.def = std::move(def)});
    const RowDef& d = row.def;
    // Having a status function is what makes a row a toggle; there is no separate flag.
    const bool toggle = static_cast<bool>(d.status);
    const bool info = !d.infoTitle.empty();
    // A toggle starts with an empty subtitle, which restyle fills in at the end of this method.
    // With an info icon the text must stop 4 points short of the icon's left edge; without one it
    // may use the row's usual width.
    const listkit::ViewRow parts = listkit::newViewRow(
        rt, &view_->content(),
        {.name = d.mainTitle,
         .y = y,
         .pictureSize = kIconSize,
         .makePicture = [&rt, &d](pf::Group* group) { return iconPicture(rt, group, d.icon); },
         .pictureName = "rowIcon",
         .title = d.mainTitle,
         .subtitle = toggle ? std::string() : d.secondaryTitle,
         .textRight = info ? kInfoX - kInfoSize / 2 - 4 : listkit::kViewRowTextRight,
         .subtitleName = "rowStatus",
         .newBadge = d.isNew && rt.globals().showNewBadges,
         .button = {.x = listkit::kViewButtonX,
                    .y = listkit::kViewButtonY,
                    .text = toggle ? kToggleText : listkit::kViewText,
                    .buttonName = "rowButton",
                    .labelName = "rowButtonLabel"}});
    pf::Group* group = parts.group;
    row.background = parts.tab->id();
    row.icon = parts.picture->id();
    row.status = parts.lines.subtitle->id();
    pf::Image* button = parts.button.button;
    pf::Text* label = parts.button.label;
    display::shrinkToFit(label, kButtonW);
    // The label lies over the picture; both take the press by the tap-or-drag rule.
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(button), static_cast<pf::DisplayObject*>(label)})
        screens::tapOrDrag(o, {.takesInput = [this] { return takesInput(); },
                               .onTap = [this, &row, l = label->id(), b = button->id()] { press(row, l, b); }});

    // The rows of the Other section have no infoTitle and so get no icon. The alert's words are
    // read from the stored definition when the icon is tapped.
    if (info) {
        pf::Image* infoIcon = display::newImageRect(rt, group, "Info.png", kInfoSize, kInfoSize);
        infoIcon->name = "infoIcon";
        infoIcon->x = kInfoX;
        infoIcon->y = kInfoY;
        screens::tapOrDrag(infoIcon, {.takesInput = [this] { return takesInput(); },
                                      .onTap = [this, &row] {
                                          soundmanager::playSound(*rt_, "click");
                                          customalert::show(*rt_, row.def.infoTitle, row.def.infoMessage);
                                      }});
    }
    // The ids must be set by now, as restyle finds the parts through them. Action rows are left
    // out because calling their empty status function would throw.
    if (toggle) restyle(row);
}

// Any value other than 0 counts as on. The three parts are handled one by one, so a missing one
// does not keep the others from changing.
void List::restyle(const Row& row) {
    pf::Engine& e = rt_->engine();
    const bool on = row.def.status() != 0;
    if (auto* icon = dynamic_cast<pf::Image*>(e.findById(row.icon))) icon->setFillColor(on ? kWhite : kIconOff);
    if (auto* bg = dynamic_cast<pf::Image*>(e.findById(row.background))) bg->setFillColor(on ? kWhite : kBackgroundOff);
    if (auto* status = dynamic_cast<pf::Text*>(e.findById(row.status))) status->setText(on ? kEnabled : kDisabled);
}

// A button press: input stops while the label and the picture pop, and the row acts at once.
void List::press(Row& row, pf::ObjectId label, pf::ObjectId button) {
    Runtime& rt = *rt_;
    // Cleared before the pops start. Only the label's pop sets it again, so the picture's pop
    // needs no ending of its own.
    ready_ = false;
    showPop(rt, rt.engine().findById(label), {.onComplete = [this] { ready_ = true; }, .amount = kPopAmount,
                                              .time = kPopMs});
    showPop(rt, rt.engine().findById(button), {.amount = kPopAmount, .time = kPopMs});
    const RowDef& d = row.def;
    // An action row returns before the click below, because the acts play that sound themselves.
    // An act may also leave the screen, so nothing of the row is read after it.
    if (!d.status) {
        if (d.act) d.act();
        return;
    }
    if (d.soundFirst) soundmanager::playSound(rt, "click");
    if (d.change) d.change();
    // The status is asked again after the change, so the row shows what the setting became and not
    // what the press meant to do.
    restyle(row);
    // By default the click is requested after the change, so for Sounds it is played under the new
    // setting. Rows with soundFirst have had theirs already.
    if (!d.soundFirst) soundmanager::playSound(rt, "click");
}

// The version, and under it the support code, which a touch-down copies.
void List::footer(double lastRowY) {
    Runtime& rt = *rt_;
    // With the last row at y 500, the version stands at 562 and the support code at 582.
    const double versionY = lastRowY + kVersionBelowRow;
    pf::Text* version = text_("Version: " + rt.globals().gameVersion, kMiddle, versionY, kVersionSize);
    version->name = "versionText";
    // Read once: the listener keeps its own copy, so what is copied is what the player sees.
    const std::string code = settings::loadString(rt, "SupportCode", "");
    pf::Text* support = text_(code, kMiddle, versionY + kSupportBelowVersion, kSupportSize);
    support->name = "supportCode";
    // Leaves 8 points free on each side of the list. It comes before the plates, so the code's
    // plate is laid under a text of final size.
    display::shrinkToFit(support, listkit::kListWidth - 16);
    screens::plateUnder(rt, version);
    screens::plateUnder(rt, support);
    support->addTouchListener([this, code](const pf::TouchEvent& e) {
        // Only the touch-down acts, and an empty code gives neither a copy nor a note. Each phase
        // returns true, so the touch ends at the text even when nothing is done.
        if (e.phase != pf::Phase::Began || !takesInput() || code.empty()) return true;
        if (pf::Clipboard* clipboard = rt_->services().clipboard) clipboard->copy(code);
        showCopied();
        return true;
    });
    // Must come after all rows and texts, as it measures them: from the content's top to the
    // code's lower edge, plus 20. A top at -10 and an edge at 1500 give 1530.
    view_->setScrollHeight(support->contentBounds().yMax - view_->content().contentBounds().yMin +
                           kSpaceBelowContent);
}

// The note goes through three stages, each started by the one before: it pops, waits a second,
// then rises 50 points while fading for another second, and is removed.
void List::showCopied() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Text* copied = display::newText(rt, screen_->group(),
                                        display::TextOptions{.text = kCopied, .x = g.WIDTH / 2, .y = g.HEIGHT / 2,
                                                             .font = g.FONT, .fontSize = kCopiedSize,
                                                             .align = pf::TextAlign::Center, .color = kCopiedRed});
    copied->name = "copiedText";
    const pf::ObjectId id = copied->id();
    // The callbacks hold the runtime and the note's id but not this List, so they can still run
    // when the screen has closed in between; the lookup then finds nothing and they stop.
    showPop(rt, copied, {.onComplete = [&rt, id] {
        auto* o = rt.engine().findById(id);
        if (!o) return;
        // The target is worked out from where the note stands at this moment: from y 240 it rises
        // to 190.
        rt.engine().transitionTo(o, pf::TweenDef{.time = kCopiedFadeMs,
                                                 .delay = kCopiedWaitMs,
                                                 .to = {{pf::Prop::Y, o->y - kCopiedRise}, {pf::Prop::Alpha, 0}},
                                                 .onComplete = [&rt, id] {
                                                     if (auto* gone = rt.engine().findById(id)) gone->removeSelf();
                                                 }});
    }});
}

// ---- the rows' actions ----------------------------------------------------------------------

void sendFeedback(Runtime& rt) {
    // Without a native UI service no mail is shown, but the click still sounds. The body is
    // written at the press, so its figures are current.
    if (pf::NativeUi* ui = rt.services().nativeUi)
        (void)ui->showMail(pf::MailDef{.to = {setting(rt, customalertsettings::kFeedbackSetting,
                                                      customalertsettings::kDefaultFeedback)},
                                       .subject = kFeedbackSubject,
                                       .body = feedbackBody(rt)});
    soundmanager::playSound(rt, "click");
}

void exportSave(Runtime& rt) {
    // The running cookie count is saved first, so that the export made from the saved data
    // includes it.
    game::saveCurrentCookies(rt);
    const std::string saveText = settings::getExportedSave(rt);
    Runtime* r = &rt;
    // The answer may come after this function has returned, so the callback keeps just the runtime
    // pointer and nothing of the list or its rows.
    multiplayerManager::backupSave(rt, saveText, [r](const std::optional<multiplayerManager::SaveBackupReceipt>& got) {
        // A missing receipt and a receipt without an id are treated alike: an alert and no mail,
        // since the mail would have no code to carry.
        if (!got || !got->backupId) {
            customalert::show(*r, kCantBackupTitle, kCantBackupMessage);
            return;
        }
        if (pf::NativeUi* ui = r->services().nativeUi)
            (void)ui->showMail(pf::MailDef{.subject = kSaveMailSubject, .body = saveMailBody(*got->backupId)});
    });
    // The click and the event belong to the press and do not depend on how the backup turns out.
    soundmanager::playSound(rt, "click");
    analytics::logEvent(rt, "Import_or_Export", {{"name", "export"}});
}

// One line of the upgrade table. The getters and togglers are plain function pointers that take
// the runtime, so the table itself holds no state; gameUpgradeRows binds them to a runtime.
struct GameUpgrade {
    const char* title;
    const char* icon;
    double (*get)(Runtime&);
    void (*toggle)(Runtime&);
    // Set for upgrades whose toggle must be followed by a fresh count of the cookies per second.
    bool recalculates = false;
    const char* infoTitle = nullptr;  // the title when none
};

// The order here is the order on the screen. Finger Magnet spells out its false only to reach the
// infoTitle after it.
const GameUpgrade kGameUpgrades[] = {
    {"Auto Collector", "GameUpgrades_autocollector", game::getAutoCollectEnabled, game::toggleAutoCollect},
    {"Screen Wipe", "GameUpgrades_screenwipe", game::getScreenWipeEnabled, game::toggleScreenWipe},
    {"Spatula Splat", "GameUpgrades_spatula", game::getSpatulaSlapEnabled, game::toggleSpatulaSlap},
    {"Clockwork", "GameUpgrades_clockwork", game::getClockworkEnabled, game::toggleClockwork},
    {"Finger Magnet", "GameUpgrades_magnetspeed", game::getFingerMagnetEnabled, game::toggleFingerMagnet, false,
     "Magnet"},
    {"Finger Trail Length", "GameUpgrades_fingertrail", game::getFingerTrailLengthEnabled,
     game::toggleFingerTrailLength},
    {"Full Measurements", "GameUpgrades_measure", game::getDinoBoostEnabled, game::toggleDinoBoost, true},
    {"Unstable Energy", "GameUpgrades_invincible", game::getUnstableEnergyEnabled, game::toggleUnstableEnergy, true},
    {"Hammer", "GameUpgrades_hammer", game::getHammerEnabled, game::toggleHammer},
    {"Crazy Hand", "GameUpgrades_crazyhand", game::getCrazyHandEnabled, game::toggleCrazyHand},
    {"Flash Forward", "GameUpgrades_flashforward", game::getFlashForwardEnabled, game::toggleFlashForward},
};

std::vector<RowDef> generalRows(Runtime& rt) {
    Runtime* r = &rt;
    auto row = [](const char* title, const char* message, std::function<double()> status,
                  std::function<void()> change) {
        // The title serves as the info title too, so each general row has an info icon. The status
        // given here makes all of them toggles.
        return RowDef{.icon = "GameUpgrades_confirm", .mainTitle = title, .infoTitle = title, .infoMessage = message,
                      .status = std::move(status), .change = std::move(change)};
    };
    std::vector<RowDef> rows;
    rows.push_back(row("Falling Snow", "Toggles the snowfall on/off.", [r] { return r->globals().snowSetting; },
                       [r] {
                           // Both places are written: the global, which the status function reads,
                           // and the save, which keeps the choice for later.
                           Globals& g = r->globals();
                           g.snowSetting = g.snowSetting == 0 ? 1 : 0;
                           settings::saveVar(*r, "IsSnowFalling", g.snowSetting);
                       }));
    // Marks the row pushed last, so this line has to stay directly behind its push_back.
    rows.back().isNew = true;
    rows.push_back(row("Music", "Toggles the background music on/off.",
                       [r] { return static_cast<double>(soundmanager::getBackgroundEnabled(*r)); },
                       [r] { soundmanager::toggleBgMusic(*r); }));
    rows.push_back(row("Sounds", "Toggles the sound effects on/off.",
                       [r] { return static_cast<double>(soundmanager::getSoundsEnabled(*r)); },
                       [r] { soundmanager::toggleSFX(*r); }));
    rows.push_back(row("Animations",
                       "Toggles all the game animations on/off. Turning this off greatly improves performance and "
                       "battery life.",
                       [r] { return game::getAnimationsEnabled(*r); }, [r] { game::toggleAnimations(*r); }));
    rows.push_back(row("Finger Trail", "Toggles the trail that appears when you drag your finger.",
                       [r] { return game::getFingerParticlesEnabled(*r); }, [r] { game::toggleFingerParticles(*r); }));
    rows.push_back(row("Cookie Numbers", "Toggles the numbers that appear when you collect a cookie on the screen.",
                       [r] { return game::getCookieNumbersShown(*r); }, [r] { game::toggleCookieNumbers(*r); }));
    rows.push_back(row("Show CpS",
                       "When enabled, you'll be able to see your Cookies per Second at the top of the gameplay "
                       "screen.\n\nThe CpS amount will also include all cookies collected on the screen (not just "
                       "Structures).",
                       [r] { return game::getCookieCpSShown(*r); }, [r] { game::toggleCookieCpS(*r); }));
    rows.push_back(row("'NEW' Badges",
                       "When enabled, you'll see 'NEW' badges on everything that's new in the latest update.",
                       [r] { return r->globals().showNewBadges ? 1.0 : 0.0; },
                       [r] {
                           Globals& g = r->globals();
                           // addRow reads this flag while it builds, so badges already on the list
                           // stay as they are until the list is built again.
                           g.showNewBadges = !g.showNewBadges;
                           settings::saveVar(*r, "ShowNewBadges", g.showNewBadges ? 1 : 0);
                       }));
    rows.push_back(row("Auto Collect Ovens", "When enabled, you won't have to tap Ovens to collect your cookies.",
                       [r] { return settings::loadNumber(*r, "QuickCollectOvens", 0); },
                       [r] { flipSaved(*r, "QuickCollectOvens"); }));
    // Applies to the ovens row just pushed. Its status and change both work on the saved number,
    // where unset counts as off.
    rows.back().soundFirst = true;
    rows.push_back(row("Night Mode",
                       "When enabled, the screen will turn black after 30 seconds of no activity while on the main "
                       "gameplay screen.\n\nThis is very useful if you keep playing overnight or don't want the game "
                       "distracting you.",
                       [r] { return settings::loadNumber(*r, "NightModeEnabled", 0); },
                       [r] { flipSaved(*r, "NightModeEnabled"); }));
    rows.back().soundFirst = true;
    return rows;
}

std::vector<RowDef> gameUpgradeRows(Runtime& rt) {
    Runtime* r = &rt;
    std::vector<RowDef> rows;
    // Each table line becomes a toggle row. Hammer gets the message "Toggles the Hammer upgrade
    // on/off (if you've purchased it)."; Finger Magnet's alert is headed "Magnet", but its message
    // keeps the full title.
    for (const GameUpgrade& u : kGameUpgrades)
        rows.push_back(RowDef{.icon = u.icon,
                              .mainTitle = u.title,
                              .infoTitle = u.infoTitle ? u.infoTitle : u.title,
                              .infoMessage = std::string("Toggles the ") + u.title +
                                             " upgrade on/off (if you've purchased it).",
                              .status = [r, get = u.get] { return get(*r); },
                              .change = [r, u] {
                                  // The toggle comes first, so the new count is made with the
                                  // upgrade's new state.
                                  u.toggle(*r);
                                  if (u.recalculates) game::recalculateCps(*r);
                              }});
    return rows;
}

std::vector<RowDef> otherRows(Runtime& rt, screens::FullScreen& screen, List& list) {
    Runtime* r = &rt;
    auto row = [](const char* title, const char* icon, const char* line, std::function<void()> act) {
        // With no status and no infoTitle, these become action rows with a fixed second line and
        // no info icon.
        return RowDef{.icon = icon, .mainTitle = title, .secondaryTitle = line, .act = std::move(act)};
    };
    return {
        row("Feedback", "GameButtonsRound_ratefeedback.png", "What do you think?", [r] { sendFeedback(*r); }),
        row("Export Save", "GameButtonsRound_export.png", "Keep it in a safe place!", [r] { exportSave(*r); }),
        row("Import Save", "GameButtonsRound_import.png", "Import a save you previously exported.",
            [r] {
                // This row neither stores the scroll position nor slides the list off; it only
                // opens the next screen.
                soundmanager::playSound(*r, "click");
                (void)screens::open(*r, "importsavescreen");
            }),
        row("Support Request", "GameButtonsRound_settings.png", "If you've contacted support, go here.",
            [r, &screen, &list] {
                // The position is read before the slide starts, while the scroll view is sure to
                // be there. Screen and list are held by reference, which works because the row
                // belongs to that list.
                rememberScroll(*r, list.view()->id());
                screen.animateOff(screens::Side::Left);
                soundmanager::playSound(*r, "click");
                (void)screens::open(*r, "supportgiftscreen");
            }),
    };
}

}  // namespace

std::string feedbackBody(Runtime& rt) {
    const pf::SystemUi* sys = rt.services().system;
    // The blank lines leave the player room to write above the technical details.
    std::string body = "In the next update, I'd like to see: \n\n\n\n\n\n\n";
    body += "Platform: " + std::string(extrasscreen::platformWord(rt)) + " \n";
    // Without a system service the value is left empty but its label stays, so the mail keeps the
    // same lines on every device.
    body += " Platform Version: " + (sys ? sys->platformVersion() : std::string()) + "\n";
    body += " Model: " + (sys ? sys->deviceModel() : std::string()) + "\n";
    body += " Game Version: " + rt.globals().gameVersion + "\n";
    body += " ID: " + settings::loadString(rt, "SupportCode", "") + "\n";
    return body + extrasscreen::feedbackFigures(rt);
}

std::string saveMailBody(const std::string& backupId) {
    // The id is put last with nothing after it, so the player can select it to the end of the
    // mail.
    return "**Save codes expire after 7 days**\n\n"
           "HOW TO USE THIS CODE: Highlight your save code from below and choose 'COPY'.\n\n"
           "Once copied, return to Dough Dynasty and choose 'Import Save' on the Settings screen.\n\n"
           "SAVE CODE:\n\n" +
           backupId;
}

std::optional<double> lastScrollY(Runtime& rt) { return rt.get<Memory>().lastSettingsScrollY; }

screens::FullScreen& open(Runtime& rt, screens::Side side) {
    // The list is made after the screen: the back reaches its scroll view by id.
    auto listView = std::make_shared<pf::ObjectId>(0);
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "settingsscreen", .side = side, .onBack = [&rt, listView] {
                 // Stored before the next screen is opened, while this list can still be found.
                 // Were the id still 0, nothing would be stored.
                 rememberScroll(rt, *listView);
                 (void)screens::open(rt, "extrasscreen", screens::Side::Left);
             }});
    // Attaching hands the List to the screen's group, so it goes when the screen does and the
    // handlers' pointers to it last as long as their rows.
    List& list = s.group()->attach(std::make_unique<List>(rt, s));
    *listView = list.view()->id();

    double y = kFirstHeadingY;
    auto section = [&](const char* title, std::vector<RowDef> rows) {
        // y still at its starting value marks the first section; later headings go one step below
        // the last row. With a step of 90, say, the first heading is at 20, its rows at 80 and
        // 170, and the next heading at 260.
        if (y != kFirstHeadingY) y += kRowStep;
        list.heading(title, y);
        y += kRowStep / 1.5;
        bool first = true;
        for (RowDef& d : rows) {
            // The step is taken before each row but the first, so y ends on the last row, which is
            // what footer and the next heading count from.
            if (!first) y += kRowStep;
            first = false;
            list.addRow(std::move(d), y);
        }
    };
    section("General Settings", generalRows(rt));
    section("Game Upgrades", gameUpgradeRows(rt));
    section("Other", otherRows(rt, s, list));
    list.footer(y);

    s.show();
    // Done last, when footer has set the scroll height and the stored position has a full list to
    // apply to.
    listkit::restoreScroll(list.view(), lastScrollY(rt));
    return s;
}

}  // namespace dd::settingsscreen
