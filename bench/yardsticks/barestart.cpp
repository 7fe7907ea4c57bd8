// The yardstick for the game's start: a bare SDL2 program that starts what a headless game
// starts (the PNG reader and the font library, with the game's face opened at one size) and
// quits. Time it against `doughdynasty --headless --seconds 0` run into a fresh folder.
//   yardstick_barestart [FONT_FILE]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    const char* fontFile = argc > 1 ? argv[1] : DD_DEFAULT_FONT;
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontFile, 32);
    if (!font) {
        std::fprintf(stderr, "No font %s: %s\n", fontFile, TTF_GetError());
        return 1;
    }
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
