// Drawing one display object, and what it holds, into a PNG picture (the screenshot share
// asks for it). The drawing backend fills this slot of the services, in a window or headless.
#pragma once

#include <optional>
#include <string>

namespace pf {

class DisplayObject;

class GroupCapture {
public:
    virtual ~GroupCapture() = default;
    // The PNG bytes, at the display's content scale on transparency; nothing when the object
    // has no size or cannot be drawn.
    virtual std::optional<std::string> capturePng(const DisplayObject& object) = 0;
    // The same picture as a JPEG (no transparency: what is clear comes out black), for shares
    // that ask for one; nothing where the backend cannot encode it.
    virtual std::optional<std::string> captureJpeg(const DisplayObject& object) {
        (void)object;
        return std::nullopt;
    }
};

}  // namespace pf
