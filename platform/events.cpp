/*
 * Maps touch phases and system event types to fixed names, returned as string literals that
 * callers must not free.
 */
#include "platform/events.h"

namespace pf {

const char* phaseName(Phase p) {
    switch (p) {
        case Phase::Began: return "began";
        case Phase::Moved: return "moved";
        case Phase::Ended: return "ended";
        case Phase::Cancelled: return "cancelled";
    }
    // No default label above, so compilers can warn when a new Phase lacks a case.
    return "?";
}

const char* systemEventName(SystemEventType t) {
    switch (t) {
        case SystemEventType::ApplicationStart: return "applicationStart";
        case SystemEventType::ApplicationSuspend: return "applicationSuspend";
        case SystemEventType::ApplicationResume: return "applicationResume";
        case SystemEventType::ApplicationExit: return "applicationExit";
        case SystemEventType::ApplicationOpen: return "applicationOpen";
    }
    // Reached only by a value outside the enumerators, such as 5 cast to SystemEventType.
    return "?";
}

}  // namespace pf
