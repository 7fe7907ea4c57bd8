// Drives an engine the way a player would, for tests and scripted runs: taps, swipes, keys
// and waits on the virtual clock, and finding what is on screen by name or text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace pf {

class Driver {
public:
    explicit Driver(Engine& engine) : engine_(engine) {}

    void wait(double ms) { engine_.advance(ms); }
    void frames(int n);
    // Finger down, one frame, finger up, one frame.
    void tap(double x, double y, int finger = 0);
    // Finger down at (x1, y1), moved once a frame along the line for `ms`, up at (x2, y2).
    void swipe(double x1, double y1, double x2, double y2, double ms, int finger = 0);
    void press(double x, double y, int finger = 0) { engine_.touch(Phase::Began, x, y, finger); }
    void move(double x, double y, int finger = 0) { engine_.touch(Phase::Moved, x, y, finger); }
    void release(double x, double y, int finger = 0) { engine_.touch(Phase::Ended, x, y, finger); }
    // A key down then up (the back key: "back"); true when a listener took either.
    bool key(const std::string& name);

    // Visible objects (isVisible down the tree) by exact name or exact text; topmost last.
    std::vector<DisplayObject*> findByName(const std::string& name);
    std::vector<Text*> findByText(const std::string& text);
    DisplayObject* firstByName(const std::string& name);
    Text* firstByText(const std::string& text);
    // Taps the centre of the topmost visible text with this content; false when there is none.
    bool tapText(const std::string& text);
    static Point centre(const DisplayObject& o);

private:
    Engine& engine_;
};

}  // namespace pf
