/*
 * Builds the row of tabs from two tables: one describes each carrying screen's layout, the other
 * each tab's picture, title, threshold and log name. A screen looks up its form with findForm and
 * passes it to buildBar, which asks standardTab for each tab's definition, makes the buttons and
 * places them around the screen's centre. Tapping a tab other than the current one runs the
 * screen's leave action before the next screen opens. The returned Bar keeps buttons and tabs at
 * matching indices.
 */
#include "tiered/structuretabbar.h"

#include <algorithm>

#include "core/analytics.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::structuretabbar {

// ---- the bar --------------------------------------------------------------------------------------

namespace {

using enum Tab;

// findForm and barForms hand out pointers and views into this table, so it has to stay unchanged
// for the whole run. Fields left out take BarForm's defaults; the in-list forms name no NEW badges
// and use larger pictures and banners. The forms with fewer tabs set them further apart: 76 for
// three, 84 for two.
const std::vector<BarForm> kForms = {
    {.carrier = "candyupgradesscreen", .current = Super, .tabs = {Normal, Super, Special, Gold},
     .newBadges = {Normal, Special, Gold}},
    {.carrier = "goldupgradesscreen", .current = Gold, .tabs = {Normal, Super, Special, Gold},
     .newBadges = {Normal, Special, Gold}},
    {.carrier = "goldupgradeslistscreen", .current = Gold, .tabs = {Normal, Super, Special, Gold},
     .newBadges = {Normal}},
    {.carrier = "bakerybuildingupgradesscreen", .current = Special, .tabs = {Normal, Super, Special, Gold},
     .newBadges = {Normal, Special, Gold}},
    {.carrier = "tieredbuildingscreen", .current = Normal, .tabs = {Normal, Super, Special, Gold},
     .newBadges = {Normal, Special, Gold}},
    {.carrier = "tieredbuildingscreen48", .current = Normal, .tabs = {Normal, Super, Special, Gold},
     .pictureSize = 58, .bannerWidth = 66, .inList = true},
    {.carrier = "tieredbuildingscreen47", .current = Normal, .tabs = {Normal, Super, Special}, .spacing = 76,
     .pictureSize = 58, .bannerWidth = 66, .inList = true},
    {.carrier = "tieredbuildingscreen2015", .current = Normal, .tabs = {Normal, Super}, .spacing = 84,
     .pictureSize = 58, .bannerWidth = 66, .buildBadges = false, .inList = true},
};

// cpsNeeded is the cookies per second at which the tab unlocks; 0 leaves NORMAL without a
// threshold.
struct BarTab {
    const char* picture;
    const char* title;
    double cpsNeeded;
    const char* showScreen;
};

// The rows stand in the order of enum Tab, because the tab's value is the index. A tab added or
// moved in the enum needs the same change here, or tabs get each other's picture and threshold.
const BarTab& literal(Tab tab) {
    static const BarTab kTabs[] = {
        {"GameButtons_structures.png", "NORMAL", 0, "Super Structs from Structs"},
        {"GameButtons_superstructs.png", "SUPER", 20000, "Super Structs from Structs"},
        {"GameButtons_specialstructs.png", "SPECIAL", 2000000000, "Bakery Structs from Structs"},
        {"GameButtons_goldstructure.png", "GOLD", 100000, "Gold from Structs"},
    };
    return kTabs[static_cast<int>(tab)];
}

// Has no default case, so a new tab needs its own line here; without one, tapping it would open
// nothing.
void openScreenOf(Runtime& rt, Tab tab) {
    switch (tab) {
        // The normal structures are the tiered building screen, shown in place as the others.
        case Normal: (void)screens::open(rt, "tieredbuildingscreen"); return;
        case Super: (void)screens::open(rt, "candyupgradesscreen"); return;
        case Special: (void)screens::open(rt, "bakerybuildingupgradesscreen"); return;
        case Gold: (void)screens::open(rt, "goldupgradesscreen"); return;
    }
}

bool contains(const std::vector<Tab>& tabs, Tab tab) { return std::find(tabs.begin(), tabs.end(), tab) != tabs.end(); }

}  // namespace

