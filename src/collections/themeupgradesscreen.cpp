/*
 * Builds a scrolling list with one row per theme key and keeps each row in step with its theme
 * record, which says whether the theme is bought. The module's create attaches a Themes to the
 * screen's group, build lays out the rows through addRow, and reloadRow decides from the record
 * what a row shows. A press on a label runs through pressLabel to use or, in the selling form, to
 * buy, which changes the record and the settings before it refreshes the rows. State in the
 * runtime points at the newest Themes until that one is destroyed, so callers without a reference
 * can reach it.
 */
#include "collections/themeupgradesscreen.h"

#include <memory>

#include "catalogue/themelist.h"
#include "collections/recordrows.h"
#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/particles.h"
#include "core/progressbar.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "menus/viewrows.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"

namespace dd::themeupgradesscreen {
namespace {

using recordrows::kMiddle;
using recordrows::kTabH;
using recordrows::kTabLeft;
using recordrows::kTabW;

// Row positions are measured from the tab's centre, list positions from the top of the content.
// The first row's centre lies at 30 + 62 = 92 and the next at 177.
constexpr double kBarY = 30;
constexpr double kFirstRowY = kBarY + 62, kRowStep = 85, kSpaceBelow = 50;
constexpr double kSquareSize = 64, kStarburstSize = 80, kDessertSize = 55;
constexpr double kSquareX = kTabLeft + 6 + kSquareSize / 2;
// Works out as kTabLeft + 38 + 40 + 2, so titles start 80 right of the tab's edge, clear of the
// starburst, which is wider than the square.
constexpr double kTitleLeft = kSquareX + kStarburstSize / 2 + 2;
constexpr double kButtonW = 90, kButtonH = 35;
constexpr double kButtonX = kTabLeft + kTabW - 8 - kButtonW / 2, kButtonY = 13;
constexpr double kInfoSize = 24;
constexpr double kInfoX = kTabLeft + kTabW - 6 - kInfoSize / 2, kInfoY = -kTabH / 2 + 5 + kInfoSize / 2;
// The button's centre is 53 in from the tab's right edge and its half width 45, so titles must end
// 102 in from that edge, 4 short of the button.
constexpr double kTitleRight = kButtonX - kButtonW / 2 - 4;
// The label is padded with seven blanks each side, so the whole button takes the touch.
constexpr const char* kUseText = "       USE       ";
// Shown when the record is missing or carries no hint.
constexpr const char* kNoHint = "hint goes here";
// The selling form: its labels, its price line under the title, and its first row at the top.
constexpr const char* kBuyText = "       BUY       ";
constexpr const char* kGetText = "GET";
constexpr double kSellingFirstRowY = kTabH / 2 + 6, kTitleLift = 11, kPriceY = 14, kPriceIconSize = 16;
// Counts from the front of listedThemes, so reordering or inserting keys there changes what the
// selling form offers.
constexpr int kThemesForSale = 30;  // Normal to Turny
const pf::Color kGreyed = pf::Color::rgb255(150, 150, 150);

// Kept per runtime. It does not own the screen: the constructor of Themes sets the pointer and the
// destructor clears it.
struct State {
    Themes* open = nullptr;
};

const pf::Color kWhite{1, 1, 1, 1};

// Silly and Special Cat come with their secrets, granted again at every opening.
void grantSecretThemes(Runtime& rt) {
    // Pairs each secret's settings key with the theme it unlocks. With SecretFound3 at 1,
    // BoughtThemeSilly is saved as 1 and Silly's record is marked bought.
    const std::pair<const char*, const char*> grants[] = {{"SecretFound3", "Silly"}, {"SecretFound5", "NyanCat"}};
    for (const auto& [secret, theme] : grants) {
        if (settings::loadNumber(rt, secret, 0) != 1) continue;
        settings::saveVar(rt, std::string("BoughtTheme") + theme, 1);
        // The rows read the record and not the saved setting, so both have to change for the theme
        // to show as unlocked in this opening.
        if (themeList::ThemeRecord* r = themeList::find(rt, theme)) r->bought = 1;
    }
}

// Rows of these two keys keep a null picture, which reloadRow has to check for before it sets
// visibility.
bool showsNoDessert(const std::string& key) { return key == "Invisible" || key == "InvisibleDark"; }

// The theme's dessert: its frame of its cookie sheet, or the picture file of that name when the
// sheet has no such frame.
pf::Image* newDessert(Runtime& rt, pf::Group* row, const themeList::ThemeRecord& theme) {
    // A theme without a sheet number is looked up in sheet 0. A missing info sheet counts as a
    // missing frame and leads to the picture file.
    const int n = theme.cookieSheetNumber.value_or(0);
    const spritemanager::InfoSheet* info = spritemanager::getInfoSheet(rt, n);
    const std::optional<int> frame = info ? info->getFrameIndex(theme.cookieName) : std::nullopt;
    if (frame) return spritemanager::newFrameImage(rt, row, spritemanager::getCookieSheet(rt, n), frame,
                                                   kDessertSize, kDessertSize);
    return display::newImageRect(rt, row, theme.cookieName + ".png", kDessertSize, kDessertSize);
}

}  // namespace

// Order matters twice: it is the order of the rows, and sellingThemes takes its first 30 keys. The
// list is built once, on the first call, and shared afterwards.
const std::vector<std::string>& listedThemes() {
    static const std::vector<std::string> keys = {
        "Normal",    "Halloween", "Thanksgiving", "Christmas1", "Easter",        "Cat",     "Spring",
        "Ninja",     "Clown",     "Blueprint",    "Valentine",  "Invisible",     "InvisibleDark", "Astronaut",
        "Birthday",  "Knight",    "Pirate",       "School",     "Egypt",         "Leprechaun",    "Candy",
        "Alien",     "Phantom",   "Stig",         "Witch",      "Superhero",     "Dinosaur",      "Monster",
        "Doge",      "Turny",     "Mystic",       "Valor",      "Instinct",      "Silly",         "NyanCat"};
    return keys;
}

std::vector<std::string> sellingThemes(Runtime& rt) {
    // Copies Normal to Turny, so Mystic, Valor and Instinct are left out; with both secrets found
    // the result has 32 keys.
    std::vector<std::string> keys(listedThemes().begin(), listedThemes().begin() + kThemesForSale);
    if (settings::loadNumber(rt, "SecretFound3", 0) == 1) keys.emplace_back("Silly");
    if (settings::loadNumber(rt, "SecretFound5", 0) == 1) keys.emplace_back("NyanCat");
    return keys;
}

// Registers itself at once, before build has made any rows, so a refresh arriving in between walks
// an empty list.
Themes::Themes(Runtime& rt, screens::FullScreen& screen, Form form) : rt_(&rt), screen_(&screen), form_(form) {
    rt.get<State>().open = this;
}

Themes::~Themes() {
    State& s = rt_->get<State>();
    // A newer screen may have registered before this one goes; clearing only its own pointer keeps
    // the newer one reachable.
    if (s.open == this) s.open = nullptr;
}

void Themes::build() {
    Runtime& rt = *rt_;
    // Read once per build and 1 when never saved. Later calls of reloadData compare against this
    // same value.
    friendPoints_ = settings::loadNumber(rt, "FCCount", 1);

    view_ = viewrows::List::create(rt, *screen_, "themesList").view();
    pf::Group* list = &view_->content();
    if (form_ == Form::Selling) {
        // No bar: the rows start at the top of the list.
        const std::vector<std::string> keys = sellingThemes(rt);
        // Reserving up front keeps the rows from moving while they are added.
        rows_.reserve(keys.size());
        double y = kSellingFirstRowY;
        for (const std::string& key : keys) {
            addRow(key, y);
            y += kRowStep;
        }
        // After the loop y is one step past the last row, so a step is taken back before half a
        // tab and the bottom margin are added. With 30 rows the last centre is kTabH / 2 + 6 + 29
        // * 85 = kTabH / 2 + 2471.
        view_->setScrollHeight(y - kRowStep + kTabH / 2 + kSpaceBelow);
        return;
    }

    const themeList::Totals totals = themeList::getTotalUnlockedThemes(rt);
    bar_ = progressbar::newUnlockedBar(rt, list, kMiddle, kBarY, totals.unlocked, totals.total).bar;

    rows_.reserve(listedThemes().size());
    double y = kFirstRowY;
    for (const std::string& key : listedThemes()) {
        addRow(key, y);
        y += kRowStep;
    }
    // With 35 rows y ends at 92 + 35 * 85 = 3067, so the last centre is 2982 and the height is
    // 2982 + kTabH / 2 + 50.
    view_->setScrollHeight(y - kRowStep + kTabH / 2 + kSpaceBelow);
}

// Makes every part of the row whatever its state, then lets reloadRow choose which show. A key
// without a record still gets a row: its key as title, an untinted square, no picture, and locked
// for good.
void Themes::addRow(const std::string& key, double y) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    const themeList::ThemeRecord* theme = themeList::find(rt, key);
    Row& row = rows_.emplace_back();
    row.key = key;
    row.group = display::newGroup(rt, &view_->content());
    row.group->name = "theme" + key;
    row.group->y = y;
    row.tab = listkit::newRowTab(rt, row.group);

