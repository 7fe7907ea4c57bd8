// The one-button popup (`customalert`). Until the popup family is built this is a seam that
// records each popup asked for, so tests can see title, message and timing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/runtime.h"

namespace dd::customalert {

struct Shown {
    std::string title, message;
    double atMs = 0;  // engine time when it was asked for
};
struct Log {
    std::vector<Shown> shown;
};

// Shows the popup; onClose hears "no" when the player closes it.
void show(Runtime& rt, const std::string& title, const std::string& message,
          std::function<void(const std::string&)> onClose = {});

}  // namespace dd::customalert

namespace dd::customalertimage {

// A frame of one of the packed image sheets, drawn at a given size.
struct Picture {
    std::string sheet;  // "showcase", "cookie0".."cookie3", ...
    std::string frame;
    double width = 0, height = 0;
};
struct Shown {
    std::string title, message;
    Picture picture;
    double atMs = 0;
};
struct Log {
    std::vector<Shown> shown;
};

// The picture popup: title, the picture above the message, one "Close" button.
void show(Runtime& rt, const std::string& title, const std::string& message, const Picture& picture);

}  // namespace dd::customalertimage
