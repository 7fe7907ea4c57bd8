// The collections' full lists as a player meets them: a started game (the menu hub's world), the
// list opened and settled, its rows found by name and read, pressed, tapped or dragged, and
// pictures of the screen written under build/screenshots/ when the drawing backend is built.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/menuworld.h"
#include "menus/rowlists.h"
#include "support/shots.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/sdl/backend.h"
#define DD_RECORD_SCREENSHOTS 1
#endif

namespace dd::recordtest {

using menutest::MenuWorld;
using menutest::WorldOptions;

// A world that can take pictures of itself. The backend goes first and last: the game's engine
// must not outlive it.
class RecordWorld {
public:
    // With `pictures`, the drawing backend (when built) draws the game for shoot().
    explicit RecordWorld(WorldOptions o = {}, bool pictures = false) {
#ifdef DD_RECORD_SCREENSHOTS
        if (pictures) backend_ = std::make_unique<pf::sdl::Backend>(pf::sdl::BackendOptions{
            .assetDir = test::assetDir(), .fontFile = DD_DEFAULT_FONT, .log = [](const std::string&) {}});
        if (pictures) {
            auto before = o.beforeStart;
            o.beforeStart = [this, before](test::TestGame& g) {
                backend_->attach(g.engine());
                if (before) before(g);
            };
        }
#else
        (void)pictures;
#endif
        w_ = std::make_unique<MenuWorld>(std::move(o));
    }
    ~RecordWorld() {
#ifdef DD_RECORD_SCREENSHOTS
        if (w_ && backend_) backend_->detach(w_->game().engine());
#endif
    }
    MenuWorld& w() { return *w_; }
    MenuWorld* operator->() { return w_.get(); }

    // build/screenshots/collections_<name>.png
    void shoot(const std::string& name) {
#ifdef DD_RECORD_SCREENSHOTS
        ASSERT_NE(backend_, nullptr) << "a world made without pictures";
        const auto path = test::shotDir() / ("collections_" + name + ".png");
        EXPECT_TRUE(backend_->screenshot(w_->game().engine(), path)) << path;
#else
        (void)name;
#endif
    }

    // The text of the named child of a row, or "<none>".
    std::string textIn(const std::string& row, const std::string& part) { return menutest::textIn(*w_, row, part); }
    pf::DisplayObject* partOf(const std::string& row, const std::string& part) {
        return MenuWorld::child(w_->named(row), part);
    }
    bool shows(const std::string& row, const std::string& part) {
        pf::DisplayObject* o = partOf(row, part);
        return o && o->isVisible;
    }
    // A press and release on the middle of an object.
    void tap(pf::DisplayObject* o) { w_->tap(o); }
    // A finger down on the middle of an object, lifted off anything.
    void press(pf::DisplayObject* o) {
        w_->press(o);
        w_->driver().release(-100, -100);
    }
    // Scrolls the list so that the row stands in the middle of its window.
    void scrollTo(const std::string& list, const std::string& row) {
        auto* view = dynamic_cast<pf::ScrollView*>(w_->named(list));
        ASSERT_NE(view, nullptr) << list;
        ASSERT_NE(w_->named(row), nullptr) << row;
        view->setScrollPosition(0, view->viewHeight() / 2 - w_->named(row)->y);
        w_->advance(20);
    }
    int clicks() { return w_->played("click"); }
    // Builds a screen by its `new` and lets it settle for `ms`.
    template <class Open>
    auto& open(Open build, double ms = 200) {
        auto& screen = build(w_->rt());
        w_->advance(ms);
        return screen;
    }

private:
#ifdef DD_RECORD_SCREENSHOTS
    std::unique_ptr<pf::sdl::Backend> backend_;
#endif
    std::unique_ptr<MenuWorld> w_;
};

}  // namespace dd::recordtest