    row.starburst = display::newImageRect(rt, row.group, "StarburstSmall.png", kStarburstSize, kStarburstSize);
    row.starburst->name = "rowStarburst";
    row.starburst->x = kSquareX;
    row.square = display::newImageRect(rt, row.group, "GameUpgrades_blank.png", kSquareSize, kSquareSize);
    row.square->name = "rowSquare";
    row.square->x = kSquareX;
    if (theme) {
        const themeList::Rgb& c = theme->themeScreenColours;
        row.square->setFillColor(pf::Color::rgb255(c.r, c.g, c.b));
        if (!showsNoDessert(key)) {
            row.picture = newDessert(rt, row.group, *theme);
            row.picture->name = "rowPicture";
            row.picture->x = kSquareX;
        }
    }

    const bool selling = form_ == Form::Selling;
    row.title = listkit::newRowLine(rt, row.group, {.text = theme ? theme->displayName : key, .left = kTitleLeft,
                                                   .right = kTitleRight,
                                                   .fontSize = selling ? g.chunkTitleSize : g.chunkTitleSize + 2,
                                                   .color = g.priText, .name = "rowTitle"});
    // The price parts exist in the selling form alone and stay null otherwise, so code touching
    // them must check the form first.
    if (selling) {
        row.priceIcon = display::newImageRect(rt, row.group, "Cookie_chocolatechip.png", kPriceIconSize, kPriceIconSize);
        row.priceIcon->name = "priceIcon";
        row.priceIcon->x = kTitleLeft + kPriceIconSize / 2;
        row.priceIcon->y = kPriceY;
        row.price = listkit::newRowLine(rt, row.group, {.text = "", .left = kTitleLeft + kPriceIconSize + 4,
                                                       .right = kTitleRight, .y = kPriceY, .fontSize = 13,
                                                       .color = g.secText, .name = "rowPrice"});
    }
    row.hint = recordrows::newHint(rt, row.group, theme && theme->hint ? *theme->hint : std::string(kNoHint));

