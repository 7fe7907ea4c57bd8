#include "platform/sdl/clipboard_sdl.h"

#include <SDL.h>

namespace pf::sdl {

void SdlClipboard::copy(const std::string& text) {
    // The in-memory copy backs up the desktop clipboard when SDL refuses.
    Clipboard::copy(text);
    SDL_SetClipboardText(text.c_str());
}

ClipboardContent SdlClipboard::contents() const {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return Clipboard::contents();
    if (!SDL_HasClipboardText()) return {};
    char* raw = SDL_GetClipboardText();
    ClipboardContent c;
    if (raw) {
        c.text = raw;
        SDL_free(raw);
    }
    if (!c.text.empty()) c.type = "text/plain";
    return c;
}

}  // namespace pf::sdl
