// The desktop's own clipboard through SDL, used while a window is open (SDL's clipboard
// needs its video system). Copies are still recorded like the in-memory stand-in's.
#pragma once

#include "platform/standins/device.h"

namespace pf::sdl {

class SdlClipboard : public Clipboard {
public:
    void copy(const std::string& text) override;
    ClipboardContent contents() const override;
};

}  // namespace pf::sdl