    row.info = display::newImageRect(rt, row.group, "Info.png", kInfoSize, kInfoSize);
    row.info->name = "infoIcon";
    row.info->x = kInfoX;
    row.info->y = kInfoY;
    const listkit::WordButton use = listkit::newWordButton(rt, row.group, {.x = kButtonX,
                                                                          .y = kButtonY,
                                                                          .width = kButtonW,
                                                                          .height = kButtonH,
                                                                          .text = kUseText,
                                                                          .buttonName = "useButton",
                                                                          .labelName = "use" + key});
    row.button = use.button;
    row.label = use.label;

    // Rows stay where they are: the list reserved room for all of them.
    const std::size_t i = rows_.size() - 1;
    // Handlers hold the row's index and read locked at the moment of the tap, so a row unlocked
    // since it was built is no longer refused.
    screen_->onTap(row.tab, [this, i] {
        Row& r = rows_[i];
        if (r.locked && form_ == Form::Current) recordrows::refuse(*rt_, r.tab);
    });
    screen_->onTap(row.info, [this, i] {
        const themeList::ThemeRecord* t = themeList::find(*rt_, rows_[i].key);
        if (!t) return;
        customalert::show(*rt_, t->displayName, t->info);
        soundmanager::playSound(*rt_, "click");
    });
    screen_->onTap(row.label, [this, i] { pressLabel(i); });
    // The selling look depends on locked, so the row's state has to be settled first.
    reloadRow(row);
    if (selling) refreshSellingLook();
}

