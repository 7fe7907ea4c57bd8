// Plain event records handed to listeners.
#pragma once

#include <string>

namespace pf {

class DisplayObject;

enum class Phase { Began, Moved, Ended, Cancelled };
const char* phaseName(Phase p);

struct TouchEvent {
    Phase phase = Phase::Began;
    double x = 0, y = 0;            // content coordinates
    double xStart = 0, yStart = 0;  // where the finger went down
    int id = 0;                     // one id per finger
    double time = 0;                // engine time in ms
    DisplayObject* target = nullptr;
    // Set on touches the game sends itself (automatic collectors name themselves here).
    std::string customName;
    bool synthetic = false;
};

enum class KeyPhase { Down, Up };
struct KeyEvent {
    std::string keyName;  // "back" for the back key (Escape and Backspace on desktop)
    KeyPhase phase = KeyPhase::Down;
};

enum class SystemEventType { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit, ApplicationOpen };
const char* systemEventName(SystemEventType t);
struct SystemEvent {
    SystemEventType type = SystemEventType::ApplicationStart;
    std::string url;  // ApplicationOpen: the URL that opened the app
};

struct FrameEvent {
    double time = 0;   // engine time in ms at this frame
    double frameMs = 0;  // ms since the previous frame
    long frame = 0;    // frame number, from 1
};

struct TimerEvent {
    int count = 0;  // how many times this timer has fired, this call included
};

}  // namespace pf
