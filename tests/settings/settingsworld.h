// The Settings list as a player meets it: opened and settled in a started game, a row found by
// its title, scrolled into sight, its status read and its button or info icon pressed.
#pragma once

#include <string>

#include "menus/menuworld.h"
#include "menus/settingsscreen.h"
#include "platform/widgets/scroll_view.h"

namespace dd::settingstest {

using menutest::MenuWorld;
using menutest::WorldOptions;

inline screens::FullScreen& openSettings(MenuWorld& w, screens::Side side = screens::Side::Right) {
    screens::FullScreen& s = settingsscreen::open(w.rt(), side);
    w.advance(200);
    return s;
}

inline pf::ScrollView* settingsList(MenuWorld& w) { return dynamic_cast<pf::ScrollView*>(w.named("settingsList")); }

inline pf::DisplayObject* rowOf(MenuWorld& w, const std::string& title) {
    pf::ScrollView* list = settingsList(w);
    return list ? MenuWorld::child(&list->content(), title) : nullptr;
}

inline pf::DisplayObject* partOf(MenuWorld& w, const std::string& title, const std::string& part) {
    pf::DisplayObject* row = rowOf(w, title);
    return row ? MenuWorld::child(row, part) : nullptr;
}

inline std::string statusOf(MenuWorld& w, const std::string& title) {
    auto* t = dynamic_cast<pf::Text*>(partOf(w, title, "rowStatus"));
    return t ? t->text() : std::string("<none>");
}

// The list moved so that the row stands in its middle.
inline void scrollTo(MenuWorld& w, const std::string& title) {
    pf::ScrollView* list = settingsList(w);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(rowOf(w, title), nullptr) << title;
    list->setScrollPosition(0, list->viewHeight() / 2 - rowOf(w, title)->y);
    w.advance(20);
}

// A tap on the row's button (TOGGLE or VIEW), scrolled into sight first.
inline void pressRow(MenuWorld& w, const std::string& title) {
    scrollTo(w, title);
    w.tap(partOf(w, title, "rowButtonLabel"));
}

}  // namespace dd::settingstest