// Derives locked and the visible parts from the record, so it can run again at any time. It leaves
// the greying by price to refreshSellingLook.
void Themes::reloadRow(Row& row) {
    Runtime& rt = *rt_;
    themeList::ThemeRecord* theme = themeList::find(rt, row.key);
    // Runs before locked is worked out, so a theme reached by friend points opens in the same
    // pass. With a friendCount of 5, 5 points unlock it and 4 do not.
    if (theme && theme->friendCount && friendPoints_ >= *theme->friendCount) {
        theme->bought = 1;
        settings::saveVar(rt, "BoughtTheme" + row.key, 1);
    }
    row.locked = !theme || theme->bought != 1;
    if (form_ == Form::Selling) {
        // Every part shows; a locked row adds its price line and BUY (or GET) under its title.
        for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(row.starburst), static_cast<pf::DisplayObject*>(row.square),
                                     static_cast<pf::DisplayObject*>(row.picture), static_cast<pf::DisplayObject*>(row.title),
                                     static_cast<pf::DisplayObject*>(row.info), static_cast<pf::DisplayObject*>(row.button),
                                     static_cast<pf::DisplayObject*>(row.label)})
            if (o) o->isVisible = true;
        recordrows::showHint(row.hint, false);
        recordrows::setDark(row.tab, false);
        const bool friends = theme && theme->friendCount.has_value();
        row.title->y = rt.globals().fontOffset - (row.locked ? kTitleLift : 0);
        row.price->isVisible = row.locked;
        row.priceIcon->isVisible = row.locked && !friends;
        row.label->setText(!row.locked ? kUseText : friends ? kGetText : kBuyText);
        // The price line of an unlocked row is hidden, so no shortfall is worked out for it.
        if (!row.locked && friends) return;
        if (friends) {
            // With 5 needed and 4 held the shortfall is 1 and the line ends in Point; with 3 held
            // it is 2 and ends in Points.
            const double more = *theme->friendCount - friendPoints_;
            row.price->setText("Get " + helper::formatNumber(more) + " more Friend " + (more == 1 ? "Point" : "Points"));
            // Friend rows hide the cookie icon, so the text moves left into its place.
            row.price->x = kTitleLeft;
            display::shrinkToFit(row.price, kTitleRight - kTitleLeft);  // clear of the button
        } else if (theme) {
            row.price->setText(helper::formatNumber(theme->cost));
        }
        return;
    }
    const bool open = !row.locked;
    // The null check is for picture, which some rows lack.
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(row.starburst), static_cast<pf::DisplayObject*>(row.square),
                                 static_cast<pf::DisplayObject*>(row.picture), static_cast<pf::DisplayObject*>(row.title),
                                 static_cast<pf::DisplayObject*>(row.info), static_cast<pf::DisplayObject*>(row.button),
                                 static_cast<pf::DisplayObject*>(row.label)})
        if (o) o->isVisible = open;
    recordrows::showHint(row.hint, row.locked);
    recordrows::setDark(row.tab, row.locked);
}

void Themes::reloadData() {
    for (Row& row : rows_) reloadRow(row);
}

// Goes over all rows because one purchase changes the balance the others are measured against. The
// comparison matches the one in buy: at a balance of 500 a theme costing 500 stays normal and one
// costing 501 greys.
void Themes::refreshSellingLook() {
    const double balance = game::getCookieCount(*rt_);
    for (Row& row : rows_) {
        const themeList::ThemeRecord* theme = themeList::find(*rt_, row.key);
        const bool greyed = row.locked && theme && theme->cost > balance;
        row.tab->setFile(listkit::rowTabFile(greyed));
        // The three channels of kGreyed are equal, so red alone gives the grey level.
        row.button->setFillColor(greyed ? display::whiteWordsTintGreyed(kGreyed.r) : display::kWhiteWordsTint);
        row.label->setFillColor(greyed ? kGreyed : kWhite);
    }
}

void Themes::reloadBackgroundImageData() {
    if (form_ == Form::Selling) return refreshSellingLook();
    if (screen_->group()->alpha != 1) return;
    for (Row& row : rows_) {
        // Locked rows keep the dark tab that reloadRow gave them.
        if (row.locked) continue;
        row.tab->setFile(listkit::kRowTab);
        recordrows::setDark(row.tab, false);
        display::forWhiteWords(row.button);
        row.label->setFillColor(kWhite);
    }
}