std::string_view showScreenName(Tab tab) { return literal(tab).showScreen; }

std::span<const BarForm> barForms() { return kForms; }

// Matches the module name exactly and gives null for a screen without a form. buildBar
// dereferences the form unchecked, so callers have to deal with null first.
const BarForm* findForm(std::string_view carrier) {
    for (const BarForm& f : kForms)
        if (f.carrier == carrier) return &f;
    return nullptr;
}

// Searches tabs and answers from buttons at the same index. Gives null for a tab this bar does not
// carry, such as Gold on "tieredbuildingscreen47".
TabButton* Bar::button(Tab tab) const {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] == tab) return buttons[i];
    return nullptr;
}

TabDef standardTab(Runtime& rt, const BarForm& form, Tab tab, std::function<void()> leave) {
    const BarTab& lit = literal(tab);
    TabDef def{.imgTable = {.imgName = lit.picture, .imgW = form.pictureSize, .imgH = form.pictureSize},
               .mainTitle = lit.title,
               .cpsNeeded = lit.cpsNeeded,
               .isNew = contains(form.newBadges, tab)};
    // The current tab gets no action, so tapping it cannot reopen the screen it stands on.
    if (tab != form.current) {
        // Holds the Runtime by reference, so the Runtime must outlive the button; the tab and the
        // leave action are kept by value. The old screen leaves before the new one is built, and
        // the log entry comes after the opening.
        def.buttonFunction = [&rt, tab, leave = std::move(leave)] {
            if (leave) leave();
            soundmanager::playSound(rt, "click");
            openScreenOf(rt, tab);
            analytics::logEvent(rt, "Show_Screen", {{"name", std::string(showScreenName(tab))}});
        };
    }
    return def;
}

// def.form must not be null. The bar returned only points at its buttons and does not own them.
Bar buildBar(Runtime& rt, pf::Group* parent, const BarDef& def) {
    const BarForm& form = *def.form;
    Globals& gl = rt.globals();
    Bar bar;
    // Centre of the leftmost tab, half the row's span left of the middle. Four tabs at spacing 74
    // span 222, so they stand at -111, -37, 37 and 111 from the centre; two tabs at 84 stand at
    // -42 and 42.
    const double first = gl.WIDTH / 2 - form.spacing * (static_cast<double>(form.tabs.size()) - 1) / 2;
    for (std::size_t i = 0; i < form.tabs.size(); ++i) {
        const Tab tab = form.tabs[i];
        // def.leave is copied for each tab, so every button has its own. A bar that is itself an
        // item of the list passes no list to its buttons, even when def carries one.
        TabButton& b = makeTabButton(rt, parent, standardTab(rt, form, tab, def.leave),
                                     TabHost{.list = form.inList ? nullptr : def.list,
                                             .takesInput = def.takesInput,
                                             .bannerWidth = form.bannerWidth,
                                             .buildBadge = form.buildBadges});
        b.group()->x = first + form.spacing * static_cast<double>(i);
        b.group()->y = def.y;
        if (tab != form.current) b.dimButton(true);
        // Both vectors grow together; Bar::button relies on equal lengths and order.
        bar.buttons.push_back(&b);
        bar.tabs.push_back(tab);
    }
    if (!form.inList) {
        pf::Engine& e = rt.engine();
        // The rectangle is placed by its centre: with a visible range of -20 to 340 it sits at 160
        // and is 360 wide.
        pf::Shape* line = e.newRect(parent, (gl.minVisibleX + gl.maxVisibleX) / 2, gl.topOfScreenLineOffset,
                                    gl.maxVisibleX - gl.minVisibleX, 1);
        line->name = "tabBarLine";
        line->setFillColor(pf::Color{0.2f, 0.2f, 0.2f, 0.5f});
    }
    return bar;
}

}  // namespace dd::structuretabbar