// Saves the key before the field reloads, since reloadTheme is not told which theme to take.
void Themes::use(const Row& row) {
    Runtime& rt = *rt_;
    tieredfloats::showNoticeFloat(rt, "Theme Active!");
    settings::saveVar(rt, "CurrentTheme", row.key);
    game::reloadTheme(rt);
    soundmanager::playSound(rt, "click");
    game::recalculateCps(rt);
    settings::saveVar(rt, "StatThemeChange", settings::loadNumber(rt, "StatThemeChange", 0) + 1);
}

void Themes::pressLabel(std::size_t i) {
    Row& row = rows_[i];
    // In the current form a locked row's label is hidden, and a press that still arrives here does
    // nothing.
    if (!row.locked) return use(row);
    if (form_ == Form::Selling) buy(row);
}

// Called for locked rows only. Refusals return before anything is saved; after them the payment,
// the record and the settings change first and the rows are redrawn from the result.
void Themes::buy(Row& row) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    themeList::ThemeRecord* theme = themeList::find(rt, row.key);
    if (!theme) return;
    // Themes with a friend count are never sold for cookies, whatever the balance: reloadRow alone
    // unlocks them.
    if (theme->friendCount) {
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = row.tab});
        soundmanager::playSound(rt, "notenough");
        customalert::show(rt, "Need Friend Points",
                          "You need more Friend Points (FP) to unlock this Theme! Go to the Community screen to get "
                          "more Friend Points!");
        return;
    }
    if (theme->cost > game::getCookieCount(rt)) {
        tieredfloats::refuse(rt, row.tab, "Not enough cookies!");
        return;
    }
    // A purchase also puts the theme in use without going through use, so it counts the theme
    // change itself.
    settings::saveVar(rt, "StatThemeChange", settings::loadNumber(rt, "StatThemeChange", 0) + 1);
    e.guard("theme purchase: sound", [&] { soundmanager::playSound(rt, "buy"); });
    e.guard("theme purchase: shake", [&] { shake::cancel(rt); });
    // The cookies, the piggy bank and the theme's keys change together.
    game::modifyCookieCount(rt, -theme->cost);
    e.guard("theme purchase: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, 1); });
    theme->bought = 1;
    settings::saveVar(rt, "BoughtTheme" + row.key, 1);
    settings::saveVar(rt, "CurrentTheme", row.key);
    e.guard("theme purchase: the field's look", [&] { game::reloadTheme(rt); });
    e.guard("theme purchase: income", [&] { game::recalculateCps(rt); });
    // reloadData comes first because the greying reads locked, and both come after the payment.
    // With 1000 cookies, buying a theme for 600 leaves 400, so a locked one at 700 turns grey
    // here.
    e.guard("theme purchase: rows", [&] {
        reloadData();
        reloadBackgroundImageData();
    });
    e.guard("theme purchase: burst", [&] {
        // The row sits inside a scrolled list, so the burst takes the button's centre from its
        // content bounds and not from its x and y in the row.
        const pf::Bounds b = row.button->contentBounds();
        helper::showParticleExplosion(rt, "normal", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    });
    analytics::logEvent(rt, "Buy_Theme", {{"name", row.key}});
}

Themes& create(Runtime& rt, screens::Side side, Form form) {
    // Must precede build, whose bar and rows read the records. The selling form skips it and lists
    // the secret themes only once found.
    if (form == Form::Current) grantSecretThemes(rt);
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "themeupgradesscreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "secondarystructscreen", screens::Side::Left); }});
    // The group owns the Themes from here on, so the returned reference is good only as long as
    // the group lives.
    Themes& themes = s.group()->attach(std::make_unique<Themes>(rt, s, form));
    themes.build();
    s.show();
    return themes;
}

// Null when no themes screen is alive; callers have to check.
Themes* current(Runtime& rt) { return rt.get<State>().open; }

void reloadBackgroundImageData(Runtime& rt) {
    if (Themes* t = current(rt)) t->reloadBackgroundImageData();
}

}  // namespace dd::themeupgradesscreen
